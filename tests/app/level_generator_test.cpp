/*
 * Each test builds the real game scene on a small board written into its own asset root, then
 * reads what LevelGenerator made of it: the goal, the bottle rows with their locked extra bottle,
 * the camera size and the palette colours. Unlocks and rebuilds run in that same scene, so one
 * test can compare the state before and after. The clock, the preferences and the asset root are
 * global and set again by each GameScene, so a test that builds a second scene leaves the first
 * one alone from then on. The last part covers LevelGenerator1, which reads levels from text files
 * and needs an input field only for its level count.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_test_scene.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "platform/ui/input_field.h"
#include "puzzle/level_assets.h"
#include "puzzle/level_generator1.h"

using game_test::GameScene;
using game_test::LevelJson;
using game_test::MakeAssetRoot;
using game_test::PlayLevel;
using game_test::Rows;

namespace {

// These sizes include the locked extra bottle, which BottleCount() leaves out: four playable
// bottles on level 4 give {5, 0} here and 4 there.
std::vector<std::size_t> RowSizes(const LevelGenerator& lg) {
  return {lg.currentTubeListInFirstRow.size(), lg.currentTubeListInSecondRow.size()};
}

Rows Bottles(int n, std::vector<int> layers = {0}) {
  return Rows(static_cast<std::size_t>(n), layers);
}

float CameraSize() { return engine::Camera::main()->orthographicSize; }

}  // namespace

TEST(LevelGoal, TotalLayersDividedByFour) {
  struct Case {
    Rows bottles;
    int goal;
  };
  // The first board has 16 layers, so 16 / 4 = 4. The second has 4 + 4 + 4 + 2 = 14, and the
  // division rounds down to 3.
  const Case cases[] = {
      {{{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 2, 2, 3}, {3, 3, 3, 2}, {}, {}}, 4},
      {{{0, 0, 0, 1}, {1, 1, 1, 0}, {2, 2, 2, 3}, {3, 3}}, 3},
  };
  for (const Case& c : cases) {
    auto g = PlayLevel(2, c.bottles);
    EXPECT_EQ(g->levelGen->numberBottleWin, c.goal);
    EXPECT_EQ(g->Layers(static_cast<int>(c.bottles.size()) - 1), c.bottles.back());
  }
}

TEST(LevelLayout, RowsAreCentredAndTheExtraBottleJoinsTheRow) {
  auto g = PlayLevel(4, Bottles(4));
  LevelGenerator& lg = *g->levelGen;
  ASSERT_EQ(RowSizes(lg), (std::vector<std::size_t>{5, 0}));
  EXPECT_EQ(lg.currentTubeListInFirstRow.back().get(), lg.hintTube.get());
  // The spacing is looked up by row size minus one, and the locked bottle counts: five bottles use
  // entry 4 and stand at -2s, -s, 0, s and 2s.
  const float s = lg.rowSegmentPos[4];
  for (int i = 0; i < 5; ++i) {
    engine::Vector3 p =
        lg.currentTubeListInFirstRow[static_cast<std::size_t>(i)]->transform()->position();
    EXPECT_FLOAT_EQ(p.x, s * (1 - 5) * 0.5f + s * i);
    EXPECT_FLOAT_EQ(p.y, lg.centerRowRootTrs->position().y);
  }
  EXPECT_EQ(CameraSize(), 11.0f);
  EXPECT_EQ(g->BottleCount(), 4);
}

TEST(LevelLayout, TwoRowsTakeExtraBottlesSmallerRowFirst) {
  auto g = PlayLevel(4, Bottles(4), Bottles(3), {{"Coin", 1200}});
  LevelGenerator& lg = *g->levelGen;
  // The locked bottle joins the smaller row, or the first row on a tie. 4 + 3 bottles start as {4,
  // 4}; each unlock frees that bottle and adds a new locked one, giving {5, 4}, {5, 5} and {6, 5}.
  // Three unlocks use up the 1200 coins, 400 each.
  const std::vector<std::vector<std::size_t>> expected = {{4, 4}, {5, 4}, {5, 5}, {6, 5}};
  for (std::size_t step = 0; step < expected.size(); ++step) {
    EXPECT_EQ(RowSizes(lg), expected[step]) << "after " << step << " unlocks";
    if (step == 1) {
      EXPECT_EQ(CameraSize(), 11.0f);
    }
    if (step + 1 < expected.size()) g->TapLocked();
  }
  EXPECT_EQ(CameraSize(), 12.0f);
  EXPECT_EQ(g->game->currentCoin, 0);
  // Unlocking adds empty bottles: the goal and the completed count stay.
  EXPECT_EQ(lg.numberBottleWin, 1);
  // The rows hold 6 + 5 = 11 bottles by now, but the newest is still locked and not in play.
  EXPECT_EQ(g->BottleCount(), 7 + 3);
}

TEST(LevelLayout, FullRowsGetNoExtraBottle) {
  // Seven bottles fill a row. A full single row does not open a second one for the extra bottle,
  // so the first case gets none either.
  const std::pair<Rows, Rows> cases[] = {{Bottles(7), {}}, {Bottles(7), Bottles(7)}};
  for (const auto& [first, second] : cases) {
    auto g = PlayLevel(4, first, second);
    EXPECT_FALSE(g->levelGen->hintTube);
    EXPECT_FALSE(g->game->LockedBottleCenter());
    EXPECT_EQ(CameraSize(), 13.0f);
    // With no locked bottle an unlock (a video reward, say) does nothing.
    g->levelGen->UnlockHintBottleCB();
    EXPECT_EQ(g->BottleCount(), static_cast<int>(first.size() + second.size()));
  }
}

TEST(LevelLayout, UnlockThatFillsTheRowsAddsNoNewLockedBottle) {
  auto g = PlayLevel(4, Bottles(7), Bottles(6), {{"Coin", 400}});
  LevelGenerator& lg = *g->levelGen;
  g->TapLocked();
  // The sizes were already 7 and 7 before the tap, as the locked bottle had taken the last place
  // in the second row. The tap only brings it into play, as index 13.
  EXPECT_EQ(RowSizes(lg), (std::vector<std::size_t>{7, 7}));
  ASSERT_TRUE(lg.hintTube);
  EXPECT_EQ(lg.hintTube.get(), g->Bottle(13));
  EXPECT_EQ(lg.hintTube->currentState, BOTTLE_STATE::IDLE);
  // The bottle it designates is in play now: a second unlock must not add it again.
  lg.UnlockHintBottleCB();
  EXPECT_EQ(g->BottleCount(), 14);
}

TEST(LevelLayout, ExtraBottleOnlyFromLevelFourAndUnlockNeedsALockedOne) {
  auto g = PlayLevel(3, Bottles(3));
  EXPECT_FALSE(g->levelGen->hintTube);
  g->levelGen->UnlockHintBottleCB();
  EXPECT_EQ(g->BottleCount(), 3);

  // A rebuild onto a level without an extra bottle destroys the locked one, which the builder
  // still designates: an unlock then does nothing.
  auto h = PlayLevel(4, Bottles(3));
  ASSERT_TRUE(h->levelGen->hintTube);
  // NextLevel() builds the level that currentLv holds and does not advance it, so the number has
  // to be set first.
  h->game->currentLv = 3;
  h->game->NextLevel();
  // Bottles are destroyed at the end of the frame, so hintTube reads as empty only after one has
  // run.
  h->Frame();
  EXPECT_FALSE(h->levelGen->hintTube);
  h->levelGen->UnlockHintBottleCB();
  EXPECT_EQ(h->BottleCount(), 3);
}

TEST(LevelLayout, CameraKeepsItsSizeOnNarrowLevels) {
  std::string root = MakeAssetRoot({{1, LevelJson(Bottles(7), {})},
                                    {2, LevelJson(Bottles(3), {})},
                                    {3, LevelJson(Bottles(2), Bottles(2))}});
  // The wide level has to come first, in the same scene: levels 2 and 3 leave the camera as they
  // find it, so 13 can only come from level 1.
  GameScene g({{"Start", 1}}, root);
  EXPECT_EQ(CameraSize(), 13.0f);
  for (int level : {2, 3}) {
    g.game->currentLv = level;
    g.game->NextLevel();
    EXPECT_EQ(CameraSize(), 13.0f) << "level " << level;
  }
}

TEST(Palette, ColourLookupUsesTheEqualityRule) {
  auto g = PlayLevel(2, Bottles(2));
  LevelGenerator& lg = *g->levelGen;
  const engine::Color c1 = lg.currentColorConfig.colorList[1];
  // A difference of 1e-6 in one channel still matches, one of 0.001 does not. A colour that is not
  // found gives 0, the same as the first palette entry, so the matching cases use entry 1 to tell
  // a hit from a miss.
  const std::pair<engine::Color, int> cases[] = {
      {c1, 1},
      {{c1.r + 1e-6f, c1.g, c1.b, c1.a}, 1},
      {{c1.r, c1.g, c1.b + 0.001f, c1.a}, 0},
      {{0.123f, 0.456f, 0.789f, 1}, 0},
  };
  for (auto [color, id] : cases) EXPECT_EQ(lg.GetIDFromColor(color), id);
}

TEST(Palette, ChangeRecoloursEveryBottleByIndex) {
  auto g = PlayLevel(2, {{0, 1, 1}, {2, 0}, {}});
  LevelGenerator& lg = *g->levelGen;
  auto palette0 = LoadColorConfig(PaletteAssetPath(0));
  auto palette1 = LoadColorConfig(PaletteAssetPath(1));
  ASSERT_TRUE(palette0 && palette1);
  // Board() turns colours back into indices through the palette in use. It stays the same after a
  // change only if the bottles and the current palette change together.
  const auto board = g->Board();

  lg.RefreshColor(*palette0);
  EXPECT_EQ(g->Board(), board);
  EXPECT_EQ(g->Bottle(0)->bottleColors[1], palette0->colorList[1]);

  lg.RefreshColor(*palette1);
  EXPECT_EQ(lg.currentColorConfig.colorList, palette1->colorList);
  EXPECT_EQ(g->Board(), board);
  EXPECT_EQ(g->Bottle(0)->bottleColors[0], palette1->colorList[0]);
  EXPECT_EQ(g->Bottle(1)->bottleColors[0], palette1->colorList[2]);
  // The top colour is kept apart from the layers and must be recoloured too. Bottle 0 is {0, 1,
  // 1}, so its top is index 1, two layers deep.
  EXPECT_EQ(g->Bottle(0)->topColor, palette1->colorList[1]);
  EXPECT_EQ(g->Bottle(0)->numberOfTopColorLayers, 2);
}

// The text level reader, on levels written into an asset root of its own.
class TextLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // The scene builds a level of its own when it begins, so the root needs a JSON level beside
    // the text ones.
    root = MakeAssetRoot({{1, LevelJson({{0}}, {})}});
    fs::create_directories(fs::path(root) / "Levels");
    auto write = [&](int n, const char* text) {
      std::ofstream(fs::path(root) / "Levels" / (std::to_string(n) + ".txt")) << text;
    };
    // Each digit is a layer, ';' separates bottles and '|' separates the two rows.
    write(1, "0123;4567\n");
    // A character that is not a digit still makes a layer, of colour 0: "01-3" reads as 0, 1, 0, 3
    // and "x" as a single 0.
    write(2, "01-3;x\n");
    write(3, "0;1|0;1\n");
    // A ';' at the end of a row adds an empty bottle, so this level has three bottles in the first
    // row and two in the second.
    write(4, "01;2;|3;\n");
    scene = std::make_unique<GameScene>(std::vector<std::pair<std::string, int>>{}, root);
    engine::GameObject* go = scene->scene->CreateObject("Reader");
    reader = go->AddComponent<LevelGenerator1>();
    field = go->AddComponent<engine::InputField>();
    reader->inputField = field;
  }
  std::string root;
  // Owns the object that carries both components, so the two pointers below are valid only while
  // it lives.
  std::unique_ptr<GameScene> scene;
  LevelGenerator1* reader = nullptr;
  engine::InputField* field = nullptr;
};

TEST_F(TextLevels, ReadsRowsBottlesAndLayers) {
  using Bottles = std::vector<Level>;
  struct Case {
    int level;
    Bottles first;
    Bottles second;
  };
  const Case cases[] = {
      {1, {{{0, 1, 2, 3}}, {{4, 5, 6, 7}}}, {}},
      {2, {{{0, 1, 0, 3}}, {{0}}}, {}},
      {3, {{{0}}, {{1}}}, {{{0}}, {{1}}}},
      {4, {{{0, 1}}, {{2}}, {{}}}, {{{3}}, {{}}}},
  };
  // One reader serves all cases, so each read must replace both rows of the one before rather than
  // add to them.
  for (const Case& c : cases) {
    reader->ReadLevel(c.level);
    EXPECT_EQ(reader->levelInFirstRow, c.first) << "level " << c.level;
    EXPECT_EQ(reader->levelInSecondRow, c.second) << "level " << c.level;
  }
}

TEST_F(TextLevels, MissingLevelOrBadCountIsLoggedAndReadsNothing) {
  // Level 1 is read first to leave bottles behind, which the failed read of level 99 must clear.
  reader->ReadLevel(1);
  reader->ReadLevel(99);
  EXPECT_TRUE(scene->Logged(engine::LogLevel::ERROR, "Levels/99"));
  EXPECT_TRUE(reader->levelInFirstRow.empty());

  for (const char* count : {"", "two", "3x", "0"}) {
    // A rejected count, "0" included, must leave the rows as they were, here the two bottles of
    // level 1.
    reader->ReadLevel(1);
    field->SetText(count);
    reader->CreateLevel();
    EXPECT_EQ(reader->levelInFirstRow.size(), 2u) << "count " << count;
  }
  // With a count of 3 the levels are read in turn and the last one stays. Level 3 has a second
  // row, which level 1 lacks.
  field->SetText("3");
  reader->CreateLevel();
  EXPECT_EQ(reader->levelInSecondRow, (std::vector<Level>{{{0}}, {{1}}}));
}

// The scene's text level reader has an authoring field for the number of levels to read. The
// game never shows it; a designer activates it, types the number and reads the levels.
TEST(TextLevelReader, TheSceneGivesItAnAuthoringFieldThatPlayersNeverSee) {
  GameScene g;
  auto* reader = g.scene->FindObjectOfType<LevelGenerator1>();
  ASSERT_NE(reader, nullptr);
  ASSERT_TRUE(reader->inputField) << "the scene sets the field";
  engine::InputField* field = reader->inputField.get();
  EXPECT_FALSE(field->gameObject()->activeInHierarchy()) << "not shown to players";
  reader->ReadLevel(5);
  const std::vector<Level> first = reader->levelInFirstRow;
  const std::vector<Level> second = reader->levelInSecondRow;
  ASSERT_FALSE(first.empty());
  // Replaces the rows of level 5, so that finding them again at the end proves CreateLevel() read
  // that far.
  reader->ReadLevel(1);

  // The designer activates the field's canvas, types into it and reads levels 1 to 5.
  for (engine::Transform* t = field->transform(); t; t = t->parent()) {
    t->gameObject()->SetActive(true);
  }
  g.Frame();
  field->ActivateInputField();
  field->InsertText("5");
  EXPECT_EQ(field->text(), "5");
  // Drops what was logged so far, so that the last check sees only errors from CreateLevel().
  g.logged.clear();
  reader->CreateLevel();
  EXPECT_EQ(reader->levelInFirstRow, first);
  EXPECT_EQ(reader->levelInSecondRow, second);
  EXPECT_FALSE(g.Logged(engine::LogLevel::ERROR, "")) << "every text level read";
}

TEST(Palette, LayerIndexOutsideThePaletteTakesColourZero) {
  auto g = PlayLevel(2, {{50, 1}, {1}});
  EXPECT_TRUE(g->Logged(engine::LogLevel::WARNING, "Colour index 50"));
  EXPECT_EQ(g->Bottle(0)->bottleColors[0], g->levelGen->currentColorConfig.colorList[0]);
  // The layer is kept and only its colour is replaced, so {50, 1} reads back as {0, 1}.
  EXPECT_EQ(g->Layers(0), (std::vector<int>{0, 1}));
}
