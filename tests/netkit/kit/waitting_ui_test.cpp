/*
 * Exercises the waiting indicator, its spinner and the cell wrapper inside a real scene. Show
 * takes a name, makes or reuses the cell kept for it in usedCells and switches it on; Hide
 * switches it off and keeps it for the next Show. The fixture builds the kit's objects before the
 * scene begins and clears the kit's process-wide state on both sides of a case. The spinner and
 * wrapper tests at the end set up their own scenes.
 */
#include "netkit/kit/waitting_ui.h"

#include <gtest/gtest.h>

#include "netkit/kit/base_cell.h"
#include "netkit/kit/image_spiner.h"
#include "netkit/kit/kit_scene.h"
#include "netkit/kit/permission.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/netkit/kit_state.h"

using netkit::WaittingUI;

namespace {

class WaittingUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    netkit_test::ResetKitState();
    ui_ = netkit::BuildKitObjects(scene_).waittingUI;
    scene_.Begin();
  }
  void TearDown() override { netkit_test::ResetKitState(); }
  engine::Transform* Root() { return ui_->transform(); }
  // Looks at direct children alone and matches the start of the name, so the hidden template,
  // named CellTemp, is not counted as a cell.
  std::vector<engine::GameObject*> CellsUnder(engine::Transform* t) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* c : t->children())
      if (c->gameObject()->name().rfind("Waitting_", 0) == 0) out.push_back(c->gameObject());
    return out;
  }
  // Reads the label's own flag, not whether its parents are active, so a hidden cell does not make
  // its label count as hidden.
  static bool LabelShown(const WaittingUI::Cell& c) {
    return c.text_desc && c.text_desc->gameObject()->activeSelf();
  }

  engine::Scene scene_;
  WaittingUI* ui_ = nullptr;
};

TEST_F(WaittingUITest, RegistersAndHidesItsTemplate) {
  EXPECT_EQ(WaittingUI::Instance(), ui_);
  ASSERT_TRUE(ui_->cellTemp);
  EXPECT_EQ(ui_->cellTemp->gameObject()->name(), "CellTemp");
  EXPECT_FALSE(ui_->cellTemp->gameObject()->activeSelf());
  EXPECT_TRUE(ui_->cells.empty());
  EXPECT_FALSE(ui_->HasOpenedUI());
}

TEST_F(WaittingUITest, FirstShowMakesACellUnderTheIndicatorAndLaterShowsReuseIt) {
  ui_->Show("DepositInfoUI", nullptr, "");
  auto cells = CellsUnder(Root());
  ASSERT_EQ(cells.size(), 1u);
  // The cell takes its name from the object it sits under, not from the key it was shown with,
  // which is DepositInfoUI here.
  EXPECT_EQ(cells[0]->name(), "Waitting_WaittingUI");
  EXPECT_TRUE(cells[0]->activeSelf());
  const auto& cell = *ui_->usedCells.at("DepositInfoUI");
  EXPECT_EQ(cell.gameObject.get(), cells[0]);
  EXPECT_TRUE(cell.rectTransform);
  ASSERT_TRUE(cell.text_desc);
  EXPECT_FALSE(LabelShown(cell));  // no description: the label is hidden
  EXPECT_TRUE(ui_->HasOpenedUI());

  ui_->Hide("DepositInfoUI");
  EXPECT_FALSE(cells[0]->activeSelf());
  EXPECT_FALSE(ui_->HasOpenedUI());

  ui_->Show("DepositInfoUI", nullptr, "");
  EXPECT_EQ(CellsUnder(Root()).size(), 1u);
  EXPECT_TRUE(cells[0]->activeSelf());
  EXPECT_EQ(ui_->cells.size(), 1u);
}

TEST_F(WaittingUITest, DescriptionShowsAndHidesTheLabel) {
  struct Step {
    const char* desc;
    bool labelShown;
    const char* text;
  };
  // The steps share one cell, so their order matters: the third hides the label but leaves the old
  // text in it, and the fourth must both replace the text and show the label again.
  const Step steps[] = {{"", false, ""},
                        {"Paying...", true, "Paying..."},
                        {"", false, "Paying..."},
                        {"Again", true, "Again"}};
  for (const auto& s : steps) {
    ui_->Show("PayC_CreditCardUI", nullptr, s.desc);
    const auto& cell = *ui_->usedCells.at("PayC_CreditCardUI");
    EXPECT_EQ(LabelShown(cell), s.labelShown) << s.desc;
    EXPECT_EQ(cell.text_desc->text, s.text) << s.desc;
  }
}

TEST_F(WaittingUITest, TwoNamesTwoCellsEachHiddenOnItsOwn) {
  ui_->Show("A", nullptr, "");
  ui_->Show("B", nullptr, "");
  ASSERT_EQ(ui_->cells.size(), 2u);
  // The objects are kept apart from the map, so the checks after each Hide look at the same two
  // cells whatever happens to the entries.
  auto a = ui_->usedCells.at("A")->gameObject, b = ui_->usedCells.at("B")->gameObject;
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  ui_->Hide("A");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(ui_->HasOpenedUI());
  ui_->Hide("B");
  EXPECT_FALSE(ui_->HasOpenedUI());
}

TEST_F(WaittingUITest, SharedNameTheFirstToEndHidesIt) {
  ui_->Show("DepositInfoUI", nullptr, "");
  ui_->Show("DepositInfoUI", nullptr, "");
  EXPECT_EQ(ui_->cells.size(), 1u);
  // Shows are not counted: after two of them a single Hide closes the cell, even if the other user
  // of the name is still waiting.
  ui_->Hide("DepositInfoUI");
  EXPECT_FALSE(ui_->HasOpenedUI());
}

