// The shop in the assembled game: a selection reaches the board behind the screen at once and
// is there again after a restart; the runner reaches the shop by its names and dumps it; the
// shop's configuration values are checked; the coin path follows the view's edge.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game_test_scene.h"
#include "netkit/kit/random_center.h"
#include "platform/core/game_object.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "screens/bg_manager.h"
#include "screens/fly_coin.h"
#include "screens/get_coin_vfx.h"
#include "screens/rotate_object.h"
#include "screens/shop_view.h"
#include "screens/ui_manager.h"
#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"
#include "tests/support/scratch_dir.h"

using engine::PlayerPrefs;
using game_test::GameScene;
using nlohmann::json;

namespace {

using Prefs = std::vector<std::pair<std::string, int>>;

// A returning player on level 12 (six bottles and the locked extra bottle).
Prefs Returning(Prefs more) {
  // Item 0 of each tab is owned from the start. The caller's entries are appended after these
  // defaults, so the callers here pass only keys the defaults lack, such as Coin or Bottle3.
  Prefs prefs = {{"Start", 1}, {"CurrentLevel", 12}, {"Bottle0", 1}, {"Wall0", 1}, {"Palette0", 1}};
  prefs.insert(prefs.end(), more.begin(), more.end());
  return prefs;
}

void Click(GameScene& g, const std::string& name) {
  const engine::Result<> clicked = engine::EventSystem::ClickByName(name);
  EXPECT_TRUE(clicked) << name << ": " << clicked.error();
  g.Seconds(0.15f);
}

// Copies the stored preferences out of PlayerPrefs, so that they can start a second scene after
// the first one is gone.
Prefs Stored() {
  Prefs out;
  for (const auto& [key, value] : PlayerPrefs::All()) out.push_back({key, value});
  return out;
}

// What the board shows of each tab's choice.
std::vector<std::string> BodySprites(const GameScene& g) {
  // The order is fixed: the body of each bottle in play, then the hint tube's body, then its mask.
  // Expected lists must be built the same way.
  std::vector<std::string> out;
  for (int i = 0; i < g.BottleCount(); ++i) out.push_back(g.Bottle(i)->bottleBodySR->sprite);
  out.push_back(g.levelGen->hintTube->bottleBodySR->sprite);
  out.push_back(g.levelGen->hintTube->bottleMaskSR->sprite);
  return out;
}
// Only the filled slots of a bottle count; what lies in the slots above numberOfColorsInBottle is
// left out. The list runs bottle by bottle from slot 0, the order in which the palette case builds
// its expectation from Layers.
std::vector<engine::Color> SlotColors(const GameScene& g) {
  std::vector<engine::Color> out;
  for (int i = 0; i < g.BottleCount(); ++i) {
    for (int k = 0; k < g.Bottle(i)->numberOfColorsInBottle; ++k)
      out.push_back(g.Bottle(i)->bottleColors[static_cast<size_t>(k)]);
  }
  return out;
}

// Each case plays two scenes: the first makes the choice in the shop, the second starts from the
// preferences the first one left. The same check runs in both, so a choice that is shown but not
// stored fails in the second.
TEST(Shop, ASelectionShowsBehindTheShopAtOnceAndAgainAfterARestart) {
  struct Case {
    const char* tab;
    const char* owned;
    const char* key;
    std::function<void(const GameScene&)> expectItem3;
  };
  const Case cases[] = {
      {"ShopTabBottles", "Bottle3", "CurrentBottle",
       [](const GameScene& g) {
         // With six bottles in play this is seven times Bottle3_Body, the seventh being the hint
         // tube's, and then the one mask.
         std::vector<std::string> want(static_cast<size_t>(g.BottleCount()) + 1, "Bottle3_Body");
         want.push_back("Bottle3_Mask");
         EXPECT_EQ(BodySprites(g), want);
       }},
      {"ShopTabWalls", "Wall3", "CurrentWall",
       [](const GameScene& g) { EXPECT_EQ(g.game->bgManager->bgSpr->sprite, "Wall3"); }},
      {"ShopTabPalettes", "Palette3", "CurrentPalette",
       [](const GameScene& g) {
         EXPECT_EQ(g.levelGen->currentColorConfig.colorList, g.levelGen->colorConfig[3].colorList);
         // Every layer takes the colour of its liquid in the new palette.
         std::vector<engine::Color> want;
         for (int i = 0; i < g.BottleCount(); ++i) {
           for (int id : g.Layers(i))
             want.push_back(g.levelGen->colorConfig[3].colorList[static_cast<size_t>(id)]);
         }
         EXPECT_EQ(SlotColors(g), want);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    // Declared outside the inner block because the first scene must end before the second one
    // starts, and the preferences have to outlive it.
    Prefs stored;
    {
      // Item 3 is already owned, so the click on it only has to select it and no unlock is
      // involved.
      GameScene g(Returning({{c.owned, 1}, {"Coin", 100}}));
      g.Seconds(GameScene::kSplashSeconds);
      // These snapshots are taken after the splash and before the first click, so any later
      // difference comes from the shop.
      const std::vector<std::vector<int>> board = g.Board();
      const std::vector<engine::Color> colors = SlotColors(g);
      const std::vector<std::string> bodies = BodySprites(g);
      const std::string wall = g.game->bgManager->bgSpr->sprite;
      const std::vector<std::string> played = engine::AudioSource::TakePlayed();
      EXPECT_EQ(std::count(played.begin(), played.end(), "clickBtn"), 0)
          << "the start-up clicks nothing";
      Click(g, "ShopButton");
      Click(g, c.tab);
      Click(g, "ShopItem3");
      // The preference is checked while the shop is still open: the choice must be stored by the
      // click on the item, not by closing the screen.
      EXPECT_EQ(PlayerPrefs::GetInt(c.key), 3);
      c.expectItem3(g);
      // The other two choices stay as they were; the liquids stay where they were.
      const std::string key = c.key;
      // The key is held as a std::string so that this compares text; comparing c.key itself with a
      // literal would compare two pointers. Each case skips the one check its own choice changes:
      // the walls case, for instance, still compares bodies and colours.
      if (key != "CurrentBottle") {
        EXPECT_EQ(BodySprites(g), bodies);
      }
      if (key != "CurrentWall") {
        EXPECT_EQ(g.game->bgManager->bgSpr->sprite, wall);
      }
      if (key != "CurrentPalette") {
        EXPECT_EQ(SlotColors(g), colors);
      }
      // The board holds liquid numbers and not colours, so it must be equal in the palette case
      // too, where the slot colours change.
      EXPECT_EQ(g.Board(), board);
      Click(g, "ShopCloseButton");
      stored = Stored();
    }
    GameScene again(stored);
    again.Seconds(GameScene::kSplashSeconds);
    c.expectItem3(again);
  }
}

// A fresh install is a new process and a new data folder: the game's random generator is seeded
// by the kit's RandomCenter from the millisecond of the clock when the game starts. Returns
// the order in which the shop's "Unlock Random" unlocks the bottle skins for an install started
// at that millisecond (run in a child process, which starts without a RandomCenter).
std::vector<int> UnlockOrderOfAFreshInstall(int millisecond) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    netkit::RandomCenter::SetClock([millisecond] {
      return std::chrono::system_clock::time_point(
          std::chrono::milliseconds(1700000000000LL + millisecond));
    });
    std::vector<int> order;
    {
      // A data folder of the install's own, removed before the child ends.
      test_support::ScratchDir dir("bottles-install-");
      if (dir.path().empty() || !PlayerPrefs::Open(dir.path())) ::_exit(3);
      {
        // The first-run defaults with coins enough for every unlock.
        GameScene g(
            {{"Start", 1}, {"Bottle0", 1}, {"Wall0", 1}, {"Palette0", 1}, {"Coin", 100000}});
        g.Seconds(GameScene::kSplashSeconds);
        ShopView* shop = g.game->uiManager->shopView.get();
        for (int unlock = 1; unlock < shop->totalItem; ++unlock) {
          shop->UnlockItem();
          for (int i = 0; i < shop->totalItem; ++i) {
            const bool owned = PlayerPrefs::GetInt("Bottle" + std::to_string(i)) == 1;
            if (owned && std::find(order.begin(), order.end(), i) == order.end() && i != 0) {
              order.push_back(i);
            }
          }
        }
      }
      PlayerPrefs::Close();
    }
    const ssize_t size = static_cast<ssize_t>(order.size() * sizeof(int));
    ::_exit(::write(out[1], order.data(), static_cast<size_t>(size)) == size ? 0 : 4);
  }
  ::close(out[1]);
  std::vector<int> order;
  int item = 0;
  while (::read(out[0], &item, sizeof item) == static_cast<ssize_t>(sizeof item)) {
    order.push_back(item);
  }
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the install's run failed";
  return order;
}

TEST(Shop, UnlockRandomDiffersBetweenFreshInstalls) {
  const std::vector<int> first = UnlockOrderOfAFreshInstall(123);
  ASSERT_EQ(first.size(), 9u) << "every skin but the first is unlocked once";
  EXPECT_EQ(UnlockOrderOfAFreshInstall(123), first) << "the clock's millisecond is the seed";
  EXPECT_NE(UnlockOrderOfAFreshInstall(456), first);
  EXPECT_NE(UnlockOrderOfAFreshInstall(124), first);
}

// The game executable, driven by a script through the names of the shop's buttons.
class ShopRunnerTest : public GameProcessTest {
 protected:
  // Runs the game once with the script and returns its dumps in order, one JSON value for each
  // line of output. Parsing does not throw: a line that is not JSON becomes a discarded value, for
  // which is_object() is false.
  std::vector<json> Run(const std::string& data, const std::string& script, const Prefs& prefs) {
    std::vector<std::string> args = {kBottles, "--headless", "--data-dir", data};
    for (const auto& [key, value] : prefs) {
      args.push_back("--pref");
      args.push_back(key + "=" + std::to_string(value));
    }
    ChildResult r = RunChild(args, dir_, script);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> dumps;
    size_t at = 0;
    while (at < r.out.size()) {
      size_t end = r.out.find('\n', at);
      // A last line without a newline is still taken: end becomes the size of the output, and at
      // then moves past it and ends the loop.
      if (end == std::string::npos) end = r.out.size();
      dumps.push_back(json::parse(r.out.substr(at, end - at), nullptr, false));
      at = end + 1;
    }
    return dumps;
  }
};

// A file that cannot be read does not pass as an empty palette, because looking up colorList in
// the discarded value throws.
json PaletteFile(int index) {
  std::ifstream in(std::string(BOTTLES_ASSET_DIR) + "/Palettes/Palette" + std::to_string(index) +
                   ".json");
  return json::parse(in, nullptr, false)["colorList"];
}

// The sizes are compared first so that the indexing below stays in range. The tolerance lets
// numbers differ by rounding, up to 1e-6 in each of the four channels.
bool SamePalette(const json& dumped, const json& shipped) {
  if (dumped.size() != shipped.size()) return false;
  for (size_t i = 0; i < dumped.size(); ++i) {
    for (size_t k = 0; k < 4; ++k) {
      if (std::abs(dumped[i][k].get<double>() - shipped[i][k].get<double>()) > 1e-6) return false;
    }
  }
  return true;
}

// "ShopItem5 selected, every item owned" as the dump shows a tab.
json AllOwnedFiveSelected(int tab) {
  // The result is compared as a whole, so a locked item, a second selected item or an extra key in
  // the dump makes the comparison fail.
  json items = json::array();
  for (int i = 0; i < 10; ++i) items.push_back({{"owned", true}, {"selected", i == 5}});
  return {{"tab", tab}, {"items", items}};
}

// The script makes six dumps: 0 before the shop opens, 1 to 3 after the unlocks on the palette,
// wall and bottle tabs, 4 with item 5 chosen on all three, and 5 after closing. Dumps 1 to 3 come
// before that tab's click on item 5.
TEST_F(ShopRunnerTest, TheShopIsPlayedByNamesAndItsChoicesReachTheBoard) {
  // On each tab: ten unlocks (the tenth finds nothing locked and costs nothing), then item 5.
  std::string script = "frames 100\ndump\nclick ShopButton\nframes 10\n";
  // The bottle tab comes last, which is why dump 4 is expected to show tab 0.
  for (const char* tab : {"ShopTabPalettes", "ShopTabWalls", "ShopTabBottles"}) {
    script += std::string("click ") + tab + "\n";
    for (int i = 0; i < 10; ++i) script += "click ShopUnlockButton\nframes 1\n";
    script += "dump\nclick ShopItem5\nframes 5\n";
  }
  script += "dump\nclick ShopCloseButton\nframes 20\ndump\n";
  const std::string data = DataDir();
  // 20000 coins pay for all 27 unlocks, 10800 coins, so no purchase fails for lack of money.
  std::vector<json> d = Run(data, script, Returning({{"Coin", 20000}}));
  ASSERT_EQ(d.size(), 6u);
  for (const json& j : d) ASSERT_TRUE(j.is_object());

  const json& start = d[0];
  EXPECT_EQ(start["shop"]["tab"], 0);
  EXPECT_EQ(start["shop"]["items"].size(), 10u);
  EXPECT_EQ(start["shop"]["items"][0], json({{"owned", true}, {"selected", true}}));
  EXPECT_EQ(start["shop"]["items"][1], json({{"owned", false}, {"selected", false}}));
  EXPECT_EQ(start["skin"], 0);
  EXPECT_EQ(start["wall"], 0);
  EXPECT_EQ(start["paletteIndex"], 0);
  EXPECT_TRUE(SamePalette(start["palette"], PaletteFile(0)));

  // Nine unlocks a tab at 400 coins each; the tenth charged nothing.
  EXPECT_EQ(d[1]["coins"], 20000 - 9 * 400);
  // Tab 2 is the palette tab, the first one the script visits.
  EXPECT_EQ(d[1]["shop"]["tab"], 2);
  for (const json& item : d[1]["shop"]["items"]) EXPECT_TRUE(item["owned"].get<bool>());
  EXPECT_TRUE(d[1]["shop"]["items"][0]["selected"].get<bool>()) << "an unlock keeps the selection";

  const json& chosen = d[4];
  // 9200 coins are left after the three tabs, so selecting an item costs nothing.
  EXPECT_EQ(chosen["coins"], 20000 - 27 * 400);
  EXPECT_EQ(chosen["shop"], AllOwnedFiveSelected(0));
  EXPECT_EQ(chosen["skin"], 5);
  EXPECT_EQ(chosen["wall"], 5);
  EXPECT_EQ(chosen["paletteIndex"], 5);
  // The board keeps its liquids; their colours are those of palette 5.
  EXPECT_TRUE(SamePalette(chosen["palette"], PaletteFile(5)));
  // Without this check, two equal palette files would let the test pass with no change of colour.
  EXPECT_FALSE(SamePalette(chosen["palette"], start["palette"]));
  ASSERT_EQ(chosen["bottles"].size(), start["bottles"].size());
  // A bottle's colors in the dump are indices into the palette, so a new palette must leave them
  // as they were.
  for (size_t i = 0; i < start["bottles"].size(); ++i) {
    EXPECT_EQ(chosen["bottles"][i]["colors"], start["bottles"][i]["colors"]);
  }
  EXPECT_TRUE(d[4]["views"]["shopView"].get<bool>());
  EXPECT_FALSE(d[5]["views"]["shopView"].get<bool>());
  for (const char* key : {"CurrentBottle", "CurrentWall", "CurrentPalette"})
    EXPECT_EQ(d[5]["prefs"][key], 5) << key;

  // The next start of the game shows the same choices.
  std::vector<json> again =
      Run(data, "frames 100\ndump\nclick ShopButton\nframes 10\nclick ShopTabWalls\ndump\n", {});
  // This run gets the same data directory and no --pref, so the choices it shows come from what
  // the first run saved.
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]["skin"], 5);
  EXPECT_EQ(again[0]["wall"], 5);
  EXPECT_EQ(again[0]["paletteIndex"], 5);
  EXPECT_TRUE(SamePalette(again[0]["palette"], PaletteFile(5)));
  EXPECT_EQ(again[0]["shop"], AllOwnedFiveSelected(0));
  EXPECT_EQ(again[1]["shop"], AllOwnedFiveSelected(1));
}

