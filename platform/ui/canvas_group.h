#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/structure_cache.h"
#include "platform/ui/ui_structure.h"

namespace engine {

// Fades and gates a UI subtree. The effective values of an object multiply (alpha) or AND
// (interactable, blocksRaycasts) the values of every enabled group on the object and above it,
// up to and including the first group that ignores its parents' groups. An object under no
// group has alpha 1 and takes input.
class CanvasGroup : public Component {
  ENGINE_COMPONENT(CanvasGroup)
 public:
  uint32_t structureKinds() const override { return UiStructureKind(); }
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

  // The groups above one object, found once for each structure of the UI, so that a
  // component asking for its own object's effective values every frame (a button's tint, a
  // graphic's colour) does not search the hierarchy again. The groups' values are read as they
  // are at each call.
  class Chain {
   public:
    Effective Of(const GameObject* obj) const;

   private:
    struct Groups {
      const GameObject* object = nullptr;
      // Nearest first; a null ends each object's groups.
      std::vector<const CanvasGroup*> groups;
    };
    mutable StructureCache<Groups> cache_;
  };
};

}  // namespace engine
