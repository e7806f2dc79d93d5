#include "puzzle/game_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/event_system.h"
#include "puzzle/color_utils.h"
#include "puzzle/game_ads.h"
#include "puzzle/game_screens.h"
#include "puzzle/game_sounds.h"
#include "puzzle/level.h"
#include "puzzle/level_generator.h"
#include "puzzle/tube_controller.h"

GameManager* GameManager::instance = nullptr;

namespace {

constexpr int kMaxLayers = Level::MAX_LAYERS;
constexpr float kCountUpSeconds = 1.0f;
constexpr int kRestartsEntry = 4;

// A bottle that takes part in a running pour, as source or target.
bool InRunningPour(BOTTLE_STATE s) {
  return s == BOTTLE_STATE::MOVING || s == BOTTLE_STATE::WAIT_TO_POURING ||
         s == BOTTLE_STATE::POURING || s == BOTTLE_STATE::GETTING_WATER ||
         s == BOTTLE_STATE::BACKING;
}

// A source still on its way to pour, waiting or pouring: undo and hint wait for it.
bool SourceBusy(BOTTLE_STATE s) {
  return s == BOTTLE_STATE::MOVING || s == BOTTLE_STATE::WAIT_TO_POURING ||
         s == BOTTLE_STATE::POURING;
}

Tube Snapshot(const TubeController& bottle) {
  Tube tube;
  for (std::size_t i = 0; i < tube.tubeColors.size() && i < bottle.bottleColors.size(); ++i) {
    tube.tubeColors[i] = bottle.bottleColors[i];
  }
  tube.numberOfColorInBottle = bottle.numberOfColorsInBottle;
  return tube;
}

// The bottle that a tapped collider belongs to: on the collider's object or above it.
TubeController* BottleOf(const engine::BoxCollider2D* collider) {
  for (engine::Transform* t = collider->transform(); t; t = t->parent()) {
    if (auto* bottle = t->gameObject()->GetComponent<TubeController>()) return bottle;
  }
  return nullptr;
}

engine::Vector3 CenterOf(const TubeController& bottle) {
  if (bottle.tubeCol) {
    engine::Vector2 offset = bottle.tubeCol->offset;
    return bottle.tubeCol->transform()->TransformPoint({offset.x, offset.y, 0});
  }
  return bottle.transform()->position();
}

// The milestone levels (the level reached, that is the level just won plus one) and the
// achievement entry each unlocks.
struct Milestone {
  int levelReached;
  int entry;
};
constexpr Milestone kMilestones[] = {{11, 1},  {51, 2},   {101, 3},  {201, 5},  {301, 6},
                                     {501, 7}, {1001, 8}, {2001, 9}, {3001, 10}};

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void GameManager::Awake() {
  instance = this;
  engine::Application::SetTargetFrameRate(60);
}

void GameManager::Start() { InitGame(); }

void GameManager::Update() { HandleTap(); }

void GameManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// --- game flow -----------------------------------------------------------------------------

void GameManager::InitGame() {
  currentState = GAME_STATE::WAIT;
  currentBottleFull = 0;
  ClearUndo();
  SetFirstData();
  GetData();
  GetCurrentLevel();
  if (screens) screens->SetBG(engine::PlayerPrefs::GetInt("CurrentWall"));
  ApplyHiddenMode();
  if (levelGen) levelGen->InitLvGen();
  if (screens) screens->InitView();
  ApplyBanner();
  ApplyTutorial();
  if (screens) {
    if (currentLv > 3) {
      screens->ShowBooster();
    } else {
      screens->HideBooster();
    }
  }
}

void GameManager::SetFirstData() {
  using engine::PlayerPrefs;
  if (PlayerPrefs::HasKey("Start")) return;
  PlayerPrefs::SetInt("Bottle0", 1);
  PlayerPrefs::SetInt("Wall0", 1);
  PlayerPrefs::SetInt("Palette0", 1);
  PlayerPrefs::SetInt("Start", 1);
  PlayerPrefs::SetInt("Undo", 4);
  PlayerPrefs::SetInt("Coin", 200);
}

void GameManager::GetData() { currentCoin = engine::PlayerPrefs::GetInt("Coin"); }

void GameManager::GetCurrentLevel() {
  if (!engine::PlayerPrefs::HasKey("CurrentLevel")) {
    currentLv = 1;
    engine::PlayerPrefs::SetInt("CurrentLevel", 1);
    return;
  }
  currentLv = engine::PlayerPrefs::GetInt("CurrentLevel");
  if (currentLv < 1) {
    engine::Log::Warning("CurrentLevel " + std::to_string(currentLv) +
                         " is below 1; level 1 is played");
    currentLv = 1;
  }
}

void GameManager::ApplyHiddenMode() { hidenLevelMode = currentLv % 5 == 0 && currentLv > 0; }

// The banner stays hidden on levels 1 and 2.
void GameManager::ApplyBanner() {
  if (!ads) return;
  if (currentLv < 3) {
    ads->HideBannerAd();
  } else {
    ads->ShowBannerAd();
  }
}

void GameManager::ApplyTutorial() {
  if (!screens) return;
  if (currentLv == 1 || currentLv == 2) {
    screens->ShowTutorial(currentLv);
  } else {
    screens->HideTutorial();
  }
}

void GameManager::RebuildLevel() {
  engine::Scene* scene = gameObject()->scene();
  // Destroying ends the bottles' routines at once, so no pour of the old board lands on (and
  // counts toward) the new one before the old bottles go at the end of the frame.
  for (auto& bottle : tubeListInGame) {
    if (bottle) scene->Destroy(bottle->gameObject());
  }
  if (levelGen && levelGen->hintTube) scene->Destroy(levelGen->hintTube->gameObject());
  tubeListInGame.clear();
  if (levelGen) {
    levelGen->currentTubeListInFirstRow.clear();
    levelGen->currentTubeListInSecondRow.clear();
  }
  currentState = GAME_STATE::WAIT;
  currentBottleFull = 0;
  ClearUndo();
  SetFirstData();
  ApplyHiddenMode();
  if (levelGen) levelGen->InitLvGen();
  if (screens) screens->InitGameView();
  ApplyBanner();
}

void GameManager::ReplayGame() {
  RebuildLevel();
  if (screens) screens->AdvanceCounterAchievement(kRestartsEntry, "RestartNumber");
}

void GameManager::NextLevel() {
  RebuildLevel();
  ApplyTutorial();
}

int GameManager::MilestoneEntry(int levelReached) {
  for (const Milestone& m : kMilestones) {
    if (m.levelReached == levelReached) return m.entry;
  }
  return -1;
}

engine::Routine GameManager::ShowFinishLevelIE() {
  co_await engine::WaitForSeconds{0.5f};
  if (currentLv < std::numeric_limits<int32_t>::max()) {
    currentLv += 1;
  } else if (!lastLevelLogged) {
    lastLevelLogged = true;
    engine::Log::Warning("Level " + std::to_string(currentLv) +
                         " is the last level number; it is played again");
  }
  engine::PlayerPrefs::SetInt("CurrentLevel", currentLv);
  if (screens) screens->GetAchieData();
  int entry = MilestoneEntry(currentLv);
  if (entry >= 0) {
    if (screens) screens->UnlockAchie(entry);
    co_return;
  }
  co_await engine::WaitForSeconds{1.0f};
  if (sounds) sounds->Play(GameSounds::SOUND::GAME_WIN);
  if (screens) screens->ShowFinishView();
}

void GameManager::ShowFinishLevel() { StartCoroutine(ShowFinishLevelIE()); }

// --- taps ----------------------------------------------------------------------------------

bool GameManager::IsPointerOverUIObject() const {
  return engine::EventSystem::IsPointerOverGameObject();
}

void GameManager::HandleTap() {
  // Only a touch that begins in this frame can be a tap: every other frame ends here, before
  // the UI is asked whether the pointer is over it (the answer would change nothing).
  if (engine::Input::touchCount() == 0) return;
  engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::BEGAN) return;
  if (IsPointerOverUIObject()) return;
  if (currentState == GAME_STATE::FINISH) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
  engine::BoxCollider2D* collider = engine::Physics2D::OverlapPoint({world.x, world.y});
  if (!collider) return;
  if (TubeController* tapped = BottleOf(collider)) TapBottle(tapped);
}