// The shop's and the coin effect's values in screens.json, each replaced by one that does not
// work: the value is named in the log with the value used, the shipped one.
TEST(ShopConfig, AValueOutOfItsRangeIsLoggedAndTheShippedOneIsUsed) {
  struct Case {
    std::vector<std::string> path;
    json value;
    const char* logged;
    std::function<void(const GameScene&)> inUse;
  };
  auto shop = [](const GameScene& g) { return g.game->uiManager->shopView.get(); };
  const Case cases[] = {
      {{"shop", "totalItem"},
       11,
       "config/screens.json shop.totalItem: 11 out of range, using 10",
       [&](const GameScene& g) { EXPECT_EQ(shop(g)->totalItem, 10); }},
      {{"shop", "totalItem"},
       0,
       "config/screens.json shop.totalItem: 0 out of range, using 10",
       [&](const GameScene& g) { EXPECT_EQ(shop(g)->itemShopUIList.size(), 10u); }},
      {{"shop", "totalItem"},
       "ten",
       "config/screens.json shop.totalItem: not a number, using 10",
       [&](const GameScene& g) { EXPECT_EQ(shop(g)->totalItem, 10); }},
      {{"shop", "totalItem"},
       2.5,
       "config/screens.json shop.totalItem: 2.5 not a whole number, using 10",
       [&](const GameScene& g) { EXPECT_EQ(shop(g)->totalItem, 10); }},
      {{"shop", "itemSize"},
       json::parse("[[86, 250], [-5, 1e300], [144, 204]]"),
       "config/screens.json shop.itemSize[1][0]: -5 out of range, using 140",
       [&](const GameScene& g) {
         // Both numbers of the second size are bad. The log check looks for the message about -5,
         // and this one shows that 1e300 is replaced as well, by 252.
         EXPECT_EQ(shop(g)->itemSize[1], (engine::Vector2{140, 252}));
       }},
      {{"shop", "grid", "columns"},
       0,
       "config/screens.json shop.grid.columns: 0 out of range, using 5",
       [](const GameScene&) {}},
      {{"coinFly", "glint", "degreesPerSecond"},
       1e9,
       "config/screens.json coinFly.glint.degreesPerSecond: 1e+09 out of range, using 420",
       [](const GameScene& g) {
         auto* glint =
             g.game->getCoinVfx->coinObjectList[0]->gameObject()->transform()->GetChild(0);
         EXPECT_FLOAT_EQ(glint->gameObject()->GetComponent<RotateObject>()->degreesPerSecond, 420);
       }},
  };
  std::ifstream in(std::string(BOTTLES_ASSET_DIR) + "/config/screens.json");
  const json shipped = json::parse(in, nullptr, false);
  ASSERT_TRUE(shipped.is_object());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Each case changes its own copy of the shipped file, so exactly one value is replaced at a
    // time.
    json cfg = shipped;
    json* at = &cfg;
    // Walks down one key at a time, for example shop, grid, columns. On a non-const object this
    // operator adds a key that is absent, so a misspelled path would create a new entry instead of
    // failing here.
    for (const std::string& key : c.path) at = &(*at)[key];
    *at = c.value;
    const std::string root =
        game_test::MakeAssetRoot({{1, game_test::LevelJson({{0, 0}, {0, 0}}, {})}});
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the scene is built from this root.
    std::ofstream(root + "/config/screens.json") << cfg.dump();
    GameScene g({{"Start", 1}, {"Bottle0", 1}, {"Wall0", 1}, {"Palette0", 1}}, root);
    EXPECT_TRUE(g.Logged(engine::LogLevel::WARNING, c.logged));
    c.inUse(g);
  }
}

