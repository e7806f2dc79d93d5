// Where the desktop browser's window goes: the screen pixels that show a part of the picture in
// the application's window, scaled to fit and centred, whole pixels inside the part only.
#include "platform/webview/host_window.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// Areas are in picture units with y counted up from the bottom, while screen rectangles count y
// down from the top. The toolbar therefore lowers the height to 1750 and leaves y at 0, and at
// half size the page starts 85 pixels below the client's top: 32 + 85 = 117.
TEST(HostWindowTest, ThePageCoversTheWholeScreenPixelsOfItsAreaAndNothingAround) {
  // The payment page's area of a 1080x1920 picture: everything below a toolbar 170 high.
  const UiRect page{0, 0, 1080, 1750};
  // Edges round inward. At full size x runs from 10.3 to 110.3, which keeps pixels 11 to 110, so
  // 99 wide; vertically 1920 - 70.7 = 1849.3 becomes 1850.
  const struct {
    const char* name;
    ScreenRect client;
    UiRect area;
    std::optional<ScreenRect> rect;
  } cases[] = {
      {"the window's own shape, half size",
       {370, 32, 540, 960},
       page,
       ScreenRect{370, 117, 540, 875}},
      {"a wide window: bars left and right",
       {100, 20, 800, 700},
       page,
       ScreenRect{303, 82, 394, 638}},
      {"a tall window: bars above and below",
       {0, 0, 540, 1200},
       page,
       ScreenRect{0, 205, 540, 875}},
      {"edges between pixels: only the pixels wholly inside",
       {0, 0, 1080, 1920},
       {10.3f, 20.7f, 100, 50},
       ScreenRect{11, 1850, 99, 49}},
      {"edges a hair off a pixel count as on it",
       {0, 0, 1080, 1920},
       {99.9999f, 0, 100.0001f, 1920.0001f},
       ScreenRect{100, 0, 100, 1920}},
      {"an area reaching outside the picture stops at the window's edge",
       {50, 60, 540, 960},
       {-200, -100, 400, 3000},
       ScreenRect{50, 60, 100, 960}},
      {"no whole pixel", {0, 0, 1080, 1920}, {10.2f, 10, 0.6f, 100}, std::nullopt},
      {"an empty area", {0, 0, 540, 960}, {0, 0, 0, 0}, std::nullopt},
      {"a window of no size", {0, 0, 0, 960}, page, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HostWindow window{
        .nativeId = 7, .client = c.client, .pictureWidth = 1080, .pictureHeight = 1920};
    const std::optional<ScreenRect> rect = window.ScreenRectOf(c.area);
    // Must stop the test on a mismatch, since the checks below dereference both optionals.
    ASSERT_EQ(rect.has_value(), c.rect.has_value());
    if (rect) {
      EXPECT_EQ(rect->x, c.rect->x);
      EXPECT_EQ(rect->y, c.rect->y);
      EXPECT_EQ(rect->width, c.rect->width);
      EXPECT_EQ(rect->height, c.rect->height);
    }
  }
  EXPECT_FALSE(HostWindow{}.ScreenRectOf(page)) << "a window not known yet";
}

TEST(HostWindowTest, ThePictureFitsTheWindowKeepingItsShapeCentred) {
  // The smaller ratio wins: 700 / 1920 is about 0.3646, so the width is 393.75, rounded to 394,
  // and (800 - 394) / 2 leaves 203 on the left.
  const PictureFit wide = PictureFit::Of(800, 700, 1080, 1920);
  EXPECT_EQ(wide.width, 394);
  EXPECT_EQ(wide.height, 700);
  EXPECT_EQ(wide.left(), 203);
  EXPECT_EQ(wide.top(), 0);
  // Here the width limits: 540 / 1080 = 0.5 gives a height of 960, and half of the remaining 240
  // lies above.
  const PictureFit tall = PictureFit::Of(540, 1200, 1080, 1920);
  EXPECT_FLOAT_EQ(tall.scale, 0.5f);
  EXPECT_EQ(tall.width, 540);
  EXPECT_EQ(tall.height, 960);
  EXPECT_EQ(tall.top(), 120);
}

}  // namespace
}  // namespace engine
