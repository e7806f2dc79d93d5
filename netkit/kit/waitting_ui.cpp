/*
 * Shows and hides waiting cells that are cloned from a template when first needed. A cell is found
 * again by its name, and hiding only deactivates it, so the next Show reuses the same clone. A
 * request has to pass the same name and parentEx to the show and hide calls, because both work out
 * the cell's name from them.
 */
#include "netkit/kit/waitting_ui.h"

#include "netkit/util/debug_log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace netkit {

void WaittingUI::Awake_() {
  cells.clear();
  usedCells.clear();
  cellTemp = transform()->Find("CellTemp");
  // The template is switched off so that only its clones are ever seen.
  if (cellTemp) {
    cellTemp->gameObject()->SetActive(false);
  } else {
    DebugLog::LogError("WaittingUI: the child CellTemp is missing; no waiting cell can be shown");
  }
}

void WaittingUI::Show(const std::string& _show, engine::Transform* _p, const std::string& _desc) {
  auto it = usedCells.find(_show);
  std::shared_ptr<Cell> cell = it == usedCells.end() ? nullptr : it->second;
  // A record outlives its object, so an entry whose object is gone counts as absent. The new cell
  // replaces it in the map, while the old record stays in the list.
  if (!cell || !cell->gameObject) {
    if (!cellTemp) return;
    // The parent matters only when a cell is made; showing an existing cell under another parent
    // does not move it.
    engine::Transform* parent = _p ? _p : transform();
    engine::GameObject* clone = gameObject()->scene()->Instantiate(cellTemp->gameObject(), parent);
    if (!clone) return;
    cell = std::make_shared<Cell>();
    cell->rectTransform = clone->GetComponent<engine::RectTransform>();
    cell->gameObject = clone;
    clone->SetName("Waitting_" + parent->gameObject()->name());
    if (engine::Transform* label = clone->transform()->Find("Content/Text"))
      cell->text_desc = label->gameObject()->GetComponent<engine::Text>();
    clone->SetActive(true);
    usedCells[_show] = cell;
    cells.push_back(cell);
  }
  cell->gameObject->SetActive(true);
  if (engine::Text* label = cell->text_desc.get()) {
    if (_desc.empty()) {
      label->gameObject()->SetActive(false);
    } else {
      label->gameObject()->SetActive(true);
      label->text = _desc;
    }
  }
}

void WaittingUI::Show(engine::Transform* _p, const std::string& _desc) {
  if (!_p) {
    // Without a parent, the indicator's own object name serves as the cell name.
    Show(gameObject()->name(), nullptr, _desc);
    return;
  }
  Show(_p->gameObject()->name(), _p, _desc);
}

void WaittingUI::Hide(const std::string& _show) {
  auto it = usedCells.find(_show);
  if (it == usedCells.end() || !it->second->gameObject) return;
  it->second->gameObject->SetActive(false);
}

void WaittingUI::ShowForRequest(const std::string& name, engine::Transform* parent,
                                engine::Transform* parentEx, const std::string& desc) {
  WaittingUI* ui = Instance();
  if (!ui) return;
  // parentEx wins over the name: when it is set, name and parent are ignored, and HideForRequest
  // chooses in the same order.
  if (parentEx)
    ui->Show(parentEx, desc);
  else if (!name.empty())
    ui->Show(name, parent, desc);
}

void WaittingUI::HideForRequest(const std::string& name, engine::Transform* parentEx) {
  WaittingUI* ui = Instance();
  if (!ui) return;
  if (parentEx)
    ui->Hide(parentEx->gameObject()->name());
  else if (!name.empty())
    ui->Hide(name);
}

// Cells whose object was destroyed are skipped and count as closed.
bool WaittingUI::HasOpenedUI() const {
  for (const auto& c : cells)
    if (c->gameObject && c->gameObject->activeSelf()) return true;
  return false;
}

}  // namespace netkit
