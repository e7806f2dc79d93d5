/*
 * Drives the fade through one shared reference to the group, tested at each use, so the group may
 * be destroyed while the tween runs.
 */
#include "screens/canvas_group_fade.h"

using engine::CanvasGroup;
using engine::Ref;

engine::Tween& FadeCanvasGroup(Ref<CanvasGroup> group, float end, float seconds,
                               const engine::Object* owner, bool inputAtEnd,
                               std::function<void()> after) {
  return engine::Tweens::To([group] { return group ? group->alpha : 0.0f; },
                            [group](float a) {
                              if (group) group->alpha = a;
                            },
                            end, seconds)
      .SetEase(engine::Ease::LINEAR)
      .SetTarget(owner)
      .OnComplete([group, end, inputAtEnd, after] {
        // Input keeps its old state until the fade ends; `after` runs even when the group is gone.
        if (group) {
          group->alpha = end;
          group->interactable = inputAtEnd;
          group->blocksRaycasts = inputAtEnd;
        }
        if (after) after();
      });
}
