/*
 * Turns touches and mouse scrolling into presses, clicks and drags on UI controls. Update feeds
 * each touch by its phase to PointerPress, PointerMove and PointerRelease, which share one entry
 * in pointers_ per held pointer; the entry remembers the control pressed and the scroll area that
 * may take over. ClickByName sends a made-up pointer through the same press and release, after
 * checking that the button could be reached. Enabled systems sit in one static list, whose last
 * entry is current().
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_tree.h"

namespace engine {
namespace {

// Handles, so that a system destroyed without its OnDestroy is never current.
std::vector<Ref<EventSystem>>& Systems() {
  static std::vector<Ref<EventSystem>> s;
  return s;
}

// A null argument drops just the dead handles, which is how current() tidies the list.
void Unregister(const EventSystem* es) {
  std::erase_if(Systems(), [es](const Ref<EventSystem>& r) { return !r || r.get() == es; });
}

// The nearest enabled component of type T on the object or above it.
template <class T>
T* HandlerAbove(GameObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    for (const auto& component : t->gameObject()->components()) {
      auto* c = dynamic_cast<T*>(component.get());
      // A disabled component is passed over and the search goes on upwards, but a control that is
      // merely not interactable still stops it and so shields what is above.
      if (c && c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

Selectable* SelectableAt(Vector2 p) {
  Graphic* g = EventSystem::RaycastAt(p);
  return g ? HandlerAbove<Selectable>(g->gameObject()) : nullptr;
}

// Whether a graphic whose hits go to `s` takes a hit at the point, whatever lies above it.
bool OwnGraphicTakesHit(Selectable* s, Vector2 p) {
  for (const UiTree::Node& n : UiTree::GraphicsInOrder(Scene::Current())) {
    if (HandlerAbove<Selectable>(n.graphic->gameObject()) == s && UiTree::TakesHit(n, p))
      return true;
  }
  return false;
}

// Pointer id the click by name presses with; real touches use their finger ids (0 and up).
constexpr int kNamedClickPointer = -100;

}  // namespace

EventSystem* EventSystem::current() {
  Unregister(nullptr);
  return Systems().empty() ? nullptr : Systems().back().get();
}

void EventSystem::OnEnable() {
  // Enabling again moves the system to the back, which makes it current; when it is disabled, the
  // one enabled before it takes over.
  Unregister(this);
  Systems().emplace_back(this);
}

void EventSystem::OnDisable() {
  Unregister(this);
  ReleaseAll();
}

// A scene torn down whole destroys its components without disabling them first.
void EventSystem::OnDestroy() { Unregister(this); }

Graphic* EventSystem::RaycastAt(Vector2 p) { return UiTree::Raycast(Scene::Current(), p); }

bool EventSystem::IsPointerOverGameObject() {
  Vector2 p = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
  return RaycastAt(p) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    if (t.fingerId == fingerId) return RaycastAt(t.position) != nullptr;
  }
  return false;
}

EventSystem::Pointer* EventSystem::Find(int id) {
  for (auto& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

void EventSystem::ReleaseAll() {
  for (auto& p : pointers_) {
    if (Selectable* s = p.press.get()) s->SetPressed(false);
  }
  pointers_.clear();
}

void EventSystem::PointerPress(int id, Vector2 pos) {
  // A repeated press cancels the old one, which keeps one entry for each id.
  if (Find(id)) PointerRelease(id, pos, true);
  Graphic* hit = RaycastAt(pos);
  GameObject* obj = hit ? hit->gameObject() : nullptr;
  Selectable* sel = HandlerAbove<Selectable>(obj);
  auto* field = dynamic_cast<InputField*>(sel);
  InputField* focused = InputField::focused();
  // Pressing anything but the focused field, empty space included, ends its focus before a new
  // field takes it.
  if (focused && focused != field) focused->DeactivateInputField();
  if (field) field->ActivateInputField();
  if (sel && sel->IsInteractable()) sel->SetPressed(true);
  Pointer p;
  p.id = id;
  p.pressPosition = pos;
  p.lastPosition = pos;
  // Stored even when the control is not interactable: PointerRelease asks again, so what counts
  // for the click is its state at release.
  p.press = sel;
  // Looked up apart from the press, so a button inside a scroll area holds both until the distance
  // moved decides.
  p.drag = HandlerAbove<ScrollRect>(obj);
  pointers_.push_back(p);
}

void EventSystem::PointerMove(int id, Vector2 pos) {
  Pointer* p = Find(id);
  if (!p) return;
  if (!p->dragging && p->drag) {
    float dx = pos.x - p->pressPosition.x, dy = pos.y - p->pressPosition.y;
    // With dragThreshold at 10, a move of (6, 8) is exactly 10 long and starts the drag; the reset
    // below then hands OnDrag the full (6, 8) at once.
    if (std::hypot(dx, dy) >= dragThreshold) {
      // A drag takes the pointer: the press no longer clicks.
      p->dragging = true;
      if (Selectable* s = p->press.get()) s->SetPressed(false);
      p->press.Reset();
      // The content follows the pointer from where it was pressed.
      p->lastPosition = p->pressPosition;
    }
  }
  if (p->dragging) {
    if (ScrollRect* sr = p->drag.get())
      sr->OnDrag({pos.x - p->lastPosition.x, pos.y - p->lastPosition.y});
  } else if (Selectable* s = p->press.get()) {
    if (pos.x != p->lastPosition.x || pos.y != p->lastPosition.y) {
      // Sliding off the control lifts it and sliding back presses it again, since p->press is
      // kept.
      s->SetPressed(s->IsInteractable() && SelectableAt(pos) == s);
    }
  }
  p->lastPosition = pos;
}

bool EventSystem::PointerRelease(int id, Vector2 pos, bool canceled) {
  Pointer* found = Find(id);
  if (!found) return false;
  // Copied because the erase below invalidates found. The entry must be gone before onClick runs,
  // as a listener may disable this system and so clear pointers_.
  Pointer p = *found;
  std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
  Selectable* pressed = p.press.get();
  if (!pressed) return false;
  pressed->SetPressed(false);
  if (canceled || p.dragging) return false;
  if (SelectableAt(pos) != pressed || !pressed->IsInteractable()) return false;
  auto* button = dynamic_cast<Button*>(pressed);
  if (!button) return false;
  button->onClick.Invoke();
  return true;
}

void EventSystem::Scroll(Vector2 pos, float delta) {
  if (delta == 0) return;
  Graphic* hit = RaycastAt(pos);
  if (ScrollRect* sr = HandlerAbove<ScrollRect>(hit ? hit->gameObject() : nullptr))
    sr->OnScroll(delta);
}

FrameNeed EventSystem::NextFrameNeed() const {
  // A held pointer needs frames even when its touch is gone, so that Update can cancel it.
  return pointers_.empty() && Input::touchCount() == 0 ? FrameNeed::Never() : FrameNeed::Now();
}

void EventSystem::Update() {
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch t = Input::GetTouch(i);
    switch (t.phase) {
      case TouchPhase::BEGAN:
        PointerPress(t.fingerId, t.position);
        break;
      case TouchPhase::MOVED:
      case TouchPhase::STATIONARY:
        PointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::ENDED:
        PointerRelease(t.fingerId, t.position);
        break;
      case TouchPhase::CANCELED:
        PointerRelease(t.fingerId, t.position, true);
        break;
    }
  }
  // A touch that vanished without ending (the backend lost it) clicks nothing. (Releasing
  // takes the pointer out of the list: look again from the start after each one.)
  auto seen = [](int id) {
    for (int i = 0; i < Input::touchCount(); ++i) {
      if (Input::GetTouch(i).fingerId == id) return true;
    }
    return false;
  };
  for (bool released = true; released;) {
    released = false;
    for (const Pointer& p : pointers_) {
      // Negative ids belong to no touch and are left alone. The empty position is never used,
      // because a canceled release returns before the raycast.
      if (p.id >= 0 && !seen(p.id)) {
        PointerRelease(p.id, {}, true);
        released = true;
        break;
      }
    }
  }
  Scroll(Input::mousePosition(), Input::mouseScrollDelta());
}

Result<> EventSystem::ClickByName(std::string_view name) {
  std::string reason;
  bool clicked = false;
  EventSystem* es = current();
  Scene* scene = Scene::Current();
  if (!es || !scene) {
    reason = "there is no event system";
  } else {
    // Layouts are brought up to date first, because the centre and the raycast below depend on
    // where they put things.
    LayoutGroup::RebuildAll(scene);
    bool inactiveOnly = false;
    for (Button* b : scene->FindObjectsOfType<Button>(true)) {
      // Names may repeat: the first button that takes the click wins, and otherwise the reason
      // kept is that of the first active one.
      if (b->gameObject()->name() != name || b->gameObject()->destroyPending()) continue;
      if (!b->isActiveAndEnabled()) {
        inactiveOnly = true;
        continue;
      }
      std::string r;
      RectTransform* rt = b->GetComponent<RectTransform>();
      Vector2 centre;
      Vector2 screen = Canvas::ScreenSize();
      if (!rt) {
        r = "it has no rectangle";
      } else {
        rt->SyncChain();
        UiRect local = rt->rect();
        Vector3 c = rt->transform()->TransformPoint({local.center().x, local.center().y, 0});
        centre = {c.x, c.y};
        // Under a canvas world positions are screen pixels, so the centre compares directly with
        // the screen size. The edges count as inside.
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) {
          r = "its centre is off screen";
        } else {
          Graphic* hit = RaycastAt(centre);
          Selectable* at = hit ? HandlerAbove<Selectable>(hit->gameObject()) : nullptr;
          // When the hit goes elsewhere, the button's own graphics tell hidden from covered:
          // covered means that one of them would take the hit if nothing lay above.
          if (at != b && !OwnGraphicTakesHit(b, centre)) {
            r = "it is hidden (none of its graphics takes pointer hits at its centre)";
          } else if (at != b) {
            r = "it is covered by '" + hit->gameObject()->name() + "'";
          } else if (!b->IsInteractable()) {
            r = "it is not interactable";
          }
        }
      }
      if (r.empty()) {
        es->PointerPress(kNamedClickPointer, centre);
        clicked = es->PointerRelease(kNamedClickPointer, centre);
        if (!clicked) r = "the click did not reach it";
      }
      // The loop ends without touching b again, since a listener may have destroyed it or changed
      // the scene.
      if (clicked) break;
      if (reason.empty()) reason = r;
    }
    if (!clicked && reason.empty()) {
      reason = inactiveOnly ? "it is not active" : "there is no button with that name";
    }
  }
  if (clicked) return {};
  Log::Warning("click " + Log::Quote(name) + " refused: " + reason);
  return Error{reason};
}

}  // namespace engine