void GameManager::TapBottle(TubeController* tapped) {
  if (tapped->currentState == BOTTLE_STATE::FINISH) return;
  if (tapped->currentState == BOTTLE_STATE::LOCK) {
    if (currentCoin < UNLOCK_PRICE) {
      ShowMessage(NO_ENOUGH_COINS);
    } else {
      SubCoin(UNLOCK_PRICE);
      if (levelGen) levelGen->UnlockHintBottleCB();
    }
    return;
  }

  TubeController* first = firstBottle.get();
  if (!first) {
    if (InRunningPour(tapped->currentState)) return;
    firstBottle = tapped;
    if (tapped->currentState == BOTTLE_STATE::IDLE) tapped->BottleSelected();
    if (currentLv == 1) {
      if (screens) screens->AdvanceTutorial();
      // The guide leads from bottle 0 to bottle 1; a player who chooses bottle 1 first keeps
      // bottle 0 tappable, or the level could not be won without a replay.
      if (tubeListInGame.size() >= 2 && tubeListInGame[0].get() == tapped && tubeListInGame[1]) {
        if (tubeListInGame[0]->tubeCol) tubeListInGame[0]->tubeCol->SetEnabled(false);
        if (tubeListInGame[1]->tubeCol) tubeListInGame[1]->tubeCol->SetEnabled(true);
      }
    }
    if (currentLv == 2 && !finishSecondTut) ShowLevel2Markers(IndexInGame(tapped));
    return;
  }

  if (tapped == first) {
    if (first->currentState != BOTTLE_STATE::IDLE) return;
    first->BottleInselected();
    firstBottle = nullptr;
    if (currentLv == 2 && !finishSecondTut) HideLevel2Markers();
    return;
  }

  // A source waiting beside the chosen bottle pours into it once it rests lifted, and may
  // complete it. Drawn into a pour or closed, it can neither pour nor be put down; with a
  // queued pour still to land on it, it does not pour either: the move is refused, so no bottle
  // takes part in two pours at once and every move can be taken back exactly.
  const BOTTLE_STATE chosen = first->currentState;
  const bool firstFree = chosen == BOTTLE_STATE::IDLE || chosen == BOTTLE_STATE::PICK_UP ||
                         chosen == BOTTLE_STATE::PUSH_DOWN;
  if (firstFree && first->numberOfColorsInBottle == 0) {
    first->BottleInselected();
    firstBottle = nullptr;
    secondBottle = nullptr;
    if (currentLv == 2 && !finishSecondTut) HideLevel2Markers();
    return;
  }

  secondBottle = tapped;
  bool accepted = CanStartPourFrom(first) && tapped->FillBottleCheck(first->topColor);
  if (accepted && tapped->currentState == BOTTLE_STATE::GETTING_WATER) {
    PourInto(first, tapped, true);
    return;
  }
  if (accepted && tapped->currentState == BOTTLE_STATE::IDLE) {
    PourInto(first, tapped, false);
    if (currentLv == 1 && screens) screens->AdvanceTutorial();
    if (currentLv == 2 && !finishSecondTut) {
      HideLevel2Markers();
      finishSecondTut = true;
    }
    return;
  }
  // A refused move.
  if (first->currentState == BOTTLE_STATE::IDLE) first->BottleInselected();
  firstBottle = nullptr;
  secondBottle = nullptr;
  if (currentLv == 2 && !finishSecondTut) {
    HideLevel2Markers();
    finishSecondTut = true;
  }
}

