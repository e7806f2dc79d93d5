// The window's loop: frames start at the game's rate exactly, however late each wait ends; a
// frame is drawn only when what it shows changed (the frame signature); and once nothing needs
// a frame the loop rests, with the waited time passing for the game.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/component.h"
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

TEST(FramePacerTest, TheTimeSinceTheLastFrameIsSplitBetweenTheClockAndTheStep) {
  constexpr double kPeriod = 1.0 / 60;
  struct Case {
    const char* what;
    double sinceLast;
    bool rested;
    double passed, step;
  } cases[] = {
      {"a frame on time", kPeriod, false, 0, kPeriod},
      {"a stall loses what is past the longest step", 0.5, false, 0, 0.1},
      {"after a rest of 5 s: all of it passes, the step is a period", 5.0, true, 5.0 - kPeriod,
       kPeriod},
      {"after a rest shorter than a period", 0.01, true, 0, 0.01},
      {"at 30 frames a second", 0.4, true, 0.4 - 1.0 / 30, 1.0 / 30},
      {"no time at all", 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double fps = std::string(c.what) == "at 30 frames a second" ? 30 : 60;
    const engine::FrameTime t = engine::SplitFrameTime(c.sinceLast, c.rested, fps, 0.1f);
    EXPECT_NEAR(t.passed, c.passed, 1e-6);
    EXPECT_NEAR(t.step, c.step, 1e-6);
    // Resting loses no time.
    if (c.rested) EXPECT_NEAR(t.passed + t.step, c.sinceLast, 1e-9);
  }
}

TEST(FramePacerTest, TheLoopWaitsPastItsNextFrameOnlyWhenQuietAndNoEventCame) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const int quiet = engine::kQuietFramesBeforeRest;
  struct Case {
    const char* what;
    double pacerLeft, needLeft;
    int quietFrames;
    bool eventCame;
    double wait;
  } cases[] = {
      {"frames needed", 0.01, 0, 0, false, 0.01},
      {"a single quiet frame", 0.01, kInf, 1, false, 0.01},
      {"quiet: no time-out", 0.01, kInf, quiet, false, kInf},
      {"quiet: until something is due", 0.01, 2.5, quiet, false, 2.5},
      {"quiet, due sooner than the pacer allows", 0.01, 0.004, quiet, false, 0.01},
      {"quiet, but an event came", 0.01, kInf, quiet, true, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::WaitBeforeFrame(c.pacerLeft, c.needLeft, c.quietFrames, c.eventCame), c.wait);
  }
}

// The window's loop on a virtual clock, timed by FrameSchedule as WindowBackend::Run times it
// (waits end on time here; each frame's work takes a millisecond), with events at given times.
// Pictures count as unchanged, so that only what the scene needs keeps frames going.
struct RestingLoop {
  engine::Scene& scene;
  double fps = 60;
  double clock = 0;
  engine::FrameSchedule schedule;
  std::vector<double> frameStarts, events;
  std::vector<engine::FrameTime> times;

  explicit RestingLoop(engine::Scene& s) : scene(s) { schedule.Start(0); }
  // Runs until the clock reaches `end`.
  void RunUntil(double end) {
    while (clock < end) {
      const double left = schedule.Wait(clock);
      double event = std::numeric_limits<double>::infinity();
      for (double e : events) {
        if (e >= clock && e < event) event = e;
      }
      if (left > 0 && event < clock + left && event < end) {
        clock = event;
        schedule.EventCame();
        std::erase(events, event);
        continue;
      }
      if (clock + left >= end) {
        clock = end;
        return;
      }
      clock += left;
      const engine::FrameTime t = schedule.FrameStarted(clock, fps, 0.1f);
      frameStarts.push_back(clock);
      times.push_back(t);
      engine::Time::Pass(t.passed);
      scene.Frame(t.step);
      schedule.FrameEnded(false, scene.NextFrameNeed().SecondsLeft());
      clock += 0.001;
    }
  }
};

// Starts a routine that waits `seconds` (game or real) when it starts, in a frame.
class Sleeper : public engine::Component {
  ENGINE_COMPONENT(Sleeper)
 public:
  float seconds = 5;
  bool real = false;
  const double* clock = nullptr;
  double startedAtGame = -1, startedAtReal = -1, resumedAtGame = -1, resumedAtReal = -1;
  float deltaWhenResumed = -1;
  void Start() override {
    startedAtGame = engine::Time::time();
    startedAtReal = *clock;
    StartCoroutine(Sleep());
  }
  engine::Routine Sleep() {
    if (real) {
      co_await engine::WaitForSecondsRealtime{seconds};
    } else {
      co_await engine::WaitForSeconds{seconds};
    }
    resumedAtGame = engine::Time::time();
    resumedAtReal = *clock;
    deltaWhenResumed = engine::Time::deltaTime();
  }
};

