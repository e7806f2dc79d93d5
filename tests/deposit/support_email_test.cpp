// The support e-mail of the contact buttons: the mailto address with its body percent-encoded,
// opened through the platform's URL opener.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "deposit/contact_us_ui.h"
#include "deposit/deposit_info_ui.h"
#include "platform/core/game_object.h"
#include "platform/core/system_info.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "tests/deposit/deposit_info_ui_fixture.h"

using deposit::DepositInfoUI;

namespace {

constexpr const char* kAddress = "support@fernwhistle.invalid";

// Turns each "%" and its two hex digits into one byte, so "12345%0AVersion" splits into two lines.
// A "%" with fewer than two characters after it is copied as it stands, and so is "+", which means
// a plus in a mailto address.
std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// getline gives no extra empty line for a final newline, so a test that cares about the ending
// must check it separately.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SupportEmailTest : public deposit_test::DepositInfoUITest {
 protected:
  void SetUp() override {
    DepositInfoUITest::SetUp();
    fd_->serverEmail = kAddress;
    // Records each address instead of opening it. The lambda holds this fixture, so TearDown has
    // to remove it before the fixture goes.
    engine::PlatformServices::SetOpenUrl([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::PlatformServices::SetOpenUrl({});
    DepositInfoUITest::TearDown();
  }
  std::vector<std::string> opened_;
};

TEST_F(SupportEmailTest, TheBodyCarriesTheUserAndTheDeviceAndIsPercentEncoded) {
  ASSERT_EQ(netkit::HelperFuncs::GetUserId(), 12345);
  const std::string url = DepositInfoUI::SupportEmailUrl();
  const std::string head = std::string("mailto:") + kAddress + "?subject=Contact%20us&body=";
  ASSERT_EQ(url.substr(0, head.size()), head) << url;
  // None of these may stand unencoded in the address; the loop names the one that does.
  for (char raw : {' ', '\n', '\r', '"', '<', '>', '\\', '{', '}', '|', '^', '`'})
    EXPECT_EQ(url.find(raw), std::string::npos) << "raw '" << raw << "' in " << url;
  // Checked on the raw text: the line break is a lone %0A with no %0D before it, and colons stay
  // as they are.
  EXPECT_NE(url.find("ID:12345%0AVersion:"), std::string::npos) << url;

  const std::string body = PercentDecoded(url.substr(head.size()));
  EXPECT_EQ(Lines(body), (std::vector<std::string>{
                             "ID:12345",
                             std::string("Version:") + engine::Application::version(),
                             "Model:" + engine::SystemInfo::deviceModel(),
                             engine::SystemInfo::operatingSystem(),
                             std::string(30, '-'),
                             "Please tell us how can we help you:",
                         }));
  // Lines cannot show the final newline, which leaves the user's own text to start on a fresh
  // line.
  EXPECT_EQ(body.back(), '\n');
}

TEST_F(SupportEmailTest, ThePanelsContactButtonOpensIt) {
  deposit::CoinPackStore::instance->CustomBuyProductId(2);
  panel_->contactUsBtn->onClick.Invoke();
  // Comparing the whole list also proves that one click opens the address just once.
  EXPECT_EQ(opened_, std::vector<std::string>{DepositInfoUI::SupportEmailUrl()});
  EXPECT_TRUE(PanelShown()) << "the panel stays";
}

TEST_F(SupportEmailTest, ContactUsUIOpensItAndClosesItsPanel) {
  engine::GameObject* parent = scene_.CreateObject("SupportPanel");
  engine::GameObject* go = scene_.CreateObject("ContactUs", parent->transform());
  auto* button = go->AddComponent<engine::Button>();
  int earlier = 0;
  // Added before the ContactUsUI component, so the zero count below shows that the component
  // replaces the button's handlers and does not add to them.
  button->onClick.AddListener([&] { ++earlier; });
  auto* contact = go->AddComponent<deposit::ContactUsUI>();
  EXPECT_EQ(contact->contactUsBtn.get(), button);
  // Compares the characters, as the two classes each have a constant of their own.
  EXPECT_STREQ(deposit::ContactUsUI::SupportEmailBody, DepositInfoUI::SupportEmailBody);
  button->onClick.Invoke();
  EXPECT_EQ(earlier, 0) << "the button's earlier handlers are removed";
  EXPECT_EQ(opened_, std::vector<std::string>{DepositInfoUI::SupportEmailUrl()});
  // It is the parent object that gets hidden, so the button needs a parent here.
  EXPECT_FALSE(parent->activeSelf());
}

}  // namespace
