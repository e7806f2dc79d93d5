#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "puzzle/color_config.h"
#include "puzzle/level_setting.h"

class CoinFXTarget;
class TubeController;

namespace engine {
class Transform;
namespace ads {
struct Reward;
}
}  // namespace engine

// The level builder, reached through GameManager::levelGen. It picks the palette in use,
// loads the asset of the current level, lays its bottles out in one or two rows centred on
// x = 0, sizes the camera to the widest row, computes the goal, and from level 4 on offers one
// locked extra bottle at the end of a row. It also recolours the board on a palette change and
// re-skins it on a skin change.
//
// Level numbers have no upper bound: a number beyond the last level shipped plays the shipped
// levels again from the first, cycling. A level asset that cannot be read is logged with its
// path and the next shipped level is played in its place.
class LevelGenerator : public engine::Component {
  ENGINE_COMPONENT(LevelGenerator)
 public:
  static constexpr int MAX_ROW_SIZE = 7;

  // The level in play.
  LevelSetting currentLevel;
  // Scene anchors; only their vertical positions count: the first row of a two-row level,
  // the single row of a one-row level and the second row.
  engine::Ref<engine::Transform> firstRowRootTrs;
  engine::Ref<engine::Transform> centerRowRootTrs;
  engine::Ref<engine::Transform> secondRowRootTrs;
  // Distance between neighbouring bottles of a row, by the row's size minus one (1 to 7).
  std::vector<float> rowSegmentPos;
  // The template every bottle is cloned from.
  engine::Ref<TubeController> tubeInPrefab;
  // The extra bottle created last (locked, or unlocked when the rows are full).
  engine::Ref<TubeController> hintTube;
  std::vector<engine::Ref<TubeController>> currentTubeListInFirstRow;
  std::vector<engine::Ref<TubeController>> currentTubeListInSecondRow;
  // The coin-fly target (the screens'); placed through GameScreens::UpdateCoinTarget after
  // every layout.
  engine::Ref<CoinFXTarget> coinTarget;
  // Every palette in shop order (index = the shop's palette item number).
  std::vector<ColorConfig> colorConfig;
  ColorConfig currentColorConfig;
  // Completed bottles that win the level in play.
  int32_t numberBottleWin = 0;

  // --- palettes and loading ---
  // Picks the palette stored in "CurrentPalette" (palette 0, with a warning, when the stored
  // index names none) and loads the current level of GameManager.
  void InitLvGen();
  void LoadLevel(int levelIndex);
  // Total layers of the bottles in play divided by 4.
  void GetNumberBottleWin();
  // Recolours the bottles in play and the undo records from the palette in use to the new
  // one, which becomes the palette in use.
  void RefreshColor(ColorConfig newColorConfig);
  // Index of `color` in the palette in use; 0 when it holds no equal colour.
  int GetIDFromColor(engine::Color color) const;

  // --- layout and the extra bottle ---
  void GenerateBottleInLevel();
  void AddHintBottle();
  bool CheckFullBottleTotal() const;
  // Turns the locked extra bottle into an empty bottle in play. Does nothing unless a locked
  // extra bottle exists.
  void UnlockHintBottleCB();
  void UnlockHintBottle();
  void WatchAds();
  void EarnReward(const engine::ads::Reward& reward);
  void ShowRWVideoAds();
  void UpdateBottleSkin(int skinID);

  // The number of level assets shipped, 1 to N without a gap (counted once per asset root).
  static int ShippedLevelCount();
  // The shipped level that plays for level number `level`: the level itself up to the last
  // shipped one, then the shipped levels again from the first.
  static int AssetLevelFor(int level);
  // The camera size for rows of these sizes: 11, 12 or 13 when the widest row holds 5, 6 or 7
  // bottles; nothing for narrower rows, which keep the size set last.
  static std::optional<float> CameraSizeFor(std::size_t first, std::size_t second);

 private:
  // Places a row of bottles on y by the row placement rule and re-reads their positions.
  void LayOutRow(std::vector<engine::Ref<TubeController>>& row, float y);
  void UpdateCameraSize() const;
  void UpdateCoinTarget();
  TubeController* CloneBottle(engine::Vector3 position);
  float RowY(const engine::Ref<engine::Transform>& anchor) const;
  float Spacing(int rowSize) const;
  bool OneRowLevel() const { return currentLevel.bottlesInSecondRow.empty(); }
  engine::Color PaletteColor(const ColorConfig& palette, int index) const;
};
