// The --screenshot mode, checked against the headless runner's state of the same run: every
// layer of every bottle shows its palette colour where the camera puts it, the wall is drawn,
// the titles over the walls read on every wall, the shop's and the profile's coin boards hide
// what lies behind them, a pour's stream falls into its target and no further, a number wider
// than its label is not broken, and the failures (no display, a path that cannot be written, no
// font) end as they should.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/app/game_process_test.h"
#include "tests/app/png_reader.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class ScreenshotTest : public GameProcessTest {
 protected:
  void SetUp() override {
#ifndef BOTTLES_WITH_DESKTOP
    GTEST_SKIP() << "this build has no desktop backend, so no screenshot mode";
#endif
    GameProcessTest::SetUp();
  }

  std::vector<std::string> Args(std::vector<std::string> head,
                                const std::vector<std::string>& options) {
    head.insert(head.end(), options.begin(), options.end());
    return head;
  }

  json HeadlessDump(const std::vector<std::string>& options, int frames) {
    ChildResult r = RunChild(Args({kBottles, "--headless", "--data-dir", DataDir()}, options), dir_,
                             "frames " + std::to_string(frames) + "\ndump\n");
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out, nullptr, false);
  }

  PngImage Screenshot(const std::vector<std::string>& options, int frames,
                      const std::vector<std::string>& env = EnvironmentWith({}, {}),
                      std::string* err = nullptr) {
    std::string png = dir_ + "/shot" + std::to_string(runs_) + ".png";
    ChildResult r = RunChild(Args({kBottles, "--screenshot", png, "--frames",
                                   std::to_string(frames), "--data-dir", DataDir()},
                                  options),
                             dir_, "", env);
    EXPECT_EQ(r.status, 0) << r.err;
    if (err) *err = r.err;
    PngImage img;
    std::string why;
    EXPECT_TRUE(ReadPng(png, &img, &why)) << why;
    return img;
  }
};

// The cavity of the bottle template: the liquid sprite's centre and size, and a layer's share.
struct Cavity {
  double centerY = 0, width = 0, height = 0, unit = 0;
};

Cavity TemplateCavity() {
  std::ifstream in(BOTTLES_ASSET_DIR "/config/bottle.json");
  json cfg = json::parse(in, nullptr, false);
  Cavity c;
  c.centerY = cfg["liquid"]["center"][1].get<double>();
  c.width = cfg["liquid"]["size"][0].get<double>();
  c.height = cfg["liquid"]["size"][1].get<double>();
  c.unit = cfg["fillAmounts"][1].get<double>();
  return c;
}

int Channel(double v) { return static_cast<int>(std::lround(v * 255)); }

struct LayerCase {
  const char* name;
  std::vector<std::string> options;
  int level;
  size_t bottles;
};

TEST_F(ScreenshotTest, EveryLayerShowsItsPaletteColourWhereTheCameraPutsIt) {
  const LayerCase cases[] = {
      {"first run, level 1", {}, 1, 2},
      {"level 12, another palette, a smaller screen",
       {"--pref", "Start=1", "--pref", "CurrentLevel=12", "--pref", "CurrentPalette=2", "--screen",
        "720x1280"},
       12,
       6},
      {"two rows of seven, another skin",
       {"--pref", "Start=1", "--pref", "CurrentLevel=1222", "--pref", "CurrentBottle=4"},
       1222,
       14},
  };
  const Cavity cav = TemplateCavity();
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    json state = HeadlessDump(c.options, 120);
    ASSERT_TRUE(state.is_object());
    ASSERT_EQ(state["level"].get<int>(), c.level);
    ASSERT_EQ(state["bottles"].size(), c.bottles);
    PngImage img = Screenshot(c.options, 120);
    ASSERT_GT(img.width, 0);
    const double ppu = img.height / (2 * state["cameraSize"].get<double>());
    int checked = 0;
    for (size_t b = 0; b < state["bottles"].size(); ++b) {
      const json& bottle = state["bottles"][b];
      const double x = bottle["x"].get<double>(), y = bottle["y"].get<double>();
      const json& colors = bottle["colors"];
      for (int k = 0; k < bottle["count"].get<int>(); ++k) {
        const double wy = y + cav.centerY - cav.height / 2 + (k + 0.5) * cav.unit * cav.height;
        const int px = static_cast<int>(std::lround(img.width / 2.0 + x * ppu));
        const int py = static_cast<int>(std::lround(img.height / 2.0 - wy * ppu));
        ASSERT_TRUE(px >= 0 && py >= 0 && px < img.width && py < img.height);
        const json& want = state["palette"][colors[static_cast<size_t>(k)].get<size_t>()];
        PngImage::Pixel got = img.At(px, py);
        SCOPED_TRACE("bottle " + std::to_string(b) + " layer " + std::to_string(k));
        // The glass lies over the liquid: a faint tint only.
        EXPECT_NEAR(got.r, Channel(want[0].get<double>()), 26);
        EXPECT_NEAR(got.g, Channel(want[1].get<double>()), 26);
        EXPECT_NEAR(got.b, Channel(want[2].get<double>()), 26);
        ++checked;
      }
    }
    EXPECT_GT(checked, 0);
  }
}

