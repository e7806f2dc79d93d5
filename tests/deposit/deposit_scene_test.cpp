/*
 * Builds the payment screens from a look file, config/deposit.json, and checks the resulting
 * objects and log lines. The fixture points the process-wide asset root at a scratch folder, its
 * helpers write one screen's section there and build that screen, and the root is put back
 * afterwards. Tests of the shipped look switch the root to the project's assets before building.
 * Some tests check how single values are taken or replaced, others measure where the built buttons
 * and fields lie.
 */
#include "deposit/deposit_scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "deposit/credit_card_scene.h"
#include "deposit/credit_card_ui.h"
#include "deposit/deposit_info_ui.h"
#include "deposit/deposit_panel_scene.h"
#include "deposit/web_view_canvas.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/webview/web_view.h"
#include "tests/netkit/log_capture.h"
#include "tests/support/scratch_dir.h"

namespace {

// The payment screen's look from an asset root of the test's own.
class DepositSceneTest : public ::testing::Test {
 protected:
  // The old root is read before the new one is set, because TearDown has to restore it for the
  // tests that follow in this process. The config folder must exist first, or the look file could
  // not be opened for writing.
  void SetUp() override {
    std::filesystem::create_directories(root_ / "config");
    previous_ = engine::Resources::Root();
    engine::Resources::SetRoot(root_.path());
  }
  void TearDown() override { engine::Resources::SetRoot(previous_); }
  // The stream is a temporary that closes at the end of its statement, so the file is complete
  // before the builder reads it. `look` is pasted in as raw JSON, and each call replaces the file.
  deposit::WebViewCanvas* Build(const std::string& look) {
    std::ofstream(root_ / "config/deposit.json") << R"({"WebViewCanvas": )" << look << "}";
    return deposit::BuildWebViewCanvas(scene_);
  }
  // Writes a file with the panel's section alone. The panel is built without a web view canvas,
  // which its look does not need.
  deposit::DepositInfoUI* BuildPanel(const std::string& look) {
    std::ofstream(root_ / "config/deposit.json") << R"({"DepositInfoUI": )" << look << "}";
    return deposit::BuildDepositInfoUI(scene_, nullptr);
  }
  // The path has to exist; BoundsOf is the helper that reports a missing object.
  static engine::Vector2 SizeOf(deposit::DepositInfoUI* panel, const std::string& path) {
    return panel->transform()
        ->Find(path)
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->sizeDelta();
  }
  // A missing object is recorded with ADD_FAILURE, since an ASSERT cannot be used in a function
  // that returns a value. The empty rectangle lets the test go on.
  static engine::UiRect BoundsOf(engine::Component* screen, const std::string& path) {
    engine::Transform* t = screen->transform()->Find(path);
    if (!t) {
      ADD_FAILURE() << "no object " << path;
      return {};
    }
    return t->gameObject()->GetComponent<engine::RectTransform>()->WorldBounds();
  }
  // Whether `inner` lies within `outer`, `inset` or more from each of its edges.
  static bool Within(const engine::UiRect& inner, const engine::UiRect& outer, float inset = 0) {
    // Touching the limit counts as inside: with an outer span of 0 to 100 and an inset of 20, a
    // span of 20 to 80 passes and 19 to 80 does not.
    return inner.xMin() >= outer.xMin() + inset && inner.xMax() <= outer.xMax() - inset &&
           inner.yMin() >= outer.yMin() + inset && inner.yMax() <= outer.yMax() - inset;
  }
  static bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    // Strict comparisons, so rectangles that merely share an edge do not overlap: 0 to 10 and 10
    // to 20 are apart.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  }
  static float ToolbarHeight(deposit::WebViewCanvas* canvas) {
    return canvas->transform()
        ->Find("MobilePlatform/Toolbar")
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->sizeDelta()
        .y;
  }

