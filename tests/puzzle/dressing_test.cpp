/*
 * Plays bottles in a small scene and checks what they show around their liquid: the cover and
 * question marks over hidden layers, the stopper, the tutorial markers, and the parts and curves
 * of the bottle template. The tests build bottles from layer lists written bottom first, start an
 * action on the controller, then step frames until a condition on the engine clock holds. Time is
 * measured from a start value read just before or after the action, so the checks sit on either
 * side of a delay or slide. Game state that a bottle depends on, such as the hidden mode or the
 * count of full bottles, is set on the scene's game before the bottles are built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/box_collider_2d.h"
#include "platform/scene/line_renderer.h"
#include "platform/scene/particle_system.h"
#include "tests/puzzle/tube_test_scene.h"

using engine::Color;
using engine::Vector3;
using tube_test::A;
using tube_test::B;
using tube_test::C;
using tube_test::TubeScene;

namespace {

bool Active(const engine::Ref<engine::SpriteRenderer>& sr) {
  return sr->gameObject()->activeSelf();
}
bool Active(const engine::Ref<engine::Transform>& t) { return t->gameObject()->activeSelf(); }

// --- hidden layers ---

TEST(DressingTest, HiddenModeCoversTheLayersBelowTheTopRun) {
  // The top run is the two Cs, so A and B below it are the hidden layers.
  TubeScene board;
  board.game->hidenLevelMode = true;
  TubeController* source = board.Bottle(-2, 0, {A, B, C, C});
  TubeController* target = board.Bottle(2, 0, {});

  // h = 2: the cover reaches the top of two layers, two marks.
  EXPECT_TRUE(Active(source->bottleHideSR));
  // All four colour slots take the one hide colour, so the cover gives no hint of which colours
  // lie beneath or where one ends.
  for (const char* p : {"_C1", "_C2", "_C3", "_C4"}) {
    EXPECT_EQ(source->bottleHideSR->GetColor(p), source->hideColor) << p;
  }
  EXPECT_FLOAT_EQ(source->bottleHideSR->GetFloat("_FillAmount"), TubeScene::FillFor(source, 2));
  EXPECT_TRUE(Active(source->quesRoot));
  EXPECT_TRUE(Active(source->ques1));
  EXPECT_TRUE(Active(source->ques2));
  EXPECT_FALSE(Active(source->ques3));
  // An empty bottle hides nothing: no cover, no marks.
  EXPECT_FALSE(Active(target->bottleHideSR));
  EXPECT_FALSE(Active(target->ques1));

  TubeScene::Pour(source, target);
  // Stepped by hand rather than with Settle, so that the marks are checked before each frame of
  // the pour, the first time right after Pour returns. The limit on the clock ends the test if the
  // source never comes back to IDLE.
  while (source->currentState != BOTTLE_STATE::IDLE) {
    EXPECT_FALSE(Active(source->quesRoot)) << "the marks hide while the source pours";
    board.Frame();
    ASSERT_LT(engine::Time::time(), 10);
  }
  // The new top run is B: h = 1.
  EXPECT_EQ(source->numberOfColorsInBottle, 2);
  EXPECT_TRUE(Active(source->quesRoot));
  EXPECT_TRUE(Active(source->ques1));
  EXPECT_FALSE(Active(source->ques2));
  EXPECT_FALSE(Active(source->ques3));
  EXPECT_TRUE(Active(source->bottleHideSR));
  EXPECT_FLOAT_EQ(source->bottleHideSR->GetFloat("_FillAmount"), TubeScene::FillFor(source, 1));

  // The liquid fades in linearly over 1 s.
  const double start = engine::Time::time();
  // A single frame into the fade the alpha must be close to 0, which shows that it restarts from
  // clear instead of continuing from full opacity.
  board.Frame();
  EXPECT_LT(source->bottleMaskSR->color.a, 0.05f);
  board.RunUntil([&] { return engine::Time::time() - start >= 0.5; });
  // Compared with the time that really passed, not with 0.5, because the run stops on a whole
  // frame that may lie a little beyond the mark.
  EXPECT_NEAR(source->bottleMaskSR->color.a, engine::Time::time() - start, 0.03);
  EXPECT_FLOAT_EQ(source->bottleMaskSR->color.r, 1);
  board.RunUntil([&] { return engine::Time::time() - start >= 1.05; });
  EXPECT_FLOAT_EQ(source->bottleMaskSR->color.a, 1);
  EXPECT_FLOAT_EQ(target->bottleMaskSR->color.a, 1) << "only the source is refreshed";
}

// Once B, B is poured off, the source is a single run of A with nothing beneath it. The later pour
// of A makes it A, A, still a single run, so there is again nothing to hide.
TEST(DressingTest, CoverGoesForGoodOnceNothingIsHidden) {
  TubeScene board;
  board.game->hidenLevelMode = true;
  TubeController* source = board.Bottle(-2, 0, {A, B, B});
  TubeController* target = board.Bottle(2, 0, {});
  TubeController* refill = board.Bottle(-4, 0, {A});
  ASSERT_TRUE(Active(source->bottleHideSR));
  TubeScene::Pour(source, target);
  ASSERT_TRUE(board.Settle({source, target}));
  // Only A is left: h = 0.
  EXPECT_FALSE(Active(source->bottleHideSR));
  // The fill level is brought down to zero layers as well, even though the cover is already
  // switched off.
  EXPECT_FLOAT_EQ(source->bottleHideSR->GetFloat("_FillAmount"), TubeScene::FillFor(source, 0));
  EXPECT_FALSE(Active(source->ques1));
  // Pouring A onto it and back out never brings the cover back.
  TubeScene::Pour(refill, source);
  ASSERT_TRUE(board.Settle({refill, source}));
  EXPECT_FALSE(Active(source->bottleHideSR));
}

TEST(DressingTest, OutsideHiddenModeCoverAndMarksAreOff) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A, B, C, C});
  EXPECT_FALSE(Active(tube->bottleHideSR));
  EXPECT_FALSE(Active(tube->quesRoot));
  // Locking changes the look of a bottle too, but it must not switch on the cover or the marks
  // outside the hidden mode.
  tube->LockTube();
  EXPECT_FALSE(Active(tube->bottleHideSR));
  EXPECT_FALSE(Active(tube->quesRoot));
}

// --- stopper ---

TEST(DressingTest, StopperClosesAfterCompletionAndLiftsOnUndo) {
  TubeScene board;
  // Starting from 2 rather than 0 shows that completion adds one to the count and undo takes one
  // away: 2, 3, then 2 again.
  board.game->currentBottleFull = 2;
  TubeController* tube = board.Bottle(0, 0, {A, A, A, A});
  engine::Transform* stopper = tube->stopBtn.get();
  // The resting height while the bottle is open. The closed stopper sits exactly one unit lower,
  // and the later checks are relative to this value.
  const float open = stopper->localPosition().y;
  const double t0 = engine::Time::time();
  auto since = [&] { return engine::Time::time() - t0; };
  tube->IsBottleFull();
  ASSERT_EQ(board.game->currentBottleFull, 3);
  // Closing takes about 1 s: the stopper stays hidden for 0.5 s, then appears and slides down for
  // another 0.5 s.
  board.RunUntil([&] { return since() >= 0.45; });
  EXPECT_FALSE(stopper->gameObject()->activeSelf());
  board.RunUntil([&] { return since() >= 0.55; });
  EXPECT_TRUE(stopper->gameObject()->activeSelf());
  board.RunUntil([&] { return since() >= 0.75; });
  // Out-cubic: well past half way at half the time.
  EXPECT_LT(stopper->localPosition().y, open - 0.7f);
  board.RunUntil([&] { return since() >= 1.1; });
  EXPECT_NEAR(stopper->localPosition().y, open - 1, 1e-4);

  const double u0 = engine::Time::time();
  tube->OpenBottle();
  // State and count are restored within the call itself; only the stopper's movement takes time.
  // It waits 0.5 s, rises for 0.5 s and is hidden at the end, hence the checks at 0.95 and 1.05 s.
  EXPECT_EQ(tube->currentState, BOTTLE_STATE::IDLE);
  EXPECT_EQ(board.game->currentBottleFull, 2);
  board.RunUntil([&] { return engine::Time::time() - u0 >= 0.45; });
  EXPECT_NEAR(stopper->localPosition().y, open - 1, 1e-4) << "it waits 0.5 s";
  board.RunUntil([&] { return engine::Time::time() - u0 >= 0.95; });
  EXPECT_TRUE(stopper->gameObject()->activeSelf());
  board.RunUntil([&] { return engine::Time::time() - u0 >= 1.05; });
  EXPECT_FALSE(stopper->gameObject()->activeSelf());
  EXPECT_NEAR(stopper->localPosition().y, open, 1e-4);
}

// An undo soon after a completion opens the bottle while its stopper is still waiting or
// sliding on: the stopper still ends hidden one unit above the mouth, and every later close
// brings it down onto the mouth.
TEST(DressingTest, StopperComesToRestAtTheMouthAfterAQuickUndo) {
  // One undo for each phase of closing: 0.2 s is inside the wait, 0.55 s just after the slide
  // starts, and 0.8 s well into it, at 1 - 0.4^3 = 0.936 of the way down.
  for (double undoAfter : {0.2, 0.55, 0.8}) {
    SCOPED_TRACE(undoAfter);
    TubeScene board;
    TubeController* tube = board.Bottle(0, 0, {A, A, A, A});
    engine::Transform* stopper = tube->stopBtn.get();
    const Vector3 open = stopper->localPosition();
    // The open position is read once, before the rounds, so an offset left behind by one
    // interrupted close would show up in the next.
    for (int round = 0; round < 2; ++round) {
      tube->IsBottleFull();
      const double t0 = engine::Time::time();
      // The small allowance keeps rounding in the summed frame times from costing one more frame.
      board.RunUntil([&] { return engine::Time::time() - t0 >= undoAfter - 1e-6; });
      tube->OpenBottle();
      // Even the latest undo, at 0.8 s, needs only until about 1.8 s to finish its own wait and
      // slide.
      board.RunUntil([&] { return engine::Time::time() - t0 >= 3; });
      EXPECT_FALSE(stopper->gameObject()->activeSelf());
      EXPECT_NEAR(Vector3::Distance(stopper->localPosition(), open), 0, 1e-4);
    }
    tube->IsBottleFull();
    const double t1 = engine::Time::time();
    board.RunUntil([&] { return engine::Time::time() - t1 >= 2; });
    EXPECT_TRUE(stopper->gameObject()->activeSelf());
    EXPECT_NEAR(Vector3::Distance(stopper->localPosition(), open - Vector3(0, 1, 0)), 0, 1e-4);
  }
}

TEST(DressingTest, OpenBottleLeavesABottleThatWasNotCompletedAlone) {
  TubeScene board;
  board.game->currentBottleFull = 1;
  TubeController* mixed = board.Bottle(0, 0, {A, A, B, B});
  mixed->OpenBottle();
  // Four equal layers from the start (or after a cancelled queued pour) were never counted.
  TubeController* uncounted = board.Bottle(2, 0, {C, C, C, C});
  // IsBottleFull was not called on this bottle, so its four equal layers do not make it completed:
  // opening it must neither lower the count nor move the stopper.
  uncounted->OpenBottle();
  // The condition never holds, so this runs for the full 1.2 s, longer than a wait and slide
  // together.
  board.RunUntil([] { return false; }, 1.2f);
  EXPECT_EQ(board.game->currentBottleFull, 1);
  for (TubeController* t : {mixed, uncounted}) {
    EXPECT_EQ(t->currentState, BOTTLE_STATE::IDLE);
    EXPECT_FALSE(t->stopBtn->gameObject()->activeSelf());
  }
}

// --- markers and lookups ---

TEST(DressingTest, TutorialMarkers) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A});
  EXPECT_FALSE(Active(tube->XTut));
  EXPECT_FALSE(Active(tube->VTut));
  tube->ShowX();
  EXPECT_TRUE(Active(tube->XTut));
  EXPECT_FALSE(Active(tube->VTut));
  tube->ShowV();
  EXPECT_TRUE(Active(tube->VTut));
  tube->HideXV();
  EXPECT_FALSE(Active(tube->XTut));
  EXPECT_FALSE(Active(tube->VTut));
}

TEST(DressingTest, GetTopColorLooksUpThePalette) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {});
  ASSERT_GE(tube->colorConfig.colorList.size(), 2u) << "the template carries the first palette";
  // The second entry, not the first, so that a lookup which merely returned the start of the
  // palette would not pass.
  const Color second = tube->colorConfig.colorList[1];
  // The match has a tolerance, and the result is the palette's own entry rather than the colour
  // passed in. A colour that matches no entry gives opaque black.
  EXPECT_EQ(tube->GetTopColor(Color(second.r + 1e-6f, second.g, second.b, second.a)), second);
  EXPECT_EQ(tube->GetTopColor(Color(0.123f, 0.456f, 0.789f, 0.5f)), Color(0, 0, 0, 1));
}

// --- the template ---

TEST(BottleTemplateTest, PartsFollowTheDrawingContract) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {A});
  EXPECT_EQ(tube->bottleBodySR->sprite, "Bottle0_Body");
  EXPECT_EQ(tube->bottleMaskSR->sprite, "Bottle0_Mask");
  EXPECT_EQ(tube->bottleMaskSR->material, "Liquid");
  EXPECT_EQ(tube->bottleHideSR->sprite, "Bottle0_Mask");
  EXPECT_EQ(tube->bottleHideSR->material, "LiquidCover");
  EXPECT_EQ(tube->ques1->sprite, "Question");
  EXPECT_EQ(tube->stopBtn->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, "Stopper");
  EXPECT_EQ(tube->rewardIcon->GetComponent<engine::SpriteRenderer>()->sprite, "RewardIcon");
  EXPECT_EQ(tube->plusIcon->GetComponent<engine::SpriteRenderer>()->sprite, "PlusIcon");
  EXPECT_EQ(tube->XTut->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, "TutCross");
  EXPECT_EQ(tube->VTut->gameObject()->GetComponent<engine::SpriteRenderer>()->sprite, "TutTick");
  // Both materials take the height of one layer from the same table that sets the fill levels, so
  // layer borders and cover edge line up.
  EXPECT_FLOAT_EQ(tube->bottleMaskSR->GetFloat("_LayerUnit"), tube->fillAmounts[1]);
  EXPECT_FLOAT_EQ(tube->bottleHideSR->GetFloat("_LayerUnit"), tube->fillAmounts[1]);

  const int liquid = tube->bottleMaskSR->sortingOrder;
  const int cover = tube->bottleHideSR->sortingOrder;
  const int body = tube->bottleBodySR->sortingOrder;
  const int marks = tube->ques1->sortingOrder;
  const int stopper =
      tube->stopBtn->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder;
  EXPECT_GT(body, liquid);
  EXPECT_GT(cover, liquid);
  EXPECT_GT(marks, cover);
  EXPECT_GT(stopper, body);
  EXPECT_GT(tube->lineRenderer->sortingOrder, body + 10)
      << "the stream draws above a pouring bottle";
  EXPECT_FALSE(tube->lineRenderer->enabled());
  EXPECT_NEAR(tube->lineRenderer->startWidth, 0.15f, 1e-6);
  EXPECT_EQ(tube->fullWaterVfx->effect, "burst");

  // The lips are the top corners of the cavity; the collider covers the bottle.
  const engine::Vector2 cavity = tube->bottleMaskSR->size;
  const Vector3 centre = tube->bottleMaskSR->transform()->localPosition();
  EXPECT_NEAR(tube->leftRotationPoint->localPosition().x, -cavity.x / 2, 1e-4);
  EXPECT_NEAR(tube->rightRotationPoint->localPosition().x, cavity.x / 2, 1e-4);
  EXPECT_NEAR(tube->rightRotationPoint->localPosition().y, centre.y + cavity.y / 2, 1e-4);
  EXPECT_GE(tube->tubeCol->size.x, 1.0f);
  EXPECT_GE(tube->tubeCol->size.y, 3.0f);
  // Each question mark sits within its own layer band.
  const engine::Ref<engine::SpriteRenderer>* ques[3] = {&tube->ques1, &tube->ques2, &tube->ques3};
  for (int k = 0; k < 3; ++k) {
    // A world height is compared with a local one here; that works because the bottle stands at
    // the origin.
    const float y = (*ques[k])->transform()->position().y;
    const float bottom = centre.y - cavity.y / 2;
    EXPECT_GT(y, bottom + k * tube->fillAmounts[1] * cavity.y) << k;
    EXPECT_LT(y, bottom + (k + 1) * tube->fillAmounts[1] * cavity.y) << k;
  }
}

TEST(BottleTemplateTest, CurvesMatchTheCavity) {
  TubeScene board;
  TubeController* tube = board.Bottle(0, 0, {});
  const engine::Vector2 cavity = tube->bottleMaskSR->size;
  const double w = cavity.x / cavity.y;
  // Volume fraction a w x 1 rectangle holds up to its lower lip at a tilt.
  auto held = [w](double deg) {
    const double a = std::fabs(deg);
    if (a >= 90) return 0.0;
    const double t = std::tan(a * M_PI / 180);
    return w * t <= 1 ? 1 - w * t / 2 : 1 / (2 * w * t);
  };
  // Above any level the curve can give, so the first comparison passes.
  float last = 2;
  for (float a = 0; a <= 180; a += 0.5f) {
    const float v = tube->FillAmountCurve.Evaluate(a);
    EXPECT_NEAR(v, held(a), 0.005) << a;
    EXPECT_NEAR(tube->FillAmountCurve.Evaluate(-a), v, 1e-6) << -a;
    EXPECT_LE(v, last + 1e-6f) << "the level only falls as the bottle tilts, at " << a;
    last = v;
    for (float s : {a, -a}) {
      EXPECT_FLOAT_EQ(tube->ScaleAndRotationMultiplierCurve.Evaluate(s), 1) << s;
      EXPECT_GE(tube->RotationSpeedMuliplierCurve.Evaluate(s), 1) << s;
    }
  }
  EXPECT_FLOAT_EQ(tube->FillAmountCurve.Evaluate(0), 1);
  // The loops below read up to index 3 of the angles and index 4 of the levels, so shorter tables
  // must stop the test here.
  ASSERT_GE(tube->rotatationValues.size(), 4u);
  ASSERT_GE(tube->fillAmounts.size(), 5u);
  // Index i leaves 3 - i layers: its angle brings the level down to theirs.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(tube->FillAmountCurve.Evaluate(tube->rotatationValues[i]), tube->fillAmounts[3 - i],
                1e-3)
        << i;
  }
  // Every pour the rules allow starts its stream: the tilt takes the level below rest.
  for (int count = 1; count <= 4; ++count) {
    for (int n = 1; n <= count; ++n) {
      // Pouring n of count layers leaves count - n, which is 3 - index. One of four gives index 0
      // and three layers left; two of two gives index 3 and an empty bottle. As n runs from 1 to
      // count, the index stays within 0 to 3.
      const int index = n - count + 3;
      EXPECT_LT(tube->FillAmountCurve.Evaluate(tube->rotatationValues[index]),
                tube->fillAmounts[count] - 0.005f)
          << count << " " << n;
    }
  }
}

}  // namespace