TEST_F(ScreenshotTest, TheWallIsDrawnAndTheShopsWallChoiceShows) {
  const std::vector<std::string> base = {"--pref", "Start=1", "--pref", "CurrentLevel=12"};
  PngImage wall0 = Screenshot(base, 120);
  std::vector<std::string> other = base;
  other.insert(other.end(), {"--pref", "CurrentWall=3"});
  PngImage wall3 = Screenshot(other, 120);
  ASSERT_EQ(wall0.width, wall3.width);

  // Between the HUD and the bottles only the wall shows: it differs between the two walls, and
  // it is not one flat colour (a wall has shading and a pattern).
  const int y = wall0.height * 3 / 10;
  int differing = 0;
  std::set<int> shades;
  for (int x = 0; x < wall0.width; x += 8) {
    PngImage::Pixel a = wall0.At(x, y), b = wall3.At(x, y);
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++differing;
    shades.insert(b.r * 65536 + b.g * 256 + b.b);
  }
  EXPECT_GT(differing, wall0.width / 8 * 9 / 10);
  EXPECT_GT(shades.size(), 3u);

  // The picture as a whole is far from blank.
  std::set<int> colours;
  for (int py = 0; py < wall0.height; py += 7) {
    for (int px = 0; px < wall0.width; px += 7) {
      PngImage::Pixel p = wall0.At(px, py);
      colours.insert(p.r * 65536 + p.g * 256 + p.b);
    }
  }
  EXPECT_GT(colours.size(), 200u);
}