  // Declared first and so destroyed last: the folder outlives the scene built from it.
  test_support::ScratchDir root_{"deposit-scene-"};
  std::string previous_;
  engine::Scene scene_;
};

// One good value among five bad ones: too large, too large for an integer, too small, a colour
// entry above 1, and text in place of a list. A bad value costs only itself, so frameSize is still
// taken.
TEST_F(DepositSceneTest, UsableValuesAreTakenAndTheOthersFallBackWithALine) {
  netkit_test::LogCapture log;
  deposit::WebViewCanvas* canvas = Build(R"({
    "frameSize": [600, 800],
    "toolbarHeight": 1e300,
    "canvasSortingOrder": 18446744073709551615,
    "fontSize": 1.5,
    "pageColor": [2, 0, 0, 1],
    "buttonSize": "wide"
  })");
  engine::GameObject* temp =
      canvas->transform()
          ->Find(std::string("MobilePlatform/") + deposit::WebViewCanvas::kTemplateName)
          ->gameObject();
  EXPECT_EQ(temp->GetComponent<engine::WebView>()->frameSize, (engine::Vector2{600, 800}));
  EXPECT_EQ(ToolbarHeight(canvas), 170);
  EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->sortingOrder, 800);
  // A colour entry out of range takes the shipped entry at its place (white's red).
  EXPECT_EQ(temp->GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
  // A line names the screen, the key, the value found and the one used. For a list entry it adds
  // the index: pageColor[0] is replaced alone, while buttonSize is no list and falls back whole.
  for (const char* line :
       {"config/deposit.json WebViewCanvas.toolbarHeight: 1e+300 out of range, using 170",
        "config/deposit.json WebViewCanvas.canvasSortingOrder: 1.8446744e+19 out of range, "
        "using 800",
        "config/deposit.json WebViewCanvas.fontSize: 1.5 out of range, using 52",
        "config/deposit.json WebViewCanvas.pageColor[0]: 2 out of range, using 1",
        "config/deposit.json WebViewCanvas.buttonSize: not a list of 2 numbers, using [220, "
        "116]"}) {
    EXPECT_TRUE(log.Has(line)) << line << "\n" << log.All();
  }
  // A value that is taken leaves no line.
  EXPECT_FALSE(log.Has("frameSize")) << log.All();
}

// SetUp makes the config folder but no file in it, so the builder falls back on its built-in
// values, the same 170 that replaces a bad toolbarHeight.
TEST_F(DepositSceneTest, WithoutTheFileTheShippedLookIsUsed) {
  netkit_test::LogCapture log;
  deposit::WebViewCanvas* canvas = deposit::BuildWebViewCanvas(scene_);
  EXPECT_EQ(ToolbarHeight(canvas), 170);
  EXPECT_TRUE(log.Has("config/deposit.json is missing")) << log.All();
}

// The panel's values follow the same rules, with separate wording for a fraction where a whole
// number is needed (1.5) and for text where a number is needed ("low").
TEST_F(DepositSceneTest, TheDepositPanelTakesUsableValuesAndLogsTheOthers) {
  netkit_test::LogCapture log;
  deposit::DepositInfoUI* panel = BuildPanel(R"({
    "boardSize": [700, 900],
    "buttonSize": [0, 130],
    "priceFontSize": 1e9,
    "canvasSortingOrder": 1.5,
    "paypalColor": [0, 0, 2],
    "boardY": "low"
  })");
  EXPECT_EQ(SizeOf(panel, "No_Main/Info"), (engine::Vector2{700, 900}));
  // Lists are mended entry by entry: the width 0 is replaced by 640 and the usable height 130 is
  // kept.
  EXPECT_EQ(SizeOf(panel, "No_Main/Info/Channels/OnPaypal"), (engine::Vector2{640, 130}));
  EXPECT_EQ(panel->GetComponent<engine::Canvas>()->sortingOrder, 700);
  EXPECT_EQ(panel->transform()
                ->Find("No_Main/Info/Amount/Value")
                ->gameObject()
                ->GetComponent<engine::Text>()
                ->fontSize,
            110);
  for (const char* line :
       {"config/deposit.json DepositInfoUI.buttonSize[0]: 0 out of range, using 640",
        "config/deposit.json DepositInfoUI.priceFontSize: 1e+09 out of range, using 110",
        "config/deposit.json DepositInfoUI.canvasSortingOrder: 1.5 not a whole number, using 700",
        "config/deposit.json DepositInfoUI.paypalColor[2]: 2 out of range, using 0.95",
        "config/deposit.json DepositInfoUI.boardY: not a number, using 80"}) {
    EXPECT_TRUE(log.Has(line)) << line << "\n" << log.All();
  }
  EXPECT_FALSE(log.Has("boardSize")) << log.All();
}

