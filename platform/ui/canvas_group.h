#pragma once
#include "platform/core/component.h"

namespace engine {

// Fades and gates a UI subtree. The effective values of an object multiply (alpha) or AND
// (interactable, blocksRaycasts) the values of every enabled group on the object and above it,
// up to and including the first group that ignores its parents' groups. An object under no
// group has alpha 1 and takes input.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  struct Effective {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  // The effective values for an object.
  static Effective Of(const GameObject* obj);
};

}  // namespace engine