// The common start of a pour from the tap handler (direct or queued) and the hint. The undo
// record is taken before anything moves, so it holds both bottles as they are now.
void GameManager::PourInto(TubeController* source, TubeController* target, bool queued,
                           bool hinted) {
  firstBottle = source;
  secondBottle = target;
  source->bottleControllerRef = target;
  currentPickBottle = source;
  AddUndo();
  if (hinted) engine::Log::Info("Add Undo Event");
  if (queued) {
    source->StartCoroutine(source->WaitToPouringIE());
    source->UpdateTopColorValues();
    target->UpdateTopColorValues();
  } else {
    source->UpdateTopColorValues();
    target->UpdateTopColorValues();
    source->StartColorTransfer();
  }
  firstBottle = nullptr;
  secondBottle = nullptr;
}

void GameManager::HideLevel2Markers() {
  for (std::size_t i = 0; i < 3 && i < tubeListInGame.size(); ++i) {
    if (tubeListInGame[i]) tubeListInGame[i]->HideXV();
  }
}

void GameManager::ShowLevel2Markers(int chosenIndex) {
  auto x = [this](std::size_t i) {
    if (i < tubeListInGame.size() && tubeListInGame[i]) tubeListInGame[i]->ShowX();
  };
  auto v = [this](std::size_t i) {
    if (i < tubeListInGame.size() && tubeListInGame[i]) tubeListInGame[i]->ShowV();
  };
  switch (chosenIndex) {
    case 0:
      x(1);
      x(2);
      break;
    case 1:
      x(0);
      v(2);
      break;
    case 2:
      x(0);
      x(1);
      break;
    default:
      break;
  }
}

