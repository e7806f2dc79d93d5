// The desktop web view end to end: a real WebKitGTK browser on a virtual X display of its own
// (Xvfb, started here), showing pages that a loopback server in this process serves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/scene/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/webview/gtk/gtk_web_view_platform.h"
#include "platform/webview/host_window.h"
#include "platform/webview/web_view.h"
#include "tests/support/loopback_http_server.h"

// Last: Xlib's macros (None, Status, ...) would meet the names above.
#include <gdk/gdkx.h>

extern char** environ;

// GTK, GLib, fontconfig and WebKit keep caches for the life of the process on purpose; the
// sanitizer build would report them as leaks at exit.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libgtk-3\nleak:libgdk-3\nleak:libfontconfig\nleak:libwebkit2gtk-4.1\n"
         "leak:libjavascriptcoregtk-4.1\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\n"
         "leak:libEGL\nleak:libGLX\n";
}

namespace engine {
namespace {

using namespace std::chrono_literals;
using test_support::LoopbackHttpServer;
using test_support::ScriptedReply;

// A program this test starts, with its standard output on a pipe to the test and its errors
// dropped; stopped (SIGTERM, then reaped) when it goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { Stop(); }

  bool Start(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (!started) {
      pid = -1;
      close(fds[0]);
      return false;
    }
    out = fds[0];
    return true;
  }

