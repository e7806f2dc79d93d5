// The payment web view end to end with the desktop browser: a real WebKitGTK page on the virtual
// X display that xvfb-run gives this process, served by a loopback server; the page script that
// the launch sent moves the page to its end-marker address, the watch confirms with an order
// query to the loopback payment center, and the success event fires once. A page that moves
// itself to an address that is no web page, end marker and all, is never confirmed by the watch.
// The browser's window sits over the page's area of the game's window, under the toolbar.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "netkit/util/helper_funcs.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/scene/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/gtk/gtk_web_view_platform.h"
#include "platform/webview/host_window.h"
#include "tests/deposit/web_view_canvas_fixture.h"
#include "tests/support/loopback_http_server.h"

// GTK, GLib, fontconfig and WebKit keep caches for the life of the process on purpose; the
// sanitizer build would report them as leaks at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3\nleak:libgdk-3\nleak:libfontconfig\nleak:libwebkit2gtk-4.1\n"
         "leak:libjavascriptcoregtk-4.1\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\n"
         "leak:libEGL\nleak:libGLX\n";
}

namespace {

using namespace std::chrono_literals;
using deposit_test::PayAnswer;
using deposit_test::QueryData;
using engine::test_support::LoopbackHttpServer;

// The browser of this process: GTK stays on the display it first opened. WebKit keeps its caches
// and site data under the XDG folders, here this process's own in the build tree.
std::shared_ptr<engine::GtkWebViewPlatform>& Browser() {
  static std::shared_ptr<engine::GtkWebViewPlatform> browser;
  return browser;
}

class WebViewCanvasGtkTest : public deposit_test::WebViewCanvasTest {
 protected:
  WebViewCanvasGtkTest() : WebViewCanvasTest(Browser()) {}

  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return;
    home = std::filesystem::path(BOTTLES_BINARY_DIR) / "deposit-gtk-test-homes" /
           std::to_string(getpid());
    for (const char* sub : {"data", "cache", "config"}) {
      std::filesystem::create_directories(home / sub);
    }
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("NO_AT_BRIDGE", "1", 1);
    // WebKit's sandbox (bubblewrap) needs namespaces that some containers do not give. Only
    // then, and only in this test's process, it runs without; the game never switches it off.
    if (std::system("bwrap --unshare-all --die-with-parent --ro-bind / / true >/dev/null 2>&1")) {
      std::fprintf(stderr, "note: bubblewrap cannot start here; WebKit runs unsandboxed\n");
      setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
    }
    Browser() = engine::GtkWebViewPlatform::Open();
  }
  static void TearDownTestSuite() {
    Browser().reset();
    std::error_code ignored;
    if (!home.empty()) std::filesystem::remove_all(home, ignored);
  }

  void SetUp() override {
    if (!Browser()) GTEST_SKIP() << "no display for the browser (run under xvfb-run)";
    WebViewCanvasTest::SetUp();
  }
  void TearDown() override {
    if (!Browser()) return;
    WebViewCanvasTest::TearDown();
    Browser()->Pump();
    Browser()->SetHostWindow({});
  }