TEST(RestingLoopTest, ARoutineWaitingSecondsResumesOnTimeAfterAQuietWait) {
  for (bool real : {false, true}) {
    SCOPED_TRACE(real ? "real seconds" : "game seconds");
    engine::Time::Reset();
    engine::Scene scene;
    scene.Begin();
    RestingLoop loop(scene);
    loop.RunUntil(0.5);
    ASSERT_EQ(loop.frameStarts.size(), static_cast<size_t>(engine::kQuietFramesBeforeRest))
        << "nothing needs frames: the loop rests after the quiet ones";
    // Something from outside (a tap, say) wakes a frame, in which the routine starts.
    Sleeper* sleeper = scene.CreateObject("sleeper")->AddComponent<Sleeper>();
    sleeper->real = real;
    sleeper->clock = &loop.clock;
    loop.schedule.EventCame();
    loop.RunUntil(12);
    ASSERT_GE(sleeper->resumedAtGame, 0);
    EXPECT_NEAR(sleeper->resumedAtGame - sleeper->startedAtGame, 5, 1.0 / 60);
    EXPECT_NEAR(sleeper->resumedAtReal - sleeper->startedAtReal, 5, 2.0 / 60)
        << "about 5 real seconds later";
    EXPECT_NEAR(sleeper->deltaWhenResumed, 1.0 / 60, 1e-6) << "the frame's usual step";
    EXPECT_LE(loop.frameStarts.size(), 10u) << "not a frame a period over the 5 s";
    EXPECT_NEAR(engine::Time::time() - engine::Time::realtimeSinceStartup(), 0, 1e-9);
  }
}

TEST(RestingLoopTest, WhileSomethingMovesEveryFrameRunsAtTheFrameRate) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject* moved = scene.CreateObject("moved");
  scene.Begin();
  RestingLoop loop(scene);
  loop.RunUntil(1);
  const size_t atRest = loop.frameStarts.size();
  engine::Tweens::Move(moved->transform(), {5, 0, 0}, 2.0f).SetEase(engine::Ease::LINEAR);
  loop.schedule.EventCame();
  loop.RunUntil(3.5);
  const size_t moving = loop.frameStarts.size() - atRest;
  EXPECT_NEAR(static_cast<double>(moving), 2.0 * 60, 3) << "60 frames a second while it moves";
  for (size_t i = atRest + 1; i + 1 < loop.frameStarts.size(); ++i)
    EXPECT_NEAR(loop.frameStarts[i + 1] - loop.frameStarts[i], 1.0 / 60, 1e-9);
  EXPECT_EQ(moved->transform()->position().x, 5.0f);
  EXPECT_LT(loop.frameStarts.back(), 3.2) << "and then it rests";
}

TEST(RestingLoopTest, AnEventAfterALongQuietWakesAFrameAtOnceWithTheUsualStep) {
  engine::Time::Reset();
  engine::Scene scene;
  scene.Begin();
  RestingLoop loop(scene);
  loop.events = {7.25, 7.26};
  loop.RunUntil(9);
  ASSERT_EQ(loop.frameStarts.size(), 4u) << "the quiet frames, then one for each event";
  EXPECT_EQ(loop.frameStarts[2], 7.25) << "at once";
  EXPECT_NEAR(loop.times[2].step, 1.0 / 60, 1e-6) << "not the longest step: no jump";
  EXPECT_NEAR(loop.times[2].passed, 7.25 - 1.0 / 60 - 1.0 / 60, 1e-6);
  EXPECT_NEAR(loop.frameStarts[3], 7.25 + 1.0 / 60, 1e-9)
      << "an event sooner than the rate allows waits for the next frame";
  EXPECT_NEAR(engine::Time::time(), 7.25 + 1.0 / 60, 1e-6) << "the quiet time passed for the game";
}

TEST(RestingLoopTest, AParticleEffectNeedsFramesUntilItHasPlayed) {
  engine::Time::Reset();
  engine::Scene scene;
  auto* effect = scene.CreateObject("effect")->AddComponent<engine::ParticleSystem>();
  effect->duration = 0.5f;
  scene.Begin();
  effect->Play();
  for (int i = 0; i < 20; ++i) scene.Frame(1.0f / 60);
  EXPECT_TRUE(scene.NextFrameNeed().now());
  for (int i = 0; i < 20; ++i) scene.Frame(1.0f / 60);
  EXPECT_TRUE(scene.NextFrameNeed().never());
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
