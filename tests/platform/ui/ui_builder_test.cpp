/*
 * Builds UI objects from JSON with a UiBuilder and checks the resulting rectangles, images,
 * labels, buttons and views. An element's name selects its entry in the configuration; values that
 * are absent get defaults, and values out of range are replaced and logged with the path that
 * leads to them. The builder works on a scene that already has a canvas, and objects are pressed
 * only after Begin. LogCapture is created before the step whose messages matter, since the tests
 * compare complete lists or counts of lines.
 */
#include "platform/ui/ui_builder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"

using namespace engine;
using nlohmann::json;
using ui_test::LogCapture;

namespace {

// A configuration file as an application keeps it: its elements, named colours and canvas.
const json kConfig = json::parse(R"({
  "canvas": {"referenceResolution": [720, 1280], "matchWidthOrHeight": 1},
  "colors": {"ink": [0.1, 0.2, 0.3], "label": [1, 1, 0, 1]},
  "elements": {
    "Panel": {"stretch": true, "color": "ink", "sprite": "Board"},
    "Title": {"anchor": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -20], "size": [600, 80],
              "text": "Hello", "fontSize": 56, "bold": true, "align": "UPPER_LEFT",
              "color": [0, 0, 0], "outlineColor": "ink", "outlineWidth": 3},
    "Bar": {"anchorMin": [0, 0], "anchorMax": [1, 0], "size": [-40, 24]},
    "Dot": {"size": [0, 30]},
    "Play": {"size": [300, 120], "text": "Play", "sprite": "Button", "color": [0, 1, 0]}
  }
})");

UiBuilder Builder(Scene& scene, const json& cfg) {
  const ConfigValue root(cfg, "config/look.json");
  return UiBuilder(scene, {root["elements"], root["colors"], root["canvas"], "label"});
}

TEST(UiBuilder, ElementsGiveRectanglesImagesAndLabels) {
  UiTestScene s;
  UiBuilder ui = Builder(s.scene, kConfig);
  Transform* canvas = s.canvasObj->transform();

  Image* panel = ui.ImageObject("Panel", canvas, true);
  auto* rect = panel->GetComponent<RectTransform>();
  // "stretch" alone gives anchors from corner to corner and a size of zero, which fills the
  // parent; the 100 x 100 default does not apply.
  EXPECT_EQ(rect->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(rect->anchorMax(), Vector2(1, 1));
  EXPECT_EQ(rect->sizeDelta(), Vector2(0, 0));
  EXPECT_EQ(panel->sprite, "Board");
  // A colour given as three numbers gets an alpha of 1.
  EXPECT_EQ(panel->color, Color(0.1f, 0.2f, 0.3f, 1));  // by its name
  EXPECT_TRUE(panel->raycastTarget);

  Text* title = ui.TextObject("Title", panel->transform());
  rect = title->GetComponent<RectTransform>();
  // The single "anchor" entry sets both the minimum and the maximum.
  EXPECT_EQ(rect->anchorMin(), Vector2(0.5f, 1));
  EXPECT_EQ(rect->anchorMax(), Vector2(0.5f, 1));
  EXPECT_EQ(rect->pivot(), Vector2(0.5f, 1));
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, -20));
  EXPECT_EQ(rect->sizeDelta(), Vector2(600, 80));
  EXPECT_EQ(title->text, "Hello");
  EXPECT_EQ(title->fontSize, 56);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->alignment, TextAnchor::UPPER_LEFT);
  EXPECT_EQ(title->outlineColor, Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(title->outlineWidth, 3);
  EXPECT_FALSE(title->raycastTarget);  // a label never keeps taps from what lies below

  // An object may take another element's look; an element that is not there is a plain
  // 100 x 100 rectangle in the middle.
  GameObject* other = ui.Object("Other", canvas, "Title");
  // "Other" has no entry of its own; the third argument names the element to read instead.
  EXPECT_EQ(other->GetComponent<RectTransform>()->sizeDelta(), Vector2(600, 80));
  GameObject* none = ui.Object("Missing", canvas);
  EXPECT_EQ(none->GetComponent<RectTransform>()->sizeDelta(), Vector2(100, 100));
  EXPECT_EQ(none->GetComponent<RectTransform>()->anchorMin(), Vector2(0.5f, 0.5f));
}

