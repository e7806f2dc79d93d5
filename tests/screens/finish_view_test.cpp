/*
 * Plays the level-complete screen and the achievement popup against the virtual clock, checking
 * what is visible, heard, felt and paid at chosen moments. FinishViewTest wires the screen to an
 * inactive GameManager, and AchievementTest adds the profile and the popup on top. A milestone
 * popup leads on to the level-complete screen, which is why both share one fixture. Tests that
 * need running components call Begin() once their wiring is done. Later times in a test count from
 * its start, since successive Run calls add up.
 */
#include "screens/finish_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ads/ads_control.h"
#include "platform/haptics/haptic_patterns.h"
#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/achie_view.h"
#include "screens/profile_view.h"
#include "screens/ui_manager.h"
#include "screens_fixture.h"

namespace {

// Stands in for the haptic output and keeps the presets in the order they were played, so a test
// can compare the whole list.
class RecordingHaptics : public engine::HapticPatterns::Output {
 public:
  void Play(engine::HapticPatterns::PresetType preset) override { played.push_back(preset); }
  std::vector<engine::HapticPatterns::PresetType> played;
};

class FinishViewTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    haptics = std::make_shared<RecordingHaptics>();
    // The output is shared by the whole process. The old one is kept so that TearDown can put it
    // back and later tests do not play into this recorder.
    previousHaptics = engine::HapticPatterns::SetOutput(haptics);
    audio = MakeAudio();
    // The 100 coins are the base for the later sums: 120 after Continue, 150 after an achievement
    // bonus.
    game = MakeGame(9, 100);
    ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    game->uiManager = ui;
    finish = MakeView<FinishView>("FinishView", false);
    ui->finishView = finish;
    finish->bigCoin = Part("BigCoin");
    finish->bonusCoinBoard = Part("BonusCoinBoard");
    finish->awesomeTxt = Part("AwesomeText");
    finish->continueBtn = Part("ContinueButton");
    ads = scene.CreateObject("AdsControl")->AddComponent<AdsControl>();
  }
  void TearDown() override {
    engine::HapticPatterns::SetOutput(previousHaptics);
    ScreensTest::TearDown();
  }
  engine::Transform* Part(const char* name) { return scene.CreateObject(name)->transform(); }
  // Starts the scene with advertising switched on, so that the interstitial rule counts.
  void Begin() {
    scene.Begin();
    // Deleted after the scene has begun, so that a value stored while the components wake is
    // removed too.
    engine::PlayerPrefs::DeleteKey("removeAds");
  }

  std::shared_ptr<RecordingHaptics> haptics;
  std::shared_ptr<engine::HapticPatterns::Output> previousHaptics;
  AudioManager* audio = nullptr;
  GameManager* game = nullptr;
  UIManager* ui = nullptr;
  FinishView* finish = nullptr;
  AdsControl* ads = nullptr;
};

