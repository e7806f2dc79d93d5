/*
 * Checks three small scene parts on hand-built objects: the wall sprite, the place the coins fly
 * to, and the coins' flight. Each test creates just the objects its part needs, and the two that
 * depend on position or time begin the scene before they measure.
 */
#include <gtest/gtest.h>

#include "platform/scene/camera.h"
#include "platform/scene/screen.h"
#include "screens/bg_manager.h"
#include "screens/coin_fx_target.h"
#include "screens/get_coin_vfx.h"
#include "screens_fixture.h"

namespace {

TEST_F(ScreensTest, WallShowsTheChosenSpriteAndKeepsItForAnUnknownIndex) {
  engine::GameObject* go = scene.CreateObject("Wall");
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  auto* bg = go->AddComponent<BGManager>();
  bg->bgList = {"Wall0", "Wall1", "Wall2"};
  bg->bgSpr = sr;
  bg->SetBG(2);
  EXPECT_EQ(sr->sprite, "Wall2");
  // Three walls make 0 to 2 the valid indices, so 3 and -1 fall just outside either end. Both must
  // leave the sprite as SetBG(2) set it.
  bg->SetBG(3);
  bg->SetBG(-1);
  EXPECT_EQ(sr->sprite, "Wall2");
  EXPECT_TRUE(Logged("No wall 3"));
}

TEST_F(ScreensTest, CoinTargetSitsBelowAndLeftOfTheTopRightCorner) {
  engine::Screen::SetSize(1080, 1920);
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->orthographicSize = 12;
  auto* target = scene.CreateObject("CoinTarget")->AddComponent<CoinFXTarget>();
  scene.Begin();
  target->UpdatePos();
  // The corner comes from the camera, not from fixed numbers. Half the height is 12, half the
  // width 12 * 1080 / 1920 = 6.75, so with the camera at the origin the target belongs at (4.25,
  // 11).
  engine::Vector3 corner = camera->ScreenToWorldPoint({1080, 1920, 0});
  engine::Vector3 p = target->transform()->position();
  EXPECT_NEAR(p.x, corner.x - 2.5f, 1e-4);
  EXPECT_NEAR(p.y, corner.y - 1.0f, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

TEST_F(ScreensTest, CoinsSetOffOneAfterAnotherAndVanishAtTheLastWaypoint) {
  engine::GameObject* root = scene.CreateObject("CoinFly");
  auto* vfx = root->AddComponent<GetCoinVfx>();
  engine::GameObject* start = scene.CreateObject("Start");
  engine::GameObject* end = scene.CreateObject("End");
  end->transform()->SetPosition({3, 4, 0});
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* go = scene.CreateObject("Coin" + std::to_string(i), root->transform());
    auto* coin = go->AddComponent<FlyCoin>();
    coin->path = {start->transform(), end->transform()};
    go->SetActive(false);
    vfx->coinObjectList.push_back(coin);
  }
  scene.Begin();
  vfx->StartCoroutine(vfx->SpawnCoinVfxIE());
  // The first coin is active before a frame has run, because StartCoroutine runs the routine up to
  // its first wait at once.
  EXPECT_TRUE(vfx->coinObjectList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(vfx->coinObjectList[1]->gameObject()->activeSelf());
  // Four gaps in 0.3 s put the coins 0.075 s apart. Stopping at 0.29 s and again at 0.32 s
  // brackets the fifth start.
  Run(0.29f);
  EXPECT_FALSE(vfx->coinObjectList[4]->gameObject()->activeSelf());
  Run(0.03f);
  EXPECT_TRUE(vfx->coinObjectList[4]->gameObject()->activeSelf()) << "the fifth leaves at 0.3 s";
  // The flight takes 5 / 20 = 0.25 s, so the fifth coin lands near 0.55 s, well before this run
  // ends at 0.92 s.
  Run(0.6f);  // 5 units at 20 units per second
  for (auto& coin : vfx->coinObjectList) {
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(coin->stopFly);
  }
}

}  // namespace
