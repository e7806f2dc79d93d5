#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "puzzle/undo_element.h"

// The screens' side of the fields below: puzzle/ holds them for the screens and reaches the
// screens only through the GameScreens, GameSounds and GameAds interfaces.
class BGManager;
class BottleSkinManager;
class GetCoinVfx;
class Tutorial;
class UIManager;

class GameAds;
class GameScreens;
class GameSounds;
class LevelGenerator;
class TubeController;

// The state of the game in progress. WAIT is set whenever a level is built and FINISH when it
// is won; PLAYING is never set. Taps on bottles are refused only in FINISH.
enum class GAME_STATE : int32_t { WAIT = 0, PLAYING = 1, FINISH = 2 };

// The game controller: one scene component, reached through `instance`. It starts the game
// once the scene exists, writes the first-run defaults, builds the current level through the
// level builder, rebuilds it on replay, advances the level when it is won, turns taps into
// moves, keeps the undo records and the coin balance.
//
// The screens, sounds and advertising it calls are the interfaces `screens`, `sounds` and `ads`,
// which app/ connects; the bottles and the level builder reach them through `instance`.
//
// Preferences: "Start" (first-run marker), "Bottle0", "Wall0", "Palette0", "Undo" and "Coin"
// (first-run defaults), "CurrentLevel" (the level to play; stored on every win before any
// screen shows), "RestartNumber" (restart counter), "CurrentWall" (read at start-up).
class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  static constexpr int UNLOCK_PRICE = 400;
  // The undo records a level keeps: a new record beyond them lets the oldest go. A player holds
  // at most 6 undo steps (4 at the first run; the refill of 6 is sold only when none is left)
  // and every further 6 cost 400 coins, so taking back more than this many moves in one level
  // costs over 66,000 coins, more than the largest coin pack brings; the records then take
  // about a quarter of a megabyte, however long the level is played.
  static constexpr std::size_t MAX_UNDO_RECORDS = 1000;
  static constexpr const char* NO_ENOUGH_COINS = "No Enough Coins";

  // The bottle of the first tap of a move; held until the move's second tap.
  engine::Ref<TubeController> firstBottle;
  // The bottle of the second tap, held only while that tap is handled.
  engine::Ref<TubeController> secondBottle;
  // The source of the latest pour started (tap, queued tap or hint). Undo and hint are
  // refused while it moves, waits or pours.
  engine::Ref<TubeController> currentPickBottle;
  engine::Ref<LevelGenerator> levelGen;
  engine::Ref<Tutorial> tutorial;
  int32_t currentLv = 1;
  int32_t currentCoin = 0;
  int32_t currentBottleFull = 0;
  // Oldest first, at most MAX_UNDO_RECORDS; emptied whenever a level is built.
  std::deque<UndoElement> undoElementsList;
  // The bottles in play: the level's bottles, first row then second row, each left to right,
  // then every unlocked extra bottle in the order of unlocking. Never the locked one.
  std::vector<engine::Ref<TubeController>> tubeListInGame;
  std::vector<int32_t> achieNumber;  // not read
  engine::Ref<GetCoinVfx> getCoinVfx;
  engine::Ref<BottleSkinManager> bottleSkinManager;
  engine::Ref<BGManager> bgManager;
  // Every fifth level hides the layers below each bottle's top run.
  bool hidenLevelMode = false;
  // The level-2 tap markers are done for this run of the app (never stored).
  bool finishSecondTut = false;
  // The level-3 booster tutorial is done for this run of the app (never stored).
  bool finishFinalTut = false;
  GAME_STATE currentState = GAME_STATE::WAIT;
  engine::Ref<UIManager> uiManager;

  // What the game asks of the screens, sounds and advertising (app/ connects them; each may
  // be none, and then nothing is shown or played).
  GameScreens* screens = nullptr;
  GameSounds* sounds = nullptr;
  GameAds* ads = nullptr;

  // The GameManager of the scene; none before it is created and once it is destroyed.
  static GameManager* instance;

  void Awake() override;
  void Start() override;
  void Update() override;
  // Its frame call only takes taps: input wakes a frame.
  engine::FrameNeed NextFrameNeed() const override { return engine::FrameNeed::Never(); }
  void OnDestroy() override;

  // --- game flow ---
  void InitGame();
  void SetFirstData();
  void GetData();
  // A stored level below 1 is read as 1, with a warning.
  void GetCurrentLevel();
  // Rebuilds the current level and counts a restart (the replay button).
  void ReplayGame();
  // Builds the level reached by the last win (the level-complete screen's continue button).
  void NextLevel();
  // The level-won routine: the bottle that reaches the goal starts it on this component. The
  // level number goes up by one, and stays at its largest value once there (the level cycling
  // plays the shipped levels again).
  engine::Routine ShowFinishLevelIE();
  void ShowFinishLevel();
  // The achievement entry unlocked on reaching `levelReached` (the level just won plus one),
  // or -1 when it is no milestone.
  static int MilestoneEntry(int levelReached);

  // --- taps ---
  bool IsPointerOverUIObject() const;

  // --- undo and hint ---
  void AddUndo();
  void AddNewUndoEvent(UndoElement element);
  bool CanUndo() const;
  // The newest record, or none.
  UndoElement* GetLastUndoElement();
  // Takes back the newest move: the source gets back the layers it gave, the target loses the
  // layers that the move's own pour brought into it (none when the pour was called off). It
  // waits while that pour has not landed or the target is receiving another pour.
  void ProcessUndo();
  void ProcessHint();
  // The pour of `source`'s latest move has landed, bringing `layers` into its target (0: the
  // pour was called off). Called by the bottle.
  void PourEnded(const TubeController* source, int layers);

  // --- coins ---
  // The largest balance. Coins belong to the player: a gain that would pass it stops there
  // (the first such gain logs a warning) and never wraps.
  static constexpr int32_t MAX_COIN = INT32_MAX;
  // Pays at once; callers test the balance first.
  void SubCoin(int subCoin);
  // Gains with the coin celebration; the balance grows when the 1 s count-up ends, but the
  // stored "Coin" already holds the gain, so closing the game meanwhile loses nothing. Every
  // way of gaining coins comes here (the level reward, achievements, the shop's video, coin
  // packs), so every gain saturates at MAX_COIN alike.
  void AddCoin(int moreCoin);
  // Stores "Coin": the balance plus the gains still counting up.
  void SaveCoin();
  // balance + change, held to the 32-bit range (so at most MAX_COIN).
  static int32_t CoinSum(int64_t balance, int64_t change);

  // --- queries of the headless runner ---
  // World centre of bottle `index` of tubeListInGame, or nothing.
  std::optional<engine::Vector3> BottleCenter(int index) const;
  // World centre of the locked extra bottle, or nothing when there is none.
  std::optional<engine::Vector3> LockedBottleCenter() const;
  // Whether any bottle in play still moves, waits or pours (rising and sinking count too).
  bool AnyBottleBusy() const;

 private:
  void RebuildLevel();
  void ApplyHiddenMode();
  void ApplyBanner();
  void ApplyTutorial();
  void HandleTap();
  void TapBottle(TubeController* tapped);
  // Starts a pour from the tap handler (direct or queued) or the hint, recording it first.
  void PourInto(TubeController* source, TubeController* target, bool queued, bool hinted = false);
  void PutDownFirstBottle(bool finishGuide);
  void HideLevel2Markers();
  void ShowLevel2Markers(int chosenIndex);
  int IndexInGame(const TubeController* bottle) const;
  // A source is on its way to pour into `bottle`, or waits beside it, and has not begun.
  bool HasQueuedPourOnto(const TubeController* bottle) const;
  // Whether `bottle` may be the source of a new move: at rest, rising or sinking, and no
  // queued pour is still to land on it (that pour would land on what the move leaves, and the
  // move could no longer be taken back exactly).
  bool CanStartPourFrom(const TubeController* bottle) const;
  // Empties the undo list (a level is built).
  void ClearUndo();
  void RestoreBottle(TubeController* bottle, Tube& snapshot);
  // Shows a bottle whose layers an undo changed: liquid level, top run, colours, and on hidden
  // levels the cover and marks.
  void ShowRestored(TubeController* bottle);
  void SetCoinLabels(int shown);
  void CountUpCoins(int moreCoin);
  void ShowMessage(const char* text);

  // The moveNumber of the oldest record the list can hold: the records the bound let go.
  int32_t firstMoveNumber = 0;
  // Gains whose count-up has not ended; already part of the stored "Coin". Wider than a
  // balance, so that gains made together add up before the sum is held to MAX_COIN.
  int64_t pendingCoinGain = 0;
  // The warnings of the coin cap and of the last level number are logged once per run.
  bool coinCapLogged = false;
  bool lastLevelLogged = false;
};