TEST_F(FinishViewTest,
       TheContinueButtonPopsInFromOneAndAQuarterSecondsThenTheInterstitialRuleRuns) {
  Begin();
  finish->ShowView();
  EXPECT_EQ(haptics->played, std::vector<engine::HapticPatterns::PresetType>{
                                 engine::HapticPatterns::PresetType::SUCCESS});
  EXPECT_FALSE(finish->continueBtn->gameObject()->activeSelf());
  EXPECT_FALSE(finish->bonusCoinBoard->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(finish->bigCoin->localScale().x, 0.5f);

  Run(0.27f);
  EXPECT_FLOAT_EQ(finish->bigCoin->localScale().x, 1.0f);
  EXPECT_TRUE(finish->bonusCoinBoard->gameObject()->activeSelf());
  EXPECT_TRUE(finish->awesomeTxt->gameObject()->activeSelf());

  // The clock stops on whole frames, here at about 1.233 s, just short of the 1.25 s at which the
  // button appears.
  Run(0.96f);  // 1.23 s
  EXPECT_FALSE(finish->continueBtn->gameObject()->activeSelf());
  Run(0.04f);  // 1.27 s
  EXPECT_TRUE(finish->continueBtn->gameObject()->activeSelf());
  // About 0.03 s into the pop, the scale is still close to its start. The missing ShowAds key
  // shows that the interstitial rule has not run yet.
  EXPECT_LT(finish->continueBtn->localScale().x, 0.6f);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ShowAds"));
  Run(0.5f);  // 1.77 s
  EXPECT_FLOAT_EQ(finish->continueBtn->localScale().x, 1.0f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowAds"), 1) << "the interstitial rule was asked once";
}

TEST_F(FinishViewTest, WithHapticsOffNoPatternPlays) {
  Begin();
  // Changed after Begin(), because waking the manager sets this state from the stored switch and
  // would overwrite an earlier value.
  audio->hapticState = 0;
  finish->ShowView();
  EXPECT_TRUE(haptics->played.empty());
}

TEST_F(FinishViewTest, ContinueGrantsTwentyCoinsOnceAndHidesTheScreen) {
  Begin();
  finish->ShowView();
  Run(1.8f);
  // Taking the list also empties it. The sounds of the opening are dropped here, so the first
  // entry after NextLevel() belongs to the button.
  Played();
  finish->NextLevel();
  EXPECT_EQ(Played().front(), "clickBtn");
  EXPECT_FALSE(finish->continueBtn->gameObject()->activeSelf());
  EXPECT_FALSE(finish->bonusCoinBoard->gameObject()->activeSelf());
  EXPECT_FALSE(finish->awesomeTxt->gameObject()->activeSelf());
  // The 20 coins are counted up over time, so the total is read only after the count has had time
  // to finish: 100 + 20 = 120.
  Run(1.1f);
  EXPECT_EQ(game->currentCoin, 120);
  EXPECT_FALSE(finish->isShow);
}

// Adds the achievement side to the finish screen. Each entry has its index as achieID, a goal of
// 10 and a bonus of 50. The current values are left to the tests.
class AchievementTest : public FinishViewTest {
 protected:
  void SetUp() override {
    FinishViewTest::SetUp();
    profile = MakeView<ProfileView>("ProfileView", false);
    ui->profileView = profile;
    popup = MakeView<AchieView>("AchieView", false);
    profile->achieView = popup;
    progress = scene.CreateObject("Progress")->AddComponent<engine::Text>();
    bar = scene.CreateObject("Bar")->AddComponent<engine::Image>();
    popup->progressTxt = progress;
    popup->progressImage = bar;
    profile->achieDataList.resize(ProfileView::TRACKED_ENTRIES);
    for (int i = 0; i < ProfileView::TRACKED_ENTRIES; ++i) {
      AchievementData& d = profile->achieDataList[static_cast<size_t>(i)];
      d.achieID = i;
      d.maxValue = 10;
      d.bonusCoin = 50;
    }
  }
  ProfileView* profile = nullptr;
  AchieView* popup = nullptr;
  engine::Text* progress = nullptr;
  engine::Image* bar = nullptr;
};

// Entry 0 follows UseBottles and entry 4 follows RestartNumber; the other nine take the current
// level. The values are not capped here: 57 stays 57 although the goal is 10.
TEST_F(AchievementTest, ProgressValuesComeFromThePreferencesAndTheLevel) {
  engine::PlayerPrefs::SetInt("UseBottles", 2);
  engine::PlayerPrefs::SetInt("RestartNumber", 5);
  game->currentLv = 57;
  profile->GetAchieData();
  std::vector<int> values;
  for (const auto& d : profile->achieDataList) values.push_back(d.currentValue);
  EXPECT_EQ(values, (std::vector<int>{2, 57, 57, 57, 5, 57, 57, 57, 57, 57, 57}));
}

TEST_F(AchievementTest, ThePopupShowsProgressCappedAtTheGoal) {
  struct Case {
    int current;
    const char* text;
    float fill;
  };
  for (Case c : {Case{7, "7/10", 0.7f}, Case{12, "10/10", 1.0f}, Case{0, "0/10", 0.0f}}) {
    // A copy, so the list keeps its own value. With 12 against a goal of 10, both the text and the
    // bar stop at the goal: "10/10" and 1.0.
    AchievementData d = profile->achieDataList[3];
    d.currentValue = c.current;
    popup->InitView(d);
    EXPECT_EQ(progress->text, c.text);
    EXPECT_FLOAT_EQ(bar->fillAmount, c.fill);
  }
}

TEST_F(AchievementTest, ACounterPopupShowsOnlyAtItsGoalAndLeadsNowhere) {
  Begin();
  profile->achieDataList[0].currentValue = 9;
  // 9 of 10 is one short of the goal, so CheckUnlockAchie must leave the popup hidden.
  profile->CheckUnlockAchie(0);
  Run(0.2f);
  EXPECT_FALSE(popup->isShow);

  profile->achieDataList[0].currentValue = 10;
  profile->CheckUnlockAchie(0);
  Run(0.2f);
  EXPECT_TRUE(popup->isShow);
  Run(2.2f);  // 2.4 s: the popup has faded out and the bonus counts up
  EXPECT_FALSE(popup->isShow);
  Run(1.1f);
  EXPECT_EQ(game->currentCoin, 150);
  EXPECT_FALSE(finish->isShow) << "a counter achievement shows no level-complete screen";

  // The list has 11 entries, so -1 and 99 fall on either side of it. Nothing is checked
  // afterwards: the calls only have to return.
  profile->CheckUnlockAchie(-1);  // outside the list: nothing
  profile->UnlockAchie(99);
}

TEST_F(AchievementTest, AMilestonePopupGrantsItsBonusThenOpensTheLevelCompleteScreen) {
  Begin();
  // Unlike CheckUnlockAchie, this is expected to show the popup without the test having set any
  // progress.
  profile->UnlockAchie(3);
  Run(2.2f);
  // At 2.2 s the popup's time is nearly over and no coin has been paid yet.
  EXPECT_EQ(game->currentCoin, 100);
  std::vector<std::string> played = Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "waterFull"), played.end());
  Run(0.1f);  // 2.3 s: the bonus has started to count up
  EXPECT_FALSE(finish->isShow);
  // The list was emptied at 2.2 s, so this exact match means that the coin sound is the only one
  // started since then.
  EXPECT_TRUE(Played() == std::vector<std::string>{"flyingCoin"});
  Run(0.9f);  // 3.2 s
  EXPECT_TRUE(Played().empty());
  Run(0.2f);  // 3.4 s
  played = Played();
  EXPECT_NE(std::find(played.begin(), played.end(), "gameWin"), played.end());
  // isShow turns true only when the fade-in is complete, so the screen must have been opened about
  // 0.1 s before this moment.
  EXPECT_TRUE(finish->isShow);
  EXPECT_EQ(game->currentCoin, 150);
}

TEST_F(AchievementTest, TheBoardSlidesBackToWhereItWas) {
  engine::Screen::SetSize(1080, 1920);
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  // An orthographic size is half the height of the view: 20 world units cover 1920 pixels, which
  // is 96 pixels per unit.
  camera->orthographicSize = 10;
  engine::GameObject* boardObj = scene.CreateObject("AchieBoard");
  auto* board = boardObj->AddComponent<engine::RectTransform>();
  popup->achieBoard = board;
  Begin();
  float rest = boardObj->transform()->position().y;
  profile->UnlockAchie(1);
  Run(0.55f);
  // The board has moved down by 6 units, 6 * 96 = 576 pixels, and holds there until the popup
  // leaves.
  EXPECT_NEAR(boardObj->transform()->position().y, rest - 6 * 96.0f, 0.5f);
  Run(1.8f);
  EXPECT_NEAR(boardObj->transform()->position().y, rest, 0.5f);
}

}  // namespace
