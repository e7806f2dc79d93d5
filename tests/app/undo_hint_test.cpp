#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/scene/sprite_renderer.h"
#include "puzzle/level_assets.h"

using game_test::GameScene;
using game_test::PlayLevel;
using game_test::Rows;

namespace {

constexpr int kLevel = 6;

void Move(GameScene& g, int source, int target) {
  g.TapBottle(source);
  ASSERT_TRUE(g.Settle());
  g.TapBottle(target);
}

}  // namespace

TEST(Undo, RefusedWhileTiltingThenThreeMovesTakenBackToTheStart) {
  auto g = PlayLevel(kLevel, {{0, 1}, {1}, {0}, {}});
  const auto start = g->Board();

  Move(*g, 0, 1);
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(0)->currentState == BOTTLE_STATE::POURING; }, 5));
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{0}, {1, 1}, {0}, {}}));

  Move(*g, 0, 2);
  ASSERT_TRUE(g->Settle());
  Move(*g, 1, 3);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{}, {}, {0, 0}, {1, 1}}));
  for (int i = 0; i < 3; ++i) g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), start);
  EXPECT_TRUE(g->game->undoElementsList.empty());
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), start);
}

TEST(Undo, ReopensATargetTheMoveCompleted) {
  auto g = PlayLevel(kLevel, {{0, 0}, {0, 0}, {1, 1}, {1, 1}});
  Move(*g, 0, 1);
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(0)->currentState == BOTTLE_STATE::BACKING; }, 5));
  ASSERT_EQ(g->Bottle(1)->currentState, BOTTLE_STATE::FINISH);
  ASSERT_EQ(g->game->currentBottleFull, 1);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Bottle(1)->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(g->game->currentBottleFull, 0);
  EXPECT_TRUE(g->game->undoElementsList.empty());
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{0, 0}, {0, 0}, {1, 1}, {1, 1}}));
}

// A move queued onto a bottle that is still receiving a pour: undoing the queued move gives
// back only its own layer.
TEST(Undo, QueuedMoveTakesBackOnlyItsOwnLayer) {
  auto g = PlayLevel(kLevel, {{0}, {0}, {}, {1, 1}});
  Move(*g, 0, 2);
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::GETTING_WATER);
  g->TapBottle(1);
  g->TapBottle(2);
  ASSERT_EQ(g->Bottle(2)->currentState, BOTTLE_STATE::GETTING_WATER);
  ASSERT_EQ(g->game->undoElementsList.size(), 2u);

  // Nothing is taken back while a pour of the move has not landed.
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 2u);

  ASSERT_TRUE(g->Settle());
  ASSERT_EQ(g->Board(), (Rows{{}, {}, {0, 0}, {1, 1}}));
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{}, {0}, {0}, {1, 1}}));
  EXPECT_EQ(g->TotalLayers(), 4);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0}, {0}, {}, {1, 1}}));
}

// The undo button is guarded only by the latest source; an older record can come up while its
// own pour is still on its way. Taking it back then would let that pour land on the restored
// bottles a second time: it waits until the pour has landed.
TEST(Undo, WaitsWhileThePourOfTheNewestRecordHasNotLanded) {
  auto g = PlayLevel(kLevel, {{0}, {0}, {1}, {1, 1}});
  Move(*g, 0, 1);
  ASSERT_EQ(g->Bottle(0)->currentState, BOTTLE_STATE::MOVING);
  // As after a later move that was already taken back: the latest source is at rest.
  g->game->currentPickBottle = g->Bottle(2);
  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{}, {0, 0}, {1}, {1, 1}}));
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0}, {0}, {1}, {1, 1}}));
}

