/*
 * Turns a level number into a board of bottles and keeps that board in step with palette, skin and
 * extra bottle changes. InitLvGen sets the palette first, since layers become colours while
 * bottles are built, and then LoadLevel reads an asset, builds the rows and derives the goal. The
 * row lists hold the bottles standing in each row, while the manager's tubeListInGame receives
 * those in play, so a locked extra bottle is in a row but not in that list. Unlocking it puts it
 * in play and adds the next one while a row has room.
 */
#include "puzzle/level_generator.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/scene/camera.h"
#include "puzzle/color_utils.h"
#include "puzzle/game_ads.h"
#include "puzzle/game_manager.h"
#include "puzzle/game_screens.h"
#include "puzzle/game_sounds.h"
#include "puzzle/level_assets.h"
#include "puzzle/tube_controller.h"

namespace {

constexpr int kBottlesEntry = 0;

// Whether level asset n is shipped (exists under the asset root; readable or not).
bool LevelAssetExists(int n) { return engine::Resources::Find(LevelAssetPath(n)).has_value(); }

// Silent when there is no manager or no sounds, so callers need no check of their own.
void PlaySound(GameSounds::SOUND sound) {
  GameManager* game = GameManager::instance;
  if (game && game->sounds) game->sounds->Play(sound);
}

}  // namespace

// --- palettes and loading ------------------------------------------------------------------

int LevelGenerator::ShippedLevelCount() {
  // Counted once per asset root: the first n with Level1..Level n present and Level n+1
  // absent, found by doubling then halving (the assets are numbered without gaps).
  static std::map<std::string, int> counts;
  const std::string& root = engine::Resources::Root();
  if (auto it = counts.find(root); it != counts.end()) return it->second;
  int count = 0;
  if (LevelAssetExists(1)) {
    int present = 1;
    int absent = 2;
    // With 10 levels the doubling ends at present 8, absent 16; the halving then tries 12, 10 and
    // 11 and ends at 10. The 1 << 30 limit stops the doubling before it could overflow an int.
    while (LevelAssetExists(absent) && absent < (1 << 30)) {
      present = absent;
      absent *= 2;
    }
    // Level `present` exists and level `absent` does not; each step keeps that true while halving
    // the gap, so the loop ends with the two adjacent.
    while (absent - present > 1) {
      int mid = present + (absent - present) / 2;
      (LevelAssetExists(mid) ? present : absent) = mid;
    }
    count = present;
  }
  // A count of 0 is stored as well, so level assets that appear later under the same root are not
  // noticed.
  counts[root] = count;
  return count;
}

int LevelGenerator::AssetLevelFor(int level) {
  int count = ShippedLevelCount();
  // With nothing to cycle through, the number comes back unchanged, which also avoids a remainder
  // by zero.
  if (count <= 0) return level;
  // In 64 bits: level - 1 does not fit an int for the lowest level number.
  int64_t index = (int64_t{level} - 1) % count;
  // The remainder takes the sign of level - 1. With 10 levels shipped, level 0 gives -1, then 9,
  // then asset 10; level 11 gives 0 and asset 1.
  if (index < 0) index += count;
  return static_cast<int>(index + 1);
}

std::optional<float> LevelGenerator::CameraSizeFor(std::size_t first, std::size_t second) {
  std::optional<float> size;
  // The tests run from small to large and each may overwrite the last, so the wider row decides:
  // rows of 5 and 7 give 13.
  if (first == 5 || second == 5) size = 11.0f;
  if (first == 6 || second == 6) size = 12.0f;
  if (first == 7 || second == 7) size = 13.0f;
  return size;
}

void LevelGenerator::InitLvGen() {
  int stored = engine::PlayerPrefs::GetInt("CurrentPalette");
  if (stored >= 0 && static_cast<std::size_t>(stored) < colorConfig.size()) {
    currentColorConfig = colorConfig[static_cast<std::size_t>(stored)];
  } else {
    engine::Log::Warning("CurrentPalette " + std::to_string(stored) +
                         " names no palette; palette 0 is used");
    // With no palettes at all the palette in use is a default one, for which PaletteColor falls
    // back to black if it holds no colours. The stored preference is left as it is.
    currentColorConfig = colorConfig.empty() ? ColorConfig{} : colorConfig[0];
  }
  GameManager* game = GameManager::instance;
  LoadLevel(game ? game->currentLv : 1);
}

