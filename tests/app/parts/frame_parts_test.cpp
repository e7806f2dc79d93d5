// What the window shows of a frame drawn by parts (only where FrameSignature found changes,
// over the picture kept from the frame before) is the frame drawn whole, pixel for pixel: over a
// pour into an empty bottle frame by frame (the bottle lifting, moving, turning, the stream,
// both levels changing, the bottle going back) and over the window's scaling of the parts.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/art/game_art.h"
#include "app/game_hooks.h"
#include "platform/core/log.h"
#include "platform/desktop/offscreen_picture.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/desktop/portable/pixel_canvas.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/session/game_session.h"
#include "platform/session/script.h"

namespace {

namespace fs = std::filesystem;

using Picture = engine::OffscreenPicture;

size_t Bytes(const Picture& p) { return static_cast<size_t>(p.surface->pitch) * p.surface->h; }

class FramePartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "bottles-parts-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir_ = tmpl;
    engine::Log::SetThreshold(engine::LogLevel::ERROR);
  }
  void TearDown() override {
    engine::Log::SetThreshold(engine::LogLevel::DEBUG);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir_;
};

TEST_F(FramePartsTest, APourDrawnByPartsShowsWhatItDrawsWhole) {
  constexpr int kW = 1080, kH = 1920, kWinW = 540, kWinH = 960;
  engine::RunOptions o;
  o.dataDir = dir_;
  o.prefs = {{"Start", 1}, {"CurrentLevel", 1992}};
  o.screenWidth = kW;
  o.screenHeight = kH;
  o.screenGiven = true;
  engine::GameHooks hooks = MakeGameHooks();
  std::istringstream text("frames 150\ntap-bottle 0\nframes 2\ntap-bottle 12\n");
  auto script = engine::ParseScript(text, hooks.commands);
  ASSERT_TRUE(script) << script.error();
  engine::GameSession session(o, std::move(hooks));
  ASSERT_TRUE(session.Start());
  engine::ScriptRunner runner(session);

  Picture whole(kW, kH), parts(kW, kH);
  engine::SceneRenderer wholeDrawer(whole.renderer, MakeGameArt(), {whole.surface, false});
  engine::SceneRenderer partsDrawer(parts.renderer, MakeGameArt(), {parts.surface, false});
  engine::FrameSignature signature;
  // The window's picture of each, scaled as the window scales it: whole each frame, and by the
  // parts drawn.
  std::vector<uint32_t> shownWhole(static_cast<size_t>(kWinW) * kWinH),
      shownParts(shownWhole.size());
  int drawnByParts = 0;
  long long partPixels = 0;
  auto frame = [&](int index) {
    SCOPED_TRACE(index);
    wholeDrawer.Draw(session.scene());
    SDL_RenderFlush(whole.renderer);
    if (signature.Take(session.scene())) {
      const engine::FrameSignature::Damage& d = signature.damage();
      if (!d.empty()) {
        const SDL_Rect changed{d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0};
        const SDL_Rect at =
            partsDrawer.Draw(session.scene(), d.whole ? nullptr : &changed, &signature.ui());
        SDL_RenderFlush(parts.renderer);
        if (!d.whole) ++drawnByParts, partPixels += static_cast<long long>(at.w) * at.h;
        // The window's pixels that sample the part, as DesktopWindow::Present finds them.
        const double sx = static_cast<double>(kWinW) / kW, sy = static_cast<double>(kWinH) / kH;
        const engine::ScaleBox cut{
            d.whole ? 0 : static_cast<int>(std::floor((at.x - 1) * sx)) - 2,
            d.whole ? 0 : static_cast<int>(std::floor((at.y - 1) * sy)) - 2,
            d.whole ? kWinW : static_cast<int>(std::ceil((at.x + at.w + 1) * sx)) + 2,
            d.whole ? kWinH : static_cast<int>(std::ceil((at.y + at.h + 1) * sy)) + 2};
        engine::ScaleBilinearPart(parts.pixels(), kW, kH, kW, shownParts.data(), kWinW, kWinH,
                                  kWinW, cut);
      }
    }
    ASSERT_EQ(std::memcmp(whole.pixels(), parts.pixels(), Bytes(whole)), 0)
        << "the picture drawn by parts differs";
    engine::ScaleBilinear(whole.pixels(), kW, kH, kW, shownWhole.data(), kWinW, kWinH, kWinW);
    ASSERT_TRUE(shownWhole == shownParts) << "the window's picture differs";
  };
  // The level coming in, then the pour frame by frame, with the frames the script runs.
  int index = 0;
  for (const engine::ScriptCommand& command : *script) {
    ASSERT_TRUE(runner.Run({command}, std::cout));
    frame(index++);
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < 150; ++i) {
    runner.Frame();
    frame(index++);
    if (HasFatalFailure()) return;
  }
  // Most of the pour's frames were drawn by parts, each a small share of the picture.
  EXPECT_GT(drawnByParts, 100);
  EXPECT_LT(partPixels / std::max(drawnByParts, 1), kW * kH / 3);
}

}  // namespace
