#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "puzzle/color_config.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

// The states of a bottle. A bottle in MOVING, WAIT_TO_POURING, POURING, GETTING_WATER or
// BACKING belongs to a running pour; the tap handler starts lifts, lowerings and pours only
// from IDLE, PICK_UP or PUSH_DOWN.
enum class BOTTLE_STATE : int32_t {
  LOCK = 0,             // the locked extra bottle: faint, with its icons, no layers
  IDLE = 1,             // at rest, at its rest position or lifted
  PICK_UP = 2,          // rising to its lifted position
  MOVING = 3,           // a source moving to the pour point beside its target
  WAIT_TO_POURING = 4,  // a source beside a target that is still receiving another pour
  POURING = 5,          // a source tilting, pouring and tilting back
  GETTING_WATER = 6,    // a target receiving a pour
  BACKING = 7,          // a source returning to its rest position
  PUSH_DOWN = 8,        // sinking from its lifted position to its rest position
  FINISH = 9,           // four equal layers, stopper on; taps on it are ignored
};

// One bottle on the board: up to four layers of liquid, bottom first, its state machine, the
// pour animation and its dressing (stopper, hidden-layer cover, question marks, skin, locked
// look, tutorial markers).
//
// Every bottle is a clone of the bottle template; the fields marked "template" come with it.
// The liquid is one sprite whose material takes "_FillAmount" (volume fraction of the cavity),
// "_C1".."_C4" (layer colours, bottom first) and "_SARM" (levelling factor under tilt); the
// bottle writes these properties and never draws the liquid itself.
//
// Bottles coordinate only through currentState: a target is GETTING_WATER while it receives
// one pour, and a source waiting beside it watches that state every frame. A bottle's
// routines and tweens end with it when the level is rebuilt.
//
// The tables are sized by the template: fillAmounts at least 5 entries, rotatationValues at
// least 4, and the layer count stays in 0..4. An index outside them is a configuration error: the
// operation that meets it stops there and changes nothing further (it is logged).
class TubeController : public engine::Component {
  ENGINE_COMPONENT(TubeController)

 public:
  // A new bottle is locked: it rests.
  TubeController() { SetResting(true); }

  // --- content and parts (template) ---
  std::array<engine::Color, 4> bottleColors{};
  engine::Ref<engine::SpriteRenderer> bottleMaskSR;
  engine::Ref<engine::SpriteRenderer> bottleHideSR;
  engine::Ref<engine::SpriteRenderer> bottleBodySR;
  engine::Ref<engine::SpriteRenderer> ques1;
  engine::Ref<engine::SpriteRenderer> ques2;
  engine::Ref<engine::SpriteRenderer> ques3;
  engine::Ref<engine::Transform> quesRoot;
  engine::Ref<engine::GameObject> rewardIcon;
  engine::Ref<engine::GameObject> plusIcon;
  engine::Ref<engine::BoxCollider2D> tubeCol;
  // Curves over the signed tilt angle in degrees (negative = a pour to the left).
  engine::AnimationCurve ScaleAndRotationMultiplierCurve;
  engine::AnimationCurve FillAmountCurve;
  engine::AnimationCurve TopColorPosCurve;  // kept with the template; not read
  engine::AnimationCurve RotationSpeedMuliplierCurve;
  ColorConfig colorConfig;  // read only by GetTopColor
  // Liquid "_FillAmount" for 0..4 layers (index = layer count).
  std::vector<float> fillAmounts;
  std::vector<float> topColorTrsPos;  // kept with the template; not read
  // Tilt angle in degrees by rotation index 0..3 (index 3 - layers that stay in the source).
  std::vector<float> rotatationValues;

 private:
  int32_t rotationIndex = 0;

 public:
  // --- run-time content ---
  int32_t numberOfColorsInBottle = 4;
  engine::Color topColor;
  engine::Color hideColor;  // template: the flat colour of the hidden-layer cover
  int32_t numberOfTopColorLayers = 1;
  // Target of this bottle's pour; the caller sets it before starting a pour.
  engine::Ref<TubeController> bottleControllerRef;
  bool justThisBottle = false;  // kept with the template; not read

 private:
  int32_t numberOfColorToTransfer = 0;

 public:
  // The lips (children of the bottle): pivots of a tilt to either side, and the points beside
  // which another bottle stops to pour into this one.
  engine::Ref<engine::Transform> leftRotationPoint;
  engine::Ref<engine::Transform> rightRotationPoint;

 private:
  engine::Ref<engine::Transform> chooseRotationPoint;
  float directionMultiflier = 1;
  engine::Vector3 originalPosition;
  engine::Vector3 startPosition;
  engine::Vector3 endPosition;
  engine::Vector3 pickUpPosition;
  engine::Vector3 pushDownPosition;

 public:
  // --- pace of a pour (template) ---
  float timeToRotate = 1;
  float timeToMove = 1;
  float bottlemovmentSpeed = 0;
  float bottleRotateSpeed = 0;
  engine::Ref<engine::ParticleSystem> fullWaterVfx;
  engine::Ref<engine::Transform> stopBtn;
  engine::Ref<engine::Transform> XTut;
  engine::Ref<engine::Transform> VTut;
  engine::Ref<engine::LineRenderer> lineRenderer;
  // Read freely; changed only through SetState.
  BOTTLE_STATE currentState = BOTTLE_STATE::LOCK;
  // Changes the state; the bottle's frame calls rest in every state but those that move it
  // or watch its target (PICK_UP, PUSH_DOWN, WAIT_TO_POURING).
  void SetState(BOTTLE_STATE state);