  // Frames as the desktop loop runs them (the browser pumped, then the frame) until done() holds;
  // false when the limit passes first.
  bool Pumping(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Browser()->Pump();
      scene_.Frame(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  static int VisibleWindows() {
    int n = 0;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next) n += gtk_widget_get_visible(GTK_WIDGET(w->data)) ? 1 : 0;
    g_list_free(all);
    return n;
  }

  static inline std::filesystem::path home;
  LoopbackHttpServer pages;
};

TEST_F(WebViewCanvasGtkTest, ThePageScriptEndsThePaymentAndTheWatchConfirmsItOnce) {
  // The browser would keep its connections open, and the server waits for them when it stops.
  const std::vector<engine::test_support::NameValue> close = {{"Connection", "close"}};
  const std::string paid = pages.Url("/paid?order=PC-1");
  pages.SetReply("/checkout", {.status = 200,
                               .body = "<html><body><p>Pay here</p></body></html>",
                               .contentType = "text/html",
                               .headers = close});
  pages.SetReply("/paid", {.status = 200,
                           .body = "<html><body><p>Thank you</p></body></html>",
                           .contentType = "text/html",
                           .headers = close});
  peer_.Script(deposit_test::kQueryApi, {PayAnswer::Ok(QueryData("PC-1", 3))});

  deposit::WebViewParams params =
      deposit_test::PaycParams("PC-1", {"/paid"}, pages.Url("/checkout"));
  params.deposite_type = "credit_card";
  params.javascripts = {
      {"/checkout", netkit::HelperFuncs::StringToBase64String(
                        "function all() { window.location.href = '" + paid + "'; }")}};
  canvas_->Show(deposit_test::Pack(3, 2000), params);
  ASSERT_TRUE(canvas_->webView);
  EXPECT_TRUE(Pumping([&] { return VisibleWindows() == 1; }, 20s)) << "the browser window opens";

  ASSERT_TRUE(Pumping([&] { return !successes_.empty() || !failures_.empty(); }, 60s))
      << "no confirmation; the page is at " << (canvas_->webView ? canvas_->webView->url() : "");
  // A little longer: nothing more comes.
  const auto settle = std::chrono::steady_clock::now() + 1500ms;
  Pumping([&] { return std::chrono::steady_clock::now() > settle; }, 5s);

  EXPECT_EQ(successes_, std::vector<int>{3});
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(closed_, std::vector<std::string>{"CreditCardUI"});
  const std::vector<deposit_test::PayCall> queries = peer_.ReceivedOn(deposit_test::kQueryApi);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_TRUE(queries[0].Ok()) << queries[0].problem;
  EXPECT_EQ(queries[0].Field("order_no"), "PC-1");
  EXPECT_EQ(queries[0].Field("pay_status"), "1") << "confirmed by the watch, not by a close";
  bool reachedEnd = false;
  for (const auto& r : pages.Received()) reachedEnd = reachedEnd || r.target == "/paid?order=PC-1";
  EXPECT_TRUE(reachedEnd) << "the page script moved the page";
  EXPECT_EQ(canvas_->buyStatus, 3);
  EXPECT_FALSE(canvas_->webView);
  EXPECT_EQ(VisibleWindows(), 0) << "the browser window is gone with the web view";
}

TEST_F(WebViewCanvasGtkTest, APageThatMovesItselfToAboutBlankWithTheMarkerIsNotConfirmed) {
  std::vector<std::string> warnings;
  struct Restore {
    engine::Log::Sink previous;
    ~Restore() { engine::Log::SetSink(std::move(previous)); }
  } restore{engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::WARNING) warnings.emplace_back(line);
  })};
  // The page tries once (it may come back from the cache or load again).
  pages.SetReply("/checkout",
                 {.status = 200,
                  .body = "<html><body><p>Pay here</p><script>"
                          "if (!sessionStorage.tried) { sessionStorage.tried = 1; setTimeout("
                          "function() { location.href = 'about:blank#/provider/return'; }, 100); }"
                          "</script></body></html>",
                  .contentType = "text/html",
                  .headers = {{"Connection", "close"}}});
  peer_.Script(deposit_test::kQueryApi, {PayAnswer::Ok(QueryData("PC-2", 1))});
  const std::string checkout = pages.Url("/checkout");
  canvas_->Show(deposit_test::Pack(4, 5000),
                deposit_test::PaycParams("PC-2", {"/provider/return"}, checkout));
  ASSERT_TRUE(canvas_->webView);
  const auto refused = [&] {
    for (const std::string& w : warnings) {
      if (w.find("not an http or https page") != std::string::npos) return true;
    }
    return false;
  };
  ASSERT_TRUE(Pumping([&] { return refused() || canvas_->buyStatus > 0; }, 30s))
      << "the page did not try to move";
  // Three more ticks of the watch, the page back where it was.
  const double until = engine::Time::time() + 3.0;
  Pumping([&] { return engine::Time::time() > until; }, 30s);
  EXPECT_EQ(canvas_->buyStatus, 0) << "the watch confirmed on a refused address";
  EXPECT_TRUE(peer_.ReceivedOn(deposit_test::kQueryApi).empty());
  ASSERT_TRUE(canvas_->webView);
  EXPECT_EQ(canvas_->webView->url(), checkout);

  // Closed by the player: the one confirmation, with pay_status 0.
  canvas_->OnClose(true);
  ASSERT_TRUE(Pumping([&] { return !failures_.empty(); }, 30s));
  const std::vector<deposit_test::PayCall> queries = peer_.ReceivedOn(deposit_test::kQueryApi);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Field("pay_status"), "0");
  EXPECT_TRUE(successes_.empty());
}

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

TEST_F(WebViewCanvasGtkTest, APageThatNeverLoadsSitsUnderTheToolbarWhoseCloseStillClosesIt) {
  engine::Screen::SetSize(1080, 1920);
  // The game's window, half the picture's size.
  const engine::HostWindow game{
      .nativeId = 0, .client = {200, 30, 540, 960}, .pictureWidth = 1080, .pictureHeight = 1920};
  Browser()->SetHostWindow(game);
  peer_.Script(deposit_test::kQueryApi, {PayAnswer::Ok(QueryData("PC-3", 1))});
  const std::string nowhere = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/checkout";
  canvas_->Show(deposit_test::Pack(1, 500), deposit_test::PaycParams("PC-3", {"/done"}, nowhere));
  ASSERT_TRUE(Pumping([&] { return VisibleWindows() == 1; }, 20s));
  GtkWindow* page = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* w = all; w; w = w->next) {
    if (gtk_widget_get_visible(GTK_WIDGET(w->data))) page = GTK_WINDOW(w->data);
  }
  g_list_free(all);
  ASSERT_NE(page, nullptr);

  // The toolbar is 170 of the picture's 1920 rows: 85 of the window's 960.
  const engine::ScreenRect under{200, 115, 540, 875};
  auto placed = [&] {
    GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(page));
    int x = 0, y = 0;
    if (native) gdk_window_get_origin(native, &x, &y);
    return native && engine::ScreenRect{x, y, gdk_window_get_width(native),
                                        gdk_window_get_height(native)} == under;
  };
  EXPECT_TRUE(Pumping(placed, 10s)) << "the page's window is not under the toolbar";
  engine::Transform* close = canvas_->transform()->Find("MobilePlatform/Toolbar/Close");
  ASSERT_NE(close, nullptr);
  const std::optional<engine::ScreenRect> button =
      game.ScreenRectOf(close->gameObject()->GetComponent<engine::RectTransform>()->WorldBounds());
  ASSERT_TRUE(button);
  EXPECT_LE(button->y + button->height, under.y) << "Close lies above the page's window";
  EXPECT_GE(button->y, game.client.y);

  // Close, while the page still shows nothing: the window goes, the order is asked once.
  close->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(Pumping([&] { return VisibleWindows() == 0 && !failures_.empty(); }, 30s));
  const std::vector<deposit_test::PayCall> queries = peer_.ReceivedOn(deposit_test::kQueryApi);
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].Field("pay_status"), "0");
}

}  // namespace