// Level 5 hides the layers below each top run.
TEST(Undo, OnAHiddenLevelBringsBackTheCoverAndMarks) {
  auto g = PlayLevel(5, {{1, 0, 0}, {}, {1, 1, 1}});
  TubeController* b = g->Bottle(0);
  ASSERT_TRUE(g->game->hidenLevelMode);
  ASSERT_TRUE(b->bottleHideSR->gameObject()->activeSelf());
  Move(*g, 0, 1);
  ASSERT_TRUE(g->Settle());
  ASSERT_EQ(g->Layers(0), std::vector<int>{1});
  ASSERT_FALSE(b->bottleHideSR->gameObject()->activeSelf());
  ASSERT_FALSE(b->ques1->gameObject()->activeSelf());

  g->game->ProcessUndo();
  EXPECT_EQ(g->Layers(0), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(b->bottleHideSR->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(b->bottleHideSR->GetFloat("_FillAmount"), b->fillAmounts[1]);
  EXPECT_TRUE(b->ques1->gameObject()->activeSelf());
  EXPECT_FALSE(b->ques2->gameObject()->activeSelf());
  // The target's pour left it with no hidden layer: its cover stays off.
  EXPECT_FALSE(g->Bottle(1)->bottleHideSR->gameObject()->activeSelf());
}

TEST(Undo, AfterAPaletteChangeBringsBackColoursOfTheNewPalette) {
  auto g = PlayLevel(kLevel, {{0, 1}, {1}, {}});
  auto palette1 = LoadColorConfig(PaletteAssetPath(1));
  ASSERT_TRUE(palette1);
  Move(*g, 0, 1);
  ASSERT_TRUE(g->Settle());
  g->levelGen->RefreshColor(*palette1);
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), (Rows{{0, 1}, {1}, {}}));
  EXPECT_EQ(g->Bottle(0)->bottleColors[0], palette1->colorList[0]);
  EXPECT_EQ(g->Bottle(0)->bottleColors[1], palette1->colorList[1]);
}

// Moves queued onto one bottle, each tapped two frames after the other: every undo takes back
// exactly what its own move poured, so the board after the undos is the board of the same
// taps without the moves taken back, and no layer is made or lost on the way.
namespace {

// The whole board as a player sees it: each bottle's layers ('*' when closed), the count of
// closed bottles and the game state.
std::string BoardText(const GameScene& g) {
  std::string out;
  for (int i = 0; i < g.BottleCount(); ++i) {
    out += ::testing::PrintToString(g.Layers(i));
    if (g.Bottle(i)->currentState == BOTTLE_STATE::FINISH) out += "*";
    out += " ";
  }
  return out + "closed " + std::to_string(g.game->currentBottleFull) + " state " +
         std::to_string(static_cast<int>(g.game->currentState));
}

// When an undo is pressed: right after the last tap; once the newest move's source is on its
// way back (its pour has landed or was called off); once that pour has landed and another one
// queued on the same target is landing; or once nothing moves.
enum class UndoAt { RIGHT_AWAY, BACKING, TARGET_FILLING, SETTLED };

struct Pour {
  int source;
  int target;
};

void PlayMoves(GameScene& g, const std::vector<Pour>& moves) {
  for (const Pour& m : moves) {
    g.TapBottle(m.source);
    g.TapBottle(m.target);
  }
}

// Takes back the newest move at each of the moments given, checking after each undo that no
// liquid came or went.
void UndoAtMoments(GameScene& g, const std::vector<UndoAt>& undos, int layers) {
  for (UndoAt at : undos) {
    const UndoElement* newest = g.game->GetLastUndoElement();
    TubeController* source = newest->undoFirstTubeController.get();
    TubeController* target = newest->undoSecondTubeController.get();
    if (at == UndoAt::BACKING) {
      ASSERT_TRUE(g.RunUntil([&] { return source->currentState == BOTTLE_STATE::BACKING; }, 10));
    } else if (at == UndoAt::TARGET_FILLING) {
      const int before = newest->undoFirstTube.numberOfColorInBottle;
      ASSERT_TRUE(g.RunUntil(
          [&] {
            return source->numberOfColorsInBottle < before &&
                   target->currentState == BOTTLE_STATE::GETTING_WATER;
          },
          10));
    } else if (at == UndoAt::SETTLED) {
      ASSERT_TRUE(g.Settle());
    }
    g.game->ProcessUndo();
    EXPECT_EQ(g.TotalLayers(), layers) << "right after the undo";
  }
}

}  // namespace

