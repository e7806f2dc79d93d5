// The desktop's browser is a module loaded with the first web view: loaded into a program that
// exports the engine (as the game does), it reports through the program's own log; where GTK
// cannot start (no display) the views are scripted ones and the game goes on.
#include "platform/desktop/portable/desktop_browser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/webview/host_window.h"
#include "platform/webview/web_page_address.h"
#include "platform/webview/web_view_backend.h"

namespace {

using engine::LogLevel;

struct NullHost : engine::WebViewBackend::Host {
  void PageStarted(const std::string&) override {}
  void PageFinished(int, const std::string&) override {}
  void PageError(int, const std::string&) override {}
  void ProgressChanged(float) override {}
  void MessageReceived(const std::string&) override {}
  void CloseRequested() override {}
  void DownloadStarted(const std::string&) override {}
  void DownloadFinished(const engine::WebViewDownload&) override {}
  void ScriptCompleted(const engine::WebViewScriptResult&) override {}
};

TEST(DesktopBrowserTest, LoadsWithTheFirstViewAndFallsBackToScriptedViewsWithoutADisplay) {
  // What the module takes from the program that loads it is part of this one too.
  ASSERT_TRUE(engine::WebPageAddress::IsWebPage("https://example.org/"));
  ASSERT_FALSE(engine::HostWindow{}.known());
  ASSERT_NE(engine::Application::productName(), nullptr);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::vector<std::string> errors;
  auto previous = engine::Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::ERROR) errors.emplace_back(text);
  });
  {
    engine::DesktopBrowser browser;
    browser.Pump();  // nothing loaded yet: nothing to do
    EXPECT_FALSE(browser.loaded());
    EXPECT_TRUE(errors.empty());
    NullHost host;
    std::unique_ptr<engine::WebViewBackend> view = browser.CreateBackend(host);
    ASSERT_NE(view, nullptr) << "a scripted view stands in";
    view->Load("https://example.org/");
    EXPECT_EQ(view->Url(), "https://example.org/");
    EXPECT_FALSE(browser.loaded());
    ASSERT_EQ(errors.size(), 1u);
    // The module was found and ran: GTK itself, called from it, refused.
    EXPECT_NE(errors[0].find("cannot start GTK"), std::string::npos) << errors[0];
    EXPECT_NE(browser.CreateBackend(host), nullptr);
    EXPECT_EQ(errors.size(), 1u) << "said once";
    browser.Pump();
  }
  engine::Log::SetSink(previous);
}

}  // namespace
