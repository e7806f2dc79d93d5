/*
 * Runs one bottle: it derives the top run of equal colours from the slots, drives the liquid's
 * shader values and carries a pour through a chain of coroutines. A direct pour goes from
 * StartColorTransfer through MoveBottle, RotateBottle and RotateBottleBack to MoveBottleBack. A
 * queued one goes through WaitToPouringIE, is released by Update through FinishWaitToPouring and
 * joins the chain at RotateBottle. The arriving colours are written into the target's slots before
 * the tilt, while both layer counts change after it, so code that runs during a pour sees new
 * colours with old counts.
 */
#include "puzzle/tube_controller.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/player_prefs.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/haptics/haptic_patterns.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/sprite_renderer.h"
#include "puzzle/color_utils.h"
#include "puzzle/game_manager.h"
#include "puzzle/game_screens.h"
#include "puzzle/game_sounds.h"
#include "puzzle/level.h"
#include "puzzle/level_generator.h"

using engine::Color;
using engine::EndOfFrame;
using engine::Routine;
using engine::SpriteRenderer;
using engine::Time;
using engine::Vector3;
using engine::WaitForSeconds;
using SOUND = GameSounds::SOUND;

namespace {

constexpr int kMaxLayers = Level::MAX_LAYERS;
// A lifted bottle stands this far above its rest position.
constexpr Vector3 kPickUpOffset{0, 1, 0};
// A pouring bottle stands this far below the lip of its target.
constexpr float kPourDrop = 1.25f;
// Length of the stream below the pouring lip.
constexpr float kStreamLength = 5.4f;
// The source's level must lie this far below its rest level before the liquid flows.
constexpr float kFlowThreshold = 0.005f;
// A pouring bottle and its parts draw this many orders above the others.
constexpr int kPourSortingRaise = 10;
// Lift and lower: the fraction of the remaining distance covered per second of frame time,
// and the distance within which the bottle snaps onto its place.
constexpr float kLiftRate = 20;
constexpr float kSnapDistance = 0.1f;
// Seconds between a completion, or its undo, and the start of the stopper's slide.
constexpr float kStopperDelay = 0.5f;
constexpr float kStopperSlide = 0.5f;
constexpr float kFadeInSeconds = 1;
// The short splash of a long pour follows this many seconds after the long sound.
constexpr float kLongPourShortDelay = 0.35f;

const std::string kFillAmount = "_FillAmount";
const std::string kSarm = "_SARM";
// Indexed by colour slot, so the order must match bottleColors, bottom layer first.
const std::string kLayerColors[kMaxLayers] = {"_C1", "_C2", "_C3", "_C4"};

// These overloads skip a part that is not set. Given a transform or a sprite, they switch its
// whole game object, children included, not just the component.
void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}
void SetActive(SpriteRenderer* sr, bool on) {
  if (sr) sr->gameObject()->SetActive(on);
}

void ConfigError(const TubeController& bottle, const std::string& what) {
  engine::Log::Error("bottle " + bottle.name() + ": " + what);
}

// Tells the game controller what the pour of `source` brought into its target, for undo.
void ReportPourEnded(const TubeController* source, int layers) {
  if (GameManager* game = GameManager::instance) game->PourEnded(source, layers);
}