  // --- model and state machine ---
  // Prepares a bottle whose first `count` colour slots hold its layers; state IDLE.
  void InitTube(int count);
  // Prepares the locked extra bottle; state LOCK.
  void LockTube();
  // Takes the rest, lifted and lowering positions again from the current position.
  void RePos();
  void BottleSelected();    // state PICK_UP (it then rises one unit)
  void BottleInselected();  // state PUSH_DOWN (it then sinks to its rest position)
  // Recomputes topColor, numberOfTopColorLayers and the rotation index of the whole run.
  // An empty bottle keeps the values it had.
  void UpdateTopColorValues();
  // The accept rule: an empty bottle takes any colour, a full one none, any other exactly
  // its top colour. The state plays no part.
  bool FillBottleCheck(engine::Color color) const;
  // The other bottle accepts this bottle's top colour and is IDLE.
  bool IsPairWithBottle(const TubeController* other) const;
  // Four layers of one colour.
  bool CheckFullColors() const;
  // If complete: FINISH, counted toward the level's goal, effect, sound, stopper.
  void IsBottleFull();
  void SetBottleMask();        // liquid "_FillAmount" from the layer count
  void UpdateColorOnShader();  // liquid "_C1".."_C4" from the four slots
  void FillUp(float amount);   // liquid "_FillAmount" += amount
  void Update() override;      // lift and lower motion; a waiting source watches its target

  // --- pour ---
  // Starts a direct pour into bottleControllerRef (an IDLE target that accepts topColor).
  void StartColorTransfer();
  // Moves this bottle beside bottleControllerRef (a target still receiving another pour)
  // and leaves it WAIT_TO_POURING; start it with StartCoroutine.
  engine::Routine WaitToPouringIE();
  // Starts or cancels the queued pour once the target is free.
  void FinishWaitToPouring();
  // Tilt to the left about the left lip for a target left of x = 0, else to the right.
  void ChooseRotationPointAndDirection();
  engine::Routine MoveBottle();
  engine::Routine RotateBottle();
  engine::Routine RotateBottleBack();
  engine::Routine MoveBottleBack();
  engine::Routine PlayShortPouringSound();
  engine::Routine PlayLongPouringSound();

  // --- dressing ---
  engine::Routine CloseBottle();   // the stopper slides on after 0.5 s
  void OpenBottle();               // undo of a completion: IDLE, uncounted, stopper off
  engine::Routine UnPullBottle();  // the stopper slides up after 0.5 s and disappears
  void SetColorHide();             // cover colour, or cover off outside hidden mode
  void SetBottleHideVolume();      // cover height = the hidden layers
  void RefreshQuestion();          // one question mark per hidden layer
  void FadeInColor();              // liquid tint alpha 0 -> 1 over 1 s
  void ChangeSkin(int skinID);
  void ShowX();
  void ShowV();
  void HideXV();
  void UnlockTube();
  void CalculateRotationIndex(int emptyPlaces);
  void WaitToPouring();
  engine::Color GetTopColor(engine::Color color) const;
  void ActiveColorEdge() {}
  void UpdateColorEdge() {}
  void UpdateShadowColor() {}
  void TopColorUp(float) {}

  // Read-only views of the run-time state, for the tools that inspect a bottle.
  int32_t RotationIndex() const { return rotationIndex; }
  int32_t NumberOfColorToTransfer() const { return numberOfColorToTransfer; }
  float DirectionMultiflier() const { return directionMultiflier; }
  engine::Transform* ChooseRotationPoint() const { return chooseRotationPoint.get(); }
  engine::Vector3 OriginalPosition() const { return originalPosition; }
  engine::Vector3 PickUpPosition() const { return pickUpPosition; }
  engine::Vector3 PushDownPosition() const { return pushDownPosition; }

 private:
  // Steps toward `target` by the frame's fraction and snaps onto `snap` (then IDLE).
  void StepToward(engine::Vector3 target, engine::Vector3 snap);
  // The pour point beside the target: its far lip, 1.25 lower.
  engine::Vector3 PourPointBeside(const TubeController& target) const;
  // Writes n layers of topColor into the target's slots above its count; false (nothing
  // written) when they do not fit.
  bool CommitColorsInto(TubeController& target, int n) const;
  void ShiftSortingOrder(int delta);
  void SetSarm(float angle);
  // One frame of a move from startPosition to endPosition: places the bottle by the timer t
  // and advances it; false (nothing done) once t has reached timeToMove.
  bool StepMove(float& t);
  bool FillAmountAt(int count, float* out) const;
  // The full tilt angle of the current pour; false when rotationIndex is outside the table.
  bool FullAngle(float* out) const;
  void TurnBy(float degrees);
  void ShowStream();
  void HideStream();
  int HiddenLayers() const { return numberOfColorsInBottle - numberOfTopColorLayers; }
  // Slides the stopper to `localEnd` over the stopper's time, ending the slide it may still be
  // in; `then` runs when it arrives.
  void SlideStopper(engine::Vector3 localEnd, std::function<void()> then);

  // The stopper's place in the template, one unit above the mouth, taken when the bottle is
  // prepared: the slides go to fixed places, so one that begins while the other still runs
  // (an undo soon after a completion) cannot leave the stopper off the mouth.
  std::optional<engine::Vector3> stopperOpenPosition;
};