int GameManager::IndexInGame(const TubeController* bottle) const {
  for (std::size_t i = 0; i < tubeListInGame.size(); ++i) {
    if (tubeListInGame[i].get() == bottle) return static_cast<int>(i);
  }
  return -1;
}

// A source that has begun its pour has made its target GETTING_WATER; one still moving or
// waiting beside a target has not.
bool GameManager::HasQueuedPourOnto(const TubeController* bottle) const {
  for (const auto& ref : tubeListInGame) {
    const TubeController* source = ref.get();
    if (!source || source == bottle || source->bottleControllerRef.get() != bottle) continue;
    if (source->currentState == BOTTLE_STATE::MOVING ||
        source->currentState == BOTTLE_STATE::WAIT_TO_POURING) {
      return true;
    }
  }
  return false;
}

bool GameManager::CanStartPourFrom(const TubeController* bottle) const {
  const BOTTLE_STATE s = bottle->currentState;
  return (s == BOTTLE_STATE::IDLE || s == BOTTLE_STATE::PICK_UP || s == BOTTLE_STATE::PUSH_DOWN) &&
         !HasQueuedPourOnto(bottle);
}

void GameManager::ShowMessage(const char* text) {
  if (screens) screens->ShowMessage(text);
}

// --- undo and hint ---------------------------------------------------------------------------

void GameManager::AddUndo() {
  TubeController* source = firstBottle.get();
  TubeController* target = secondBottle.get();
  if (!source || !target) return;
  UndoElement element;
  element.undoFirstTube = Snapshot(*source);
  element.undoSecondTube = Snapshot(*target);
  element.undoFirstTubeController = source;
  element.undoSecondTubeController = target;
  AddNewUndoEvent(std::move(element));
}

void GameManager::AddNewUndoEvent(UndoElement element) {
  if (undoElementsList.size() >= MAX_UNDO_RECORDS) {
    undoElementsList.pop_front();
    ++firstMoveNumber;
  }
  element.moveNumber = firstMoveNumber + static_cast<int32_t>(undoElementsList.size());
  undoElementsList.push_back(std::move(element));
}

