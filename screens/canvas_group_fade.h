#pragma once
#include <functional>

#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/ui/canvas_group.h"

// A linear tween of a canvas group's alpha from its current value to `end` over `seconds`,
// owned by `owner` (it dies with it). On completion the group gets alpha `end` and its input
// (interactable, blocks raycasts) switched to `inputAtEnd`, then `after` runs. A group that is
// gone by then is skipped. The tween is returned for delays.
engine::Tween& FadeCanvasGroup(engine::Ref<engine::CanvasGroup> group, float end, float seconds,
                               const engine::Object* owner, bool inputAtEnd,
                               std::function<void()> after = {});
