// The window's loop: frames start at the game's rate exactly, however late each wait ends, and
// a frame is drawn only when what it shows changed (the frame signature).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/desktop/portable/frame_pacer.h"
#include "platform/desktop/portable/frame_signature.h"
#include "platform/scene/camera.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace {

using engine::FramePacer;

// Runs the pacer on a clock whose waits end up to `late` seconds after they were asked to.
int FramesStartedIn(double seconds, double fps, double late, int seed) {
  std::mt19937 random(static_cast<unsigned>(seed));
  std::uniform_real_distribution<double> overshoot(0, late);
  FramePacer pacer;
  double now = 100;
  pacer.Start(now);
  int frames = 0;
  const double end = now + seconds;
  while (now < end) {
    // Waits go by whole milliseconds, rounded down, and may end late.
    double remaining = pacer.Remaining(now);
    if (remaining > 0) now += static_cast<int>(remaining * 1000) / 1000.0 + overshoot(random);
    if (pacer.Remaining(now) > 0) now = pacer.due() + overshoot(random);
    pacer.FrameStarted(now, fps);
    ++frames;
    now += 0.002;  // the frame's own work
  }
  return frames;
}

TEST(FramePacerTest, StartsExactlyTheRateOfFramesWhateverTheWaitsLose) {
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    EXPECT_NEAR(FramesStartedIn(60, 60, 0.001, seed), 3600, 1);
    EXPECT_NEAR(FramesStartedIn(60, 30, 0.004, seed), 1800, 1);
  }
}

TEST(FramePacerTest, AStallIsNotMadeUpWithABurstOfFrames) {
  FramePacer pacer;
  pacer.Start(0);
  pacer.FrameStarted(0, 60);
  // The next frame starts half a second late: the one after it is a whole period later.
  pacer.FrameStarted(0.5, 60);
  EXPECT_NEAR(pacer.Remaining(0.5), 1.0 / 60, 1e-9);
  // A little late (less than a frame) keeps the schedule.
  const double due = pacer.due();
  pacer.FrameStarted(due + 0.004, 60);
  EXPECT_NEAR(pacer.due(), due + 1.0 / 60, 1e-9);
}

// A small scene with a camera, a sprite, a line, a particle effect and some UI.
struct SignatureScene {
  engine::Scene scene;
  engine::SpriteRenderer* sprite = nullptr;
  engine::LineRenderer* line = nullptr;
  engine::ParticleSystem* particles = nullptr;
  engine::Image* image = nullptr;
  engine::Text* label = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::FrameSignature signature;

  SignatureScene() {
    engine::Time::Reset();
    engine::Screen::SetSize(1080, 1920);
    scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    sprite = scene.CreateObject("sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "Ball";
    line = scene.CreateObject("line")->AddComponent<engine::LineRenderer>();
    particles = scene.CreateObject("effect")->AddComponent<engine::ParticleSystem>();
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    group = canvas->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = scene.CreateObject("panel", canvas->transform());
    panel->AddComponent<engine::RectTransform>();
    image = panel->AddComponent<engine::Image>();
    engine::GameObject* text = scene.CreateObject("label", canvas->transform());
    text->AddComponent<engine::RectTransform>();
    label = text->AddComponent<engine::Text>();
    label->text = "Level 1";
    scene.Begin();
  }
  // Runs a frame; true when its signature differs from the last one.
  bool Frame() {
    scene.Frame(1.0f / 60);
    return signature.Take(scene);
  }
};

TEST(FrameSignatureTest, AFrameIsNewOnlyWhenWhatItShowsChanged) {
  SignatureScene s;
  EXPECT_TRUE(s.Frame()) << "the first frame";
  EXPECT_FALSE(s.Frame());
  EXPECT_FALSE(s.Frame()) << "nothing moves: nothing to draw";

  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"an object moves",
       [&] {
         s.sprite->transform()->SetPosition({1, 2, 0});
       }},
      {"an object turns",
       [&] {
         s.sprite->transform()->SetLocalEulerAngles({0, 0, 10});
       }},
      {"a sprite's colour", [&] { s.sprite->color.a = 0.5f; }},
      {"a sprite's picture", [&] { s.sprite->sprite = "Star"; }},
      {"a material value", [&] { s.sprite->SetFloat("_FillAmount", 0.4f); }},
      {"a drawing order", [&] { s.sprite->sortingOrder = 3; }},
      {"a line's end",
       [&] {
         s.line->SetPosition(1, {0, -5, 0});
       }},
      {"an effect starts", [&] { s.particles->Play(); }},
      {"an image's fill", [&] { s.image->fillAmount = 0.5f; }},
      {"a label's text", [&] { s.label->text = "Level 2"; }},
      {"a label's outline", [&] { s.label->outlineWidth = 3; }},
      {"an outline's colour",
       [&] {
         s.label->outlineColor = {0.2f, 0.1f, 0, 1};
       }},
      {"a fade", [&] { s.group->alpha = 0.5f; }},
      {"the camera", [&] { engine::Camera::main()->orthographicSize = 7; }},
      {"an object hidden", [&] { s.label->gameObject()->SetActive(false); }},
      {"the screen's size", [&] { engine::Screen::SetSize(720, 1280); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.make();
    EXPECT_TRUE(s.Frame());
    // A playing effect changes every frame until it ends.
    if (s.particles->isPlaying()) {
      EXPECT_TRUE(s.Frame());
      s.particles->Stop();
      EXPECT_TRUE(s.Frame());
    }
    EXPECT_FALSE(s.Frame()) << "and then it rests again";
  }
  // A tween changes the picture while it runs, and not after.
  engine::Tweens::Move(s.sprite->transform(), {3, 3, 0}, 0.1f);
  int moving = 0;
  for (int i = 0; i < 20; ++i) moving += s.Frame();
  EXPECT_GE(moving, 5);
  EXPECT_LE(moving, 8);
  EXPECT_FALSE(s.Frame());
  // A focused field's caret blinks: shown for 0.6 s of every second, hidden for 0.4 s.
  engine::GameObject* fieldObj =
      s.scene.CreateObject("field", s.label->gameObject()->transform()->parent());
  fieldObj->AddComponent<engine::RectTransform>();
  auto* field = fieldObj->AddComponent<engine::InputField>();
  field->textComponent = s.label;
  s.label->gameObject()->SetActive(true);
  s.Frame();
  field->ActivateInputField();
  s.Frame();
  int blinks = 0;
  for (int i = 0; i < 120; ++i) blinks += s.Frame();
  EXPECT_EQ(blinks, 4) << "two seconds: on, off, on, off";
  field->DeactivateInputField();
  s.Frame();
  EXPECT_FALSE(s.Frame());
  // Forgetting the last signature (the window was uncovered) draws again.
  s.signature.Forget();
  EXPECT_TRUE(s.Frame());
  engine::Screen::SetSize(1080, 1920);
}

}  // namespace