void LevelGenerator::LoadLevel(int levelIndex) {
  int count = ShippedLevelCount();
  std::optional<LevelSetting> loaded;
  if (count <= 0) {
    engine::Log::Error("No level asset is shipped (" + LevelAssetPath(1) + " is missing)");
  } else {
    // An unreadable asset is logged with its path by the loader; the next shipped level
    // plays in its place, cycling like the levels beyond the last one.
    int asset = AssetLevelFor(levelIndex);
    // At most `count` tries, so each shipped asset is tried once and the loop ends even if none
    // can be read. With 10 levels, a failure on asset 10 moves on to 10 % 10 + 1 = 1.
    for (int tries = 0; tries < count && !loaded; ++tries) {
      loaded = LoadLevelSetting(LevelAssetPath(asset));
      asset = asset % count + 1;
    }
  }
  currentLevel = loaded.value_or(LevelSetting{});
  // Must run before GetNumberBottleWin, which counts the layers of the bottles registered here.
  GenerateBottleInLevel();
  GetNumberBottleWin();
}

void LevelGenerator::GetNumberBottleWin() {
  int total = 0;
  if (GameManager* game = GameManager::instance) {
    for (const auto& bottle : game->tubeListInGame) {
      if (bottle) total += bottle->numberOfColorsInBottle;
    }
  }
  // Whole division: 12 layers give a goal of 3, and a remainder is dropped.
  numberBottleWin = total / 4;
}

// Parsing a level checks that its indices are not negative but knows no palette, so an index can
// still be too high for the palette in use. Such a layer is drawn in colour 0 instead of reading
// past the list.
engine::Color LevelGenerator::PaletteColor(const ColorConfig& palette, int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < palette.colorList.size()) {
    return palette.colorList[static_cast<std::size_t>(index)];
  }
  engine::Log::Warning("Colour index " + std::to_string(index) + " is outside the palette of " +
                       std::to_string(palette.colorList.size()) + " colours; colour 0 is used");
  return palette.colorList.empty() ? engine::Color::Black() : palette.colorList[0];
}

// The first equal colour wins, so a colour listed twice always maps to its lower index. A result
// of 0 can mean either a match or no match.
int LevelGenerator::GetIDFromColor(engine::Color color) const {
  const auto& colors = currentColorConfig.colorList;
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (ColorsEqual(colors[i], color)) return static_cast<int>(i);
  }
  return 0;
}

// Each slot goes from colour to index in the old palette, then to the colour at that index in the
// new one. currentColorConfig must therefore stay the old palette until every slot is done, which
// is why it is replaced last.
void LevelGenerator::RefreshColor(ColorConfig newColorConfig) {
  auto remap = [&](engine::Color& slot) {
    slot = PaletteColor(newColorConfig, GetIDFromColor(slot));
  };
  if (GameManager* game = GameManager::instance) {
    for (auto& ref : game->tubeListInGame) {
      TubeController* bottle = ref.get();
      if (!bottle) continue;
      for (engine::Color& slot : bottle->bottleColors) remap(slot);
      // Both calls follow the remap because they work from the slots just changed.
      bottle->UpdateColorOnShader();
      bottle->UpdateTopColorValues();
    }
    // The undo records follow the palette too, so an undo brings back colours of the palette
    // in use rather than of the one the move was made in.
    for (UndoElement& element : game->undoElementsList) {
      for (engine::Color& slot : element.undoFirstTube.tubeColors) remap(slot);
      for (engine::Color& slot : element.undoSecondTube.tubeColors) remap(slot);
    }
  }
  currentColorConfig = std::move(newColorConfig);
}

// --- layout --------------------------------------------------------------------------------

float LevelGenerator::RowY(const engine::Ref<engine::Transform>& anchor) const {
  // A row without an anchor is placed at height 0.
  return anchor ? anchor->position().y : 0.0f;
}

