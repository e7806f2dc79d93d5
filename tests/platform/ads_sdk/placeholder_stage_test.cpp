/*
 * Checks the stage alone, without a network or clock. Opening returns a non-zero token, or 0 while
 * another placeholder is up, and a wrong token can neither update nor close it. Banners differ: a
 * newer one replaces the older, whose token then hides nothing. RequestClose just calls the
 * owner's callback, and the state is kept without a presenter and replayed to one set later.
 */
#include "platform/ads_sdk/placeholder_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ads_sdk/fakes/recording_presenter.h"

using namespace engine::ads;
using Strings = std::vector<std::string>;

TEST(PlaceholderStageTest, OnlyTheHolderOfTheCurrentTokenMovesOrClosesWhatIsShown) {
  PlaceholderStage stage;  // no presenter yet: the state is kept all the same
  int closes = 0;
  int first = stage.OpenFullScreen({PlaceholderKind::REWARDED, "rw", "t", 30}, [&] { ++closes; });
  ASSERT_NE(first, 0);
  EXPECT_EQ(stage.OpenFullScreen({PlaceholderKind::INTERSTITIAL, "in", "t", 5}, [] {}), 0);
  stage.UpdateFullScreen(first + 1, 20);
  EXPECT_EQ(stage.secondsLeft(), 30) << "a stale token changes nothing";
  // 7.5 s of 30 is 0.25, and the 22.5 s left are rounded up to 23.
  stage.UpdateFullScreen(first, 7.5);
  EXPECT_FLOAT_EQ(stage.progress(), 0.25f);
  EXPECT_EQ(stage.secondsLeft(), 23);
  int banner = stage.ShowBanner({"ban", AdSize::Banner(), AdPosition::BOTTOM, "b"});

  // A presenter that arrives late is told what is shown.
  ads_fakes::RecordingPresenter presenter;
  stage.SetPresenter(&presenter);
  EXPECT_EQ(presenter.calls, (Strings{"open REWARDED t 30", "update 0.25 23", "banner ban"}));

  stage.RequestClose();  // the owner decides; here it does not close
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(stage.showing());
  stage.CloseFullScreen(first + 7);
  EXPECT_TRUE(stage.showing());
  stage.CloseFullScreen(first);
  EXPECT_FALSE(stage.showing());
  stage.RequestClose();
  EXPECT_EQ(closes, 1) << "nothing to close";

  int second = stage.ShowBanner({"ban2", AdSize::Banner(), AdPosition::BOTTOM, "b"});
  stage.HideBanner(banner);
  EXPECT_TRUE(stage.bannerShown()) << "the replaced banner's holder cannot hide the new one";
  stage.HideBanner(second);
  EXPECT_FALSE(stage.bannerShown());
  // The second banner replaces the first with no "banner hidden" between, and refused calls leave
  // no entry.
  EXPECT_EQ(presenter.calls, (Strings{"open REWARDED t 30", "update 0.25 23", "banner ban", "close",
                                      "banner ban2", "banner hidden"}));
}
