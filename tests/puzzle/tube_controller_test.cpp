/*
 * Checks one bottle's rules directly, without a tap handler: the test sets up slots, counts or
 * states, calls a TubeController method and reads back fields, material values and shared game
 * state. Each test builds its own TubeScene, which resets the clock and the saved preferences, so
 * nothing carries over between tests. Liquid content is the first numberOfColorsInBottle slots;
 * higher slots may hold leftover colours that must not count. Top colour, run and rotation index
 * are refreshed by UpdateTopColorValues, so a test that edits slots by hand calls it before
 * reading them. Movement, the delayed stopper, the level advance and the log of played sounds
 * progress only when frames are run.
 */
#include "puzzle/tube_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/particle_system.h"
#include "tests/puzzle/tube_test_scene.h"

using engine::Color;
using engine::Vector3;
using tube_test::A;
using tube_test::B;
using tube_test::C;
using tube_test::TubeScene;

namespace {

// Relies on the tolerant comparison of Color: the "nearly equal" row differs by 1e-6 in one
// channel and still has to match.
bool Same(Color a, Color b) { return a == b; }

// --- top run and completion ---

struct TopRunCase {
  const char* what;
  std::vector<Color> slots;  // all four slots, bottom first
  // Number of slots in use. Entries of slots at or above this index are leftovers, there to show
  // that they are ignored.
  int count;
  Color top;
  int run;
  // In each row this equals 3 - (count - run), that is, 3 less the layers that stay below the top
  // run. [A,A,B,B] gives 3 - (4 - 2) = 1, and a single layer gives 3 - (1 - 1) = 3.
  int rotationIndex;
  // Needs both four layers in use and a single colour; three equal layers are not complete even
  // when the unused slot matches.
  bool complete;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const TopRunCase& c, std::ostream* os) { *os << c.what; }

class TopRunTest : public testing::TestWithParam<TopRunCase> {};

TEST_P(TopRunTest, CountsEqualAdjacentLayersFromTheTop) {
  const TopRunCase& c = GetParam();
  TubeScene board;
  // The bottle starts empty and its fields are written by hand, because Bottle() derives the count
  // from the layers it is given and so could not leave chosen colours in unused slots.
  TubeController* tube = board.Bottle(0, 0, {});
  for (size_t i = 0; i < 4; ++i) tube->bottleColors[i] = c.slots[i];
  tube->numberOfColorsInBottle = c.count;
  tube->UpdateTopColorValues();
  EXPECT_TRUE(Same(tube->topColor, c.top)) << c.what;
  EXPECT_EQ(tube->numberOfTopColorLayers, c.run) << c.what;
  EXPECT_EQ(tube->RotationIndex(), c.rotationIndex) << c.what;
  EXPECT_EQ(tube->CheckFullColors(), c.complete) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopRunTest,
    testing::Values(
        TopRunCase{"[A,A,B,B]", {A, A, B, B}, 4, B, 2, 1, false},
        TopRunCase{"[A,B,B,B]", {A, B, B, B}, 4, B, 3, 2, false},
        TopRunCase{"[A,A,A,A]", {A, A, A, A}, 4, A, 4, 3, true},
        TopRunCase{"[A,B,A] only adjacent layers count", {A, B, A, C}, 3, A, 1, 1, false},
        TopRunCase{"one layer", {A, B, C, C}, 1, A, 1, 3, false},
        TopRunCase{"[B,B]", {B, B, A, C}, 2, B, 2, 3, false},
        TopRunCase{"[A,B]", {A, B, B, B}, 2, B, 1, 2, false},
        // The leftover in the fourth slot equals the run but is not content.
        TopRunCase{"three equal layers, equal leftover", {A, A, A, A}, 3, A, 3, 3, false},
        TopRunCase{"[B,A,A,A]", {B, A, A, A}, 4, A, 3, 2, false},
        // Colours within the equality tolerance count as one.
        TopRunCase{"nearly equal",
                   {C, A, A, Color(A.r + 1e-6f, A.g, A.b, A.a)},
                   4,
                   Color(A.r + 1e-6f, A.g, A.b, A.a),
                   3,
                   2,
                   false}));

TEST(TubeControllerTest, EmptyBottleKeepsItsTopValues) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {C, B, B});
  // Only the count drops to zero; the top values still come from [C,B,B]. The refresh must leave
  // them alone, so the index stays 3 - (3 - 2) = 2.
  tube->numberOfColorsInBottle = 0;
  tube->UpdateTopColorValues();
  EXPECT_TRUE(Same(tube->topColor, B));
  EXPECT_EQ(tube->numberOfTopColorLayers, 2);
  EXPECT_EQ(tube->RotationIndex(), 2);
}

