// Scene values that are numbers but unusable: each key of the scene configuration once, set to
// a value out of its range in a copy of the shipped files. Each row asserts the line that names
// the key and the value used instead, that the scene uses that value, and that the board still
// takes taps and pours to a completed bottle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game_test_scene.h"
#include "netkit/kit/image_spiner.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_layout_group.h"
#include "screens/bg_manager.h"
#include "screens/edge_position.h"
#include "screens/get_coin_vfx.h"
#include "screens/profile_view.h"
#include "screens/rotate_object.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"

using engine::LogLevel;
using game_test::GameScene;
using game_test::Rows;
using nlohmann::json;

namespace {

// Bottle 0 holds three layers of colour 0 and bottle 1 holds one, so a single pour from 1 into 0
// makes 3 + 1 = 4 layers and completes a bottle. Check relies on these counts and on this order of
// the bottles.
const Rows kBoard{{0, 0, 0}, {0}};
// The same number names the level written by SingleLevelRoot and the CurrentLevel the scene starts
// with. If the two differed, the scene would not open on kBoard.
constexpr int kLevel = 6;  // no tutorial, no hidden layers; a locked extra bottle

// One out-of-range value: the file under config/, the JSON pointer of the key, the value, the
// line expected, and the value the scene then uses.
struct Row {
  // The bare file name, joined to the config directory of the test's asset root. The expected line
  // spells it with the "config/" prefix.
  const char* file;
  // A slash separates levels and a number picks a list entry, while the expected line writes the
  // same key with dots and brackets: "/stopper/closedPosition" with a bad second entry is reported
  // as stopper.closedPosition[1].
  const char* pointer;
  // Replaces whatever stands at the pointer, so a list row writes its good entries along with the
  // bad one. Lists are built with json::array because plain braces can be read as an object or as
  // a copy. The 1e38 of many rows still fits in a float, whose largest value is about 3.4e38, so
  // such a row tests a range and not an overflow.
  json value;
  // Compared as a whole with the logged text, so number formatting counts too: 1e6 has to appear
  // as 1e+06, and a float default may show its rounding, as -0.65000004 does.
  const char* line;
  // Reads the value back from the built scene. The result is a double so that floats, whole
  // numbers and list sizes share one comparison.
  std::function<double(GameScene&)> inUse;
  // Mostly the number the expected line ends with, but not where the scene derives something from
  // it. The stopper row falls back to 1.62 and expects 2.62, and the curve rows expect the default
  // curve's value at one chosen angle.
  double want;
};

// An object by its path from a root ("Canvas/GameView/CoinBoard"), active or not.
engine::GameObject* Object(const GameScene& g, const std::string& path) {
  // Without a slash, find gives npos and substr returns the entire path, so "WaittingUI" is its
  // own root name. The size comparison in the loop recognises that case.
  const std::string root = path.substr(0, path.find('/'));
  // The search goes on after a root of the right name that lacks the child, so a second root with
  // the same name is still tried.
  for (engine::GameObject* r : g.scene->Roots()) {
    if (r->name() != root) continue;
    if (root.size() == path.size()) return r;
    // The extra 1 skips the slash: "Canvas/GameView/CoinBoard" asks the root Canvas for
    // "GameView/CoinBoard".
    if (engine::Transform* t = r->transform()->Find(path.substr(root.size() + 1))) {
      return t->gameObject();
    }
  }
  // Reached both when no root has the name and when the root exists but the rest of the path does
  // not. The failure is recorded with the full path, because the null result alone would not tell
  // which name was wrong.
  ADD_FAILURE() << "no object " << path;
  return nullptr;
}
// T appears only in the return type, so callers have to name the component they want, as in
// Part<engine::Text>(g, path).
template <class T>
T* Part(const GameScene& g, const std::string& path) {
  engine::GameObject* go = Object(g, path);
  T* part = go ? go->GetComponent<T>() : nullptr;
  // Reported only when the object was found. A missing object has already been reported by Object,
  // and a second message about its component would mislead.
  if (!part && go) ADD_FAILURE() << path << " has no such component";
  return part;
}
// Gives the rows about anchors, pivots, positions and sizes their rectangle. It goes through Part,
// so a wrong path is reported in the same way.
engine::RectTransform* Rect(const GameScene& g, const std::string& path) {
  return Part<engine::RectTransform>(g, path);
}

engine::GridLayoutGroup* ShopGrid(const GameScene& g) {
  return Part<engine::GridLayoutGroup>(g, "Canvas/ShopView/ShopProducts");
}

// The bottle prefab held by the level generator. The bottleColors row reads its palette here,
// while the other rows about bottle.json read bottle 1 of the board.
TubeController* Template(GameScene& g) { return g.levelGen->tubeInPrefab.get(); }
// Looks up a part by its child name for the sprites that rows do not reach through a member of the
// bottle, such as the stopper or the plus icon. The result is null when the child or its sprite
// renderer is missing.
engine::SpriteRenderer* BottlePart(GameScene& g, const char* name) {
  engine::Transform* t = g.Bottle(1)->transform()->Find(name);
  return t ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}
// Returns the position relative to the bottle, which is the frame the template's positions are
// written in, so the bottle's own place on the board does not enter the comparison.
engine::Vector3 BottlePlace(GameScene& g, const char* name) {
  engine::Transform* t = g.Bottle(1)->transform()->Find(name);
  // A missing child gives a place far from any value the rows expect, so the comparison in Check
  // fails with a plain number and no null pointer is followed.
  return t ? t->localPosition() : engine::Vector3{1e9f, 1e9f, 1e9f};
}

// The shipped assets with the row's value written into its file, and levels 1 to kLevel.
std::string RootWith(const Row& row) {
  // The root has to exist before the edit, since the next steps read and rewrite one of its files
  // in place.
  std::string root = game_test::SingleLevelRoot(kLevel, kBoard);
  const std::filesystem::path file = std::filesystem::path(root) / "config" / row.file;
  // The temporary input stream is closed at the end of this statement, before the same file is
  // opened for writing and thereby emptied. A file that is not valid JSON throws here, as parse is
  // not told to suppress errors.
  json cfg = json::parse(std::ifstream(file));
  // Indexing by pointer creates an object key that is absent and extends a list when the index
  // lies past its end. A row can therefore add an entry as well as change one, as the row for
  // /achievements/11 is written to allow.
  cfg[json::json_pointer(row.pointer)] = row.value;
  // The stream is a temporary, so the text is flushed and the file closed when the statement ends.
  // The scene built from the returned root then reads the finished file.
  std::ofstream(file) << cfg.dump(1);
  return root;
}

// Runs one row from start to end: edit the files, build the scene, look for the warning, read the
// value, then play the board. The order matters, because the value has to be read before the pour
// changes the bottles.
void Check(const Row& row) {
  // The rows share this code, so a failure's own line would not tell them apart. The trace adds
  // the file, the key and the value to whatever fails below.
  SCOPED_TRACE(std::string(row.file) + " " + row.pointer + " = " + row.value.dump());
  // The edited root is made before the scene is constructed, so the scene reads the bad value
  // while it is being built and not as a later change.
  GameScene g({{"Start", 1}, {"CurrentLevel", kLevel}}, RootWith(row));
  // Lets the splash time pass before the value is read and the first tap is made.
  g.Seconds(GameScene::kSplashSeconds);
  // Once, or once by each of the two builders that read the screens' shared values (the canvas
  // scaler and the named colours): the screens and the advertising placeholder.
  int lines = 0;
  // Counts only warnings whose text equals the expected line. The same text at another level, or a
  // line naming another fallback, adds nothing.
  for (const auto& [level, text] : g.logged)
    lines += level == LogLevel::WARNING && text == row.line;
  // A count of 0 means that the value was taken without a word, or that the line names another
  // key, value or fallback.
  EXPECT_GE(lines, 1) << "expected the warning: " << row.line;
  EXPECT_LE(lines, 2) << row.line;
  // The tolerance absorbs the step from float to double: 3.2 held as a float is about 3.20000005.
  // It stays far below the gap between the bad value and its fallback in these rows.
  EXPECT_NEAR(row.inUse(g), row.want, 1e-5);
  // The board pours: the single layer goes onto the three of its colour and completes them.
  ASSERT_EQ(g.BottleCount(), 2);
  // Bottle 1 is tapped first to choose the source, and the scene has to settle before the second
  // tap names the target. Tapping in the other order would ask for the three layers to go into the
  // bottle holding one.
  g.TapBottle(1);
  ASSERT_TRUE(g.Settle());
  g.TapBottle(0);
  ASSERT_TRUE(g.Settle());
  // Three layers plus one, all of colour 0. The next two checks ask for more than the colours: the
  // bottle has to be marked finished and the game has to have counted it.
  EXPECT_EQ(g.Layers(0), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(g.Bottle(0)->currentState, BOTTLE_STATE::FINISH);
  EXPECT_EQ(g.game->currentBottleFull, 1);
}

}  // namespace

// The counterpart of the row tests, using the same level and board with the files left as shipped.
// It keeps a shipped value from being replaced by a fallback that nobody notices.
TEST(ConfigRanges, TheShippedConfigurationHoldsNoValueOutOfRange) {
  GameScene g({{"Start", 1}, {"CurrentLevel", kLevel}}, game_test::SingleLevelRoot(kLevel, kBoard));
  // Looks at lines of any level and searches inside the text, so the phrase is found whatever file
  // or key comes before it. The line itself is printed on failure and names the value to correct.
  for (const auto& [level, text] : g.logged) {
    EXPECT_EQ(text.find("out of range"), std::string::npos) << text;
    EXPECT_EQ(text.find("not a number"), std::string::npos) << text;
    EXPECT_EQ(text.find("not a list"), std::string::npos) << text;
  }
}

// The board's two bottles stand in the centre row, so centerRowY is read from a bottle, while the
// first and second rows are read from their root objects. The two rowSegmentPos cases differ: a
// list of the wrong length is dropped as a whole for the built-in spacings, but one bad entry in a
// full list is replaced alone.
TEST(ConfigRanges, LevelLayout) {
  const Row rows[] = {
      {"level_layout.json", "/cameraSize", 0,
       "config/level_layout.json cameraSize: 0 out of range, using 10",
       [](GameScene&) { return engine::Camera::main()->orthographicSize; }, 10},
      {"level_layout.json", "/firstRowY", 1e38,
       "config/level_layout.json firstRowY: 1e+38 out of range, using 3.2",
       [](GameScene& g) { return g.levelGen->firstRowRootTrs->position().y; }, 3.2},
      {"level_layout.json", "/centerRowY", "middle",
       "config/level_layout.json centerRowY: not a number, using 0",
       [](GameScene& g) { return g.Bottle(0)->transform()->position().y; }, 0},
      {"level_layout.json", "/secondRowY", -1e38,
       "config/level_layout.json secondRowY: -1e+38 out of range, using -3.4",
       [](GameScene& g) { return g.levelGen->secondRowRootTrs->position().y; }, -3.4},
      {"level_layout.json", "/rowSegmentPos", json::array({2.4}),
       "config/level_layout.json rowSegmentPos: not a list of 7 numbers, using the built-in "
       "spacings",
       [](GameScene& g) { return g.levelGen->rowSegmentPos.size(); }, 7},
      // A row of three (two bottles and the locked one): spaced by entry 2.
      {"level_layout.json", "/rowSegmentPos/2", 0,
       "config/level_layout.json rowSegmentPos[2]: 0 out of range, using 2.4",
       [](GameScene& g) {
         // The distance between neighbours is the spacing itself, so the check does not depend on
         // where the row begins. With the fallback the two bottles stand 2.4 apart.
         return g.Bottle(1)->transform()->position().x - g.Bottle(0)->transform()->position().x;
       },
       2.4},
  };
  // Each pass builds its own root and scene, so one row's bad value does not reach the next.
  for (const Row& row : rows) Check(row);
}

// Lists fall back entry by entry: a size of 1.1 by 1e9 is reported for index 1 only, and only that
// entry gets its default. A curve is treated as one piece, so a single bad key discards it for the
// default curve, since mixing authored and default keys would give a shape nobody drew.
TEST(ConfigRanges, BottleTemplate) {
  const char* const f = "bottle.json";
  // Sorting orders have to be whole numbers as well as in range: 10.5 is refused and not rounded,
  // and 40000 and -40000 are both too far out. The fill curve is read at -70.096 degrees, where
  // the default gives 0.6, the same level that fillAmounts[3] falls back to for three layers.
  const Row rows[] = {
      {f, "/size", json::array({1.1, 1e9}),
       "config/bottle.json size[1]: 1e+09 out of range, using 3.2",
       [](GameScene& g) { return g.Bottle(1)->bottleBodySR->size.y; }, 3.2},
      {f, "/collider", json::array({0, 3.2}),
       "config/bottle.json collider[0]: 0 out of range, using 1.1",
       [](GameScene& g) { return g.Bottle(1)->tubeCol->size.x; }, 1.1},
      {f, "/body/size", json::array({-1, 3.2}),
       "config/bottle.json body.size[0]: -1 out of range, using 1.1",
       [](GameScene& g) { return g.Bottle(1)->bottleBodySR->size.x; }, 1.1},
      {f, "/body/sortingOrder", 1e6,
       "config/bottle.json body.sortingOrder: 1e+06 out of range, using 13",
       [](GameScene& g) { return g.Bottle(1)->bottleBodySR->sortingOrder; }, 13},
      {f, "/liquid/size", json::array({0.84, 0}),
       "config/bottle.json liquid.size[1]: 0 out of range, using 2.9",
       [](GameScene& g) { return g.Bottle(1)->bottleMaskSR->size.y; }, 2.9},
      {f, "/liquid/center", json::array({0, 99}),
       "config/bottle.json liquid.center[1]: 99 out of range, using -0.07",
       [](GameScene& g) { return BottlePlace(g, "Liquid").y; }, -0.07},
      {f, "/liquid/sortingOrder", 10.5,
       "config/bottle.json liquid.sortingOrder: 10.5 not a whole number, using 10",
       [](GameScene& g) { return g.Bottle(1)->bottleMaskSR->sortingOrder; }, 10},
      {f, "/cover/sortingOrder", "top",
       "config/bottle.json cover.sortingOrder: not a number, using 11",
       [](GameScene& g) { return g.Bottle(1)->bottleHideSR->sortingOrder; }, 11},
      {f, "/leftLip", json::array({-1e38, 1.38}),
       "config/bottle.json leftLip[0]: -1e+38 out of range, using -0.42",
       [](GameScene& g) { return g.Bottle(1)->leftRotationPoint->localPosition().x; }, -0.42},
      {f, "/rightLip", json::array({0.42, 1e38}),
       "config/bottle.json rightLip[1]: 1e+38 out of range, using 1.38",
       [](GameScene& g) { return g.Bottle(1)->rightRotationPoint->localPosition().y; }, 1.38},
      {f, "/questionMarks/positions/1", json::array({0, 50}),
       "config/bottle.json questionMarks.positions[1][1]: 50 out of range, using -0.65000004",
       [](GameScene& g) { return g.Bottle(1)->ques2->transform()->localPosition().y; }, -0.65},
      {f, "/questionMarks/size", json::array({0.36, -0.42}),
       "config/bottle.json questionMarks.size[1]: -0.42 out of range, using 0.42",
       [](GameScene& g) { return g.Bottle(1)->ques1->size.y; }, 0.42},
      {f, "/questionMarks/sortingOrder", 40000,
       "config/bottle.json questionMarks.sortingOrder: 40000 out of range, using 12",
       [](GameScene& g) { return g.Bottle(1)->ques3->sortingOrder; }, 12},
      {f, "/stopper/closedPosition", json::array({0, 1e38}),
       "config/bottle.json stopper.closedPosition[1]: 1e+38 out of range, using 1.62",
       // Open, the stopper waits one unit above its closed place.
       [](GameScene& g) { return g.Bottle(1)->stopBtn->localPosition().y; }, 2.62},
      {f, "/stopper/size", json::array({0.7, 0}),
       "config/bottle.json stopper.size[1]: 0 out of range, using 0.4",
       [](GameScene& g) { return BottlePart(g, "Stopper")->size.y; }, 0.4},
      {f, "/stopper/sortingOrder", -40000,
       "config/bottle.json stopper.sortingOrder: -40000 out of range, using 14",
       [](GameScene& g) { return BottlePart(g, "Stopper")->sortingOrder; }, 14},
      {f, "/rewardIcon/position", json::array({1e38, 0.35}),
       "config/bottle.json rewardIcon.position[0]: 1e+38 out of range, using 0",
       [](GameScene& g) { return BottlePlace(g, "RewardIcon").x; }, 0},
      {f, "/plusIcon/size", json::array({0.45, 20}),
       "config/bottle.json plusIcon.size[1]: 20 out of range, using 0.45",
       [](GameScene& g) { return BottlePart(g, "PlusIcon")->size.y; }, 0.45},
      {f, "/tutCross/sortingOrder", 1e10,
       "config/bottle.json tutCross.sortingOrder: 1e+10 out of range, using 15",
       [](GameScene& g) { return BottlePart(g, "XTut")->sortingOrder; }, 15},
      {f, "/tutTick/position", json::array({0, -1e38}),
       "config/bottle.json tutTick.position[1]: -1e+38 out of range, using 2.3",
       [](GameScene& g) { return BottlePlace(g, "VTut").y; }, 2.3},
      {f, "/stream/width", 1e38, "config/bottle.json stream.width: 1e+38 out of range, using 0.15",
       [](GameScene& g) { return g.Bottle(1)->lineRenderer->startWidth; }, 0.15},
      {f, "/stream/sortingOrder", 1e10,
       "config/bottle.json stream.sortingOrder: 1e+10 out of range, using 40",
       [](GameScene& g) { return g.Bottle(1)->lineRenderer->sortingOrder; }, 40},
      {f, "/fullWaterVfx/duration", 0,
       "config/bottle.json fullWaterVfx.duration: 0 out of range, using 1",
       [](GameScene& g) { return g.Bottle(1)->fullWaterVfx->duration; }, 1},
      {f, "/fullWaterVfx/position", json::array({1e38, 1.4}),
       "config/bottle.json fullWaterVfx.position[0]: 1e+38 out of range, using 0",
       [](GameScene& g) { return BottlePlace(g, "FullWaterVfx").x; }, 0},
      {f, "/fullWaterVfx/sortingOrder", "front",
       "config/bottle.json fullWaterVfx.sortingOrder: not a number, using 30",
       [](GameScene& g) { return g.Bottle(1)->fullWaterVfx->sortingOrder; }, 30},
      {f, "/hideColor", json::array({0.36, 0.38, 4, 1}),
       "config/bottle.json hideColor[2]: 4 out of range, using 0.45",
       [](GameScene& g) { return g.Bottle(1)->hideColor.b; }, 0.45},
      {f, "/bottleColors/0", json::array({1, 1, -1, 1}),
       "config/bottle.json bottleColors[0][2]: -1 out of range, using 1",
       [](GameScene& g) { return Template(g)->bottleColors[0].b; }, 1},
      {f, "/fillAmounts/3", 1e38,
       "config/bottle.json fillAmounts[3]: 1e+38 out of range, using 0.6",
       [](GameScene& g) { return g.Bottle(1)->fillAmounts[3]; }, 0.6},
      {f, "/rotatationValues/3", 900,
       "config/bottle.json rotatationValues[3]: 900 out of range, using 90",
       [](GameScene& g) { return g.Bottle(1)->rotatationValues[3]; }, 90},
      {f, "/timeToRotate", 0, "config/bottle.json timeToRotate: 0 out of range, using 1",
       [](GameScene& g) { return g.Bottle(1)->timeToRotate; }, 1},
      {f, "/timeToMove", 1e38, "config/bottle.json timeToMove: 1e+38 out of range, using 1",
       [](GameScene& g) { return g.Bottle(1)->timeToMove; }, 1},
      {f, "/bottlemovmentSpeed", 0,
       "config/bottle.json bottlemovmentSpeed: 0 out of range, using 3",
       [](GameScene& g) { return g.Bottle(1)->bottlemovmentSpeed; }, 3},
      {f, "/bottleRotateSpeed", -1.2,
       "config/bottle.json bottleRotateSpeed: -1.2 out of range, using 1.2",
       [](GameScene& g) { return g.Bottle(1)->bottleRotateSpeed; }, 1.2},
      {f, "/topColorTrsPos", json::array({1e38}),
       "config/bottle.json topColorTrsPos[0]: 1e+38 out of range, using 0",
       [](GameScene& g) { return g.Bottle(1)->topColorTrsPos.at(0); }, 0},
      {f, "/curves/ScaleAndRotationMultiplierCurve/0/1", -5,
       "config/bottle.json curves.ScaleAndRotationMultiplierCurve[0][1]: -5 out of range, using "
       "the default curve",
       [](GameScene& g) { return g.Bottle(1)->ScaleAndRotationMultiplierCurve.Evaluate(45); }, 1},
      // The default fill curve reaches the level of 3 layers at the first tilt of the table.
      {f, "/curves/FillAmountCurve/22/1", 7,
       "config/bottle.json curves.FillAmountCurve[22][1]: 7 out of range, using the default "
       "curve",
       [](GameScene& g) { return g.Bottle(1)->FillAmountCurve.Evaluate(-70.096f); }, 0.6},
      {f, "/curves/TopColorPosCurve/0/0", 1e38,
       "config/bottle.json curves.TopColorPosCurve[0][0]: 1e+38 out of range, using the default "
       "curve",
       [](GameScene& g) { return g.Bottle(1)->TopColorPosCurve.Evaluate(0); }, 0},
      {f, "/curves/RotationSpeedMuliplierCurve/4/1", 0,
       "config/bottle.json curves.RotationSpeedMuliplierCurve[4][1]: 0 out of range, using the "
       "default curve",
       [](GameScene& g) { return g.Bottle(1)->RotationSpeedMuliplierCurve.Evaluate(0); }, 1},
  };
  for (const Row& row : rows) Check(row);
}

// Most values are read from the object that uses them, found by its path, so a row also shows that
// the fallback reached the scene and not just the log. Renaming an object in the scene therefore
// means changing its path here.
TEST(ConfigRanges, Screens) {
  const char* const f = "screens.json";
  const Row rows[] = {
      {f, "/canvas/referenceResolution", json::array({0, 1920}),
       "config/screens.json canvas.referenceResolution[0]: 0 out of range, using 1080",
       [](GameScene& g) { return Part<engine::Canvas>(g, "Canvas")->referenceResolution.x; }, 1080},
      {f, "/canvas/matchWidthOrHeight", 2,
       "config/screens.json canvas.matchWidthOrHeight: 2 out of range, using 0.5",
       [](GameScene& g) { return Part<engine::Canvas>(g, "Canvas")->matchWidthOrHeight; }, 0.5},
      {f, "/canvas/sortingOrder", 1e9,
       "config/screens.json canvas.sortingOrder: 1e+09 out of range, using 10",
       [](GameScene& g) { return Part<engine::Canvas>(g, "Canvas")->sortingOrder; }, 10},
      {f, "/tutorialCanvasSortingOrder", 1e9,
       "config/screens.json tutorialCanvasSortingOrder: 1e+09 out of range, using 5",
       [](GameScene& g) {
         // This canvas sits below the Tutorial root, so its path has two parts, unlike those of
         // the main and splash canvases, which are roots themselves.
         return Part<engine::Canvas>(g, "Tutorial/TutorialCanvas")->sortingOrder;
       },
       5},
      {f, "/splashCanvasSortingOrder", "top",
       "config/screens.json splashCanvasSortingOrder: not a number, using 100",
       [](GameScene& g) { return Part<engine::Canvas>(g, "SplashCanvas")->sortingOrder; }, 100},
      {f, "/wall/size", json::array({20, 0}),
       "config/screens.json wall.size[1]: 0 out of range, using 36",
       [](GameScene& g) { return g.game->bgManager->bgSpr->size.y; }, 36},
      {f, "/wall/sortingOrder", 1e6,
       "config/screens.json wall.sortingOrder: 1e+06 out of range, using -100",
       [](GameScene& g) { return g.game->bgManager->bgSpr->sortingOrder; }, -100},
      {f, "/coinFly/coins", 1e6, "config/screens.json coinFly.coins: 1e+06 out of range, using 5",
       [](GameScene& g) { return g.game->getCoinVfx->coinObjectList.size(); }, 5},
      {f, "/coinFly/size", json::array({0.8, -1}),
       "config/screens.json coinFly.size[1]: -1 out of range, using 0.8",
       [](GameScene& g) { return Part<engine::SpriteRenderer>(g, "CoinFly/FlyCoin0")->size.y; },
       0.8},
      {f, "/coinFly/sortingOrder", 0.5,
       "config/screens.json coinFly.sortingOrder: 0.5 not a whole number, using 60",
       [](GameScene& g) {
         // Read from coin 4 where the size row reads coin 0. Numbering starts at 0, so this is the
         // fifth coin.
         return Part<engine::SpriteRenderer>(g, "CoinFly/FlyCoin4")->sortingOrder;
       },
       60},
      {f, "/coinFly/path/1", json::array({2, 1e38, 0}),
       "config/screens.json coinFly.path[1][1]: 1e+38 out of range, using 0",
       [](GameScene& g) { return Object(g, "CoinFly/CoinPath1")->transform()->position().y; }, 0},
      {f, "/coinFly/path/1/edge", 2,
       "config/screens.json coinFly.path[1].edge: 2 out of range, using 1",
       [](GameScene& g) { return Part<EdgePosition>(g, "CoinFly/CoinPathEdge1")->side; }, 1},
      {f, "/coinFly/path/1/offset", json::array({-1.6, 4.6, 1e9}),
       "config/screens.json coinFly.path[1].offset[2]: 1e+09 out of range, using 0",
       [](GameScene& g) {
         // This path entry is an offset from a screen edge, so the point hangs under CoinPathEdge1
         // and its local position is the offset. The earlier row that writes a plain list at
         // /coinFly/path/1 finds its point directly under CoinFly and reads the world position.
         return Object(g, "CoinFly/CoinPathEdge1/CoinPath1")->transform()->localPosition().z;
       },
       0},
      {f, "/coinFly/glint/size", json::array({0, 0.5}),
       "config/screens.json coinFly.glint.size[0]: 0 out of range, using 0.5",
       [](GameScene& g) {
         return Part<engine::SpriteRenderer>(g, "CoinFly/FlyCoin0/CoinGlint")->size.x;
       },
       0.5},
      {f, "/coinFly/glint/offset", json::array({0.16, -50, 0}),
       "config/screens.json coinFly.glint.offset[1]: -50 out of range, using 0.16",
       [](GameScene& g) {
         // The glint is a child of its coin, and its local position is the configured offset
         // wherever the coin stands.
         return Object(g, "CoinFly/FlyCoin0/CoinGlint")->transform()->localPosition().y;
       },
       0.16},
      {f, "/coinFly/glint/color", json::array({1, 1, 1, 1.5}),
       "config/screens.json coinFly.glint.color[3]: 1.5 out of range, using 0.9",
       [](GameScene& g) {
         // Index 3 of a colour is its alpha, so the row reads only that component.
         return Part<engine::SpriteRenderer>(g, "CoinFly/FlyCoin0/CoinGlint")->color.a;
       },
       0.9},
      {f, "/coinFly/glint/degreesPerSecond", -1e38,
       "config/screens.json coinFly.glint.degreesPerSecond: -1e+38 out of range, using 420",
       [](GameScene& g) {
         return Part<RotateObject>(g, "CoinFly/FlyCoin0/CoinGlint")->degreesPerSecond;
       },
       420},
      {f, "/shop/totalItem", 1e6,
       "config/screens.json shop.totalItem: 1e+06 out of range, using 10",
       [](GameScene& g) { return g.game->uiManager->shopView->totalItem; }, 10},
      {f, "/shop/itemSize/2", json::array({144, 0}),
       "config/screens.json shop.itemSize[2][1]: 0 out of range, using 204",
       [](GameScene& g) { return g.game->uiManager->shopView->itemSize[2].y; }, 204},
      {f, "/shop/grid/cellSize", json::array({168, 1e38}),
       "config/screens.json shop.grid.cellSize[1]: 1e+38 out of range, using 320",
       [](GameScene& g) { return ShopGrid(g)->cellSize.y; }, 320},
      {f, "/shop/grid/spacing", json::array({-18, 24}),
       "config/screens.json shop.grid.spacing[0]: -18 out of range, using 18",
       [](GameScene& g) { return ShopGrid(g)->spacing.x; }, 18},
      {f, "/shop/grid/columns", 0, "config/screens.json shop.grid.columns: 0 out of range, using 5",
       [](GameScene& g) { return ShopGrid(g)->constraintCount; }, 5},
      // A sprite size that cannot be used leaves the sprite without a size of its own.
      {f, "/spriteSizes/ShopStrokeSelect", json::array({180, -332}),
       "config/screens.json spriteSizes.ShopStrokeSelect[1]: -332 out of range, using no size of "
       "its own",
       [](GameScene&) {
         // Setting a null source is how the current one is obtained: the call returns the source
         // it replaces. For a moment images have no size source, so the steps up to its return
         // must stay together.
         engine::Image::SpriteSizeSource source = engine::Image::SetSpriteSizeSource(nullptr);
         // The first test keeps an empty source from being called. An absent size is the expected
         // outcome here, because a refused sprite size has no number to fall back to.
         const bool sized = source && source("ShopStrokeSelect").has_value();
         // Puts the source back before Check goes on to play the board with this scene.
         engine::Image::SetSpriteSizeSource(source);
         // Turns the yes or no into a number, as inUse has to return a double. The row wants 0,
         // meaning no size.
         return sized ? 1 : 0;
       },
       0},
      {f, "/tutorial/handSize", json::array({1.2, 0}),
       "config/screens.json tutorial.handSize[1]: 0 out of range, using 1.2",
       [](GameScene& g) { return Part<engine::SpriteRenderer>(g, "Tutorial/Hand1")->size.y; }, 1.2},
      {f, "/tutorial/handSortingOrder", 1e6,
       "config/screens.json tutorial.handSortingOrder: 1e+06 out of range, using 70",
       [](GameScene& g) { return Part<engine::SpriteRenderer>(g, "Tutorial/Hand2")->sortingOrder; },
       70},
      {f, "/tutorial/hand1", json::array({-1e38, 2.6, 0}),
       "config/screens.json tutorial.hand1[0]: -1e+38 out of range, using 0",
       [](GameScene& g) { return Object(g, "Tutorial/Hand1")->transform()->position().x; }, 0},
      {f, "/tutorial/hand2", json::array({1.2, 2.6, 1e38}),
       "config/screens.json tutorial.hand2[2]: 1e+38 out of range, using 0",
       [](GameScene& g) { return Object(g, "Tutorial/Hand2")->transform()->position().z; }, 0},
      {f, "/finishEffects/confetti", json::array({0, 1e38, 0}),
       "config/screens.json finishEffects.confetti[1]: 1e+38 out of range, using 0",
       [](GameScene& g) { return Object(g, "FinishConfetti")->transform()->position().y; }, 0},
      {f, "/finishEffects/stars", json::array({"x", 2, 0}),
       "config/screens.json finishEffects.stars[0]: not a number, using 0",
       [](GameScene& g) { return Object(g, "FinishStars")->transform()->position().x; }, 0},
      {f, "/achievements/2/achieID", -3,
       "config/screens.json achievements[2].achieID: -3 out of range, using 2",
       [](GameScene& g) { return g.game->uiManager->profileView->achieDataList[2].achieID; }, 2},
      // A bonus below 0 would take coins away.
      {f, "/achievements/1/bonusCoin", -100,
       "config/screens.json achievements[1].bonusCoin: -100 out of range, using 0",
       [](GameScene& g) { return g.game->uiManager->profileView->achieDataList[1].bonusCoin; }, 0},
      {f, "/achievements/1/maxValue", 0,
       "config/screens.json achievements[1].maxValue: 0 out of range, using 1",
       [](GameScene& g) { return g.game->uiManager->profileView->achieDataList[1].maxValue; }, 1},
      // Entries past index 10 keep their authored progress.
      {f, "/achievements/11", json{{"achieID", 11}, {"maxValue", 5}, {"currentValue", -5}},
       "config/screens.json achievements[11].currentValue: -5 out of range, using 0",
       [](GameScene& g) {
         // The row writes entry 11 whole, and at() throws if the list is too short, so a lost
         // entry shows as an error and not as a read past the end.
         return g.game->uiManager->profileView->achieDataList.at(11).currentValue;
       },
       0},
      {f, "/achievementList/spacing", -12,
       "config/screens.json achievementList.spacing: -12 out of range, using 12",
       [](GameScene& g) {
         return Part<engine::VerticalLayoutGroup>(g, "Canvas/ProfileView/AchievementList")->spacing;
       },
       12},
      {f, "/colors/accent", json::array({1, 0.82, 0.2, 9}),
       "config/screens.json colors.accent[3]: 9 out of range, using 1",
       [](GameScene& g) {
         // A named colour has no object of its own, so it is checked on the coin icon, which is
         // tinted with it. Named colours are among the values two builders read, so this row's
         // warning may come twice.
         return Part<engine::Image>(g, "Canvas/GameView/CoinBoard/CoinIcon")->color.a;
       },
       1},
      {f, "/elements/CoinBoard/anchor", json::array({1, 9}),
       "config/screens.json elements.CoinBoard.anchor[1]: 9 out of range, using 0.5",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/CoinBoard")->anchorMax().y; }, 0.5},
      {f, "/elements/CoinBoard/anchorMin", json::array({-1, 1}),
       "config/screens.json elements.CoinBoard.anchorMin[0]: -1 out of range, using 1",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/CoinBoard")->anchorMin().x; }, 1},
      {f, "/elements/CoinBoard/anchorMax", json::array({1, 1e38}),
       "config/screens.json elements.CoinBoard.anchorMax[1]: 1e+38 out of range, using 1",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/CoinBoard")->anchorMax().y; }, 1},
      {f, "/elements/CoinBoard/pivot", json::array({0.5, 7}),
       "config/screens.json elements.CoinBoard.pivot[1]: 7 out of range, using 0.5",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/CoinBoard")->pivot().y; }, 0.5},
      {f, "/elements/ReplayButton/pos", json::array({1e38, 60}),
       "config/screens.json elements.ReplayButton.pos[0]: 1e+38 out of range, using 0",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/ReplayButton")->anchoredPosition().x; },
       0},
      {f, "/elements/ReplayButton/size", json::array({220, 0}),
       "config/screens.json elements.ReplayButton.size[1]: 0 out of range, using 100",
       [](GameScene& g) { return Rect(g, "Canvas/GameView/ReplayButton")->sizeDelta().y; }, 100},
      {f, "/elements/LevelText/color", json::array({1, 1, 1, -1}),
       "config/screens.json elements.LevelText.color[3]: -1 out of range, using 1",
       [](GameScene& g) { return Part<engine::Text>(g, "Canvas/GameView/LevelText")->color.a; }, 1},
      {f, "/elements/LevelText/fontSize", 0,
       "config/screens.json elements.LevelText.fontSize: 0 out of range, using 48",
       [](GameScene& g) { return Part<engine::Text>(g, "Canvas/GameView/LevelText")->fontSize; },
       48},
      {f, "/elements/LevelText/outlineWidth", -5,
       "config/screens.json elements.LevelText.outlineWidth: -5 out of range, using 0",
       [](GameScene& g) {
         return Part<engine::Text>(g, "Canvas/GameView/LevelText")->outlineWidth;
       },
       0},
  };
  for (const Row& row : rows) Check(row);
}

// The indicator's parts are found by path whether or not they are showing, so these rows do not
// have to start a wait. The default spinner speed of -200 shows that a negative speed is accepted;
// the row's 1e38 is refused for its size.
TEST(ConfigRanges, WaitingIndicator) {
  const char* const f = "netkit.json";
  // Builds the path of a part of the indicator's cell. An empty part gives the cell itself, which
  // carries the backdrop image, and "/Content/Text" gives WaittingUI/CellTemp/Content/Text.
  const auto cell = [](const std::string& part) { return "WaittingUI/CellTemp" + part; };
  // Many readers here capture cell by reference, unlike those of the other tests, which capture
  // nothing. They have to be called while this function is running, as the loop at its end does.
  const Row rows[] = {
      {f, "/WaittingUI/canvasSortingOrder", 1e6,
       "config/netkit.json WaittingUI.canvasSortingOrder: 1e+06 out of range, using 900",
       [](GameScene& g) { return Part<engine::Canvas>(g, "WaittingUI")->sortingOrder; }, 900},
      {f, "/WaittingUI/backdropColor", json::array({0, 0, 0, 2}),
       "config/netkit.json WaittingUI.backdropColor[3]: 2 out of range, using 0.35",
       [&](GameScene& g) { return Part<engine::Image>(g, cell(""))->color.a; }, 0.35},
      {f, "/WaittingUI/panelSize", json::array({420, 0}),
       "config/netkit.json WaittingUI.panelSize[1]: 0 out of range, using 300",
       [&](GameScene& g) { return Rect(g, cell("/Content"))->sizeDelta().y; }, 300},
      {f, "/WaittingUI/panelColor", json::array({0.12, 0.12, -1, 0.92}),
       "config/netkit.json WaittingUI.panelColor[2]: -1 out of range, using 0.16",
       [&](GameScene& g) { return Part<engine::Image>(g, cell("/Content"))->color.b; }, 0.16},
      {f, "/WaittingUI/spinnerSize", json::array({0, 96}),
       "config/netkit.json WaittingUI.spinnerSize[0]: 0 out of range, using 96",
       [&](GameScene& g) { return Rect(g, cell("/Content/Spinner"))->sizeDelta().x; }, 96},
      {f, "/WaittingUI/spinnerPosition", json::array({0, 1e38}),
       "config/netkit.json WaittingUI.spinnerPosition[1]: 1e+38 out of range, using 40",
       [&](GameScene& g) { return Rect(g, cell("/Content/Spinner"))->anchoredPosition().y; }, 40},
      {f, "/WaittingUI/spinnerColor", json::array({1, 1, 1, 3}),
       "config/netkit.json WaittingUI.spinnerColor[3]: 3 out of range, using 1",
       [&](GameScene& g) { return Part<engine::Image>(g, cell("/Content/Spinner"))->color.a; }, 1},
      {f, "/WaittingUI/spinnerSpeed", 1e38,
       "config/netkit.json WaittingUI.spinnerSpeed: 1e+38 out of range, using -200",
       [&](GameScene& g) { return Part<netkit::ImageSpiner>(g, cell("/Content/Spinner"))->speed; },
       -200},
      {f, "/WaittingUI/textFontSize", 0,
       "config/netkit.json WaittingUI.textFontSize: 0 out of range, using 34",
       [&](GameScene& g) { return Part<engine::Text>(g, cell("/Content/Text"))->fontSize; }, 34},
      {f, "/WaittingUI/textColor", json::array({2, 1, 1, 1}),
       "config/netkit.json WaittingUI.textColor[0]: 2 out of range, using 1",
       [&](GameScene& g) { return Part<engine::Text>(g, cell("/Content/Text"))->color.r; }, 1},
      {f, "/WaittingUI/textSize", json::array({380, -80}),
       "config/netkit.json WaittingUI.textSize[1]: -80 out of range, using 80",
       [&](GameScene& g) { return Rect(g, cell("/Content/Text"))->sizeDelta().y; }, 80},
      {f, "/WaittingUI/textPosition", json::array({1e38, -80}),
       "config/netkit.json WaittingUI.textPosition[0]: 1e+38 out of range, using 0",
       [&](GameScene& g) { return Rect(g, cell("/Content/Text"))->anchoredPosition().x; }, 0},
  };
  for (const Row& row : rows) Check(row);
}
