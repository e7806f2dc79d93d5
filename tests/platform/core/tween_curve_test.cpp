/*
 * Checks easing formulas and Hermite curves as plain functions of time, then runs tweens and
 * sequences through a live scene. The tween tests share a fixture whose scene is stepped in frames
 * of 0.1 s, so each frame count stands for a stretch of game time. Every tween is made after
 * Begin, and its effect is read from the transform or from captured locals once the frames have
 * run.
 */
#include <gtest/gtest.h>

#include "platform/core/animation_curve.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

using namespace engine;

TEST(EaseTest, KeyPoints) {
  struct Case {
    Ease ease;
    float t;
    float want;
  } cases[] = {
      {Ease::LINEAR, 0.25f, 0.25f},       {Ease::OUT_CUBIC, 0.5f, 0.875f},
      {Ease::IN_BACK, 0.5f, -0.0876975f}, {Ease::OUT_BACK, 0.5f, 1.0876975f},
      {Ease::IN_QUAD, 0.5f, 0.25f},       {Ease::OUT_QUAD, 0.5f, 0.75f},
  };
  // Each curve must also meet 0 and 1 exactly at its ends, even the BACK ones that leave that
  // range in between: IN_BACK dips to about -0.088 halfway, and OUT_BACK mirrors it at 1 + 0.088.
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.want, 1e-5) << static_cast<int>(c.ease);
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6) << static_cast<int>(c.ease);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6) << static_cast<int>(c.ease);
  }
}

TEST(AnimationCurveTest, PassesThroughItsKeysAndClampsOutside) {
  // The first key leaves with slope 2 and the last has slopes of -1, so a curve that extrapolated
  // instead of clamping would miss the values expected at -5 and 9.
  AnimationCurve c({{0, 0, 0, 2}, {1, 1, 0, 0}, {2, 0.5f, -1, -1}});
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(2), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(9), 0.5f);
  // Hermite in the middle of the first span: h00*0 + h10*1*2 + h01*1 + h11*0 at s = 0.5.
  EXPECT_NEAR(c.Evaluate(0.5f), 0.125f * 2 + 0.5f, 1e-6);
  // A straight line stays straight.
  AnimationCurve line = AnimationCurve::Linear(-90, -1, 90, 1);
  EXPECT_NEAR(line.Evaluate(45), 0.5f, 1e-6);
}

class TweenTest : public ::testing::Test {
 protected:
  // The clock is static and outlives each test, so it is set back before any frame runs.
  void SetUp() override { Time::Reset(); }
  Scene scene;
};

TEST_F(TweenTest, MovesWithDelayAndCompletesOnce) {
  GameObject* go = scene.CreateObject("t");
  scene.Begin();
  int completed = 0;
  Tweens::Move(go->transform(), {10, 0, 0}, 1.0f)
      .SetEase(Ease::LINEAR)
      .SetDelay(0.5f)
      .OnComplete([&] { ++completed; });
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_NEAR(go->transform()->position().x, 0, 1e-4) << "still in its delay";
  for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
  EXPECT_NEAR(go->transform()->position().x, 5, 1e-3);
  // Ten frames overrun the remaining half second, so the exact 10 shows that the end value does
  // not overshoot.
  for (int i = 0; i < 10; ++i) scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(go->transform()->position().x, 10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scene.tweens().Count(), 0u);
}

TEST_F(TweenTest, RelativeScaleAndSequenceOrder) {
  GameObject* go = scene.CreateObject("t");
  go->transform()->SetPosition({1, 1, 0});
  scene.Begin();
  std::vector<int> order;
  Sequence& s = Tweens::NewSequence();
  s.Append(Tweens::Move(go->transform(), {0, 2, 0}, 0.2f).SetRelative().SetEase(Ease::LINEAR))
      .AppendCallback([&] { order.push_back(1); })
      .AppendInterval(0.2f)
      .Append(Tweens::Scale(go->transform(), 2.0f, 0.2f))
      .OnComplete([&] { order.push_back(2); });
  // At 0.3 s the move (0 to 0.2 s) and its callback are done and the interval (to 0.4 s) is
  // running. Relative to the start at y = 1, the move by 2 ends at 3.
  for (int i = 0; i < 3; ++i) scene.Frame(0.1f);
  EXPECT_NEAR(go->transform()->position().y, 3, 1e-4);
  EXPECT_EQ(order, (std::vector<int>{1}));
  for (int i = 0; i < 10; ++i) scene.Frame(0.1f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
  GameObject* go = scene.CreateObject("t");
  scene.Begin();
  bool completed = false;
  float seen = 0;
  // The setter writes only a local, so SetTarget is the tween's sole tie to the object.
  Tweens::To([&] { return seen; }, [&](float v) { seen = v; }, 1.0f, 1.0f)
      .SetTarget(go)
      .OnComplete([&] { completed = true; });
  scene.Frame(0.1f);
  scene.Destroy(go);
  scene.Frame(0.1f);
  float after = seen;
  // Two seconds is twice the tween's length, so a surviving tween would have finished.
  for (int i = 0; i < 20; ++i) scene.Frame(0.1f);
  EXPECT_FALSE(completed);
  EXPECT_FLOAT_EQ(seen, after);
}
