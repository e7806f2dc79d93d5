/*
 * Builds the view's controls beneath the given canvas, and its two particle effects as separate
 * objects in the scene. The view holds references into both groups, so it can drive the effects
 * although they aren't its children.
 */
#include "screens/finish_view_scene.h"

#include "platform/core/config_value.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "screens/finish_view.h"
#include "screens/screens_look.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Transform;

FinishView* BuildFinishView(engine::UiBuilder& ui, const engine::ConfigValue& cfg,
                            Transform* canvas) {
  auto* view = ui.MakeView<FinishView>("FinishView", canvas, true, false);
  Transform* root = view->transform();
  view->awesomeTxt = ui.TextObject("AwesomeText", root)->transform();
  view->bigCoin = ui.ImageObject("BigCoin", root)->transform();
  Image* board = ui.ImageObject("BonusCoinBoard", root);
  ui.TextObject("BonusCoinText", board->transform());
  view->bonusCoinBoard = board->transform();
  engine::Button* next = ui.MakeButton("ContinueButton", root);
  engine::ui::Bind(next, view, &FinishView::NextLevel);
  view->continueBtn = next->transform();

  // The effects play in the world, in front of the bottles.
  const engine::ConfigValue fx = cfg["finishEffects"];
  const char* names[] = {"FinishConfetti", "FinishStars"};
  const char* keys[] = {"confetti", "stars"};
  // The three arrays are read by the same index: 0 joins "FinishConfetti", "confetti" and
  // confetVfx, 1 the stars. Keep their order and the loop's bound in step. The slots are
  // addresses, so the loop writes straight into the view's fields.
  engine::Ref<engine::ParticleSystem>* slots[] = {&view->confetVfx, &view->starVfx};
  for (int i = 0; i < 2; ++i) {
    GameObject* go = ui.scene().CreateObject(names[i]);
    go->transform()->SetPosition(fx[keys[i]].Vec3(kWorldPlace, {0, 0, 0}));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->startColor = ui.NamedColor("accent", Color::White());
    *slots[i] = ps;
    // Switched off last, after its place and colour are set; the reference stored above is how the
    // view reaches it.
    go->SetActive(false);
  }
  return view;
}