void GameManager::ClearUndo() {
  undoElementsList.clear();
  firstMoveNumber = 0;
}

bool GameManager::CanUndo() const { return !undoElementsList.empty(); }

UndoElement* GameManager::GetLastUndoElement() {
  return undoElementsList.empty() ? nullptr : &undoElementsList.back();
}

void GameManager::RestoreBottle(TubeController* bottle, Tube& snapshot) {
  std::copy_n(snapshot.tubeColors.begin(),
              std::min(snapshot.tubeColors.size(), bottle->bottleColors.size()),
              bottle->bottleColors.begin());
  bottle->numberOfColorsInBottle = std::clamp(snapshot.numberOfColorInBottle, 0, kMaxLayers);
  ShowRestored(bottle);
}

void GameManager::ShowRestored(TubeController* bottle) {
  bottle->SetBottleMask();
  bottle->UpdateTopColorValues();
  bottle->UpdateColorOnShader();
  if (hidenLevelMode) {
    // The cover and marks follow the restored layers; a cover that went away when no layer
    // was hidden comes back when the undo hides layers again.
    int hidden = bottle->numberOfColorsInBottle - bottle->numberOfTopColorLayers;
    if (bottle->bottleHideSR) bottle->bottleHideSR->gameObject()->SetActive(hidden > 0);
    bottle->SetBottleHideVolume();
    bottle->RefreshQuestion();
  }
}

void GameManager::PourEnded(const TubeController* source, int layers) {
  // A source takes part in one pour at a time: its latest record whose pour is still open.
  for (auto it = undoElementsList.rbegin(); it != undoElementsList.rend(); ++it) {
    if (it->undoFirstTubeController.get() != source || it->pourEnded) continue;
    it->pourEnded = true;
    it->pouredLayers = std::max(0, layers);
    return;
  }
}

// The source gets back its snapshot: nothing else can have changed it since the move, as no
// pour begins from a bottle that a queued pour is still to land on, and the later moves have
// already been taken back. The target may have received other pours queued on it, before or
// after this move's own: all of them poured its top colour, so taking this move's layers off
// the top leaves it exactly as it would be without this move.
void GameManager::ProcessUndo() {
  if (currentPickBottle && SourceBusy(currentPickBottle->currentState)) return;
  UndoElement* element = GetLastUndoElement();
  if (!element) return;
  TubeController* source = element->undoFirstTubeController.get();
  TubeController* target = element->undoSecondTubeController.get();
  if (!source || !target) {
    undoElementsList.pop_back();
    return;
  }
  // What the move poured is known once its pour has landed; a target receiving another pour
  // already holds that pour's layers above its count.
  if (!element->pourEnded || target->currentState == BOTTLE_STATE::GETTING_WATER) return;
  const int poured = std::min(element->pouredLayers, target->numberOfColorsInBottle);
  if (source->CheckFullColors()) source->OpenBottle();
  // A called-off pour took nothing out of its target: a target completed by another pour
  // stays completed, counted once, with its stopper on.
  if (poured > 0 && target->CheckFullColors()) target->OpenBottle();
  RestoreBottle(source, element->undoFirstTube);
  target->numberOfColorsInBottle -= poured;
  ShowRestored(target);
  if (target->currentState != BOTTLE_STATE::FINISH) target->IsBottleFull();
  std::size_t index = static_cast<std::size_t>(std::max(0, element->moveNumber - firstMoveNumber));
  if (index >= undoElementsList.size()) index = undoElementsList.size() - 1;
  undoElementsList.erase(undoElementsList.begin() + static_cast<std::ptrdiff_t>(index));
}