float LevelGenerator::Spacing(int rowSize) const {
  if (rowSegmentPos.empty() || rowSize < 1) return 0.0f;
  // Rows larger than the table share its last entry: with 7 entries, a row of 9 uses index 6.
  std::size_t index = std::min(static_cast<std::size_t>(rowSize - 1), rowSegmentPos.size() - 1);
  return rowSegmentPos[index];
}

// Gives null when there is no template, the copy fails or the copy has no TubeController, so
// callers must check the result.
TubeController* LevelGenerator::CloneBottle(engine::Vector3 position) {
  if (!tubeInPrefab) {
    engine::Log::Error("LevelGenerator has no bottle template");
    return nullptr;
  }
  engine::Scene* scene = gameObject()->scene();
  engine::GameObject* clone =
      scene->Instantiate(tubeInPrefab->gameObject(), position, engine::Quaternion::Identity());
  return clone ? clone->GetComponent<TubeController>() : nullptr;
}

void LevelGenerator::LayOutRow(std::vector<engine::Ref<TubeController>>& row, float y) {
  const int n = static_cast<int>(row.size());
  const float s = Spacing(n);
  for (int i = 0; i < n; ++i) {
    TubeController* bottle = row[static_cast<std::size_t>(i)].get();
    if (!bottle) continue;
    // Centres the row on x = 0: four bottles at spacing 2 stand at -3, -1, 1 and 3. Adding a
    // bottle thus moves the others too, so the whole row is placed again.
    bottle->transform()->SetPosition({s * (1 - n) * 0.5f + s * i, y, 0});
    bottle->RePos();
  }
}

// Counts the bottles standing in the rows, the locked one included, so an extra bottle that takes
// a row from 4 to 5 sets the size to 11.
void LevelGenerator::UpdateCameraSize() const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  if (auto size =
          CameraSizeFor(currentTubeListInFirstRow.size(), currentTubeListInSecondRow.size())) {
    camera->orthographicSize = *size;
  }
}

void LevelGenerator::UpdateCoinTarget() {
  GameManager* game = GameManager::instance;
  if (game && game->screens) game->screens->UpdateCoinTarget();
}

void LevelGenerator::GenerateBottleInLevel() {
  currentTubeListInFirstRow.clear();
  currentTubeListInSecondRow.clear();
  if (engine::Camera* camera = engine::Camera::main()) {
    // Sized from the level data because the row lists are still empty at this point.
    if (auto size = CameraSizeFor(currentLevel.bottlesInFirstRow.size(),
                                  currentLevel.bottlesInSecondRow.size())) {
      camera->orthographicSize = *size;
    }
  }
  UpdateCoinTarget();
  GameManager* game = GameManager::instance;

  auto buildRow = [&](const std::vector<Level>& levels, float y,
                      std::vector<engine::Ref<TubeController>>& row) {
    const int n = static_cast<int>(levels.size());
    const float s = Spacing(n);
    for (int i = 0; i < n; ++i) {
      TubeController* bottle = CloneBottle({s * (1 - n) * 0.5f + s * i, y, 0});
      // Ends the row at the first failed clone; with no template every further try would fail and
      // log the same error.
      if (!bottle) return;
      const std::vector<int>& layers = levels[static_cast<std::size_t>(i)].volumeIndex;
      // Layers beyond the bottle's colour slots are dropped, so the loop cannot write past them.
      std::size_t count = std::min(layers.size(), bottle->bottleColors.size());
      for (std::size_t k = 0; k < count; ++k) {
        bottle->bottleColors[k] = PaletteColor(currentColorConfig, layers[k]);
      }
      // Runs after the colours are filled in and is told how many count, since the slots above
      // keep what the template had.
      bottle->InitTube(static_cast<int>(count));
      if (game) game->tubeListInGame.emplace_back(bottle);
      row.emplace_back(bottle);
    }
  };

  const bool oneRow = OneRowLevel();
  buildRow(currentLevel.bottlesInFirstRow, RowY(oneRow ? centerRowRootTrs : firstRowRootTrs),
           currentTubeListInFirstRow);
  if (!oneRow) {
    buildRow(currentLevel.bottlesInSecondRow, RowY(secondRowRootTrs), currentTubeListInSecondRow);
  }
  // Tests the player's level number, not the asset's, so a cycled level such as 11 playing asset 1
  // still gets an extra bottle.
  if (game && game->currentLv > 3) AddHintBottle();
}

