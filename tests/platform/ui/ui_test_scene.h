#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

// A scene with a 1080x1920 screen, one canvas at its reference resolution (scale 1, so canvas
// units are pixels and the canvas's centre is (540, 960)) and an event system, with helpers
// to build UI objects and to feed the pointer through engine::Input.
struct UiTestScene {
  engine::Scene scene;
  engine::GameObject* canvasObj = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;

  explicit UiTestScene(int w = 1080, int h = 1920) {
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::SetSize(w, h);
    scene.AddFrameHook([] { engine::Input::BeginFrame(); });
    canvasObj = scene.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<engine::Canvas>();
    canvasObj->AddComponent<engine::RectTransform>();
    canvas->PlaceTransform();  // as its Awake does once the scene begins
    events = scene.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  }
  ~UiTestScene() {
    engine::Input::Reset();
    engine::Screen::SetSize(1080, 1920);
  }

  // A UI object with a rectangle of `size` centred at `pos` from its parent's centre.
  engine::GameObject* Ui(const std::string& name, engine::Transform* parent,
                         engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100}) {
    engine::GameObject* g = scene.CreateObject(name, parent ? parent : canvasObj->transform());
    g->AddComponent<engine::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos,
                                                  size);
    return g;
  }
  engine::Image* ImageObj(const std::string& name, engine::Transform* parent,
                          engine::Vector2 pos = {0, 0}, engine::Vector2 size = {100, 100}) {
    return Ui(name, parent, pos, size)->AddComponent<engine::Image>();
  }
  // A button with an image as its target graphic; its click count goes into *clicks.
  engine::Button* ButtonObj(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size, int* clicks) {
    engine::Image* img = ImageObj(name, parent, pos, size);
    auto* b = img->gameObject()->AddComponent<engine::Button>();
    b->targetGraphic = img;
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  void Begin() { scene.Begin(); }
  void Frame() { scene.Frame(1.0f / 60); }
  // A press and a release at screen points (pixels, origin bottom left), one frame each.
  void Tap(engine::Vector2 p) { Drag(p, p); }
  void Drag(engine::Vector2 from, engine::Vector2 to) {
    engine::Input::PointerDown(from);
    Frame();
    if (!(from == to)) {
      engine::Input::PointerMove(to);
      Frame();
    }
    engine::Input::PointerUp(to);
    Frame();
  }
};

namespace ui_test {

// The log lines written while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  engine::Log::Sink previous;
  LogCapture() {
    previous = engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
  }
  ~LogCapture() { engine::Log::SetSink(previous); }
};

}  // namespace ui_test