// Relative luminance and contrast ratio as accessibility guidelines define them.
double Luminance(const PngImage::Pixel& p) {
  auto lin = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p.r) + 0.7152 * lin(p.g) + 0.0722 * lin(p.b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// An element of the shipped screens configuration as it places it (a child of a full-screen
// object, its anchors meeting), in screen pixels from the top left; for a label, its colour and
// outline.
struct ElementLook {
  double x = 0, y = 0, width = 0, height = 0;
  PngImage::Pixel color{};
  double outline = 0;  // outline width in pixels
};

ElementLook ElementAt(const std::string& element, int screenW, int screenH) {
  std::ifstream in(BOTTLES_ASSET_DIR "/config/screens.json");
  const json cfg = json::parse(in, nullptr, false);
  const json& e = cfg["elements"][element];
  const double scale =
      std::exp(0.5 * std::log(screenW / 1080.0) + 0.5 * std::log(screenH / 1920.0));
  const double canvasW = screenW / scale, canvasH = screenH / scale;
  auto num = [&](const char* key, size_t i, double fallback) {
    return e.contains(key) ? e[key][i].get<double>() : fallback;
  };
  const double w = num("size", 0, 100), h = num("size", 1, 100);
  // Canvas units, y up from the bottom left.
  const double left = num("anchor", 0, 0.5) * canvasW + num("pos", 0, 0) - num("pivot", 0, 0.5) * w;
  const double bottom =
      num("anchor", 1, 0.5) * canvasH + num("pos", 1, 0) - num("pivot", 1, 0.5) * h;
  ElementLook look;
  look.x = left * scale;
  look.y = screenH - (bottom + h) * scale;
  look.width = w * scale;
  look.height = h * scale;
  const json& c =
      e["color"].is_string() ? cfg["colors"][e["color"].get<std::string>()] : e["color"];
  look.color = {Channel(c[0].get<double>()), Channel(c[1].get<double>()),
                Channel(c[2].get<double>()), 255};
  look.outline = e.value("outlineWidth", 0.0) * scale;
  return look;
}

// How well a label reads over what lies around it, from the picture: its core (the pixels of
// its own colour), the ring its outline may cover round the core (past the core's soft edge),
// and the wall around it, past the outline. A label reads at the better of its core and its
// outline against the wall (a dark outline melts into a dark wall, where the light core stands
// out), the outline only when it stands apart from the core; against the wall's brightest,
// darkest (5% of its pixels left out for stray specks) and middle luminance, whichever is worst.
struct Legibility {
  int corePixels = 0;
  double coreOnWall = 0, outlineOnWall = 0, coreOnOutline = 0;
  double reads() const { return std::max(coreOnWall, coreOnOutline >= 3 ? outlineOnWall : 0.0); }
};

Legibility Measure(const PngImage& img, const ElementLook& label) {
  const int reach = std::max(1, static_cast<int>(std::lround(label.outline)));
  const int pad = reach + 3, margin = 6;
  const int x0 = std::max(0, static_cast<int>(label.x)),
            x1 = std::min(img.width, static_cast<int>(label.x + label.width));
  const int y0 = std::max(0, static_cast<int>(label.y) - margin),
            y1 = std::min(img.height, static_cast<int>(label.y + label.height) + margin);
  const int w = x1 - x0, h = y1 - y0;
  // Each pixel's distance to the nearest core pixel (within the pad).
  std::vector<double> distance(static_cast<size_t>(w) * h, 1e9);
  std::vector<bool> core(distance.size(), false);
  Legibility out;
  double coreL = 0;
  for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y) {
    for (int x = x0; x < x1; ++x) {
      const PngImage::Pixel p = img.At(x, y);
      if (std::abs(p.r - label.color.r) > 10 || std::abs(p.g - label.color.g) > 10 ||
          std::abs(p.b - label.color.b) > 10)
        continue;
      core[static_cast<size_t>(y - y0) * w + (x - x0)] = true;
      coreL += Luminance(p);
      ++out.corePixels;
      for (int dy = -pad; dy <= pad; ++dy) {
        for (int dx = -pad; dx <= pad; ++dx) {
          const int qx = x - x0 + dx, qy = y - y0 + dy;
          if (qx < 0 || qy < 0 || qx >= w || qy >= h) continue;
          double& d = distance[static_cast<size_t>(qy) * w + qx];
          d = std::min(d, std::hypot(dx, dy));
        }
      }
    }
  }
  if (out.corePixels == 0) return out;
  coreL /= out.corePixels;
  std::vector<double> ring, wall;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (core[i]) continue;
      const double l = Luminance(img.At(x + x0, y + y0));
      if (distance[i] >= 1.5 && distance[i] <= reach - 0.5) ring.push_back(l);
      if (distance[i] > pad) wall.push_back(l);
    }
  }
  if (wall.empty()) return out;
  std::sort(wall.begin(), wall.end());
  auto worst = [&](double ink) {
    const double shades[] = {wall[wall.size() / 20], wall[wall.size() / 2],
                             wall[wall.size() * 19 / 20]};
    double c = 1e9;
    for (double s : shades) c = std::min(c, Contrast(ink, s));
    return c;
  };
  out.coreOnWall = worst(coreL);
  if (!ring.empty()) {  // a label without an outline has no ring
    std::sort(ring.begin(), ring.end());
    const double outlineL = ring[ring.size() / 2];
    out.outlineOnWall = worst(outlineL);
    out.coreOnOutline = Contrast(coreL, outlineL);
  }
  return out;
}

