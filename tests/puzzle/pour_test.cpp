/*
 * Plays pours between real bottles frame by frame and checks motion, liquid, sounds and layer
 * counts along the way. A pour takes its source through MOVING, POURING and BACKING to IDLE, while
 * the target stays in GETTING_WATER until the liquid has arrived. The colours are written into the
 * target at the start and the counts change only later, and many checks here rest on that gap. A
 * queued source adds WAIT_TO_POURING beside a busy target and looks at the target afresh when its
 * turn comes. The last tests destroy bottles or change their content in the middle of a pour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/random.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "tests/puzzle/tube_test_scene.h"

using engine::Color;
using engine::Vector3;
using tube_test::A;
using tube_test::B;
using tube_test::C;
using tube_test::D;
using tube_test::TubeScene;

namespace {

// Exact equality is enough, as the pours copy colours from layer to layer and do not blend them.
bool Same(Color a, Color b) { return a == b; }

// Reads the world position at the time of the call. A lip moves with its bottle, so a value that
// is needed later has to be taken before the bottle moves.
Vector3 LipOf(const TubeController* t, bool left) {
  return (left ? t->leftRotationPoint : t->rightRotationPoint)->position();
}

// Compares each component on its own and also serves for angles. It does not wrap around, so
// 359.99999 degrees would not count as near 0.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// --- side, lips and rotation index ---

struct SideCase {
  // The source is placed across the centre from it, at 2.5 for a negative target and at -2.5
  // otherwise.
  float targetX;
  bool leftLip;     // the source tilts about its left lip
  float direction;  // directionMultiflier
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as the type.
void PrintTo(const SideCase& c, std::ostream* os) { *os << "target x " << c.targetX; }

class PourSideTest : public testing::TestWithParam<SideCase> {};

// The target's side of the board decides the lip. For a target at -2 the source tilts about its
// left lip with direction -1; at 0 or 3 it uses the right lip with direction 1.
TEST_P(PourSideTest, SourceStandsOnTheCentreSideOfItsTarget) {
  const SideCase& c = GetParam();
  TubeScene board;
  TubeController* target = board.Bottle(c.targetX, 0, {C});
  TubeController* source = board.Bottle(c.targetX < 0 ? 2.5f : -2.5f, 0, {A, A});
  TubeScene::Pour(source, target);
  EXPECT_EQ(source->ChooseRotationPoint(),
            (c.leftLip ? source->leftRotationPoint : source->rightRotationPoint).get());
  EXPECT_EQ(source->DirectionMultiflier(), c.direction);
  // Beside the target's lip on the far side of the pivot, 1.25 lower.
  const Vector3 expected = LipOf(target, !c.leftLip) - Vector3(0, 1.25f, 0);
  // The first frame in POURING is the moment to compare positions: the move has ended and the
  // source stands at its pour point.
  ASSERT_TRUE(board.RunUntil([&] { return source->currentState == BOTTLE_STATE::POURING; }));
  ExpectNear(source->transform()->position(), expected, "pour point");
  // While it tilts the pivot stays put and the top turns toward the target.
  const Vector3 pivot = source->ChooseRotationPoint()->position();
  // Some frames of tilt are needed before the angle has a clear sign. The pivot must not drift
  // meanwhile, because the bottle turns about its lip and not about its own origin.
  board.Frames(10);
  ExpectNear(source->ChooseRotationPoint()->position(), pivot, "pivot");
  const float tilt = source->transform()->eulerAngles().z;
  // Euler angles come back as 0 to 360, so a clockwise tilt of 10 degrees reads as 350 and is
  // folded to -10 before its sign is used.
  const float signedTilt = tilt > 180 ? tilt - 360 : tilt;
  EXPECT_LT(signedTilt * c.direction, 0) << "a tilt to the right turns clockwise";
}

// The target at 0 pins down the boundary: the exact centre is treated like the right side.
INSTANTIATE_TEST_SUITE_P(Cases, PourSideTest,
                         testing::Values(SideCase{-2.0f, true, -1}, SideCase{0.0f, false, 1},
                                         SideCase{3.0f, false, 1}));

// Looks at both bottles right after the start, before any frame, and again at rest. Between the
// two, the target's fourth layer already has its colour while its count still says three.
TEST(PourTest, StartColorTransferCommitsTheColoursButNotTheCounts) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {C, D, B});
  TubeController* source = board.Bottle(-2, 0, {A, B, B});
  TubeScene::Pour(source, target);
  // Two B layers are on top but only one place is free.
  EXPECT_EQ(source->NumberOfColorToTransfer(), 1);
  // The index is layers to move minus layers held plus 3, here 1 - 3 + 3 = 1.
  EXPECT_EQ(source->RotationIndex(), 1);
  EXPECT_EQ(source->currentState, BOTTLE_STATE::MOVING);
  EXPECT_EQ(target->currentState, BOTTLE_STATE::GETTING_WATER) << "set by the move's first step";
  // Index 3 is the first free place above three layers, and its colour reaches the mask as "_C4".
  // The colour has to be there before the fill level rises over it.
  EXPECT_TRUE(Same(target->bottleColors[3], B));
  EXPECT_TRUE(Same(target->bottleMaskSR->GetColor("_C4"), B));
  EXPECT_EQ(target->numberOfColorsInBottle, 3);
  EXPECT_EQ(source->numberOfColorsInBottle, 3);

  ASSERT_TRUE(board.Settle({source, target}));
  EXPECT_EQ(source->numberOfColorsInBottle, 2);
  EXPECT_TRUE(Same(source->bottleColors[0], A));
  EXPECT_TRUE(Same(source->bottleColors[1], B));
  EXPECT_TRUE(Same(source->topColor, B));
  // With one of the two B layers gone the source holds [A, B], so its top run is worked out again
  // as 1.
  EXPECT_EQ(source->numberOfTopColorLayers, 1);
  EXPECT_EQ(target->numberOfColorsInBottle, 4);
  EXPECT_EQ(target->currentState, BOTTLE_STATE::IDLE) << "[C,D,B,B] is full but not complete";
  EXPECT_FLOAT_EQ(TubeScene::Fill(source), TubeScene::FillFor(source, 2));
  EXPECT_FLOAT_EQ(TubeScene::Fill(target), TubeScene::FillFor(target, 4));
  ExpectNear(source->transform()->position(), Vector3(-2, 0, 0), "back at rest");
  ExpectNear(source->transform()->eulerAngles(), Vector3(0, 0, 0), "upright");
  EXPECT_FLOAT_EQ(source->bottleMaskSR->GetFloat("_SARM"), 1);
}

// A directly pouring source is drawn above the other bottles and cannot be hit by taps until it is
// home again; the target keeps its order and its collider throughout.
TEST(PourTest, DrawingOrderAndColliderDuringADirectPour) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {C});
  TubeController* source = board.Bottle(-2, 0, {A, C});
  auto orders = [](const TubeController* t) {
    return std::vector<int>{t->bottleBodySR->sortingOrder, t->bottleMaskSR->sortingOrder,
                            t->bottleHideSR->sortingOrder};
  };
  const std::vector<int> sourceRest = orders(source);
  const std::vector<int> targetRest = orders(target);
  TubeScene::Pour(source, target);
  std::vector<BOTTLE_STATE> seen;
  while (source->currentState != BOTTLE_STATE::IDLE) {
    // Notes a state only when it differs from the last one, so the list ends up as the sequence of
    // states however many frames each of them lasts.
    if (seen.empty() || seen.back() != source->currentState) seen.push_back(source->currentState);
    const std::vector<int> now = orders(source);
    // The body, the mask and the hide sprite all rise by the same 10, which keeps their order
    // among themselves.
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], sourceRest[i] + 10);
    EXPECT_FALSE(source->tubeCol->enabled());
    EXPECT_FALSE(source->quesRoot->gameObject()->activeSelf());
    EXPECT_EQ(orders(target), targetRest);
    EXPECT_TRUE(target->tubeCol->enabled());
    board.Frame();
    // Virtual time bounds the loop; without this a pour that hangs would keep the test running
    // forever.
    ASSERT_LT(engine::Time::time(), 10) << "the pour never ended";
  }
  EXPECT_EQ(seen, (std::vector<BOTTLE_STATE>{BOTTLE_STATE::MOVING, BOTTLE_STATE::POURING,
                                             BOTTLE_STATE::BACKING}));
  EXPECT_EQ(orders(source), sourceRest);
  EXPECT_TRUE(source->tubeCol->enabled());
}

// --- the stream and the fill transfer ---

TEST(PourTest, StreamFlowsOnlyBelowTheRestLevelInTheTopColour) {
  // Watches the stream on every frame of the tilt. Before it appears neither fill may move; once
  // it appears it must stay on and in place until the target has its layers.
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {B});
  TubeController* source = board.Bottle(-2, 0, {C, A, B, B});
  TubeScene::Pour(source, target);
  const float rest = TubeScene::FillFor(source, 4);
  // One layer held plus the two B layers on their way give three, the highest level the target may
  // show.
  const float targetLimit = TubeScene::FillFor(target, 3);
  ASSERT_TRUE(board.RunUntil([&] { return source->currentState == BOTTLE_STATE::POURING; }));
  bool shown = false;
  float lastTarget = TubeScene::Fill(target);
  Vector3 streamStart;
  while (source->currentState == BOTTLE_STATE::POURING &&
         target->currentState == BOTTLE_STATE::GETTING_WATER) {
    const bool on = source->lineRenderer->enabled();
    if (!shown) {
      if (on) {
        shown = true;
        // The stream comes on only after the fill has dropped by a small margin, not at the first
        // touch of the lip, so the check asks for more than 0.005 below rest.
        EXPECT_LT(TubeScene::Fill(source), rest - 0.005f)
            << "the stream starts below the rest level";
        EXPECT_TRUE(Same(source->lineRenderer->startColor, B));
        EXPECT_TRUE(Same(source->lineRenderer->endColor, B));
        streamStart = source->lineRenderer->GetPosition(0);
        ExpectNear(streamStart, source->ChooseRotationPoint()->position(), "stream leaves the lip");
        ExpectNear(source->lineRenderer->GetPosition(1), streamStart - Vector3(0, 5.4f, 0),
                   "stream end");
      } else {
        EXPECT_FLOAT_EQ(TubeScene::Fill(source), rest) << "no flow before the lip is reached";
        EXPECT_FLOAT_EQ(TubeScene::Fill(target), TubeScene::FillFor(target, 1));
      }
    } else {
      EXPECT_TRUE(on) << "the stream stays until the tilt ends";
      // The stream's points are set once. They remain right because the lip is the pivot of the
      // tilt and so stands still.
      ExpectNear(source->lineRenderer->GetPosition(0), streamStart, "the stream stays as set");
    }
    const float f = TubeScene::Fill(target);
    EXPECT_GE(f, lastTarget - 1e-6f) << "the target only rises";
    EXPECT_LE(f, targetLimit + 1e-5f) << "and never above the layers it receives";
    lastTarget = f;
    board.Frame();
  }
  // Without this the loop could pass with no stream at all, since its checks before the first
  // stream hold for a bottle that does nothing.
  EXPECT_TRUE(shown);
  EXPECT_FALSE(source->lineRenderer->enabled()) << "hidden when the tilt ends";
  EXPECT_EQ(target->numberOfColorsInBottle, 3);
  EXPECT_FLOAT_EQ(TubeScene::Fill(target), targetLimit);
}

// --- pour sounds ---

struct SoundCase {
  // Listed from the bottom up, so the last colour is the one on top.
  std::vector<Color> source;
  // The length of the run on top. The target is empty and has room for all four layers, so the
  // whole run moves.
  int n;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.n << " layers"; }

class PourSoundTest : public testing::TestWithParam<SoundCase> {};

TEST_P(PourSoundTest, ShortOrLongByTheLayersThatMove) {
  const SoundCase& c = GetParam();
  // Several seeds give the random choice between the variants different starts; whichever variant
  // comes up must be an allowed one.
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    engine::Random::InitState(seed);
    TubeScene board;
    TubeController* target = board.Bottle(2, 0, {});
    TubeController* source = board.Bottle(-2, 0, {});
    // Writes the layers from a vector into a bottle made empty, then lets InitTube set the bottle
    // up for that many layers.
    for (size_t i = 0; i < c.source.size(); ++i) source->bottleColors[i] = c.source[i];
    source->InitTube(static_cast<int>(c.source.size()));
    TubeScene::Pour(source, target);
    ASSERT_EQ(source->NumberOfColorToTransfer(), c.n);
    ASSERT_TRUE(board.RunUntil([&] { return source->currentState == BOTTLE_STATE::POURING; }));
    const double tiltStart = engine::Time::time();
    ASSERT_TRUE(
        board.RunUntil([&] { return target->currentState != BOTTLE_STATE::GETTING_WATER; }));
    const double tiltEnd = engine::Time::time();
    board.Settle({source, target});
    std::vector<TubeScene::Played> pours;
    for (const auto& p : board.played) {
      // rfind with position 0 is a test for the prefix. The full-bottle sound shares that prefix
      // but belongs to completion, which four equal layers in one bottle bring about, so it is
      // left out.
      if (p.name.rfind("water", 0) == 0 && p.name != "waterFull") pours.push_back(p);
    }
    if (c.n <= 2) {
      ASSERT_EQ(pours.size(), 1u) << "n = " << c.n;
      EXPECT_TRUE(pours[0].name == "waterShortFall1" || pours[0].name == "waterShortFall2");
      EXPECT_GT(pours[0].time, tiltStart) << "a frame after the tilt starts";
    } else {
      ASSERT_EQ(pours.size(), 2u) << "n = " << c.n;
      EXPECT_TRUE(pours[0].name == "waterLongFall1" || pours[0].name == "waterLongFall2");
      EXPECT_GT(pours[0].time, tiltStart);
      EXPECT_EQ(pours[1].name, "waterShortFall1");
      EXPECT_GE(pours[1].time - pours[0].time, 0.35 - 1e-6);
      // The second sound starts on a frame, not at an exact time, so up to two and a half frames
      // are allowed beyond the 0.35 s.
      EXPECT_LT(pours[1].time - pours[0].time, 0.35 + 2.5 / 60);
      EXPECT_LT(pours[0].time, tiltEnd);
      EXPECT_FALSE(board.sounds.Source(GameSounds::SOUND::WATER_LONG_FALL1)->isPlaying())
          << "the long sounds stop with the tilt";
      EXPECT_FALSE(board.sounds.Source(GameSounds::SOUND::WATER_LONG_FALL2)->isPlaying());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PourSoundTest,
                         testing::Values(SoundCase{{B, B, B, A}, 1}, SoundCase{{B, B, A, A}, 2},
                                         SoundCase{{B, A, A, A}, 3}, SoundCase{{A, A, A, A}, 4}));

// --- completion during a pour ---

TEST(PourTest, APourThatCompletesItsTargetAndTheLevel) {
  TubeScene board;
  // One completed bottle is enough to win, so the single pour takes the bottle and the level
  // through their finish together.
  board.levelGen->numberBottleWin = 1;
  TubeController* target = board.Bottle(2, 0, {A, A, A});
  TubeController* source = board.Bottle(-2, 0, {B, A});
  TubeScene::Pour(source, target);
  ASSERT_TRUE(board.RunUntil([&] { return target->currentState != BOTTLE_STATE::GETTING_WATER; }));
  // The wait ends at the first frame after GETTING_WATER. Finding FINISH there already shows that
  // no frame passes with the full bottle merely idle.
  EXPECT_EQ(target->currentState, BOTTLE_STATE::FINISH) << "IDLE and FINISH in one step";
  EXPECT_EQ(board.game->currentBottleFull, 1);
  EXPECT_EQ(board.game->currentState, GAME_STATE::FINISH);
  EXPECT_EQ(source->currentState, BOTTLE_STATE::POURING) << "the source is still tilting back";
  ASSERT_TRUE(board.Settle({source}));
  EXPECT_EQ(source->currentState, BOTTLE_STATE::IDLE);
  ExpectNear(source->transform()->position(), Vector3(-2, 0, 0), "source at rest");
  EXPECT_TRUE(target->stopBtn->gameObject()->activeSelf());
}

// An emptied source still names its last colour and run: topColor stays C and the run stays 2.
// Code that needs to know whether a bottle is empty has to look at numberOfColorsInBottle, not at
// the top values.
TEST(PourTest, ASourceThatPoursEverythingKeepsItsTopValues) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {});
  TubeController* source = board.Bottle(-2, 0, {C, C});
  TubeScene::Pour(source, target);
  EXPECT_EQ(source->RotationIndex(), 3);
  ASSERT_TRUE(board.Settle({source, target}));
  EXPECT_EQ(source->numberOfColorsInBottle, 0);
  EXPECT_TRUE(Same(source->topColor, C));
  EXPECT_EQ(source->numberOfTopColorLayers, 2);
  EXPECT_FLOAT_EQ(TubeScene::Fill(source), TubeScene::FillFor(source, 0));
  EXPECT_EQ(target->numberOfColorsInBottle, 2);
}

// --- queued pours ---

TEST(PourTest, QueuedMoveWaitsBesideTheTargetWithoutTouchingIt) {
  // While the first source pours, the second walks up and waits. Until its turn the target's state
  // and count show only the running pour.
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {});
  TubeController* first = board.Bottle(-2, 0, {A});
  TubeController* second = board.Bottle(-4, 0, {A, A});
  TubeScene::Pour(first, target);
  board.Frame();
  TubeScene::Queue(second, target);
  EXPECT_EQ(second->currentState, BOTTLE_STATE::MOVING);
  EXPECT_EQ(second->bottleMaskSR->sortingOrder, first->bottleMaskSR->sortingOrder);
  ASSERT_TRUE(
      board.RunUntil([&] { return second->currentState == BOTTLE_STATE::WAIT_TO_POURING; }));
  EXPECT_TRUE(second->tubeCol->enabled());
  EXPECT_EQ(target->currentState, BOTTLE_STATE::GETTING_WATER);
  EXPECT_EQ(target->numberOfColorsInBottle, 0);
  // The waiting place is the same as for a direct pour: a target right of the centre is served
  // from its left lip, 1.25 lower.
  ExpectNear(second->transform()->position(), LipOf(target, true) - Vector3(0, 1.25f, 0),
             "waits beside");
  ASSERT_TRUE(board.Settle({first, second, target}));
  // The first source brings one layer and the waiting one two, so the empty target ends with 0 + 1
  // + 2 = 3.
  EXPECT_EQ(target->numberOfColorsInBottle, 3);
  EXPECT_EQ(second->numberOfColorsInBottle, 0);
}

struct QueueCase {
  const char* what;
  std::vector<Color> target;
  std::vector<Color> first;   // direct pour into the target
  std::vector<Color> second;  // queued behind it
  std::vector<Color> targetAfter;
  // A number below the length of `second` means layers were poured; an equal number means the
  // bottle went home with all it had.
  int secondCountAfter;
};

void PrintTo(const QueueCase& c, std::ostream* os) { *os << c.what; }

class QueuedPourTest : public testing::TestWithParam<QueueCase> {};

// A queued move is accepted against the target as it is now, but its outcome is decided only when
// the running pour has ended. Each case compares what went in and checks that the second source is
// back at its place.
TEST_P(QueuedPourTest, GoesAheadOrReturnsOnceTheTargetIsFree) {
  const QueueCase& c = GetParam();
  TubeScene board;
  auto make = [&](float x, const std::vector<Color>& layers) {
    TubeController* t = board.Bottle(x, 0, {});
    for (size_t i = 0; i < layers.size(); ++i) t->bottleColors[i] = layers[i];
    t->InitTube(static_cast<int>(layers.size()));
    return t;
  };
  TubeController* target = make(2, c.target);
  TubeController* first = make(-2, c.first);
  TubeController* second = make(-4, c.second);
  const Vector3 secondRest = second->transform()->position();
  const int secondIndex = static_cast<int>(c.second.size());
  const int runBefore = second->numberOfTopColorLayers;
  TubeScene::Pour(first, target);
  board.Frame();
  // Even the case with another colour passes here: the target takes B at this moment and refuses
  // it only after A has arrived.
  ASSERT_TRUE(target->FillBottleCheck(second->topColor))
      << "the tap handler queues only accepted colours";
  TubeScene::Queue(second, target);
  const int queuedIndex = second->RotationIndex();
  ASSERT_TRUE(board.Settle({first, second, target}));
  ASSERT_EQ(target->numberOfColorsInBottle, static_cast<int>(c.targetAfter.size())) << c.what;
  for (size_t i = 0; i < c.targetAfter.size(); ++i)
    EXPECT_TRUE(Same(target->bottleColors[i], c.targetAfter[i])) << c.what << i;
  EXPECT_EQ(second->numberOfColorsInBottle, c.secondCountAfter) << c.what;
  EXPECT_EQ(second->currentState, BOTTLE_STATE::IDLE) << c.what;
  ExpectNear(second->transform()->position(), secondRest, c.what);
  // The queued tilt uses the rotation index of the whole run, made when it was queued.
  EXPECT_EQ(queuedIndex, runBefore - secondIndex + 3) << c.what;
}

// In "partial room" the target goes from 2 to 3 and has one place left, so the second source keeps
// 2 of its 3 layers. In "whole run" it goes from 1 to 2, takes both A layers and leaves the source
// with 1.
INSTANTIATE_TEST_SUITE_P(Cases, QueuedPourTest,
                         testing::Values(
                             // The target, filled from empty with A, refuses the queued B.
                             QueueCase{"another colour", {}, {A}, {B}, {A}, 1},
                             // The running pour completes the target: nothing more goes in.
                             QueueCase{"completed", {A, A, A}, {C, A}, {A}, {A, A, A, A}, 1},
                             // Only the room left is filled, from a run of two.
                             QueueCase{"partial room", {A, A}, {A}, {B, A, A}, {A, A, A, A}, 2},
                             QueueCase{"whole run", {A}, {A}, {B, A, A}, {A, A, A, A}, 1}));

// The amount to pour and the angle are fixed at different times: the amount is made to fit the
// room when the pour begins, while the angle still comes from the run of two that was queued.
TEST(PourTest, PartialRoomTiltsByTheAngleOfTheWholeRun) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {A, A});
  TubeController* first = board.Bottle(-2, 0, {A});
  TubeController* second = board.Bottle(-4, 0, {B, A, A});
  TubeScene::Pour(first, target);
  board.Frame();
  TubeScene::Queue(second, target);
  EXPECT_EQ(second->RotationIndex(), 2) << "run 2 - count 3 + 3";
  ASSERT_TRUE(board.RunUntil([&] { return second->currentState == BOTTLE_STATE::POURING; }));
  // The target holds three layers by now, so 4 - 3 = 1 is all that fits, although the index on the
  // next check stays at 2.
  EXPECT_EQ(second->NumberOfColorToTransfer(), 1);
  EXPECT_EQ(second->RotationIndex(), 2);
  EXPECT_TRUE(second->tubeCol->enabled()) << "a queued pour keeps the collider on";
  float deepest = 0;
  while (second->currentState == BOTTLE_STATE::POURING) {
    float z = second->transform()->eulerAngles().z;
    // Turns either direction of tilt into a positive angle, so 300 counts as 60 degrees, and keeps
    // the largest one seen.
    deepest = std::max(deepest, z > 180 ? 360 - z : z);
    board.Frame();
  }
  // The angle is read once a frame and can miss the peak by part of a step, hence the wide
  // tolerance.
  EXPECT_NEAR(deepest, second->rotatationValues[2], 3.5f);
  EXPECT_EQ(second->numberOfColorsInBottle, 2);
  EXPECT_EQ(target->currentState, BOTTLE_STATE::FINISH);
}

// Three sources share one target. The counts must go up by whole pours, 1, then 1, then 2, which
// would fail if two pours overlapped or a layer were counted twice.
TEST(PourTest, TwoQueuedSourcesPourOneAfterTheOther) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {});
  TubeController* first = board.Bottle(-2, 0, {C, A});
  TubeController* second = board.Bottle(-4, 0, {A});
  TubeController* third = board.Bottle(-6, 0, {D, A, A});
  TubeScene::Pour(first, target);
  board.Frame();
  TubeScene::Queue(second, target);
  TubeScene::Queue(third, target);
  // The target's count as it changes: each pour ends before the next one begins.
  std::vector<int> counts{target->numberOfColorsInBottle};
  int receiving = 0;
  while (!TubeScene::AtRest({first, second, third, target})) {
    board.Frame();
    if (counts.back() != target->numberOfColorsInBottle)
      counts.push_back(target->numberOfColorsInBottle);
    // Sources whose layers are committed into the target but not yet counted.
    receiving = 0;
    for (TubeController* s : {first, second, third}) {
      // The numbers 2, 1 and 3 are the sources' starting counts. A source that is POURING and
      // still has its starting count has not yet given up its layers.
      receiving += s->currentState == BOTTLE_STATE::POURING &&
                   s->numberOfColorsInBottle == (s == first    ? 2
                                                 : s == second ? 1
                                                               : 3);
    }
    // At most one source may be in that condition in any frame; two would be writing their colours
    // into the same places.
    EXPECT_LE(receiving, 1) << "the target takes one pour at a time";
    ASSERT_LT(engine::Time::time(), 20);
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(target->numberOfColorsInBottle, 4);
  EXPECT_EQ(target->currentState, BOTTLE_STATE::FINISH);
  EXPECT_EQ(second->numberOfColorsInBottle, 0);
  EXPECT_EQ(third->numberOfColorsInBottle, 1);
}

// --- routines end with their bottles ---

// A direct pour into a bottle and a second source queued behind it, run for some frames.
std::tuple<TubeController*, TubeController*, TubeController*> DirectAndQueued(TubeScene& board,
                                                                              int frames) {
  // The amounts are chosen so that the two pours together complete the target: 1 + 2 + 1 = 4. A
  // routine left running would therefore also show up in the count of full bottles.
  TubeController* target = board.Bottle(2, 0, {A});
  TubeController* source = board.Bottle(-2, 0, {A, A});
  TubeController* waiting = board.Bottle(-4, 0, {A});
  TubeScene::Pour(source, target);
  board.Frame();
  TubeScene::Queue(waiting, target);
  board.Frames(frames);
  return {target, source, waiting};
}

// What a bottle's pour shows: where it stands, its tilt, its state, its layers and liquid.
std::string PourState(const TubeController* t) {
  // Text makes a snapshot that can still be compared after the bottle is gone. std::to_string
  // keeps six decimals, so smaller changes do not show.
  const Vector3 p = t->transform()->position();
  return std::to_string(p.x) + "," + std::to_string(p.y) + " tilt " +
         std::to_string(t->transform()->eulerAngles().z) + " state " +
         std::to_string(static_cast<int>(t->currentState)) + " layers " +
         std::to_string(t->numberOfColorsInBottle) + " fill " + std::to_string(TubeScene::Fill(t));
}

// A routine that outlived its bottle would go on pouring: move and tilt the destroyed bottles,
// pour their layers, play the pour and stopper sounds and haptics, count the completed target
// toward the level. None of it may happen once the bottles are destroyed: not in the frame in
// which they go (they are read at its end, after every routine step of that frame) and not
// later.
TEST(PourTest, RoutinesEndWithDestroyedBottles) {
  // Each number stops the pour at a different point of its course, so that bottles are destroyed
  // in more than one stage of the routines.
  for (int framesBeforeDestroy : {1, 15, 40, 70, 100}) {
    SCOPED_TRACE(framesBeforeDestroy);
    TubeScene board;
    auto [target, source, waiting] = DirectAndQueued(board, framesBeforeDestroy);
    const std::vector<TubeController*> bottles{target, source, waiting};
    std::vector<std::string> before, atTheirEnd;
    for (TubeController* t : bottles) before.push_back(PourState(t));
    // Taken as a reading, since the comparison must hold whether or not the target was completed
    // before the bottles go.
    const int completed = board.game->currentBottleFull;
    // Sounds and haptics from before the destruction are legitimate; clearing both lists leaves
    // only what comes after it.
    board.played.clear();
    board.haptics->played.clear();

    board.scene.Destroy(source->gameObject());
    board.scene.Destroy(target->gameObject());
    board.scene.Destroy(waiting->gameObject());
    // The coroutine reaches its captures through this lambda object, so the lambda has to stay
    // alive until the routine has finished. As a named local it does; a temporary called on the
    // spot would be gone before the routine resumes.
    auto readAtEndOfFrame = [&]() -> engine::Routine {
      co_await engine::EndOfFrame{};
      for (TubeController* t : bottles) atTheirEnd.push_back(PourState(t));
    };
    // Runs on the game object's component and not on a bottle, as a bottle's own routines are
    // expected to end with it.
    board.game->StartCoroutine(readAtEndOfFrame());
    board.Frame();
    // Compares text only, because the bottle pointers must not be read any more once this frame is
    // over.
    EXPECT_EQ(atTheirEnd, before);

    board.Frames(200);
    EXPECT_EQ(board.scene.FindObjectsOfType<TubeController>().size(), 0u);
    EXPECT_TRUE(board.PlayedNames().empty()) << testing::PrintToString(board.PlayedNames());
    EXPECT_TRUE(board.haptics->played.empty());
    EXPECT_EQ(board.game->currentBottleFull, completed);
  }
}

// Only the target goes. Both sources must still find their way out of the pour, whether they are
// moving, waiting or tilting at that moment.
TEST(PourTest, SourceOutlivingItsTargetReturnsHome) {
  for (int framesBeforeDestroy : {1, 30, 60}) {
    TubeScene board;
    auto [target, source, waiting] = DirectAndQueued(board, framesBeforeDestroy);
    board.scene.Destroy(target->gameObject());
    ASSERT_TRUE(board.Settle({source, waiting})) << framesBeforeDestroy;
    ExpectNear(waiting->transform()->position(), Vector3(-4, 0, 0), "the waiting source returns");
    // The waiting source had not poured, so it comes home with its one layer.
    EXPECT_EQ(waiting->numberOfColorsInBottle, 1);
  }
}

// --- guards against content the pour cannot trust ---

TEST(PourTest, NoPourStartsFromAnEmptySourceOrIntoAFullTarget) {
  TubeScene board;
  TubeController* empty = board.Bottle(-2, 0, {A});
  // Sets by hand the condition a fully poured source is left in: no layers, but top values that
  // still look pourable.
  empty->numberOfColorsInBottle = 0;  // its top values still name A
  TubeController* target = board.Bottle(2, 0, {A});
  TubeScene::Pour(empty, target);
  // Checked before any frame, so the refusal must happen in the starting call itself and not in a
  // later step of the move.
  EXPECT_EQ(empty->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(target->currentState, BOTTLE_STATE::IDLE);
  board.Frames(120);
  EXPECT_EQ(target->numberOfColorsInBottle, 1) << "no liquid out of an empty bottle";

  // The full bottle has A on top, the same colour as the source, so the lack of room is the only
  // reason to refuse.
  TubeController* full = board.Bottle(4, 0, {B, B, C, A});
  TubeController* source = board.Bottle(-4, 0, {A});
  TubeScene::Pour(source, full);
  board.Frames(120);
  EXPECT_EQ(full->numberOfColorsInBottle, 4);
  EXPECT_EQ(source->numberOfColorsInBottle, 1);
}

// The pour settled on two layers before the counts were replaced, so the plain sums at its end
// would leave the valid range of 0 to 4.
TEST(PourTest, CountsStayInRangeWhenContentChangesDuringTheTilt) {
  TubeScene board;
  TubeController* target = board.Bottle(2, 0, {A});
  TubeController* source = board.Bottle(-2, 0, {A, A});
  TubeScene::Pour(source, target);
  ASSERT_TRUE(board.RunUntil([&] { return source->currentState == BOTTLE_STATE::POURING; }));
  // An undo of another move replaces both bottles' content while this one tilts.
  target->numberOfColorsInBottle = 4;
  // With these values 4 + 2 would give 6 and 1 - 2 would give -1; the counts must stop at 4 and 0,
  // as they are used as positions among a bottle's four layers.
  source->numberOfColorsInBottle = 1;
  ASSERT_TRUE(board.Settle({source, target}));
  EXPECT_EQ(target->numberOfColorsInBottle, 4);
  EXPECT_EQ(source->numberOfColorsInBottle, 0);
}

}  // namespace