TEST(Undo, TakesBackWhatEachQueuedMovePouredWhateverTheQueue) {
  // Bottle 0 is the target T; 1, 2 and 3 (A, B, C) pour a red layer into it.
  const Rows twoRoom = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}};
  const Rows threeRoom = {{0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}};
  const Rows empty = {{}, {1, 0}, {2, 0}, {3, 0}, {1, 0}, {2, 2}};
  // A pours directly; the others are queued behind it.
  const std::vector<Pour> oneWaiter = {{1, 0}, {2, 0}};
  const std::vector<Pour> twoWaiters = {{1, 0}, {2, 0}, {3, 0}};
  const std::vector<Pour> threeWaiters = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  // The waiters pour in the bottles' order, not in the order they were queued in.
  const std::vector<Pour> againstOrder = {{1, 0}, {3, 0}, {2, 0}};
  using U = UndoAt;
  struct Case {
    const char* name;
    const Rows& board;
    const std::vector<Pour>& moves;
    std::vector<UndoAt> undos;
    int takenBack;  // how many of the last moves the undos take back
  };
  const Case cases[] = {
      {"one waiter, undo after it", twoRoom, oneWaiter, {U::SETTLED}, 1},
      {"one waiter, undo as its pour lands", twoRoom, oneWaiter, {U::BACKING}, 1},
      {"two waiters, the second finds no room", twoRoom, twoWaiters, {U::SETTLED}, 1},
      {"two waiters, undo twice", twoRoom, twoWaiters, {U::SETTLED, U::SETTLED}, 2},
      {"two waiters, undo mid-pour is refused", twoRoom, twoWaiters, {U::RIGHT_AWAY}, 0},
      {"against their order", threeRoom, againstOrder, {U::SETTLED}, 1},
      {"against their order, undo twice", threeRoom, againstOrder, {U::SETTLED, U::SETTLED}, 2},
      {"against their order, undo while the older pours",
       threeRoom,
       againstOrder,
       {U::TARGET_FILLING, U::SETTLED},
       1},
      {"three waiters", empty, threeWaiters, {U::SETTLED}, 1},
      {"three waiters, undo as the last pour lands", empty, threeWaiters, {U::BACKING}, 1},
      {"three waiters, undo three times",
       empty,
       threeWaiters,
       {U::SETTLED, U::SETTLED, U::SETTLED},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = PlayLevel(kLevel, c.board);
    const int layers = g->TotalLayers();
    PlayMoves(*g, c.moves);
    ASSERT_EQ(g->game->undoElementsList.size(), c.moves.size()) << "every move was queued";
    ASSERT_NO_FATAL_FAILURE(UndoAtMoments(*g, c.undos, layers));
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->TotalLayers(), layers);
    EXPECT_EQ(g->game->undoElementsList.size(), c.moves.size() - c.takenBack);
    const std::string board = BoardText(*g);
    g.reset();  // one scene at a time

    auto replay = PlayLevel(kLevel, c.board);
    PlayMoves(*replay, std::vector<Pour>(c.moves.begin(), c.moves.end() - c.takenBack));
    ASSERT_TRUE(replay->Settle());
    EXPECT_EQ(board, BoardText(*replay));
  }
}

// A source queued late in a pour is still on its way when the target's pour ends: the target
// rests meanwhile and can be chosen. Pouring from it then would pour away layers that the
// queued pour then lands on, and neither move could be taken back exactly: until that pour has
// landed, a move from it is refused.
TEST(Undo, ABottleAQueuedPourIsStillToLandOnPoursNothing) {
  const Rows board = {{0}, {1, 0}, {2, 0}, {}, {1, 2}};
  // How long the first pour's tilt lasts.
  float tilt = 0;
  {
    auto g = PlayLevel(kLevel, board);
    PlayMoves(*g, {{1, 0}});
    ASSERT_TRUE(
        g->RunUntil([&] { return g->Bottle(1)->currentState == BOTTLE_STATE::POURING; }, 5));
    const double began = engine::Time::time();
    ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(0)->currentState == BOTTLE_STATE::IDLE; }, 5));
    tilt = static_cast<float>(engine::Time::time() - began);
  }
  auto g = PlayLevel(kLevel, board);
  const auto start = g->Board();
  TubeController* target = g->Bottle(0);
  TubeController* queued = g->Bottle(2);
  PlayMoves(*g, {{1, 0}});
  ASSERT_TRUE(g->RunUntil([&] { return g->Bottle(1)->currentState == BOTTLE_STATE::POURING; }, 5));
  g->Seconds(tilt - 0.25f);
  PlayMoves(*g, {{2, 0}});
  ASSERT_TRUE(g->RunUntil([&] { return target->currentState == BOTTLE_STATE::IDLE; }, 5));
  ASSERT_EQ(queued->currentState, BOTTLE_STATE::MOVING);

  g->TapBottle(0);
  ASSERT_EQ(g->game->firstBottle.get(), target);
  g->TapBottle(3);
  EXPECT_EQ(g->game->firstBottle.get(), nullptr);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Layers(0), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(g->game->undoElementsList.size(), 2u);
  const int layers = g->TotalLayers();
  while (g->game->CanUndo()) {
    g->game->ProcessUndo();
    EXPECT_EQ(g->TotalLayers(), layers);
  }
  EXPECT_EQ(g->Board(), start);
}