TEST_F(ScreenshotTest, TheTitlesOverTheWallsReadAtThreeToOneOnEveryWall) {
  // Level 1 of a first run shows the level title and the tutorial's guide over the wall; every
  // wall the shop sells at the reference size, the lightest at a smaller and a larger screen.
  struct Case {
    int wall;
    int w, h;
  };
  std::vector<Case> cases;
  for (int wall = 0; wall < 10; ++wall) cases.push_back({wall, 1080, 1920});
  cases.push_back({8, 720, 1280});
  cases.push_back({8, 1536, 2048});
  for (const Case& c : cases) {
    const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
    SCOPED_TRACE("wall " + std::to_string(c.wall) + " at " + size);
    PngImage img =
        Screenshot({"--pref", "CurrentWall=" + std::to_string(c.wall), "--screen", size}, 100);
    ASSERT_EQ(img.width, c.w);
    for (const char* element : {"LevelText", "TutorialText"}) {
      SCOPED_TRACE(element);
      const Legibility l = Measure(img, ElementAt(element, c.w, c.h));
      ASSERT_GT(l.corePixels, 200);
      EXPECT_GE(l.reads(), 3.0) << "core on the wall " << l.coreOnWall << ", outline on the wall "
                                << l.outlineOnWall << ", core on the outline " << l.coreOnOutline;
    }
  }
}