// The game's sounds and screens, as the game controller of the scene has them connected.
GameSounds* ConnectedSounds() {
  // Without a game controller both lookups give null, and the callers then leave out the sound,
  // the skin or the tutorial.
  GameManager* game = GameManager::instance;
  return game ? game->sounds : nullptr;
}
GameScreens* ConnectedScreens() {
  GameManager* game = GameManager::instance;
  return game ? game->screens : nullptr;
}
void PlaySound(SOUND sound) {
  if (GameSounds* sounds = ConnectedSounds()) sounds->Play(sound);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Model and state machine

void TubeController::InitTube(int count) {
  // A count outside 0..4 would make every later read of the slots run past them.
  if (count < 0 || count > kMaxLayers) {
    ConfigError(*this, "layer count " + std::to_string(count) + " outside 0..4");
    return;
  }
  // The count comes first because the fill level is looked up from it. Likewise
  // UpdateTopColorValues has to run before the three hidden-layer calls, which work from the
  // length of the top run.
  numberOfColorsInBottle = count;
  SetBottleMask();
  originalPosition = transform()->position();
  // Taken once and kept. A second preparation, such as unlocking after LockTube, must not mistake
  // a stopper already slid down for one in its open place.
  if (stopBtn && !stopperOpenPosition) stopperOpenPosition = stopBtn->localPosition();
  SetActive(rewardIcon.get(), false);
  SetActive(plusIcon.get(), false);
  if (bottleBodySR) bottleBodySR->color = Color(1, 1, 1, 1);
  UpdateColorOnShader();
  UpdateTopColorValues();
  SetColorHide();
  SetBottleHideVolume();
  RefreshQuestion();
  SetState(BOTTLE_STATE::IDLE);
  pickUpPosition = transform()->position() + kPickUpOffset;
  pushDownPosition = transform()->position();
  ChangeSkin(engine::PlayerPrefs::GetInt("CurrentBottle"));
}

void TubeController::LockTube() {
  SetState(BOTTLE_STATE::LOCK);
  SetActive(rewardIcon.get(), true);
  SetActive(plusIcon.get(), true);
  if (bottleBodySR) bottleBodySR->color = Color(1, 1, 1, 0.1f);
  // Cleared before SetBottleMask so that the liquid drops to the level of zero layers. The slot
  // colours stay as they are.
  numberOfColorsInBottle = 0;
  SetBottleMask();
  originalPosition = transform()->position();
  if (stopBtn && !stopperOpenPosition) stopperOpenPosition = stopBtn->localPosition();
  UpdateColorOnShader();
  UpdateTopColorValues();
  SetColorHide();
  SetBottleHideVolume();
  RefreshQuestion();
  pickUpPosition = transform()->position() + kPickUpOffset;
  pushDownPosition = transform()->position();
  ChangeSkin(engine::PlayerPrefs::GetInt("CurrentBottle"));
}

// Call it with the bottle standing at rest. A bottle lifted from y = 0 to y = 1 would otherwise
// take 1 as its rest height and 2 as its lifted height.
void TubeController::RePos() {
  originalPosition = transform()->position();
  pickUpPosition = originalPosition + kPickUpOffset;
  pushDownPosition = originalPosition;
}

void TubeController::BottleSelected() {
  SetState(BOTTLE_STATE::PICK_UP);
  PlaySound(SOUND::BOTTLE_SELECT);
}

void TubeController::BottleInselected() {
  SetState(BOTTLE_STATE::PUSH_DOWN);
  PlaySound(SOUND::BOTTLE_SELECT);
}

void TubeController::UpdateTopColorValues() {
  const int count = numberOfColorsInBottle;
  // The stale topColor and run length stay behind, so code that reads them has to handle an empty
  // bottle itself.
  if (count == 0) return;
  if (count < 0 || count > kMaxLayers) {
    ConfigError(*this, "layer count " + std::to_string(count) + " outside 0..4");
    return;
  }
  topColor = bottleColors[count - 1];
  // Equal adjacent layers from the top down; the first pair that differs ends the run.
  int run = 1;
  for (int i = count - 1; i > 0 && ColorsEqual(bottleColors[i], bottleColors[i - 1]); --i) ++run;
  numberOfTopColorLayers = run;
  // Equals 3 minus the layers left when the whole run is poured. With 4 layers and a top run of 2
  // it is 2 - 4 + 3 = 1, and a bottle of a single colour gives 3, the full emptying tilt.
  rotationIndex = numberOfTopColorLayers - count + 3;
}

bool TubeController::FillBottleCheck(Color color) const {
  // Tested before the colours, because the topColor of an empty bottle is left over from earlier
  // content.
  if (numberOfColorsInBottle == 0) return true;
  if (numberOfColorsInBottle >= kMaxLayers) return false;
  return ColorsEqual(topColor, color);
}

bool TubeController::IsPairWithBottle(const TubeController* other) const {
  // The colour offered is this bottle's topColor, which means something only while it holds
  // layers; its own count is not looked at here.
  return other && other->FillBottleCheck(topColor) && other->currentState == BOTTLE_STATE::IDLE;
}

bool TubeController::CheckFullColors() const {
  // Slots above the count can hold leftover colours, so four equal slots prove nothing unless the
  // count is 4.
  if (numberOfColorsInBottle != kMaxLayers) return false;
  return ColorsEqual(bottleColors[0], bottleColors[1]) &&
         ColorsEqual(bottleColors[1], bottleColors[2]) &&
         ColorsEqual(bottleColors[2], bottleColors[3]);
}

// Expects topColor to be current, since the effect is tinted with it; RotateBottle therefore
// refreshes the target's top values before calling this. The increment of currentBottleFull is
// matched by the decrement in OpenBottle.
void TubeController::IsBottleFull() {
  if (!CheckFullColors()) return;
  SetState(BOTTLE_STATE::FINISH);
  if (GameManager* game = GameManager::instance) {
    game->currentBottleFull += 1;
    // A level already won (an undo may since have reopened a bottle) is not won again.
    if (game->levelGen && game->currentBottleFull == game->levelGen->numberBottleWin &&
        game->currentState != GAME_STATE::FINISH) {
      // Set before the routine starts, so that another completion finds the level already won and
      // does not start the ending twice.
      game->currentState = GAME_STATE::FINISH;
      game->StartCoroutine(game->ShowFinishLevelIE());
    }
  }
  if (GameSounds* sounds = ConnectedSounds(); sounds && sounds->HapticsOn()) {
    engine::HapticPatterns::PlayPreset(engine::HapticPatterns::PresetType::MEDIUM_IMPACT);
  }
  if (fullWaterVfx) {
    fullWaterVfx->startColor = topColor;
    fullWaterVfx->Play();
  }
  PlaySound(SOUND::WATER_FULL);
  StartCoroutine(CloseBottle());
}

// The index is the layer count itself, so a full bottle needs a fifth entry. On failure `out` is
// left unwritten and must not be read.
bool TubeController::FillAmountAt(int count, float* out) const {
  if (count < 0 || count >= static_cast<int>(fillAmounts.size())) {
    ConfigError(*this, "no fill level for " + std::to_string(count) + " layers");
    return false;
  }
  *out = fillAmounts[static_cast<size_t>(count)];
  return true;
}

// Sets the exact level for the count. After a pour this also removes what the frame-by-frame rises
// in RotateBottle left over or short.
void TubeController::SetBottleMask() {
  float level;
  if (!FillAmountAt(numberOfColorsInBottle, &level)) return;
  if (bottleMaskSR) bottleMaskSR->SetFloat(kFillAmount, level);
}

// Sends all four slots, even those above the count. The colours of arriving layers can thus be in
// place before the liquid rises to show them.
void TubeController::UpdateColorOnShader() {
  if (!bottleMaskSR) return;
  for (size_t i = 0; i < bottleColors.size(); ++i)
    bottleMaskSR->SetColor(kLayerColors[i], bottleColors[i]);
}

void TubeController::FillUp(float amount) {
  if (bottleMaskSR)
    bottleMaskSR->SetFloat(kFillAmount, bottleMaskSR->GetFloat(kFillAmount) + amount);
}

void TubeController::StepToward(Vector3 target, Vector3 snap) {
  // At 60 frames per second the fraction is 20/60, so a third of the way is covered per frame: a
  // distance of 1 shrinks to 0.67, 0.44, 0.30, 0.20, 0.13 and 0.09, where it snaps. Frames of 0.05
  // s or longer arrive in one step thanks to the clamp.
  const float f = engine::Clamp01(Time::deltaTime() * kLiftRate);
  Vector3 p = transform()->position();
  p.x += (target.x - p.x) * f;
  p.y += (target.y - p.y) * f;
  p.z = 0;
  transform()->SetPosition(p);
  // Each step covers a fraction of what remains, so the bottle would creep toward its place
  // without the snap, and the state would not return to IDLE.
  if (Vector3::Distance(p, snap) <= kSnapDistance) {
    transform()->SetPosition(snap);
    SetState(BOTTLE_STATE::IDLE);
  }
}

void TubeController::SetState(BOTTLE_STATE state) {
  // Assigning currentState directly would leave the resting flag behind, and a bottle set to
  // PICK_UP that way could stay still. The other pour states are moved by their coroutines and
  // need no Update.
  currentState = state;
  SetResting(state != BOTTLE_STATE::PICK_UP && state != BOTTLE_STATE::PUSH_DOWN &&
             state != BOTTLE_STATE::WAIT_TO_POURING);
}

void TubeController::Update() {
  switch (currentState) {
    case BOTTLE_STATE::PICK_UP:
      StepToward(pickUpPosition, pickUpPosition);
      break;
    case BOTTLE_STATE::PUSH_DOWN:
      StepToward(pushDownPosition, originalPosition);
      break;
    case BOTTLE_STATE::WAIT_TO_POURING: {
      const TubeController* target = bottleControllerRef.get();
      // A target that is gone can take nothing: the pour is cancelled like a refused one.
      if (!target || target->currentState == BOTTLE_STATE::IDLE ||
          target->currentState == BOTTLE_STATE::FINISH) {
        FinishWaitToPouring();
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------
// Pour

void TubeController::ChooseRotationPointAndDirection() {
  const TubeController* target = bottleControllerRef.get();
  // A target at exactly x = 0, or none, counts as right. The sign chosen here carries through
  // FullAngle into the curves, which are read at negative angles for a pour to the left.
  if (target && target->transform()->position().x < 0) {
    chooseRotationPoint = leftRotationPoint;
    directionMultiflier = -1;
  } else {
    chooseRotationPoint = rightRotationPoint;
    directionMultiflier = 1;
  }
}

// Needs ChooseRotationPointAndDirection to have run. For a target whose right lip is at (-2, 1), a
// bottle pouring from its left lip goes to (-2, -0.25).
Vector3 TubeController::PourPointBeside(const TubeController& target) const {
  // The source stands on the centre side of its target: pouring from its left lip it stands
  // by the target's right lip, and the other way round.
  const bool fromLeft = chooseRotationPoint && chooseRotationPoint == leftRotationPoint;
  engine::Transform* lip =
      fromLeft ? target.rightRotationPoint.get() : target.leftRotationPoint.get();
  Vector3 p = lip ? lip->position() : target.transform()->position();
  p.y -= kPourDrop;
  return p;
}

// Fills slots but leaves the target's count alone. With 1 layer there and n = 2, slots 1 and 2 are
// written, and the count becomes 3 when RotateBottle ends its tilt.
bool TubeController::CommitColorsInto(TubeController& target, int n) const {
  const int from = target.numberOfColorsInBottle;
  if (from < 0 || from + n > static_cast<int>(target.bottleColors.size())) {
    ConfigError(target, "no colour slots for " + std::to_string(n) + " more layers");
    return false;
  }
  for (int i = from; i < from + n; ++i) target.bottleColors[static_cast<size_t>(i)] = topColor;
  return true;
}

// Raises and lowerings must pair up. A pour is raised once, in StartColorTransfer or
// WaitToPouringIE, and lowered once in MoveBottleBack; a second raise would leave the bottle drawn
// above its neighbours.
void TubeController::ShiftSortingOrder(int delta) {
  for (SpriteRenderer* sr : {bottleBodySR.get(), bottleMaskSR.get(), bottleHideSR.get()}) {
    if (sr) sr->sortingOrder += delta;
  }
}

// Liquid and cover get the same factor, so the cover keeps to the liquid's surface while the
// bottle tilts.
void TubeController::SetSarm(float angle) {
  const float v = ScaleAndRotationMultiplierCurve.Evaluate(angle);
  if (bottleMaskSR) bottleMaskSR->SetFloat(kSarm, v);
  if (bottleHideSR) bottleHideSR->SetFloat(kSarm, v);
}

bool TubeController::StepMove(float& t) {
  // The speed must be positive or t stays at 0 and the move does not end. With timeToMove 1, speed
  // 4 and frames of 0.05 s, t grows by 0.2 a frame and the move takes about five frames.
  if (t >= timeToMove) return false;
  // The place follows t itself, limited to 0..1, while the timer runs up to timeToMove.
  transform()->SetPosition(startPosition + (endPosition - startPosition) * engine::Clamp01(t));
  t += Time::deltaTime() * bottlemovmentSpeed;
  return true;
}

bool TubeController::FullAngle(float* out) const {
  // The index must be that of the current pour. UpdateTopColorValues overwrites it, so a source
  // does not call that between its tilt and the start of its tilt back.
  if (rotationIndex < 0 || rotationIndex >= static_cast<int>(rotatationValues.size())) {
    ConfigError(*this, "no tilt angle for rotation index " + std::to_string(rotationIndex));
    return false;
  }
  *out = directionMultiflier * rotatationValues[static_cast<size_t>(rotationIndex)];
  return true;
}

// Turning about the lip keeps the lip in place while the body swings, which also displaces the
// bottle's own position.
void TubeController::TurnBy(float degrees) {
  engine::Transform* pivot = chooseRotationPoint.get();
  const Vector3 at = pivot ? pivot->position() : transform()->position();
  transform()->RotateAround(at, Vector3(0, 0, 1), degrees);
}

// Drawn once per pour: the lip is the pivot, so both ends stay valid through the rest of the tilt.
void TubeController::ShowStream() {
  if (!lineRenderer) return;
  lineRenderer->startColor = topColor;
  lineRenderer->endColor = topColor;
  engine::Transform* pivot = chooseRotationPoint.get();
  const Vector3 from = pivot ? pivot->position() : transform()->position();
  lineRenderer->SetPosition(0, from);
  lineRenderer->SetPosition(1, from - Vector3(0, kStreamLength, 0));
  lineRenderer->SetEnabled(true);
}

void TubeController::HideStream() {
  if (lineRenderer) lineRenderer->SetEnabled(false);
}

void TubeController::StartColorTransfer() {
  TubeController* target = bottleControllerRef.get();
  // Pouring from an empty bottle, into no bottle or into a full one would make liquid out of
  // stale slot colours; the callers never ask for it, and nothing starts.
  if (!target || numberOfColorsInBottle <= 0 || target->numberOfColorsInBottle >= kMaxLayers) {
    engine::Log::Warning("bottle " + name() + ": no pour to start");
    // A pour that does not start is reported too, with 0 layers, so the game controller gets an
    // answer for it.
    ReportPourEnded(this, 0);
    return;
  }
  SetState(BOTTLE_STATE::MOVING);
  ChooseRotationPointAndDirection();
  // The smaller of the top run and the free room: a run of 3 into a target holding 2 pours 2.
  const int n = std::min(numberOfTopColorLayers, kMaxLayers - target->numberOfColorsInBottle);
  numberOfColorToTransfer = n;
  if (CommitColorsInto(*target, n)) target->UpdateColorOnShader();
  // Replaces the index of the whole run, since part of it may stay behind. Pouring 2 of 4 layers
  // gives 2 - 4 + 3 = 1, the tilt that leaves two layers in the source.
  rotationIndex = n - numberOfColorsInBottle + 3;
  ShiftSortingOrder(kPourSortingRaise);
  StartCoroutine(MoveBottle());
}

Routine TubeController::MoveBottle() {
  SetActive(quesRoot.get(), false);
  if (TubeController* target = bottleControllerRef.get()) {
    // Claims the target before the move begins, so IsPairWithBottle turns other sources away while
    // this one is on its way.
    target->SetState(BOTTLE_STATE::GETTING_WATER);
    endPosition = PourPointBeside(*target);
  } else {
    endPosition = transform()->position();
  }
  // Stays off until MoveBottleBack has the bottle home again.
  if (tubeCol) tubeCol->SetEnabled(false);
  startPosition = transform()->position();
  float t = 0;
  while (StepMove(t)) co_await EndOfFrame{};
  // The last step is placed by a timer still below its limit and can fall short of the end, so the
  // end is set outright.
  transform()->SetPosition(endPosition);
  StartCoroutine(RotateBottle());
}

Routine TubeController::RotateBottle() {
  SetState(BOTTLE_STATE::POURING);
  float t = 0;
  float lastAngle = 0;
  // Copied once, so the whole tilt and the final count use the same number.
  const int n = numberOfColorToTransfer;
  if (n >= 3) {
    StartCoroutine(PlayLongPouringSound());
  } else {
    StartCoroutine(PlayShortPouringSound());
  }
  float fullAngle;
  if (!FullAngle(&fullAngle)) co_return;
  bool streamShown = false;
  while (t < timeToRotate) {
    float restLevel;
    if (!FillAmountAt(numberOfColorsInBottle, &restLevel)) co_return;
    // The share of the timer gives the share of the full angle, with the sign of the pour's side.
    const float angle = engine::Clamp01(t / timeToRotate) * fullAngle;
    // Turns by the change since the last frame, with its sign reversed. Angles of 0, 10 and 25
    // turn the bottle by 0, -10 and -15 degrees.
    TurnBy(lastAngle - angle);
    SetSarm(angle);
    const float level = FillAmountCurve.Evaluate(angle);
    // FillAmountCurve gives the level the bottle can hold at this tilt. With a rest level of 0.75,
    // nothing flows at 0.80, and at 0.74 the liquid starts to leave.
    if (restLevel > level + kFlowThreshold) {
      if (!streamShown) {
        ShowStream();
        streamShown = true;
      }
      if (bottleMaskSR) bottleMaskSR->SetFloat(kFillAmount, level);
      TubeController* target = bottleControllerRef.get();
      if (target && target->bottleMaskSR) {
        // What the source lost since the last frame: a fall from 0.60 to 0.57 adds 0.03 to the
        // target.
        const float d = FillAmountCurve.Evaluate(lastAngle) - level;
        const float f = target->bottleMaskSR->GetFloat(kFillAmount);
        float brim;
        float incoming;
        // The target rises with the stream, up to the level of the layers it receives.
        if (FillAmountAt(kMaxLayers, &brim) &&
            FillAmountAt(std::min(kMaxLayers, n + target->numberOfColorsInBottle), &incoming) &&
            f + d <= brim && f + d <= incoming) {
          // A rise that would pass the limit is dropped, not shortened; SetBottleMask sets the
          // exact level once the tilt is done.
          target->FillUp(d);
        }
      }
    }
    // The curve lets the tilt speed vary with the angle. Its product with bottleRotateSpeed must
    // stay positive, or the timer stops and the loop does not end.
    t += Time::deltaTime() * RotationSpeedMuliplierCurve.Evaluate(angle) * bottleRotateSpeed;
    lastAngle = angle;
    co_await EndOfFrame{};
  }
  SetSarm(fullAngle);
  TubeController* target = bottleControllerRef.get();
  // The counts stay within 0..4 even if an undo replaced either bottle's content meanwhile.
  numberOfColorsInBottle = std::max(0, numberOfColorsInBottle - n);
  // Counts what really fitted, for undo: a target that meanwhile holds 3 layers takes 1 of n = 2,
  // and 1 is reported.
  int landed = 0;
  if (target) {
    const int before = target->numberOfColorsInBottle;
    target->numberOfColorsInBottle = std::min(kMaxLayers, before + n);
    landed = target->numberOfColorsInBottle - before;
  }
  ReportPourEnded(this, landed);
  HideStream();
  if (target) target->SetBottleMask();
  SetBottleMask();
  // Only the target is refreshed here. The source's rotationIndex is still needed by
  // RotateBottleBack to find the angle it has to undo.
  if (target) target->UpdateTopColorValues();
  if (GameSounds* sounds = ConnectedSounds()) {
    // Which long sound was picked is not remembered, so both are stopped. The short ones play out.
    sounds->Stop(SOUND::WATER_LONG_FALL1);
    sounds->Stop(SOUND::WATER_LONG_FALL2);
  }
  if (target) {
    // IDLE has to come first: IsBottleFull may set FINISH, which the reverse order would
    // overwrite. Either state releases a source waiting beside this target.
    target->SetState(BOTTLE_STATE::IDLE);
    target->IsBottleFull();
  }
  StartCoroutine(RotateBottleBack());
}

Routine TubeController::RotateBottleBack() {
  float fullAngle;
  if (!FullAngle(&fullAngle)) co_return;
  float t = 0;
  float lastAngle = fullAngle;
  while (t < timeToRotate) {
    const float angle = fullAngle * (1 - engine::Clamp01(t / timeToRotate));
    TurnBy(lastAngle - angle);
    SetSarm(angle);
    lastAngle = angle;
    // The way back runs at an even pace, without the speed curve.
    t += Time::deltaTime() * bottleRotateSpeed;
    co_await EndOfFrame{};
  }
  // From here the source's top run describes what is left in it, which the cover and question
  // marks in MoveBottleBack rely on.
  UpdateTopColorValues();
  // Both tilt loops can end short of their last angle, so the remaining degrees are cleared here.
  transform()->SetEulerAngles(Vector3(0, 0, 0));
  SetSarm(0);
  StartCoroutine(MoveBottleBack());
}

Routine TubeController::MoveBottleBack() {
  SetState(BOTTLE_STATE::BACKING);
  // Read afresh because the turns about the lip have shifted the bottle. A cancelled queued pour
  // starts from the waiting place instead.
  startPosition = transform()->position();
  endPosition = originalPosition;
  float t = 0;
  while (StepMove(t)) co_await EndOfFrame{};
  transform()->SetPosition(originalPosition);
  ShiftSortingOrder(-kPourSortingRaise);
  SetState(BOTTLE_STATE::IDLE);
  if (tubeCol) tubeCol->SetEnabled(true);
  GameManager* game = GameManager::instance;
  if (!game) co_return;
  if (game->hidenLevelMode) {
    // Pouring off the top run exposes the run below it, so cover and marks are set again before
    // quesRoot, hidden by MoveBottle, returns.
    SetBottleHideVolume();
    RefreshQuestion();
    SetActive(quesRoot.get(), true);
    FadeInColor();
  }
  if (game->currentLv == 3 && game->undoElementsList.size() == 1 && !game->finishFinalTut &&
      game->screens) {
    game->screens->ShowBoosterTutorial();
  }
}

// Leaves the target's state, slots and count untouched, since another source is still pouring into
// it. What fits is decided later, in FinishWaitToPouring.
Routine TubeController::WaitToPouringIE() {
  SetState(BOTTLE_STATE::MOVING);
  ChooseRotationPointAndDirection();
  ShiftSortingOrder(kPourSortingRaise);
  startPosition = transform()->position();
  const TubeController* target = bottleControllerRef.get();
  endPosition = target ? PourPointBeside(*target) : startPosition;
  float t = 0;
  while (StepMove(t)) co_await EndOfFrame{};
  transform()->SetPosition(endPosition);
  // Set on arrival and not earlier, as Update begins to watch the target in this state and could
  // start the tilt mid-move.
  SetState(BOTTLE_STATE::WAIT_TO_POURING);
}

void TubeController::FinishWaitToPouring() {
  TubeController* target = bottleControllerRef.get();
  // Measured now because the earlier pour has changed the target. If it now holds 3 layers, room
  // is 1 and a run of 2 pours 1; a finished target has room 0, which cancels the pour.
  const int room = target ? kMaxLayers - target->numberOfColorsInBottle : 0;
  const int n = std::min(numberOfTopColorLayers, room);
  numberOfColorToTransfer = n;
  // An emptied source (an undo may have taken its layers back) has nothing to pour either.
  if (n <= 0 || numberOfColorsInBottle <= 0 || !target->FillBottleCheck(topColor) ||
      !CommitColorsInto(*target, n)) {
    ReportPourEnded(this, 0);
    StartCoroutine(MoveBottleBack());
    return;
  }
  target->UpdateColorOnShader();
  // Claims the target for this pour. MoveBottle is skipped, as the source already stands at the
  // pour point.
  target->SetState(BOTTLE_STATE::GETTING_WATER);
  StartCoroutine(RotateBottle());
}

Routine TubeController::PlayShortPouringSound() {
  co_await WaitForSeconds{0};
  if (engine::Random::Range(0, 2) == 0) {
    PlaySound(SOUND::WATER_SHORT_FALL1);
  } else {
    PlaySound(SOUND::WATER_SHORT_FALL2);
  }
}

Routine TubeController::PlayLongPouringSound() {
  co_await WaitForSeconds{0};
  if (engine::Random::Range(0, 2) == 0) {
    PlaySound(SOUND::WATER_LONG_FALL1);
  } else {
    PlaySound(SOUND::WATER_LONG_FALL2);
  }
  co_await WaitForSeconds{kLongPourShortDelay};
  PlaySound(SOUND::WATER_SHORT_FALL1);
}

// ---------------------------------------------------------------------------------------
// Dressing

void TubeController::SlideStopper(Vector3 localEnd, std::function<void()> then) {
  engine::Transform* stopper = stopBtn.get();
  engine::Tweens::Kill(stopper);
  // An earlier opening may have switched the stopper off when its slide ended.
  stopper->gameObject()->SetActive(true);
  engine::Sequence& seq = engine::Tweens::NewSequence();
  seq.Append(
      engine::Tweens::LocalMove(stopper, localEnd, kStopperSlide).SetEase(engine::Ease::OUT_CUBIC));
  // Ties the sequence to the stopper, which is how the Kill above finds a slide still running.
  seq.SetTarget(stopper);
  if (then) seq.OnComplete(std::move(then));
}

Routine TubeController::CloseBottle() {
  co_await WaitForSeconds{kStopperDelay};
  engine::Transform* stopper = stopBtn.get();
  if (!stopper) co_return;
  // With no stored place, the current one counts as open. A stopper open at y = 1.2 closes at 0.2.
  const Vector3 open = stopperOpenPosition.value_or(stopper->localPosition());
  SlideStopper(open - Vector3(0, 1, 0), nullptr);
}

// An undo has to call this while the completed layers are still in the bottle; once the old
// content is back, CheckFullColors fails and the completion stays counted.
void TubeController::OpenBottle() {
  // Only a completed bottle was counted; a bottle that merely holds four equal layers (one
  // that started so, or whose queued pour was cancelled) must not be uncounted.
  if (currentState != BOTTLE_STATE::FINISH || !CheckFullColors()) return;
  SetState(BOTTLE_STATE::IDLE);
  if (GameManager* game = GameManager::instance) game->currentBottleFull -= 1;
  StartCoroutine(UnPullBottle());
}

Routine TubeController::UnPullBottle() {
  co_await WaitForSeconds{kStopperDelay};
  engine::Transform* stopper = stopBtn.get();
  if (!stopper) co_return;
  // Here the fallback takes the current place as closed, hence one unit up.
  const Vector3 open = stopperOpenPosition.value_or(stopper->localPosition() + Vector3(0, 1, 0));
  // The slide ends after this routine has returned, so the callback holds a reference it can test
  // instead of a bare pointer.
  engine::Ref<engine::GameObject> stopperObject(stopper->gameObject());
  SlideStopper(open, [stopperObject] {
    if (engine::GameObject* go = stopperObject.get()) go->SetActive(false);
  });
}

void TubeController::SetColorHide() {
  GameManager* game = GameManager::instance;
  if (!game || !game->hidenLevelMode) {
    SetActive(bottleHideSR.get(), false);
    return;
  }
  if (!bottleHideSR) return;
  // All four layers get the same flat colour, so the cover does not show where the hidden layers
  // meet.
  for (const std::string& property : kLayerColors) bottleHideSR->SetColor(property, hideColor);
}

void TubeController::SetBottleHideVolume() {
  GameManager* game = GameManager::instance;
  if (!game || !game->hidenLevelMode) return;
  const int hidden = HiddenLayers();
  float level;
  // An emptied bottle keeps its old run length, so the difference can be negative and is raised to
  // 0. With 4 layers and a top run of 1, the cover reaches the level of 3.
  if (!FillAmountAt(hidden > 0 ? hidden : 0, &level)) return;
  if (bottleHideSR) bottleHideSR->SetFloat(kFillAmount, level);
  // Once no layer is hidden the cover goes for good: pours never hide layers again.
  if (hidden <= 0) SetActive(bottleHideSR.get(), false);
}

void TubeController::RefreshQuestion() {
  GameManager* game = GameManager::instance;
  if (!game || !game->hidenLevelMode) {
    SetActive(quesRoot.get(), false);
    return;
  }
  const int hidden = HiddenLayers();
  // The marks add up: two hidden layers show the first and the second.
  SetActive(ques1.get(), hidden >= 1);
  SetActive(ques2.get(), hidden >= 2);
  SetActive(ques3.get(), hidden >= 3);
}

void TubeController::FadeInColor() {
  if (!bottleMaskSR) return;
  engine::Ref<SpriteRenderer> mask = bottleMaskSR;
  // Shared by both callbacks, because the tween goes on using the value after this function has
  // returned.
  auto value = std::make_shared<float>(0.0f);
  engine::Tweens::To([value] { return *value; },
                     [value, mask](float v) {
                       *value = v;
                       if (SpriteRenderer* sr = mask.get()) sr->color = Color(1, 1, 1, v);
                     },
                     1.0f, kFadeInSeconds)
      .SetEase(engine::Ease::LINEAR)
      .SetTarget(mask.get());
}

void TubeController::ChangeSkin(int skinID) {
  GameScreens* screens = ConnectedScreens();
  // With no skins connected the bottle keeps the sprites it has.
  if (!screens || !screens->HasBottleSkins()) return;
  std::optional<GameScreens::BottleSkin> skin = screens->FindBottleSkin(skinID);
  if (!skin) {
    ConfigError(*this, "no bottle skin " + std::to_string(skinID));
    return;
  }
  if (bottleBodySR) bottleBodySR->sprite = skin->body;
  // The cover is drawn with the liquid's sprite, so it follows the liquid's skin.
  if (bottleMaskSR) bottleMaskSR->sprite = skin->mask;
  if (bottleHideSR) bottleHideSR->sprite = skin->mask;
}

void TubeController::ShowX() { SetActive(XTut.get(), true); }

void TubeController::ShowV() { SetActive(VTut.get(), true); }

void TubeController::HideXV() {
  SetActive(XTut.get(), false);
  SetActive(VTut.get(), false);
}

// Unlocking is preparing an empty bottle: this hides the icons, makes the body opaque again and
// sets IDLE.
void TubeController::UnlockTube() { InitTube(0); }

void TubeController::CalculateRotationIndex(int emptyPlaces) {
  // The same index as in StartColorTransfer, for a given number of free places. A run of 3 in a
  // full bottle with 1 place free gives 1 - 4 + 3 = 0, so three layers stay.
  rotationIndex = std::min(emptyPlaces, numberOfTopColorLayers) - numberOfColorsInBottle + 3;
}

void TubeController::WaitToPouring() { StartCoroutine(WaitToPouringIE()); }

Color TubeController::GetTopColor(Color color) const {
  for (const Color& c : colorConfig.colorList) {
    if (ColorsEqual(c, color)) return c;
  }
  // A colour missing from the list gives opaque black.
  return Color(0, 0, 0, 1);
}