// A one-row level is full at 7 bottles, as its extra bottles never open a second row; a two-row
// level needs 7 in both.
bool LevelGenerator::CheckFullBottleTotal() const {
  const std::size_t full = MAX_ROW_SIZE;
  if (OneRowLevel()) return currentTubeListInFirstRow.size() >= full;
  return currentTubeListInFirstRow.size() >= full && currentTubeListInSecondRow.size() >= full;
}

void LevelGenerator::AddHintBottle() {
  if (CheckFullBottleTotal()) return;
  // The position is provisional; LayOutRow sets the real one below.
  TubeController* bottle = CloneBottle({0, 0, 0});
  if (!bottle) return;
  bottle->LockTube();
  hintTube = bottle;
  // The shorter row takes the bottle and a tie goes to the first: 4 and 4 become 5 and 4, then 5
  // and 5. As the rows are not both full here, the chosen one has room.
  if (OneRowLevel()) {
    currentTubeListInFirstRow.emplace_back(bottle);
    LayOutRow(currentTubeListInFirstRow, RowY(centerRowRootTrs));
  } else if (currentTubeListInSecondRow.size() < currentTubeListInFirstRow.size()) {
    currentTubeListInSecondRow.emplace_back(bottle);
    LayOutRow(currentTubeListInSecondRow, RowY(secondRowRootTrs));
  } else {
    currentTubeListInFirstRow.emplace_back(bottle);
    LayOutRow(currentTubeListInFirstRow, RowY(firstRowRootTrs));
  }
  UpdateCameraSize();
  UpdateCoinTarget();
}

void LevelGenerator::UnlockHintBottleCB() {
  // Only a locked extra bottle that still exists can be unlocked (a video reward may arrive
  // on levels without one, after the rows are full, or after a rebuild).
  TubeController* locked = hintTube.get();
  if (!locked || locked->currentState != BOTTLE_STATE::LOCK) return;
  // The goal is not recomputed, because an empty bottle adds no layers.
  locked->InitTube(0);
  PlaySound(GameSounds::SOUND::ADD_TUBE);
  GameManager* game = GameManager::instance;
  if (game) game->tubeListInGame.emplace_back(locked);
  // Points hintTube at the next locked bottle, so this one must be registered through `locked`
  // beforehand. If the rows are full, hintTube stays on the bottle just unlocked.
  AddHintBottle();
  if (game && game->screens) game->screens->AdvanceCounterAchievement(kBottlesEntry, "UseBottles");
}

// --- rewarded video for the extra bottle ---------------------------------------------------

void LevelGenerator::UnlockHintBottle() { WatchAds(); }

void LevelGenerator::WatchAds() {
  PlaySound(GameSounds::SOUND::CLICK_BTN);
  GameManager* game = GameManager::instance;
  if (!game || !game->ads) return;
  // The callbacks may run after this component is gone, so they hold a Ref and test it rather than
  // using `this`.
  engine::Ref<LevelGenerator> self(this);
  game->ads->RequestRewardedVideo(
      [self](const engine::ads::Reward& reward) {
        if (self) self->EarnReward(reward);
      },
      [self]() {
        if (self) self->ShowRWVideoAds();
      });
}

// The reward's contents are ignored: any reward unlocks one bottle.
void LevelGenerator::EarnReward(const engine::ads::Reward&) { UnlockHintBottleCB(); }

void LevelGenerator::ShowRWVideoAds() {
  GameManager* game = GameManager::instance;
  if (!game || !game->ads) return;
  engine::Ref<LevelGenerator> self(this);
  game->ads->PlayRewardedVideo([self]() {
    if (self) self->UnlockHintBottleCB();
  });
}

void LevelGenerator::UpdateBottleSkin(int skinID) {
  if (GameManager* game = GameManager::instance) {
    for (auto& bottle : game->tubeListInGame) {
      if (bottle) bottle->ChangeSkin(skinID);
    }
  }
  // A locked bottle is not in tubeListInGame and needs its own call. An unlocked one left in
  // hintTube gets the same skin twice.
  if (hintTube) hintTube->ChangeSkin(skinID);
}