TEST(Hint, PoursTheFirstPairAndLogsIt) {
  // Blue is 1, red is 0: bottle 1 (blue) does not take red, the empty bottle 2 does.
  auto g = PlayLevel(kLevel, {{1, 0, 0}, {1}, {}});
  g->game->ProcessHint();
  EXPECT_TRUE(g->Logged(engine::LogLevel::INFO, "HINT 0 --> 2"));
  EXPECT_TRUE(g->Logged(engine::LogLevel::INFO, "Add Undo Event"));
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  // A second hint waits for the running pour.
  g->game->ProcessHint();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  ASSERT_TRUE(g->Settle());
  EXPECT_EQ(g->Board(), (Rows{{1}, {1}, {0, 0}}));
}

TEST(Hint, NeverPoursBackwardsOrFromEmptyOrCompletedBottles) {
  const Rows boards[] = {
      {{}, {0}},                // only the later bottle could pour into the earlier one
      {{0, 0, 0, 0}, {}, {1}},  // a completed bottle first (never poured from once closed)
  };
  for (const Rows& board : boards) {
    auto g = PlayLevel(kLevel, board);
    // Closing a complete bottle the way a pour would.
    for (int i = 0; i < g->BottleCount(); ++i) g->Bottle(i)->IsBottleFull();
    g->logged.clear();
    g->game->ProcessHint();
    EXPECT_FALSE(g->Logged(engine::LogLevel::INFO, "HINT")) << ::testing::PrintToString(board);
    EXPECT_TRUE(g->game->undoElementsList.empty());
  }
}

// A move queued onto a bottle that the running pour then completes records that bottle as
// complete. Taking the queued move back leaves it complete: counted once, the stopper on,
// and a level that this completion had won is not won a second time.
TEST(Undo, QueuedMoveOntoABottleThatItsRunningPourCompletedKeepsTheCompletion) {
  auto g = PlayLevel(6, {{0, 0, 0}, {0}, {0}, {1, 1}});
  ASSERT_EQ(g->levelGen->numberBottleWin, 1);
  g->TapBottle(1);
  ASSERT_TRUE(g->Settle());
  g->TapBottle(0);
  g->TapBottle(2);
  g->TapBottle(0);
  ASSERT_EQ(g->game->undoElementsList.size(), 2u);
  ASSERT_TRUE(g->Settle());
  TubeController* completed = g->Bottle(0);
  ASSERT_EQ(completed->currentState, BOTTLE_STATE::FINISH);
  ASSERT_EQ(g->game->currentState, GAME_STATE::FINISH);

  g->game->ProcessUndo();
  EXPECT_EQ(g->game->undoElementsList.size(), 1u);
  EXPECT_EQ(g->Board(), (Rows{{0, 0, 0, 0}, {}, {0}, {1, 1}}));
  EXPECT_EQ(completed->currentState, BOTTLE_STATE::FINISH);
  EXPECT_EQ(g->game->currentBottleFull, 1);
  g->Seconds(3);
  EXPECT_EQ(g->game->currentLv, 7);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 7);
  EXPECT_TRUE(completed->stopBtn->gameObject()->activeSelf());
}

// A level played longer than the undo list holds: the oldest records leave one by one, and the
// moves still held are taken back exactly, down to the board before the oldest of them.
TEST(Undo, KeepsTheNewestRecordsOfALongLevelAndTakesThemBackExactly) {
  constexpr int kHeld = static_cast<int>(GameManager::MAX_UNDO_RECORDS);
  auto g = PlayLevel(kLevel, {{0, 1}, {}, {2}, {}});
  const int layers = g->TotalLayers();
  // Four moves that each leave a board of their own, then bottle 0 and bottle 3 pass one layer
  // back and forth: kHeld more moves, an odd number of them.
  std::vector<Pour> moves = {{0, 1}, {2, 3}, {0, 2}, {1, 0}, {3, 1}};
  static_assert(kHeld % 2 == 0);
  for (int i = 0; i < kHeld - 1; ++i) moves.push_back(i % 2 ? Pour{3, 0} : Pour{0, 3});
  const int kept =
      static_cast<int>(moves.size()) - kHeld;  // the moves that can no longer be taken back
  Rows beforeOldestKept;
  for (int i = 0; i < static_cast<int>(moves.size()); ++i) {
    if (i == kept) beforeOldestKept = g->Board();
    PlayMoves(*g, {moves[static_cast<std::size_t>(i)]});
    ASSERT_TRUE(g->Settle());
  }
  ASSERT_EQ(g->game->undoElementsList.size(), GameManager::MAX_UNDO_RECORDS);
  EXPECT_EQ(g->game->undoElementsList.front().moveNumber, kept);
  EXPECT_EQ(g->game->undoElementsList.back().moveNumber, static_cast<int>(moves.size()) - 1);
  EXPECT_EQ(g->TotalLayers(), layers);

  for (int i = 0; i < kHeld; ++i) {
    ASSERT_TRUE(g->game->CanUndo()) << i;
    g->game->ProcessUndo();
    ASSERT_EQ(g->TotalLayers(), layers) << i;
  }
  EXPECT_EQ(g->Board(), beforeOldestKept);
  EXPECT_FALSE(g->game->CanUndo());
  g->game->ProcessUndo();
  EXPECT_EQ(g->Board(), beforeOldestKept);
}

