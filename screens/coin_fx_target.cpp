/*
 * Converts the view's far pixel corner to world space and insets it; without a main camera the
 * position stays.
 */
#include "screens/coin_fx_target.h"

#include "platform/core/game_object.h"
#include "platform/scene/camera.h"

void CoinFXTarget::UpdatePos() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 corner =
      camera->ScreenToWorldPoint({camera->pixelWidth(), camera->pixelHeight(), 0});
  transform()->SetPosition({corner.x - 2.5f, corner.y - 1.0f, 0});
}
