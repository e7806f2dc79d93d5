/*
 * Assembles the tutorial under a single root object: the component on the root, two hand sprites
 * in the world and a canvas with the guide text. The component receives references to the hands
 * and the text, which it later shows or hides. As all of them hang below the root, deactivating it
 * hides the whole guide.
 */
#include "screens/tutorial_scene.h"

#include <string>

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/screens_look.h"
#include "screens/tutorial.h"

using engine::GameObject;
using engine::Vector2;

Tutorial* BuildTutorial(engine::UiBuilder& ui, const engine::ConfigValue& cfg) {
  engine::Scene& scene = ui.scene();
  const engine::ConfigValue tut = cfg["tutorial"];
  GameObject* root = scene.CreateObject("Tutorial");
  auto* tutorial = root->AddComponent<Tutorial>();
  std::string sprite = engine::ui::TextAt(tut.json(), "handSprite", "Hand");
  Vector2 size = tut["handSize"].Vec2(kWorldSize, {1.2f, 1.2f});
  int order = tut["handSortingOrder"].Int(kSortingOrder, 70);
  const char* hands[] = {"Hand1", "Hand2"};
  const char* keys[] = {"hand1", "hand2"};
  // The three arrays run in parallel: index 0 pairs object "Hand1" with key "hand1" and the field
  // hand1. Their order must stay the same, or a hand lands in the wrong step.
  engine::Ref<GameObject>* slots[] = {&tutorial->hand1, &tutorial->hand2};
  for (int i = 0; i < 2; ++i) {
    engine::SpriteRenderer* sr =
        WorldSprite(scene, hands[i], root->transform(), sprite, size, order);
    // A hand without a configured place falls back to the origin.
    sr->transform()->SetPosition(tut[keys[i]].Vec3(kWorldPlace, {0, 0, 0}));
    *slots[i] = sr->gameObject();
  }
  // The guide text is drawn by a canvas of its own, so that it goes with the tutorial object.
  engine::Canvas* canvas = ui.MakeCanvas("TutorialCanvas", root->transform(),
                                         cfg["tutorialCanvasSortingOrder"].Int(kSortingOrder, 5));
  tutorial->guideTxt = ui.TextObject("TutorialText", canvas->transform());
  return tutorial;
}
