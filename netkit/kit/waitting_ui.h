#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "netkit/kit/scene_singleton.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace netkit {

// The waiting indicator: one cell per name, cloned from the child "CellTemp" on the first Show
// of that name and then shown and hidden as requests start and end. Two requests with the same
// name share the cell; the first to end hides it.
class WaittingUI : public SceneSingleton<WaittingUI> {
  ENGINE_COMPONENT(WaittingUI)
 public:
  // One clone of the template.
  struct Cell {
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> gameObject;  // named "Waitting_" + its parent's name
    engine::Ref<engine::Text> text_desc;         // the label at "Content/Text"
  };

  std::vector<std::shared_ptr<Cell>> cells;                // every cell, in creation order
  std::map<std::string, std::shared_ptr<Cell>> usedCells;  // by name, never removed
  engine::Ref<engine::Transform> cellTemp;                 // the template, inactive

  void Awake_() override;

  // Shows the cell named `_show`, made under `_p` (or under the indicator when `_p` is none)
  // if it does not exist yet, with the text `_desc`; an empty text hides the label. A cell whose
  // object was destroyed with its parent is made anew.
  void Show(const std::string& _show, engine::Transform* _p, const std::string& _desc);
  // Show with the name of `_p`'s object as the cell name.
  void Show(engine::Transform* _p, const std::string& _desc);
  // Hides the cell named `_show`; a name never shown is ignored.
  void Hide(const std::string& _show);
  // The indicator of one request, as the request records it: the cell named after `parentEx`'s
  // object under it when there is one, otherwise the cell `name` under `parent` (none when the
  // name is empty). Nothing without an indicator in the scene.
  static void ShowForRequest(const std::string& name, engine::Transform* parent,
                             engine::Transform* parentEx, const std::string& desc);
  static void HideForRequest(const std::string& name, engine::Transform* parentEx);
  // Whether any cell's object is active.
  bool HasOpenedUI() const;
};

}  // namespace netkit