TEST_F(DepositSceneTest, ContactAndCloseLieInsideThePanelsBoardUnderItsChannels) {
  // The shipped look, and footer buttons too wide for the board side by side.
  const char* const looks[] = {
      nullptr, R"({"boardSize": [700, 1200], "footerButtonSize": [600, 120], "margin": 30})"};
  for (const char* look : looks) {
    SCOPED_TRACE(look ? look : "the shipped look");
    if (look) {
      std::ofstream(root_ / "config/deposit.json") << R"({"DepositInfoUI": )" << look << "}";
    } else {
      engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
    }
    // A scene for each pass, so the panel of the pass before is not in it.
    engine::Scene scene;
    deposit::DepositInfoUI* panel = deposit::BuildDepositInfoUI(scene, nullptr);
    const engine::UiRect board = BoundsOf(panel, "No_Main/Info");
    const engine::UiRect contact = BoundsOf(panel, "No_Main/Contact/Button");
    const engine::UiRect close = BoundsOf(panel, "No_Main/OnClose");
    const engine::UiRect lastChannel = BoundsOf(panel, "No_Main/Info/Channels/OnCashApp");
    for (const engine::UiRect& button : {contact, close}) {
      EXPECT_TRUE(Within(button, board, 20))
          << button.x << "," << button.y << " " << button.width << "x" << button.height;
      // y grows upwards here: a button whose top is less than the channel's bottom lies below it.
      EXPECT_LT(button.yMax(), lastChannel.yMin());
    }
    EXPECT_LT(contact.xMax(), close.xMin());  // apart, Contact on the left
  }
}

// Measures the hint where it is laid out, without opening it, against the other fields, its own
// box and notice, and the scroll view.
TEST_F(DepositSceneTest, TheCvcHintOpensBesideTheCvcFieldOverNoOtherField) {
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  deposit::CreditCardUI* form = deposit::BuildCreditCardUI(scene_, nullptr, nullptr);
  const std::string content = "No_Main/ScrollView/Viewport/Content/";
  // The path comes from the form's own field table, so the test follows the table when a path
  // changes.
  const std::string cvc =
      content + deposit::CreditCardUI::FieldSpecs()[deposit::CreditCardUI::kCVC].path;
  const engine::UiRect hint = BoundsOf(form, cvc + "/FloatCVC");
  const engine::UiRect field = BoundsOf(form, cvc);
  const engine::UiRect box = BoundsOf(form, cvc + "/Box");
  // The CVC field itself is left out: the hint is its child and is meant to lie within its height.
  for (const auto& spec : deposit::CreditCardUI::FieldSpecs()) {
    if (spec.path == deposit::CreditCardUI::FieldSpecs()[deposit::CreditCardUI::kCVC].path)
      continue;
    EXPECT_FALSE(Overlap(hint, BoundsOf(form, content + spec.path))) << spec.path;
  }
  // On the right of the box, between the top of the field and the bottom of its box (the
  // notice line stays clear), inside the scroll view.
  EXPECT_GT(hint.xMin(), box.xMax());
  EXPECT_LE(hint.yMax(), field.yMax());
  EXPECT_GE(hint.yMin(), box.yMin());
  EXPECT_FALSE(Overlap(hint, BoundsOf(form, cvc + "/Notice/Text")));
  EXPECT_TRUE(Within(hint, BoundsOf(form, "No_Main/ScrollView/Viewport")));
  // The notice line keeps the width of the other fields' notices, so a message fits on it.
  const std::string number = content + deposit::CreditCardUI::FieldSpecs()[0].path;
  // The right edges are compared with a small tolerance, as the positions are computed floats. The
  // first field of the table stands for the others.
  EXPECT_FLOAT_EQ(BoundsOf(form, cvc + "/Notice/Text").xMax(),
                  BoundsOf(form, number + "/Notice/Text").xMax());
}

// Each complaint about the look, a missing file included, names config/deposit.json, so one search
// of the log covers both screens. The capture starts before the first build so that nothing is
// missed.
TEST_F(DepositSceneTest, TheShippedLookOfBothScreensIsUsableAsItStands) {
  engine::Resources::SetRoot(BOTTLES_ASSET_DIR);
  netkit_test::LogCapture log;
  deposit::BuildWebViewCanvas(scene_);
  deposit::BuildDepositInfoUI(scene_, nullptr);
  EXPECT_FALSE(log.Has("config/deposit.json")) << log.All();
}

}  // namespace