TEST_F(ScreenshotTest, TheShopsAndTheProfilesCoinBoardsHideTheLevelTitleBehindThem) {
  // The level title lies under both boards: with another title the boards look the same.
  struct Case {
    const char* button;
    const char* board;
  };
  for (const Case& c :
       {Case{"ShopButton", "ShopCoinBoard"}, Case{"ProfileButton", "ProfileCoinBoard"}}) {
    SCOPED_TRACE(c.board);
    const std::string script = dir_ + "/open.txt";
    std::ofstream(script) << "frames 100\nclick " << c.button << "\n";
    auto shot = [&](const char* level) {
      return Screenshot({"--pref", "Start=1", "--pref", std::string("CurrentLevel=") + level,
                         "--pref", "Coin=1234", "--script", script},
                        30);
    };
    const PngImage a = shot("12"), b = shot("3456");
    ASSERT_EQ(a.width, 1080);
    ASSERT_EQ(b.width, 1080);
    // The board within its rounded corners.
    const ElementLook board = ElementAt(c.board, a.width, a.height);
    int differing = 0;
    for (int y = static_cast<int>(board.y) + 4; y < static_cast<int>(board.y + board.height) - 4;
         ++y) {
      for (int x = static_cast<int>(board.x) + 30; x < static_cast<int>(board.x + board.width) - 30;
           ++x) {
        const PngImage::Pixel p = a.At(x, y), q = b.At(x, y);
        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 3) ++differing;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST_F(ScreenshotTest, APoursStreamEndsInsideTheTargetBottle) {
  // Level 1: the left bottle pours its two layers into the right one; the picture is taken
  // while the stream runs.
  const std::string pour = "frames 150\ntap-bottle 0\nframes 3\ntap-bottle 1\n";
  const std::string script = dir_ + "/pour.txt";
  std::ofstream(script) << pour;
  const std::vector<std::string> options = {"--pref",         "Start=1",  "--pref",
                                            "CurrentLevel=1", "--screen", "540x960"};
  ChildResult r = RunChild(Args({kBottles, "--headless", "--data-dir", DataDir()}, options), dir_,
                           pour + "frames 60\ndump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  json state = json::parse(r.out, nullptr, false);
  ASSERT_TRUE(state.is_object());
  ASSERT_EQ(state["bottles"].size(), 2u);
  std::vector<std::string> shot = options;
  shot.insert(shot.end(), {"--script", script});
  PngImage img = Screenshot(shot, 60);
  ASSERT_GT(img.width, 0);

  const Cavity cav = TemplateCavity();
  const json& target = state["bottles"][1];
  const double ppu = img.height / (2 * state["cameraSize"].get<double>());
  auto px = [&](double wx) { return static_cast<int>(std::lround(img.width / 2.0 + wx * ppu)); };
  auto py = [&](double wy) { return static_cast<int>(std::lround(img.height / 2.0 - wy * ppu)); };
  const double x = target["x"].get<double>(), y = target["y"].get<double>();
  const double lip = y + cav.centerY + cav.height / 2, floor = y + cav.centerY - cav.height / 2;
  auto red = [&](int row, int from, int to) {
    int n = 0;
    for (int c = std::max(0, from); c <= std::min(img.width - 1, to); ++c) {
      PngImage::Pixel p = img.At(c, row);
      if (p.r > 150 && p.g < 110 && p.b < 110) ++n;
    }
    return n;
  };
  // The stream shows in the target's empty upper part, falling from the lip...
  const int x0 = px(x - cav.width), x1 = px(x + cav.width);
  EXPECT_GT(red(py(lip - 0.3), x0, x1), 0);
  // ...and nothing of it below the target's glass (the glass ends about 0.2 below the cavity).
  int below = 0;
  for (int row = py(floor - 0.3); row < std::min(img.height, py(floor - 4.5)); ++row)
    below += red(row, x0, x1);
  EXPECT_EQ(below, 0);
}

TEST_F(ScreenshotTest, ANumberWiderThanItsLabelStaysOnOneLine) {
  // The coin count's label holds five digits at its size; six must not break into two lines.
  // The rows the count's white digits cover in the top right corner are the same for both.
  auto digitRows = [&](const std::string& coins) {
    PngImage img = Screenshot({"--pref", "Start=1", "--pref", "CurrentLevel=12", "--pref",
                               "Coin=" + coins, "--screen", "540x960"},
                              120);
    int first = -1, last = -1;
    for (int y = 0; y < img.height * 9 / 100; ++y) {
      for (int x = img.width * 62 / 100; x < img.width * 95 / 100; ++x) {
        PngImage::Pixel p = img.At(x, y);
        if (p.r > 235 && p.g > 235 && p.b > 235) {
          if (first < 0) first = y;
          last = y;
          break;
        }
      }
    }
    return std::pair{first, last};
  };
  auto one = digitRows("1"), six = digitRows("123456");
  ASSERT_GE(one.first, 0);
  EXPECT_NEAR(six.first, one.first, 2);
  EXPECT_NEAR(six.second, one.second, 2);
}

TEST_F(ScreenshotTest, WithoutAnyFontTheBuiltInOneWritesTheSplashTitle) {
  // No font folder anywhere: the XDG directories and the home folder point at an empty one.
  const std::string empty = dir_ + "/nofonts";
  fs::create_directories(empty);
  std::vector<std::string> env =
      EnvironmentWith({}, {"XDG_DATA_HOME=" + empty, "XDG_DATA_DIRS=" + empty, "HOME=" + empty});
  std::string err;
  PngImage img = Screenshot({}, 1, env, &err);
  EXPECT_NE(err.find("no TrueType font found"), std::string::npos) << err;
  ASSERT_GT(img.width, 0);
  // The splash covers the first frame; its title is light text across the middle.
  int light = 0;
  for (int y = img.height * 2 / 5; y < img.height / 2; ++y) {
    for (int x = 0; x < img.width; ++x) {
      PngImage::Pixel p = img.At(x, y);
      if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
    }
  }
  EXPECT_GT(light, 2000);
}

TEST_F(ScreenshotTest, FailuresEndWithStatusTwoAndSayWhy) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::vector<std::string> mention;
  };
  const std::string data = DataDir();
  const Case cases[] = {
      // SDL is pinned to X11 so that no other video back end (a console one) is tried.
      {"no display for the window",
       {kBottles, "--data-dir", data},
       EnvironmentWith({"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=x11"}),
       {"display", "--headless", "--screenshot"}},
      {"a picture that cannot be written",
       {kBottles, "--screenshot", dir_ + "/missing/folder/shot.png", "--frames", "1", "--data-dir",
        data},
       EnvironmentWith({}, {}),
       {"cannot write"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChildResult r = RunChild(c.args, dir_, "", c.env);
    EXPECT_EQ(r.status, 2);
    for (const std::string& m : c.mention) EXPECT_NE(r.err.find(m), std::string::npos) << r.err;
  }
}

}  // namespace
