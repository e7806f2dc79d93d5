/*
 * Exercises colliders, cameras, input and sprite renderers through small scenes built inside each
 * test. Most of what is checked is reached through static calls such as Physics2D::OverlapPoint
 * and Camera::main, which answer from the current scene rather than from one passed in. The
 * lifetime of a Scene therefore matters as much as its contents: a test ends or nests scenes to
 * see which objects still answer. Input keeps its state outside any scene and moves it on only
 * when a frame begins.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/scene/box_collider_2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/input.h"
#include "platform/scene/screen.h"
#include "platform/scene/sprite_renderer.h"

using namespace engine;

TEST(PointCastTest, FindsTheColliderUnderAPointAndHonoursSwitchedOffOnes) {
  Scene scene;
  GameObject* a = scene.CreateObject("a");
  auto* ca = a->AddComponent<BoxCollider2D>();
  // The size is the full extent, centred on the object: at (-2, 0) the box spans x from -2.5 to
  // -1.5 and y from -1.5 to 1.5, so (-2, 1.4) lies just inside.
  ca->size = {1, 3};
  a->transform()->SetPosition({-2, 0, 0});
  GameObject* b = scene.CreateObject("b");
  auto* cb = b->AddComponent<BoxCollider2D>();
  cb->size = {1, 3};
  b->transform()->SetPosition({2, 0, 0});
  scene.Begin();
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 1.4f}), ca);
  EXPECT_EQ(Physics2D::OverlapPoint({2.4f, -1.4f}), cb);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  cb->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  // Enabled again first, so that the next miss can only come from the inactive object.
  cb->SetEnabled(true);
  b->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
  // A turned collider turns its box.
  a->transform()->SetEulerAngles({0, 0, 90});
  // After the quarter turn the long side lies along x, from -3.5 to -0.5, and y reaches only 0.5.
  // So -0.7 is now a hit and the earlier hit at y 1.4 a miss.
  EXPECT_EQ(Physics2D::OverlapPoint({-0.7f, 0}), ca);
  EXPECT_EQ(Physics2D::OverlapPoint({-2, 1.4f}), nullptr);
}

// Of overlapping colliders the top one is on the object made last, and on one object the last
// added, whatever the order the colliders were added in; colliders of another scene, and of
// objects on their way out, take no hit.
TEST(PointCastTest, TheTopColliderIsOnTheObjectMadeLast) {
  // Held by pointer so that the scene can be ended in the middle of the test.
  auto scene = std::make_unique<Scene>();
  GameObject* older = scene->CreateObject("older");
  GameObject* newer = scene->CreateObject("newer");
  auto* onNewer = newer->AddComponent<BoxCollider2D>();
  auto* onOlder = older->AddComponent<BoxCollider2D>();
  scene->Begin();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), onNewer) << "added first, on the newer object";
  auto* second = newer->AddComponent<BoxCollider2D>();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
  // No frame is stepped after this, so the object must stop taking hits as soon as it is marked.
  scene->Destroy(newer);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), onOlder) << "destroyed at the end of the frame";
  GameObject* copy = scene->Instantiate(older);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), copy->GetComponent<BoxCollider2D>());
  {
    Scene other;  // current while it lives
    other.CreateObject("elsewhere")->AddComponent<BoxCollider2D>();
    EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject()->scene(), &other);
  }
  // With the inner scene gone, the outer one answers again.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), copy->GetComponent<BoxCollider2D>());
  scene.reset();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(CameraTest, ScreenAndWorldRoundTrip) {
  Scene scene;
  Screen::SetSize(1080, 1920);
  auto* cam = scene.CreateObject("Main Camera")->AddComponent<Camera>();
  cam->orthographicSize = 10;
  scene.Begin();
  ASSERT_EQ(Camera::main(), cam);
  Vector3 centre = cam->ScreenToWorldPoint({540, 960, 0});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  Vector3 top = cam->ScreenToWorldPoint({1080, 1920, 0});
  EXPECT_NEAR(top.y, 10, 1e-4);
  // orthographicSize is half the visible height, and the half width follows from the aspect: 10 *
  // 1080 / 1920 = 5.625.
  EXPECT_NEAR(top.x, 10 * 1080.0f / 1920.0f, 1e-4);
  Vector3 s = cam->WorldToScreenPoint({1.5f, -3, 0});
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, 1.5f, 1e-4);
  EXPECT_NEAR(back.y, -3, 1e-4);
}

TEST(InputTest, APressBeginsATouchInTheNextFrameAndEndsInTheOneAfter) {
  Input::Reset();
  // Press and release both arrive before a frame begins. The release is held back one frame, so
  // that a quick tap still shows BEGAN and then ENDED.
  Input::PointerDown({10, 20});
  Input::PointerUp({10, 20});
  EXPECT_EQ(Input::touchCount(), 0);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  Input::Reset();
}

TEST(SpriteRendererTest, MaterialPropertiesBelongToOneRendererAndSurviveCloning) {
  Scene scene;
  GameObject* tmpl = scene.CreateObject("t");
  auto* sr = tmpl->AddComponent<SpriteRenderer>();
  sr->SetFloat("_FillAmount", 0.4f);
  GameObject* copy = scene.Instantiate(tmpl);
  auto* csr = copy->GetComponent<SpriteRenderer>();
  EXPECT_FLOAT_EQ(csr->GetFloat("_FillAmount"), 0.4f);
  csr->SetFloat("_FillAmount", 0.8f);
  csr->SetColor("_C1", {1, 0, 0, 1});
  EXPECT_FLOAT_EQ(sr->GetFloat("_FillAmount"), 0.4f);
  // The colour was set on the copy alone, and a property never set reads as Clear.
  EXPECT_EQ(sr->GetColor("_C1"), Color::Clear());
}

TEST(CameraTest, AnEndedSceneLeavesNoMainCamera) {
  {
    Scene scene;
    scene.CreateObject("Main Camera")->AddComponent<Camera>();
    scene.Begin();
    ASSERT_NE(Camera::main(), nullptr);
  }
  EXPECT_EQ(Camera::main(), nullptr);
}
