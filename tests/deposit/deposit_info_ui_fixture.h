#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "deposit/coin_pack_store.h"
#include "deposit/deposit_info_ui.h"
#include "deposit/deposit_panel_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/player_prefs.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "puzzle/game_manager.h"
#include "tests/deposit/web_view_canvas_fixture.h"

namespace deposit_test {

constexpr const char* kPaypalApi = "payments/paypal";
constexpr const char* kCashAppApi = "payments/citcon_cashapp";
constexpr const char* kChargeCreateApi = "charge/create/";

// The answers to an order query that leave the order unpaid, for order `orderNo`, each with the
// "ConfirmResult" line it gives ("" for none: a failed query writes none).
struct UnpaidAnswer {
  const char* name;
  PayAnswer answer;
  std::string line;
};
inline std::vector<UnpaidAnswer> UnpaidAnswers(const std::string& orderNo) {
  return {
      {"pay failed", PayAnswer::Ok(QueryData(orderNo, 2)),
       "<color=orange>ConfirmResult: status=2 error_code= tips_msg=</color>"},
      {"cancelled", PayAnswer::Ok(QueryData(orderNo, 9)),
       "<color=orange>ConfirmResult: status=9 error_code= tips_msg=</color>"},
      {"status 1 without data", PayAnswer::Ok(),
       "<color=orange>ConfirmResult: status= error_code= tips_msg=</color>"},
      {"refused query", PayAnswer::Refused(7, "x"), ""},
      {"HTTP 500", PayAnswer::HttpStatus(500), ""},
  };
}

// The payment web view's fixture (both peers, the charge events and notices recorded) with what a
// deposit needs besides: a bare game controller to credit the coins (200 to start with), the
// deposit panel as the game builds it and the coin-pack store.
class DepositInfoUITest : public WebViewCanvasTest {
 protected:
  void AddObjects() override {
    WebViewCanvasTest::AddObjects();
    game_ = scene_.CreateObject("GameManager")->AddComponent<GameManager>();
    panel_ = deposit::BuildDepositInfoUI(scene_, canvas_);
    store_ = scene_.CreateObject("CoinPackStore")->AddComponent<deposit::CoinPackStore>();
  }

  engine::Button* PanelButton(const std::string& path) const {
    engine::Transform* t = panel_->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  // A channel button by its name ("paypal", "credit_card", "cash_app").
  void Tap(const std::string& channel) {
    engine::Button* button = PanelButton("No_Main/Info/Channels/" + channel);
    ASSERT_NE(button, nullptr) << channel;
    button->onClick.Invoke();
  }
  // The shop's coin-pack button for `index`.
  void Buy(int index) { deposit::CoinPackStore::instance->CustomBuyProductId(index); }
  bool PanelShown() const { return panel_->gameObject()->activeSelf(); }
  std::string Price() const { return panel_->text_amount ? panel_->text_amount->text : "?"; }
  // The balance as stored: the gains still counting up included.
  static int StoredCoins() { return engine::PlayerPrefs::GetInt("Coin"); }
  // Runs until both transports are idle.
  bool RunUntilQuiet(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return RunUntil(
        [&] {
          return deposit::PayCenterHttpManager::uniqueAPIs.empty() &&
                 manager_->client()->PendingCount() == 0 && netkit::HttpManager::uniqueAPIs.empty();
        },
        limit);
  }

  GameManager* game_ = nullptr;
  deposit::DepositInfoUI* panel_ = nullptr;
  deposit::CoinPackStore* store_ = nullptr;
};

}  // namespace deposit_test