TEST(UiBuilder, ASizeIsRefusedOnlyWhereTheAnchorsMeetAndEachElementIsLoggedOnce) {
  UiTestScene s;
  LogCapture log;
  UiBuilder ui = Builder(s.scene, kConfig);
  Transform* canvas = s.canvasObj->transform();
  // Stretched along x: a negative size narrows the span.
  EXPECT_EQ(ui.Object("Bar", canvas)->GetComponent<RectTransform>()->sizeDelta(), Vector2(-40, 24));
  // The anchors run from 0 to 1 along x, so -40 is a valid margin there and nothing is logged.
  EXPECT_TRUE(log.lines.empty());
  // A point on both axes: an element of no width would be neither seen nor pressed.
  EXPECT_EQ(ui.Object("Dot", canvas)->GetComponent<RectTransform>()->sizeDelta(), Vector2(100, 30));
  // Reads the same faulty entry again under another object name; the list below must still hold a
  // single line. In it only the width falls back to 100, and the height of 30 is kept.
  ui.Object("Dot2", canvas, "Dot");
  EXPECT_EQ(log.lines,
            std::vector<std::string>{"config/look.json elements.Dot.size[0]: 0 out of range, "
                                     "using 100"});
}

TEST(UiBuilder, TheScalerAndTheColoursAreCheckedWhenTheBuilderIsMade) {
  UiTestScene s;
  {
    UiBuilder ui = Builder(s.scene, kConfig);
    EXPECT_EQ(ui.scaler().referenceResolution, Vector2(720, 1280));
    EXPECT_EQ(ui.scaler().matchWidthOrHeight, 1);
    Canvas* canvas = ui.MakeCanvas("Overlay", nullptr, 40);
    EXPECT_EQ(canvas->referenceResolution, Vector2(720, 1280));
    EXPECT_EQ(canvas->matchWidthOrHeight, 1);
    EXPECT_EQ(canvas->sortingOrder, 40);
  }
  // Starts before the second builder is made, so that lines logged during its construction are
  // caught, and after the first one, whose lines do not belong in the list.
  LogCapture log;
  const json bad = json::parse(R"({"canvas": {"referenceResolution": [4, 1280],
    "matchWidthOrHeight": 2}, "colors": {"ink": [1, 2, 0]}})");
  UiBuilder ui = Builder(s.scene, bad);
  // Only the faulty number is replaced: 4 becomes 1080, while the valid 1280 beside it stays.
  EXPECT_EQ(ui.scaler().referenceResolution, Vector2(1080, 1280));
  EXPECT_EQ(ui.scaler().matchWidthOrHeight, 0.5f);
  // The component 2 is brought down to 1 and the rest of the colour is kept; the white passed as a
  // fallback is not used.
  EXPECT_EQ(ui.NamedColor("ink", Color::White()), Color(1, 1, 0, 1));
  // An unknown name returns the caller's fallback and logs nothing, as the exact list below shows.
  EXPECT_EQ(ui.NamedColor("unknown", Color(0, 0, 0, 1)), Color(0, 0, 0, 1));
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "config/look.json canvas.referenceResolution[0]: 4 out of range, "
                           "using 1080",
                           "config/look.json canvas.matchWidthOrHeight: 2 out of range, using 0.5",
                           "config/look.json colors.ink[1]: 2 out of range, using 1"}));
}

// Kept outside the component so that it can still be read once the Counter has been destroyed.
int presses = 0;

struct Counter : Component {
  ENGINE_COMPONENT(Counter)
 public:
  void Press() { ++presses; }
};

TEST(UiBuilder, AButtonPressesItsTargetWhileTheTargetLives) {
  UiTestScene s;
  UiBuilder ui = Builder(s.scene, kConfig);
  Button* play = ui.MakeButton("Play", s.canvasObj->transform());
  auto* counter = s.scene.CreateObject("Counter")->AddComponent<Counter>();
  // Ties the button to a method of the counter without keeping the counter alive, which the end of
  // the test relies on.
  ui::Bind(play, counter, &Counter::Press);

  // The background is the pointer target; the label lies over the whole button, bold, in the
  // label colour, and takes no taps.
  auto* background = play->GetComponent<Image>();
  EXPECT_EQ(play->targetGraphic.get(), background);
  EXPECT_EQ(background->sprite, "Button");
  // The element's own colour goes to the background; the label takes the colour named "label"
  // instead.
  EXPECT_EQ(background->color, Color(0, 1, 0, 1));
  Transform* label = play->transform()->Find("Label");
  // An ASSERT, because the following lines dereference the label.
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<RectTransform>()->anchorMax(), Vector2(1, 1));
  const Text* text = label->gameObject()->GetComponent<Text>();
  EXPECT_EQ(text->text, "Play");
  EXPECT_TRUE(text->bold);
  EXPECT_EQ(text->color, Color(1, 1, 0, 1));
  EXPECT_EQ(text->alignment, TextAnchor::MIDDLE_CENTER);
  EXPECT_FALSE(text->raycastTarget);

  // The count is global, so it is set to a known value before the first press.
  presses = 0;
  s.Begin();
  EXPECT_TRUE(EventSystem::ClickByName("Play"));
  EXPECT_EQ(presses, 1);
  s.scene.Destroy(counter->gameObject());
  // With a frame between Destroy and the click, the target is gone by then even if the scene
  // removes objects only at the end of a frame.
  s.Frame();
  EXPECT_TRUE(EventSystem::ClickByName("Play"));  // pressed, and nothing is called
  EXPECT_EQ(presses, 1);
}

