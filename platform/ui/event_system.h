#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/result.h"

namespace engine {

class Graphic;
class ScrollRect;
class Selectable;

// Delivers the pointer to the UI; one per scene. Every frame it reads the touches of
// engine::Input (the mouse and the headless tap are touch 0) and the wheel:
//   a press hits the top-most graphic that takes pointer hits (UiTree::Raycast); the nearest
//   enabled Selectable on that object or above it is pressed (and tinted while it is held
//   over), an InputField there takes the focus, and a press anywhere else takes the focus
//   from the focused field;
//   a release over the same Selectable that was pressed clicks it when it is a Button that
//   takes input at that moment (interactable, and every canvas group above interactable);
//   moving the pointer more than dragThreshold pixels over a ScrollRect drags its content and
//   cancels the click; the wheel scrolls the ScrollRect under the mouse.
class EventSystem : public Component {
  ENGINE_COMPONENT(EventSystem)
 public:
  float dragThreshold = 10.0f;

  // The enabled event system enabled last, or none.
  static EventSystem* current();

  // Whether the pointer (the first touch, else the mouse) is over a UI graphic that takes
  // pointer hits, in the current scene; the game refuses world taps then. It asks the UI
  // itself, so it answers the same with or without an event system in the scene.
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(int fingerId);

  // The top-most UI graphic under a screen point (pixels, origin bottom left) that takes
  // pointer hits, in the current scene.
  static Graphic* RaycastAt(Vector2 screenPoint);

  // Presses the active Button whose object is named `name`, through the current event
  // system, exactly as a press and release at the centre of its rectangle would. Refused,
  // with a warning in the log and the reason as the error, when there is no such active
  // button, when its centre is off screen, when the hit at its centre does not reach it
  // (hidden: nothing takes hits there; covered: another object takes them) or when it does not
  // take input.
  static Result<> ClickByName(std::string_view name);

  // Pointer handling (Update feeds it from engine::Input; tests and the click above call it).
  void PointerPress(int pointerId, Vector2 screenPoint);
  void PointerMove(int pointerId, Vector2 screenPoint);
  // Returns true when the release clicked a button.
  bool PointerRelease(int pointerId, Vector2 screenPoint, bool canceled = false);
  void Scroll(Vector2 screenPoint, float delta);

  void Update() override;
  // Frames while a pointer is down; otherwise only input, which wakes a frame, moves it.
  FrameNeed NextFrameNeed() const override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    int id = 0;
    Vector2 pressPosition;
    Vector2 lastPosition;
    Ref<Selectable> press;
    Ref<ScrollRect> drag;
    bool dragging = false;
  };
  Pointer* Find(int pointerId);
  void ReleaseAll();

  std::vector<Pointer> pointers_;
};

}  // namespace engine