TEST_F(WaittingUITest, HideOfANameNeverShownIsIgnored) {
  ui_->Hide("nothing");
  // Hide has to look the name up without inserting it; a map's operator[] would leave an empty
  // entry behind.
  EXPECT_TRUE(ui_->usedCells.empty());
}

TEST_F(WaittingUITest, ParentOverloadNamesTheCellAfterItsParent) {
  engine::GameObject* screen = scene_.CreateObject("DepositPanel");
  ui_->Show(screen->transform(), "wait");
  auto under = CellsUnder(screen->transform());
  ASSERT_EQ(under.size(), 1u);
  EXPECT_EQ(under[0]->name(), "Waitting_DepositPanel");
  // Without a name of its own, the cell is filed under the parent object's name, and that is the
  // key Hide needs.
  ASSERT_TRUE(ui_->usedCells.count("DepositPanel"));
  ui_->Hide("DepositPanel");
  EXPECT_FALSE(under[0]->activeSelf());
}

TEST_F(WaittingUITest, ACellDestroyedWithItsParentIsMadeAnew) {
  engine::GameObject* screen = scene_.CreateObject("Popup");
  ui_->Show("Popup", screen->transform(), "");
  scene_.Destroy(screen);
  scene_.Frame(0.016f);
  // The entry outlives the object: the lookup still succeeds while its object handle tests false.
  // A caller must check the handle and not just the presence of the name.
  EXPECT_FALSE(ui_->usedCells.at("Popup")->gameObject);
  ui_->Show("Popup", nullptr, "");  // the parent is gone: made under the indicator
  ASSERT_TRUE(ui_->usedCells.at("Popup")->gameObject);
  EXPECT_EQ(ui_->usedCells.at("Popup")->gameObject->transform()->parent(), Root());
  // The record of the destroyed cell stays in the list beside the new one, so the size counts
  // cells made, not cells alive.
  EXPECT_EQ(ui_->cells.size(), 2u);
}

TEST_F(WaittingUITest, CellSpinnerTurns) {
  ui_->Show("A", nullptr, "");
  engine::Transform* spinner =
      ui_->usedCells.at("A")->gameObject->transform()->Find("Content/Spinner");
  ASSERT_NE(spinner, nullptr);
  auto* spin = spinner->gameObject()->GetComponent<netkit::ImageSpiner>();
  ASSERT_NE(spin, nullptr);
  EXPECT_FLOAT_EQ(spin->speed, -200);
  scene_.Frame(0.1f);
  float z = spinner->eulerAngles().z;
  // The angle may be read back in the range 0 to 360, where a turn of -200 * 0.1 = -20 degrees
  // shows as 340; this folds it to -20.
  if (z > 180) z -= 360;
  EXPECT_NEAR(z, -20.0f, 0.05f);
}

TEST(ImageSpiner, AddsSpeedTimesFrameTimeToZ) {
  engine::Time::Reset();
  engine::Scene scene;
  engine::GameObject* go = scene.CreateObject("Spinner");
  go->transform()->SetEulerAngles({0, 0, 10});
  auto* s = go->AddComponent<netkit::ImageSpiner>();
  s->speed = 90;
  scene.Begin();
  scene.Frame(0.5f);
  // 10 degrees at the start plus 90 * 0.5 gives 55.
  EXPECT_NEAR(go->transform()->eulerAngles().z, 55.0f, 0.05f);
  engine::Time::SetTimeScale(0);  // game time stops: so does the spinner
  scene.Frame(0.5f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 55.0f, 0.05f);
  engine::Time::SetTimeScale(1);
  engine::Time::Reset();
}

// Counts the activation calls its object gets.
class ActivationProbe : public engine::Component {
  ENGINE_COMPONENT(ActivationProbe)
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST(BaseCell, WrapsAndActivatesAndChangesOnlyOnADifferentValue) {
  engine::Scene scene;
  engine::GameObject* go = scene.CreateObject("Field");
  go->AddComponent<engine::RectTransform>();
  auto* probe = go->AddComponent<ActivationProbe>();
  // Switched off before the wrap, so that the active state seen afterwards can come only from the
  // wrapper.
  go->SetActive(false);
  scene.Begin();
  netkit::BaseCell cell(go->transform());
  EXPECT_EQ(cell.gameObject.get(), go);
  EXPECT_EQ(cell.transform.get(), go->transform());
  EXPECT_TRUE(cell.rectTransform);
  EXPECT_TRUE(cell.activeSelf());  // wrapping activates
  // Wrapping has already activated the object, so the count is taken here and compared, not
  // expected to be zero.
  const int enables = probe->enables;
  cell.SetActiveSelf(true);  // the same value: nothing happens
  EXPECT_EQ(probe->enables, enables);
  EXPECT_EQ(probe->disables, 0);
  cell.SetActiveSelf(false);
  cell.SetActiveSelf(false);
  // Two calls with false give one OnDisable: the second finds the value already set and does not
  // touch the object.
  EXPECT_EQ(probe->disables, 1);
  EXPECT_FALSE(cell.activeSelf());
  // An object without a UI rectangle has none.
  netkit::BaseCell plain(scene.CreateObject("Plain")->transform());
  EXPECT_FALSE(plain.rectTransform);
}

}  // namespace