// The test never assigns canvasGroup: MakeView fills it in, so a type passed to MakeView needs a
// member of this name.
struct View : Component {
  ENGINE_COMPONENT(View)
 public:
  Ref<CanvasGroup> canvasGroup;
};

TEST(UiBuilder, AViewTakesItsGroupAndAHiddenOneKeepsNoTaps) {
  UiTestScene s;
  UiBuilder ui = Builder(s.scene, kConfig);
  Transform* canvas = s.canvasObj->transform();
  // Both views are built from the same element, so every difference checked below comes from the
  // two flags.
  View* shown = ui.MakeView<View>("Panel", canvas, true, true);
  View* hidden = ui.MakeView<View>("Panel", canvas, false, false);
  // Both groups are dereferenced below, so the test stops here if either is missing.
  ASSERT_TRUE(shown->canvasGroup && hidden->canvasGroup);
  EXPECT_EQ(shown->canvasGroup->gameObject(), shown->gameObject());
  EXPECT_EQ(shown->canvasGroup->alpha, 1);
  EXPECT_NE(shown->GetComponent<Image>(), nullptr);  // its background
  EXPECT_EQ(hidden->GetComponent<Image>(), nullptr);
  EXPECT_EQ(hidden->canvasGroup->alpha, 0);
  EXPECT_FALSE(hidden->canvasGroup->interactable);
  // Being transparent does not by itself keep an image from taking hits; this flag is what lets
  // taps through to whatever lies below.
  EXPECT_FALSE(hidden->canvasGroup->blocksRaycasts);
}

TEST(UiBuilder, SpriteSizesThatCannotBeUsedAreLoggedAndLeaveTheSpriteWithoutOne) {
  UiTestScene s;
  LogCapture log;
  // One usable entry and three that fail in different ways: too few numbers, a number out of
  // range, and a word in place of a number.
  const json table = json::parse(R"({"Frame": [200, 320], "Short": [200], "Huge": [200, 5000],
    "Word": ["wide", 10]})");
  // The enclosing JSON object is a temporary that ends with this statement, while the sizes are
  // looked up later by SetNativeSize.
  ui::InstallSpriteSizes(ConfigValue(json{{"sizes", table}}, "config/look.json")["sizes"]);
  auto sizeOf = [&](const std::string& sprite) {
    // The 10 x 10 start doubles as a marker: if it is unchanged after SetNativeSize, the sprite
    // has no known size.
    Image* image = s.ImageObj(sprite, nullptr, {0, 0}, {10, 10});
    image->sprite = sprite;
    image->SetNativeSize();
    return image->GetComponent<RectTransform>()->sizeDelta();
  };
  EXPECT_EQ(sizeOf("Frame"), Vector2(200, 320));
  EXPECT_EQ(sizeOf("Short"), Vector2(10, 10));
  // One bad number discards the whole entry. The valid 200 is not used, unlike an element's size,
  // where only the faulty number is replaced.
  EXPECT_EQ(sizeOf("Huge"), Vector2(10, 10));
  EXPECT_EQ(sizeOf("Word"), Vector2(10, 10));
  EXPECT_EQ(log.lines.size(), 3u);
  for (const char* name : {"sizes.Short: not a list of 2 numbers", "sizes.Huge[1]: 5000 out of",
                           "sizes.Word[0]: not a number"}) {
    bool found = false;
    // Searches all the lines, so the order of the messages does not matter.
    for (const std::string& line : log.lines) found = found || line.find(name) != std::string::npos;
    EXPECT_TRUE(found) << name;
  }
  // The source is static and would outlast this test, giving later ones these sizes. The checks
  // above are all EXPECTs, which do not leave the function on failure, so this line is still
  // reached when one of them fails.
  Image::SetSpriteSizeSource(nullptr);
}

}  // namespace