  // The first line of its output that starts with `prefix`, without it; "" when none comes
  // within the limit.
  std::string ReadLine(const std::string& prefix, std::chrono::seconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      for (size_t end; (end = text.find('\n')) != std::string::npos;) {
        std::string line = text.substr(0, end);
        text.erase(0, end + 1);
        if (line.starts_with(prefix)) return line.substr(prefix.size());
      }
      pollfd p{out, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buffer[256];
      const ssize_t n = read(out, buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
    }
    return {};
  }

  // Waits for the program to end by itself; its exit status, or -1.
  int Finish() {
    if (pid <= 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = -1;
    CloseOutput();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Stop() {
    if (pid > 0) kill(pid, SIGTERM);
    Finish();
  }

 private:
  void CloseOutput() {
    if (out >= 0) close(out);
    out = -1;
  }
  pid_t pid = -1;
  int out = -1;
  std::string text;
};

// WebKit's sandbox (bubblewrap) needs namespaces that some containers do not give. Only then,
// and only in this test's process, it runs without; the product never switches it off.
bool SandboxCanStart() {
  ChildProcess probe;
  return probe.Start(
             {"bwrap", "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/", "true"}) &&
         probe.Finish() == 0;
}

constexpr const char* kStartPage =
    "<html><head><title>start</title></head><body>"
    "<script>window.pageValue = 41;</script><p>Pay here</p></body></html>";
// The browser would keep its connections open, and the server waits for them when it stops.
const std::vector<test_support::NameValue> kClose = {{"Connection", "close"}};
constexpr const char* kEndPage = "<html><head><title>end</title></head><body>Done</body></html>";

// The folders of this test process, in the build tree. WebKit's own processes outlive the test
// by a moment and may still write there after it has cleared them, so each run also clears what
// processes that have ended left behind.
std::filesystem::path HomeFolder() {
  const std::filesystem::path all =
      std::filesystem::path(BOTTLES_BINARY_DIR) / "webview-test-homes";
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(all, ignored)) {
    const long pid = std::strtol(entry.path().filename().c_str(), nullptr, 10);
    if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  return all / std::to_string(getpid());
}

// One display, one browser and one set of folders for the whole process: GTK stays on the
// display it first opened.
class GtkWebViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // An X server of this test's own, on the first free display, which it names itself
    // (-displayfd); it also ends by itself when its last client goes (-terminate), so a crashed
    // test leaves none behind.
    if (!display.Start({"Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                        "tcp", "-terminate"})) {
      skipped = "Xvfb cannot be started (the xvfb package)";
      return;
    }
    displayName = ":" + display.ReadLine("");
    if (displayName == ":") {
      skipped = "Xvfb named no display";
      return;
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("NO_AT_BRIDGE", "1", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    // WebKit keeps its caches and site data under the XDG folders: this test's own.
    home = HomeFolder();
    for (const char* sub : {"data", "cache", "config"}) {
      std::filesystem::create_directories(home / sub);
    }
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    std::filesystem::create_directories(home / "downloads");
    std::ofstream(home / "config" / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"" << (home / "downloads").string() << "\"\n";
    if (!SandboxCanStart()) {
      std::fprintf(stderr,
                   "note: bubblewrap cannot start here; this test runs WebKit unsandboxed\n");
      setenv("WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS", "1", 1);
      sandboxOff = true;
    }
    browser = GtkWebViewPlatform::Open();
  }

  static void TearDownTestSuite() {
    browser.reset();
    display.Stop();
    if (!home.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home, ignored);
    }
  }

  void SetUp() override {
    if (!skipped.empty()) GTEST_SKIP() << "no virtual display: " << skipped;
    ASSERT_NE(browser, nullptr) << "GTK does not start on " << displayName;
    previous = WebView::SetPlatform(browser);
    quiet = Log::SetSink([](LogLevel, std::string_view) {});
    server.SetReply(
        "/start",
        {.status = 200, .body = kStartPage, .contentType = "text/html", .headers = kClose});
    server.SetReply(
        "/end", {.status = 200, .body = kEndPage, .contentType = "text/html", .headers = kClose});
    scene.Begin();
  }

  void TearDown() override {
    if (!browser) return;
    for (GameObject* root : scene.Roots()) scene.Destroy(root);
    scene.Frame(1.0f / 60);
    browser->Pump();
    browser->SetHostWindow({});
    WebView::SetPlatform(previous);
    Log::SetSink(quiet);
  }

  // A view on an object of its own (under `parent` when one is given), with a frame of 400x600.
  WebView* NewView(const std::string& name, Transform* parent = nullptr) {
    GameObject* object = scene.CreateObject(name, parent);
    object->SetActive(false);  // its native side is made as it shows, with the frame size set
    auto* view = object->AddComponent<WebView>();
    view->frameSize = {400, 600};
    object->SetActive(true);
    return view;
  }

  // Runs frames the way the desktop loop does (pump, then the frame) until done() holds; false
  // when the limit passes first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      browser->Pump();
      scene.Frame(1.0f / 60);
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  // The result of one script, run to its completion.
  WebViewScriptResult Run(WebView* view, bool add, const std::string& script) {
    std::optional<WebViewScriptResult> result;
    auto done = [&result](const WebViewScriptResult& r) { result = r; };
    const std::string id =
        add ? view->AddJavaScript(script, done) : view->EvaluateJavaScript(script, done);
    EXPECT_FALSE(result) << "completed inside the call";
    EXPECT_TRUE(RunUntil([&] { return result.has_value(); })) << "no completion: " << script;
    if (!result) return {};
    EXPECT_EQ(result->identifier, id) << script;
    return *result;
  }

  static std::vector<GtkWindow*> VisibleWindows() {
    std::vector<GtkWindow*> out;
    GList* all = gtk_window_list_toplevels();
    for (GList* w = all; w; w = w->next) {
      if (gtk_widget_get_visible(GTK_WIDGET(w->data))) out.push_back(GTK_WINDOW(w->data));
    }
    g_list_free(all);
    return out;
  }

  static inline ChildProcess display;
  static inline std::string displayName;
  static inline std::string skipped;
  static inline std::filesystem::path home;
  static inline bool sandboxOff = false;
  static inline std::shared_ptr<GtkWebViewPlatform> browser;
  std::shared_ptr<WebViewPlatform> previous;
  Log::Sink quiet;
  LoopbackHttpServer server;
  Scene scene;
};

TEST_F(GtkWebViewTest, ARealPageLoadsRunsScriptsMovesClosesAndRefusesOtherSchemes) {
  WebView* view = NewView("WebView");
  std::vector<std::string> events;
  std::vector<int> errors;
  int closeRequests = 0;
  bool letClose = false;
  view->onPageStarted = [&](WebView& v, const std::string& url) {
    EXPECT_EQ(&v, view);
    events.push_back("started " + url);
  };
  view->onPageFinished = [&](WebView&, int status, const std::string& url) {
    events.push_back("finished " + std::to_string(status) + " " + url);
  };
  view->onPageError = [&](WebView&, int code, const std::string&) { errors.push_back(code); };
  view->onShouldClose = [&](WebView&) {
    ++closeRequests;
    return letClose;
  };
  view->SetShowSpinnerWhileLoading(true);
  view->SetBackgroundColor(Color::White());
  if (!sandboxOff) {
    EXPECT_TRUE(webkit_web_context_get_sandbox_enabled(webkit_web_context_get_default()));
  }

  // Page started and page finished arrive from the pump, never inside the call.
  const std::string start = server.Url("/start");
  view->Load(start);
  EXPECT_TRUE(events.empty());
  ASSERT_TRUE(RunUntil([&] { return events.size() >= 2; })) << "the page did not load";
  EXPECT_EQ(events, (std::vector<std::string>{"started " + start, "finished 200 " + start}));
  EXPECT_EQ(view->url(), start);
  EXPECT_EQ(VisibleWindows().size(), 1u);

  {
    SCOPED_TRACE("scripts");
    WebViewScriptResult added =
        Run(view, true,
            "function all() { window.location.href = '" + server.Url("/end?paid=1") + "'; }");
    EXPECT_EQ(added.resultCode, "0");
    EXPECT_EQ(added.data, "");
    // What an added script defines belongs to the page, as does what the page defined.
    WebViewScriptResult value = Run(view, false, "typeof all + ':' + (pageValue + 1)");
    EXPECT_EQ(value.resultCode, "0");
    EXPECT_EQ(value.data, "function:42");
    EXPECT_EQ(Run(view, false, "({paid: true, n: 2})").data, "{\"paid\":true,\"n\":2}");
    EXPECT_EQ(Run(view, false, "void 0").data, "");
    // An added script whose last value cannot leave the page still ran.
    EXPECT_EQ(Run(view, true, "document.body").resultCode, "0");
    WebViewScriptResult failed = Run(view, false, "noSuchFunction()");
    EXPECT_NE(failed.resultCode, "0");
    EXPECT_NE(failed.data.find("noSuchFunction"), std::string::npos) << failed.data;
    EXPECT_NE(Run(view, true, "throw new Error('bad script')").resultCode, "0");
  }

  {
    SCOPED_TRACE("the page's script moves the page");
    events.clear();
    EXPECT_EQ(Run(view, false, "setTimeout(all, 10);").resultCode, "0");
    const std::string end = server.Url("/end?paid=1");
    ASSERT_TRUE(RunUntil([&] { return events.size() >= 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"started " + end, "finished 200 " + end}));
    EXPECT_EQ(view->url(), end);
  }

  {
    SCOPED_TRACE("other schemes are refused");
    events.clear();
    const size_t requests = server.ReceivedCount();
    const std::string before = view->url();
    view->Load("file:///etc/passwd");
    ASSERT_TRUE(RunUntil([&] { return errors.size() >= 1; }));
    EXPECT_EQ(errors.back(), WebView::kAddressRefused);
    // A page that sends itself elsewhere stays where it is.
    EXPECT_EQ(Run(view, false, "window.location.href = 'bottles-test:pay'; 'sent'").data, "sent");
    ASSERT_TRUE(RunUntil([&] { return errors.size() >= 2; }));
    EXPECT_EQ(errors.back(), WebView::kAddressRefused);
    EXPECT_EQ(Run(view, false, "document.title").data, "end");
    EXPECT_EQ(view->url(), before);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(server.ReceivedCount(), requests);
  }

  {
    SCOPED_TRACE("window.close()");
    Ref<WebView> handle(view);
    EXPECT_EQ(Run(view, false, "window.close(); 1").resultCode, "0");
    ASSERT_TRUE(RunUntil([&] { return closeRequests >= 1; }));
    EXPECT_FALSE(view->closed());  // the handler said no
    EXPECT_EQ(Run(view, false, "document.title").data, "end");
    letClose = true;
    view->EvaluateJavaScript("window.close()", nullptr);
    ASSERT_TRUE(RunUntil([&] { return !handle; }));
    EXPECT_EQ(closeRequests, 2);
    EXPECT_TRUE(VisibleWindows().empty());
  }
}

TEST_F(GtkWebViewTest, ThePageItselfStaysOnWebPagesWhileFramesInsideItHoldAboutDataAndBlob) {
  server.SetReply("/frames",
                  {.status = 200,
                   .body = "<html><head><title>frames</title></head><body><script>"
                           "window.loaded = [];</script>"
                           "<iframe src='about:blank' onload=\"loaded.push('about')\"></iframe>"
                           "<iframe src='data:text/html,<p>inline</p>' "
                           "onload=\"loaded.push('data')\"></iframe>"
                           "<iframe id='own' onload=\"if (this.src) loaded.push('blob')\"></iframe>"
                           "<script>document.getElementById('own').src = URL.createObjectURL("
                           "new Blob(['<p>own</p>'], {type: 'text/html'}));</script></body></html>",
                   .contentType = "text/html",
                   .headers = kClose});
  WebView* view = NewView("WebView");
  std::vector<std::string> events;
  std::vector<int> errors;
  view->onPageStarted = [&](WebView&, const std::string& url) {
    events.push_back("started " + url);
  };
  view->onPageFinished = [&](WebView&, int, const std::string& url) {
    events.push_back("finished " + url);
  };
  view->onPageError = [&](WebView&, int code, const std::string&) { errors.push_back(code); };
  const std::string page = server.Url("/frames");
  // Every address the view reports while it runs.
  std::vector<std::string> reported;
  auto running = [&](const std::function<bool()>& done) {
    return RunUntil([&] {
      if (reported.empty() || reported.back() != view->url()) reported.push_back(view->url());
      return done();
    });
  };
  view->Load(page);
  ASSERT_TRUE(running([&] { return events.size() >= 2; }));
  ASSERT_TRUE(running([&] {
    return Run(view, false, "loaded.slice().sort().join()").data == "about,blob,data";
  })) << "the frames inside the page load what stays inside it";
  EXPECT_TRUE(errors.empty());

  const struct {
    const char* name;
    const char* move;
  } moves[] = {
      {"about:", "location.href = 'about:blank#/provider/return'"},
      {"blob:", "location.href = URL.createObjectURL(new Blob(['<p>x</p>'], {type: 'text/html'}))"},
      {"data:", "location.href = 'data:text/html,<p>x</p>'"},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE(m.name);
    errors.clear();
    events.clear();
    EXPECT_EQ(Run(view, false, std::string(m.move) + "; 'sent'").data, "sent");
    ASSERT_TRUE(running([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<int>{WebView::kAddressRefused});
    // Back on the page, whichever way it got there.
    ASSERT_TRUE(running([&] {
      return Run(view, false, "document.readyState + ' ' + document.title").data ==
             "complete frames";
    }));
    EXPECT_EQ(view->url(), page);
    for (const std::string& e : events) EXPECT_TRUE(e.ends_with(" " + page)) << e;
  }
  EXPECT_EQ(reported, (std::vector<std::string>{page})) << "no other address was ever reported";
}

// Where the window goes, read back from the X server (no window manager here moves it).
struct XPlace {
  int x = 0, y = 0, width = 0, height = 0;
  ::Window transientFor = 0;
  bool operator==(const XPlace&) const = default;
};
std::ostream& operator<<(std::ostream& out, const XPlace& p) {
  return out << p.width << "x" << p.height << "+" << p.x << "+" << p.y << " for " << p.transientFor;
}
XPlace PlaceOf(GtkWindow* window) {
  XPlace place;
  GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
  if (!native) return place;
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(native));
  const ::Window id = GDK_WINDOW_XID(native);
  ::Window root = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(display, id, &root, &place.x, &place.y, &width, &height, &border, &depth);
  place.width = static_cast<int>(width);
  place.height = static_cast<int>(height);
  XGetTransientForHint(display, id, &place.transientFor);
  return place;
}

TEST_F(GtkWebViewTest, TheWindowSitsOverThePagesAreaOfTheApplicationsWindowAndFollowsIt) {
  // The application's window, as the desktop has it: a window of its own on the display.
  GtkWidget* game = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(game);
  const ::Window gameId = GDK_WINDOW_XID(gtk_widget_get_window(game));
  Screen::SetSize(1080, 1920);
  HostWindow host{.nativeId = gameId,
                  .client = {100, 20, 540, 960},
                  .pictureWidth = 1080,
                  .pictureHeight = 1920};
  browser->SetHostWindow(host);

  // The payment page's area: all of the picture below a toolbar 170 high.
  GameObject* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* object = scene.CreateObject("Page", canvas->transform());
  object->SetActive(false);
  object->AddComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0}, {0, 0}, {0, -170});
  WebView* view = object->AddComponent<WebView>();
  object->SetActive(true);
  view->Load(server.Url("/start"));
  std::vector<GtkWindow*> windows;
  ASSERT_TRUE(RunUntil([&] { return (windows = VisibleWindows()).size() == 1; }));
  GtkWindow* page = windows.front();
  auto placedAt = [&](const XPlace& want) {
    return RunUntil([&] { return PlaceOf(page) == want; }, 10s);
  };
  EXPECT_TRUE(placedAt({100, 105, 540, 875, gameId})) << PlaceOf(page);
  EXPECT_FALSE(gtk_window_get_decorated(page)) << "no title bar over the toolbar";

  host.client = {300, 40, 540, 960};  // the window moved
  browser->SetHostWindow(host);
  EXPECT_TRUE(placedAt({300, 125, 540, 875, gameId})) << PlaceOf(page);
  host.client = {0, 0, 800, 700};  // and was made wide: bars left and right
  browser->SetHostWindow(host);
  EXPECT_TRUE(placedAt({203, 62, 394, 638, gameId})) << PlaceOf(page);

  // A view without an area: its frame size, centred over the application's window.
  WebView* plain = NewView("Plain");
  plain->Load(server.Url("/start"));
  ASSERT_TRUE(RunUntil([&] { return VisibleWindows().size() == 2; }));
  GtkWindow* other = nullptr;
  for (GtkWindow* w : VisibleWindows()) other = w != page ? w : other;
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(RunUntil(
      [&] {
        const XPlace p = PlaceOf(other);
        return p.x == 200 && p.y == 50 && p.width == 400 && p.height == 600;
      },
      10s))
      << PlaceOf(other);
  EXPECT_TRUE(gtk_window_get_decorated(other));
  gtk_widget_destroy(game);
}

TEST_F(GtkWebViewTest, TheWindowsCloseButtonIsTheCloseRequest) {
  WebView* view = NewView("WebView");
  int closeRequests = 0;
  view->onShouldClose = [&](WebView&) { return ++closeRequests > 0; };
  bool finished = false;
  view->onPageFinished = [&](WebView&, int, const std::string&) { finished = true; };
  view->Load(server.Url("/start"));
  ASSERT_TRUE(RunUntil([&] { return finished; }));
  std::vector<GtkWindow*> windows = VisibleWindows();
  ASSERT_EQ(windows.size(), 1u);
  gtk_window_close(windows.front());
  Ref<WebView> handle(view);
  ASSERT_TRUE(RunUntil([&] { return !handle; }));
  EXPECT_EQ(closeRequests, 1);
  EXPECT_TRUE(VisibleWindows().empty());
}

TEST_F(GtkWebViewTest, AFileThePageHandsOverIsDownloadedIntoTheDownloadFolder) {
  server.SetReply("/receipt",
                  {.status = 200,
                   .body = "order 42 paid",
                   .contentType = "application/octet-stream",
                   .headers = {{"Connection", "close"},
                               {"Content-Disposition", "attachment; filename=\"receipt.txt\""}}});
  WebView* view = NewView("WebView");
  std::vector<std::string> started;
  std::optional<WebViewDownload> finished;
  std::vector<int> errors;
  view->onDownloadStarted = [&](WebView&, const std::string& url) { started.push_back(url); };
  view->onDownloadFinished = [&](WebView&, const WebViewDownload& d) { finished = d; };
  view->onPageError = [&](WebView&, int code, const std::string&) { errors.push_back(code); };
  const std::string url = server.Url("/receipt");
  view->Load(url);
  ASSERT_TRUE(RunUntil([&] { return finished.has_value(); }));
  EXPECT_EQ(started, (std::vector<std::string>{url}));
  EXPECT_EQ(finished->url, url);
  EXPECT_EQ(finished->errorCode, 0) << finished->error;
  EXPECT_EQ(std::filesystem::path(finished->path).parent_path(), home / "downloads");
  std::ifstream file(finished->path);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "order 42 paid");
  EXPECT_TRUE(errors.empty());  // a page that turns into a download is no failed page
}

TEST_F(GtkWebViewTest, APageWhoseCertificateFailsToVerifyLoadsNothing) {
  // A TLS peer with a certificate of its own making, which nothing trusts.
  const std::string key = (home / "peer-key.pem").string();
  const std::string certificate = (home / "peer-cert.pem").string();
  ChildProcess make;
  ASSERT_TRUE(make.Start({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                          "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key, "-out",
                          certificate, "-days", "1", "-subj", "/CN=127.0.0.1"}));
  ASSERT_EQ(make.Finish(), 0);
  ChildProcess peer;
  ASSERT_TRUE(peer.Start({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", certificate,
                          "-key", key, "-www"}));
  const std::string address = peer.ReadLine("ACCEPT ");
  ASSERT_FALSE(address.empty());

  WebView* view = NewView("WebView");
  std::vector<std::string> events;
  view->onPageStarted = [&](WebView&, const std::string& url) {
    events.push_back("started " + url);
  };
  view->onPageFinished = [&](WebView&, int, const std::string& url) {
    events.push_back("finished " + url);
  };
  std::optional<std::string> error;
  view->onPageError = [&](WebView&, int, const std::string& message) { error = message; };
  view->Load("https://" + address + "/");
  ASSERT_TRUE(RunUntil([&] { return error.has_value(); }));
  EXPECT_NE(error->find("certificate"), std::string::npos) << *error;
  EXPECT_TRUE(events.empty()) << events.front();
  EXPECT_EQ(Run(view, false, "document.body ? document.body.innerText : ''").data, "");
}

}  // namespace
}  // namespace engine
