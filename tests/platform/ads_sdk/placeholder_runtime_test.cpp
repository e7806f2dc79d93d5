// When a placeholder network's pump next has something to do: the window rests until then.
#include "platform/ads_sdk/placeholder_runtime.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ads_sdk/placeholder_stage.h"
#include "platform/core/time.h"

namespace {

TEST(PlaceholderRuntimeTest, NeedsAFrameWhenAnAnswerIsDueAndWhilePresenting) {
  engine::Time::Reset();
  engine::ads::PlaceholderStage stage;
  engine::ads::PlaceholderRuntime runtime(stage);
  EXPECT_TRUE(runtime.NextFrameNeed().never()) << "nothing asked for";

  int answered = 0;
  runtime.Schedule(2.5, [&] { ++answered; }, {});
  runtime.Schedule(4, [&] { ++answered; }, {});
  EXPECT_NEAR(runtime.NextFrameNeed().SecondsLeft(), 2.5, 1e-5);
  // The time passes without frames, as in a window at rest: the pump then answers.
  engine::Time::Pass(2.5);
  EXPECT_TRUE(runtime.NextFrameNeed().now());
  engine::Time::Advance(1 / 60.f);
  runtime.Pump();
  EXPECT_EQ(answered, 1);
  EXPECT_NEAR(runtime.NextFrameNeed().SecondsLeft(), 1.5 - 1 / 60.0, 1e-5);

  // A placeholder in front moves every frame.
  ASSERT_TRUE(runtime.Present({engine::ads::PlaceholderKind::REWARDED, "unit", "Ad", 30}, {}));
  EXPECT_TRUE(runtime.NextFrameNeed().now());
  runtime.Dismiss();
  EXPECT_FALSE(runtime.NextFrameNeed().now());
}

}  // namespace