// --- accept rule and pairing ---

TEST(TubeControllerTest, AcceptRule) {
  TubeScene board;
  TubeController* empty = board.Bottle(0, 0, {});
  TubeController* full = board.Bottle(2, 0, {A, A, B, B});
  TubeController* partial = board.Bottle(4, 0, {A, B});
  // An empty bottle takes whichever colour is offered and a full one takes none, so here the layer
  // count decides before any colour is compared.
  for (Color c : {A, B, C}) {
    EXPECT_TRUE(empty->FillBottleCheck(c));
    EXPECT_FALSE(full->FillBottleCheck(c));
  }
  EXPECT_FALSE(full->FillBottleCheck(full->topColor)) << "a full bottle refuses its own top colour";
  EXPECT_TRUE(partial->FillBottleCheck(B));
  // The two offsets bracket the colour tolerance: 1e-6 in green still matches the top layer, while
  // 0.001, two lines below, is already a different colour.
  EXPECT_TRUE(partial->FillBottleCheck(Color(B.r, B.g + 1e-6f, B.b, B.a)));
  EXPECT_FALSE(partial->FillBottleCheck(A)) << "only the top colour counts";
  EXPECT_FALSE(partial->FillBottleCheck(Color(B.r, B.g + 0.001f, B.b, B.a)));
  // The state plays no part.
  partial->SetState(BOTTLE_STATE::POURING);
  EXPECT_TRUE(partial->FillBottleCheck(B));
}

TEST(TubeControllerTest, PairingNeedsAnIdleBottleThatAccepts) {
  TubeScene board;
  TubeController* source = board.Bottle(0, 0, {A, B});
  TubeController* target = board.Bottle(2, 0, {C, B});
  TubeController* other = board.Bottle(4, 0, {B, A});
  EXPECT_TRUE(source->IsPairWithBottle(target));
  EXPECT_FALSE(source->IsPairWithBottle(other));
  EXPECT_FALSE(source->IsPairWithBottle(nullptr));
  // The target's top colour still matches, as the first check proved while it was idle, so the
  // state alone causes each refusal here.
  for (BOTTLE_STATE s : {BOTTLE_STATE::PICK_UP, BOTTLE_STATE::PUSH_DOWN,
                         BOTTLE_STATE::GETTING_WATER, BOTTLE_STATE::LOCK}) {
    target->SetState(s);
    EXPECT_FALSE(source->IsPairWithBottle(target)) << static_cast<int>(s);
  }
}

// --- completion handling ---

struct CompletionCase {
  // 1 means haptics are on; with 0 the completion must play no preset.
  int hapticState;
  int goal;  // the count of completed bottles that wins; one bottle is already complete
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
  *os << "haptics " << c.hapticState << ", goal " << c.goal;
}

class CompletionTest : public testing::TestWithParam<CompletionCase> {};