void GameManager::ProcessHint() {
  if (currentPickBottle && SourceBusy(currentPickBottle->currentState)) return;
  for (std::size_t i = 0; i + 1 < tubeListInGame.size(); ++i) {
    TubeController* source = tubeListInGame[i].get();
    if (!source || source->numberOfColorsInBottle < 1 || !CanStartPourFrom(source)) continue;
    for (std::size_t j = i + 1; j < tubeListInGame.size(); ++j) {
      TubeController* target = tubeListInGame[j].get();
      if (!target || !source->IsPairWithBottle(target)) continue;
      engine::Log::Info("HINT " + std::to_string(i) + " --> " + std::to_string(j));
      PourInto(source, target, false, true);
      return;
    }
  }
}

// --- coins ---------------------------------------------------------------------------------

void GameManager::SetCoinLabels(int shown) {
  if (screens) screens->ShowCoins(shown);
}

int32_t GameManager::CoinSum(int64_t balance, int64_t change) {
  const int64_t sum = balance + change;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), MAX_COIN));
}

void GameManager::SaveCoin() {
  engine::PlayerPrefs::SetInt("Coin", CoinSum(currentCoin, pendingCoinGain));
}

void GameManager::SubCoin(int subCoin) {
  currentCoin = CoinSum(currentCoin, -static_cast<int64_t>(subCoin));
  SetCoinLabels(currentCoin);
  SaveCoin();
}

void GameManager::AddCoin(int moreCoin) {
  if (screens) screens->CelebrateCoinGain();
  CountUpCoins(moreCoin);
}

void GameManager::CountUpCoins(int moreCoin) {
  if (!coinCapLogged && int64_t{currentCoin} + pendingCoinGain + moreCoin > MAX_COIN) {
    coinCapLogged = true;
    engine::Log::Warning("Coin balance reaches its largest value " + std::to_string(MAX_COIN) +
                         "; gains beyond it are not counted");
  }
  // The gain is stored at once; the balance in memory takes it when the count-up ends.
  pendingCoinGain += moreCoin;
  SaveCoin();
  // The amount counted so far, kept between 0 and the gain: the tween's float cannot hold
  // every large amount exactly.
  auto counted = std::make_shared<int64_t>(0);
  const int64_t low = std::min(0, moreCoin), high = std::max(0, moreCoin);
  engine::Ref<GameManager> self(this);
  engine::Tweens::To(
      [counted]() { return static_cast<float>(*counted); },
      [counted, low, high](float v) { *counted = std::clamp<int64_t>(std::llround(v), low, high); },
      static_cast<float>(moreCoin), kCountUpSeconds)
      .SetEase(engine::Ease::LINEAR)
      .SetTarget(this)
      .OnUpdate([self, counted]() {
        if (self) self->SetCoinLabels(CoinSum(self->currentCoin, *counted));
      })
      .OnComplete([self, counted, moreCoin]() {
        if (!self) return;
        *counted = moreCoin;
        self->pendingCoinGain -= moreCoin;
        self->currentCoin = CoinSum(self->currentCoin, moreCoin);
        self->SetCoinLabels(self->currentCoin);
        self->SaveCoin();
      });
}

// --- runner queries ------------------------------------------------------------------------

std::optional<engine::Vector3> GameManager::BottleCenter(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= tubeListInGame.size()) return std::nullopt;
  const TubeController* bottle = tubeListInGame[static_cast<std::size_t>(index)].get();
  if (!bottle) return std::nullopt;
  return CenterOf(*bottle);
}

std::optional<engine::Vector3> GameManager::LockedBottleCenter() const {
  if (!levelGen || !levelGen->hintTube) return std::nullopt;
  const TubeController* locked = levelGen->hintTube.get();
  if (locked->currentState != BOTTLE_STATE::LOCK) return std::nullopt;
  return CenterOf(*locked);
}

bool GameManager::AnyBottleBusy() const {
  auto busy = [](const TubeController* b) {
    return b && (InRunningPour(b->currentState) || b->currentState == BOTTLE_STATE::PICK_UP ||
                 b->currentState == BOTTLE_STATE::PUSH_DOWN);
  };
  for (const auto& b : tubeListInGame) {
    if (busy(b.get())) return true;
  }
  return false;
}
