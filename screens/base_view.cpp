/*
 * Fades a view in or out through its canvas group; isShow changes only when a fade completes, so
 * without a group it keeps its value.
 */
#include "screens/base_view.h"

#include "screens/canvas_group_fade.h"

void BaseView::ShowView() {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = 0.0f;
  Fade(1.0f, true);
}

void BaseView::ShowView(const std::string& /*content*/) { ShowView(); }

void BaseView::HideView() { Fade(0.0f, false); }

void BaseView::Fade(float end, bool shown) {
  if (!canvasGroup) return;
  engine::Ref<BaseView> self = this;
  FadeCanvasGroup(canvasGroup, end, FADE_SECONDS, gameObject(), shown, [self, shown] {
    if (self) self->isShow = shown;
  });
}