TEST_P(CompletionTest, FinishesCountsAndDresses) {
  const CompletionCase& c = GetParam();
  TubeScene board;
  board.sounds.hapticState = c.hapticState;
  board.levelGen->numberBottleWin = c.goal;
  // One bottle already counts as complete, so this completion brings the total to 2: a goal of 2
  // is won, goals of 3 and 5 are not.
  board.game->currentBottleFull = 1;
  TubeController* tube = board.Bottle(0, 0, {A, A, A, A});
  tube->UpdateTopColorValues();
  tube->IsBottleFull();

  EXPECT_EQ(tube->currentState, BOTTLE_STATE::FINISH);
  EXPECT_EQ(board.game->currentBottleFull, 2);
  const bool won = c.goal == 2;
  EXPECT_EQ(board.game->currentState, won ? GAME_STATE::FINISH : GAME_STATE::WAIT);
  EXPECT_EQ(board.haptics->played.size(), c.hapticState == 1 ? 1u : 0u);
  EXPECT_EQ(tube->fullWaterVfx->playCount(), 1);
  EXPECT_TRUE(Same(tube->fullWaterVfx->startColor, A));
  // PlayedNames reports only what Frame has collected from the audio sources, so one frame has to
  // run before the sound can be seen.
  board.Frame();
  EXPECT_EQ(board.PlayedNames(), std::vector<std::string>{"waterFull"});
  EXPECT_FALSE(tube->stopBtn->gameObject()->activeSelf()) << "the stopper waits 0.5 s";
  // The condition never holds, which turns RunUntil into a plain wait; 0.55 s carries the bottle
  // past the stopper's delay.
  board.RunUntil([] { return false; }, 0.55f);
  EXPECT_TRUE(tube->stopBtn->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Cases, CompletionTest,
                         testing::Values(CompletionCase{1, 2}, CompletionCase{0, 2},
                                         CompletionCase{1, 5}, CompletionCase{0, 3}));

TEST(TubeControllerTest, LevelWonRoutineStartsOnceWhenTheGoalIsReached) {
  TubeScene board;
  board.levelGen->numberBottleWin = 2;
  board.game->currentLv = 7;
  TubeController* first = board.Bottle(0, 0, {A, A, A, A});
  TubeController* second = board.Bottle(2, 0, {B, B, B, B});
  // Brings the count to 1 of 2, so the game must still be waiting; the second bottle reaches the
  // goal.
  first->IsBottleFull();
  EXPECT_EQ(board.game->currentState, GAME_STATE::WAIT);
  second->IsBottleFull();
  EXPECT_EQ(board.game->currentState, GAME_STATE::FINISH);
  // The level-won routine advances the level after 0.5 s.
  board.RunUntil([] { return false; }, 0.6f);
  // Exactly one step from 7. The scene cleared the preferences at the start, so the stored 8 can
  // only come from this win.
  EXPECT_EQ(board.game->currentLv, 8);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentLevel"), 8);
}

TEST(TubeControllerTest, IncompleteBottleIsNotFinished) {
  TubeScene board;
  TubeController* mixed = board.Bottle(0, 0, {A, A, A, B});
  TubeController* three = board.Bottle(2, 0, {A, A, A});
  // Makes all four slots equal while the count stays 3, so a check that looked at colours alone
  // would wrongly finish this bottle.
  three->bottleColors[3] = A;
  for (TubeController* t : {mixed, three}) {
    t->IsBottleFull();
    EXPECT_EQ(t->currentState, BOTTLE_STATE::IDLE);
    EXPECT_EQ(t->fullWaterVfx->playCount(), 0);
  }
  EXPECT_EQ(board.game->currentBottleFull, 0);
}

// --- preparing a bottle ---

TEST(TubeControllerTest, InitTubeWritesTheLiquidAndRestsIdle) {
  TubeScene board;
  TubeController* tube = board.Bottle(1.5f, -2, {A, B, C});
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(tube->numberOfColorsInBottle, 3);
  EXPECT_FLOAT_EQ(TubeScene::Fill(tube), TubeScene::FillFor(tube, 3));
  const char* props[4] = {"_C1", "_C2", "_C3", "_C4"};
  // All four slots reach the material, including the fourth, which is not in use with three
  // layers.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(Same(tube->bottleMaskSR->GetColor(props[i]), tube->bottleColors[i])) << props[i];
  }
  EXPECT_TRUE(Same(tube->topColor, C));
  EXPECT_EQ(tube->OriginalPosition(), Vector3(1.5f, -2, 0));
  // The lifted position is one unit above the resting one: -2 + 1 = -1.
  EXPECT_EQ(tube->PickUpPosition(), Vector3(1.5f, -1, 0));
  EXPECT_EQ(tube->PushDownPosition(), Vector3(1.5f, -2, 0));
  EXPECT_FALSE(tube->rewardIcon->activeSelf());
  EXPECT_FALSE(tube->plusIcon->activeSelf());
  EXPECT_FLOAT_EQ(tube->bottleBodySR->color.a, 1);
}

TEST(TubeControllerTest, InitTubeRefusesACountOutsideTheSlots) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A, B});
  std::vector<std::string> errors;
  // SetSink hands back the sink it replaces. The lambda holds a reference to the local errors
  // vector, so the old sink must be restored before this test returns; the checks in between are
  // EXPECT, not ASSERT, so a failure does not skip that.
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::ERROR) errors.emplace_back(text);
  });
  // One value on each side of the valid range 0 to 4. A refused count leaves the earlier two
  // layers and their fill level untouched and logs one error.
  for (int bad : {5, -1}) {
    tube->InitTube(bad);
    EXPECT_EQ(tube->numberOfColorsInBottle, 2) << bad;
    EXPECT_FLOAT_EQ(TubeScene::Fill(tube), TubeScene::FillFor(tube, 2)) << bad;
  }
  engine::Log::SetSink(previous);
  EXPECT_EQ(errors.size(), 2u);
}

