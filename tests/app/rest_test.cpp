// The game's scene needs no frame while nothing moves, and frames again for as long as a tap's
// lift or a pour moves something (the window rests on this).
#include <gtest/gtest.h>

#include <string>

#include "tests/app/game_test_scene.h"

namespace {

using game_test::GameScene;

// The components that need a frame now, by object name (to say why the scene is not at rest).
std::string WhoNeedsAFrame(const engine::Scene& scene) {
  std::string who;
  for (const auto& o : scene.objects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (c->isActiveAndEnabled() && c->NextFrameNeed().now()) who += o->name() + " ";
    }
  }
  return who;
}

TEST(SceneAtRest, NeedsNoFrameUntilATapAndAgainOnceThePourIsOver) {
  const game_test::Rows board = {{1, 2, 1, 2}, {2, 1, 2, 1}, {}};
  auto g = game_test::PlayLevel(6, board);
  ASSERT_TRUE(g->Settle());
  g->Frames(2);
  EXPECT_FALSE(g->scene->NextFrameNeed().now()) << WhoNeedsAFrame(*g->scene);

  // The first tap lifts the bottle: frames until it is up.
  g->TapBottle(0);
  EXPECT_TRUE(g->scene->NextFrameNeed().now());
  ASSERT_TRUE(g->Settle());
  g->Frames(2);
  EXPECT_FALSE(g->scene->NextFrameNeed().now()) << WhoNeedsAFrame(*g->scene);

  // The pour: every frame of it needs the next, until the liquid has moved.
  g->TapBottle(2);
  int framesNeeded = 0, frames = 0;
  for (; frames < 600 && g->scene->NextFrameNeed().now(); ++frames) {
    ++framesNeeded;
    g->Frame();
  }
  EXPECT_GT(framesNeeded, 30) << "the pour's frames";
  EXPECT_FALSE(g->game->AnyBottleBusy()) << "no frame was needed while a bottle moved";
  EXPECT_EQ(g->Layers(2), (std::vector<int>{2})) << "the pour ended";
  EXPECT_FALSE(g->scene->NextFrameNeed().now()) << WhoNeedsAFrame(*g->scene);
}

}  // namespace