// Moves queued on one target while the list is full: each of their records lets the oldest go
// while pours are still on their way, and every move still held is taken back exactly, at any
// of the moments the queue allows, down to the board before them.
TEST(Undo, AtTheBoundQueuedMovesAreTakenBackExactly) {
  const Rows board = {{}, {1, 0}, {2, 0}, {3, 0}, {1, 0}, {2, 2}};
  // Bottle 1 pours directly into the empty bottle 0; three are queued behind it. The waiters
  // pour in the bottles' order, so in the second list the newest move lands before an older one.
  const std::vector<Pour> inOrder = {{1, 0}, {2, 0}, {3, 0}, {4, 0}};
  const std::vector<Pour> againstOrder = {{1, 0}, {3, 0}, {2, 0}};
  using U = UndoAt;
  struct Case {
    const char* name;
    const std::vector<Pour>& moves;
    std::vector<UndoAt> undos;
    int takenBack;  // how many of the last moves the undos take back
  };
  const Case cases[] = {
      {"undo mid-pour is refused", inOrder, {U::RIGHT_AWAY}, 0},
      {"undo as the last pour lands", inOrder, {U::BACKING}, 1},
      {"every move taken back", inOrder, {U::SETTLED, U::SETTLED, U::SETTLED, U::SETTLED}, 4},
      {"undo while an older one pours", againstOrder, {U::TARGET_FILLING, U::SETTLED}, 1},
      {"against their order, every move taken back",
       againstOrder,
       {U::SETTLED, U::SETTLED, U::SETTLED},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Pour>& moves = c.moves;
    auto g = PlayLevel(kLevel, board);
    const int layers = g->TotalLayers();
    // Earlier moves of the level, as records of pours that were called off (bottle 5 into
    // bottle 1): a list one short of full.
    for (std::size_t i = 0; i + 1 < GameManager::MAX_UNDO_RECORDS; ++i) {
      g->game->firstBottle = g->Bottle(5);
      g->game->secondBottle = g->Bottle(1);
      g->game->AddUndo();
      g->game->GetLastUndoElement()->pourEnded = true;
    }
    g->game->firstBottle = nullptr;
    g->game->secondBottle = nullptr;
    PlayMoves(*g, moves);
    ASSERT_EQ(g->game->undoElementsList.size(), GameManager::MAX_UNDO_RECORDS);
    const int32_t last = static_cast<int32_t>(GameManager::MAX_UNDO_RECORDS + moves.size()) - 2;
    ASSERT_EQ(g->game->GetLastUndoElement()->moveNumber, last);
    ASSERT_NO_FATAL_FAILURE(UndoAtMoments(*g, c.undos, layers));
    ASSERT_TRUE(g->Settle());
    EXPECT_EQ(g->TotalLayers(), layers);
    EXPECT_EQ(g->game->undoElementsList.size(), GameManager::MAX_UNDO_RECORDS - c.takenBack);
    const std::string played = BoardText(*g);
    // The rest of the list takes back nothing more, and leaves no liquid made or lost.
    while (g->game->CanUndo()) g->game->ProcessUndo();
    const std::string takenBack = BoardText(*g);
    g.reset();  // one scene at a time

    auto replay = PlayLevel(kLevel, board);
    const std::string start = BoardText(*replay);
    PlayMoves(*replay, std::vector<Pour>(moves.begin(), moves.end() - c.takenBack));
    ASSERT_TRUE(replay->Settle());
    EXPECT_EQ(played, BoardText(*replay));
    EXPECT_EQ(takenBack, start);
  }
}