TEST(TubeControllerTest, LockedBottleAndItsUnlocking) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {});
  tube->LockTube();
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::LOCK);
  EXPECT_EQ(tube->numberOfColorsInBottle, 0);
  EXPECT_FLOAT_EQ(tube->bottleBodySR->color.a, 0.1f);
  EXPECT_TRUE(tube->rewardIcon->activeSelf());
  EXPECT_TRUE(tube->plusIcon->activeSelf());
  EXPECT_FLOAT_EQ(TubeScene::Fill(tube), TubeScene::FillFor(tube, 0));

  tube->UnlockTube();
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(tube->numberOfColorsInBottle, 0);
  EXPECT_FLOAT_EQ(tube->bottleBodySR->color.a, 1);
  EXPECT_FALSE(tube->rewardIcon->activeSelf());
  EXPECT_FALSE(tube->plusIcon->activeSelf());
}

TEST(TubeControllerTest, RePosTakesTheCurrentPlace) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A});
  // Moves the transform alone; RePos then derives the resting and lifted positions from where the
  // bottle now stands.
  tube->transform()->SetPosition(Vector3(3, 1, 0));
  tube->RePos();
  EXPECT_EQ(tube->OriginalPosition(), Vector3(3, 1, 0));
  EXPECT_EQ(tube->PickUpPosition(), Vector3(3, 2, 0));
  EXPECT_EQ(tube->PushDownPosition(), Vector3(3, 1, 0));
}

TEST(TubeControllerTest, MaterialWrites) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A, B});
  // FillUp adds to the fill level already on the material, whereas SetBottleMask below replaces it
  // with the level for the current count, discarding the extra 0.05.
  tube->FillUp(0.05f);
  EXPECT_FLOAT_EQ(TubeScene::Fill(tube), TubeScene::FillFor(tube, 2) + 0.05f);
  tube->numberOfColorsInBottle = 1;
  tube->SetBottleMask();
  EXPECT_FLOAT_EQ(TubeScene::Fill(tube), TubeScene::FillFor(tube, 1));
  tube->bottleColors[3] = C;  // leftovers are written too
  tube->UpdateColorOnShader();
  EXPECT_TRUE(Same(tube->bottleMaskSR->GetColor("_C4"), C));
}

// --- lift and lower ---

TEST(TubeControllerTest, LiftArrivesInOneFrameAtAFrameTimeOf50ms) {
  TubeScene board;
  TubeController* tube = board.Bottle(1, 0, {A});
  board.Frame();
  // Drops anything logged during set-up, so that the final check sees just the two selection
  // sounds, one for the lift and one for the lowering.
  board.played.clear();
  tube->BottleSelected();
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::PICK_UP);
  EXPECT_EQ(tube->transform()->position(), Vector3(1, 0, 0)) << "selecting does not move it";
  // A frame of 1/60 s covers a third of the remaining distance, a factor of 20 times the frame
  // time; at 0.05 s the factor is 1 and the whole lift fits in one frame.
  board.Frame(0.05f);
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(tube->transform()->position(), Vector3(1, 1, 0));
  tube->BottleInselected();
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::PUSH_DOWN);
  // An even longer frame must land exactly on the resting position, not overshoot it.
  board.Frame(0.1f);
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(tube->transform()->position(), Vector3(1, 0, 0));
  EXPECT_EQ(board.PlayedNames(), (std::vector<std::string>{"bottleSelect", "bottleSelect"}));
}

TEST(TubeControllerTest, LiftEasesAndSnapsWithin01) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A});
  // Starts the bottle off the z = 0 plane, to show that the first lifting frame brings z back at
  // once instead of easing it.
  tube->transform()->SetPosition(Vector3(0, 0, 0.5f));
  tube->BottleSelected();
  // At 1/60 s each frame covers a third of the remaining distance; z is set to 0.
  board.Frame();
  EXPECT_NEAR(tube->transform()->position().y, 1.0f / 3, 1e-4);
  EXPECT_EQ(tube->transform()->position().z, 0);
  float lastGap = 1;
  // The gap shrinks by a third per frame: 0.667, 0.444, 0.296, 0.198, 0.132. The sixth frame would
  // leave 0.088, which is inside the snap distance, so the bottle must already be at its goal and
  // out of PICK_UP by then.
  while (tube->currentState == BOTTLE_STATE::PICK_UP) {
    const float gap = 1 - tube->transform()->position().y;
    EXPECT_GT(gap, 0.1f) << "still rising within the snap distance";
    EXPECT_LT(gap, lastGap);
    lastGap = gap;
    board.Frame();
  }
  EXPECT_EQ(tube->transform()->position(), Vector3(0, 1, 0));
}

}  // namespace
