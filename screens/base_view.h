#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/canvas_group.h"

// The base of every game screen and popup. A view is never deactivated to hide it: it fades
// its canvas group's alpha and switches the group's input at the end of the fade.
//
//   ShowView(): alpha 0 at once, then a linear tween to 1 over FADE_SECONDS; on completion
//               alpha 1, interactable and blocks raycasts on, isShow true.
//   HideView(): a linear tween from the current alpha to 0 over FADE_SECONDS; on completion
//               alpha 0, input off, isShow false.
// During a fade the input stays as it was. A new fade does not stop a running one: both write
// the alpha each frame and the completion that comes last sets the final state.
//
// Subclasses call the base fade explicitly (BaseView::ShowView()) and add their steps after
// it. The two lifecycle hooks (Start, Update) are the component's; views leave them empty.
class BaseView : public engine::Component {
 public:
  static constexpr float FADE_SECONDS = 0.1f;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  // True after a fade-in has completed, false after a fade-out has completed.
  bool isShow = false;

  // Fills the view from the game state.
  virtual void InitView() = 0;
  virtual void ShowView();
  // The base ignores the content and calls the virtual ShowView().
  virtual void ShowView(const std::string& content);
  virtual void HideView();

 private:
  void Fade(float end, bool shown);
};