TEST(Shop, TheCoinPathPassesNearTheRightEdgeOfTheViewAndTheGlintsSpin) {
  GameScene g(Returning({}));
  g.Frame();
  const FlyCoin* coin = g.game->getCoinVfx->coinObjectList[0].get();
  // Guards the index of the middle waypoint used below.
  ASSERT_EQ(coin->path.size(), 3u);
  // The edge waypoint stands 1.6 units inside the right edge, whatever the camera's size.
  const engine::Camera* camera = engine::Camera::main();
  const engine::Vector3 p = coin->path[1]->position();
  // Half the view's width is orthographicSize times the aspect. With a size of 10 and an aspect of
  // 0.5, the edge is at 5 and the waypoint at 3.4.
  EXPECT_NEAR(p.x, camera->orthographicSize * camera->aspect() - 1.6f, 1e-3);
  EXPECT_NEAR(p.y, 4.6f, 1e-3);
  for (const auto& c : g.game->getCoinVfx->coinObjectList) {
    const engine::Transform* glint = c->transform()->GetChild(0);
    // An assertion, because the next line dereferences the component.
    ASSERT_NE(glint->gameObject()->GetComponent<RotateObject>(), nullptr);
    EXPECT_FLOAT_EQ(glint->gameObject()->GetComponent<RotateObject>()->degreesPerSecond, 420);
  }
}

}  // namespace
