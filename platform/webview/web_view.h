#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"
#include "platform/webview/web_view_backend.h"
#include "platform/webview/web_view_platform.h"
#include "platform/webview/web_view_records.h"

namespace engine {

// An embedded web page, as a component: put it on an inactive template object and clone the
// template (a clone copies the settings below, never the page, the callbacks or the native
// view). The view shows itself when its object becomes active, hides when the object is
// deactivated or on Hide(), and comes back with the next activation. Its native side is made
// by the installed WebViewPlatform when the view is first used: a real browser window on the
// desktop, a scripted stand-in (ScriptedWebView) in headless runs and tests.
//
// Only web pages are loaded (WebPageAddress): Load of any other address loads nothing and
// raises onPageError with kAddressRefused at the start of the next frame. The page itself (the
// top frame) never goes elsewhere either: a move to another kind of address raises onPageError
// with kAddressRefused and the page stays at (or goes back to) the web page it was on, whose
// address url() keeps; frames inside the page may also hold about:, data: and blob: content
// (WebPageAddress::MayShow).
//
// Every event and completion arrives on the main thread, never from inside a call to the view:
// the desktop browser's when the desktop loop pumps it (once a frame), the scripted view's when
// its test or script raises them and, for completions, at the start of the next frame. A handler
// may call the view again. Each completion runs once, unless the view closes or is destroyed first
// (then never). Events and completions stop when the view closes or its object is destroyed.
//
// Closing: the page (window.close()) or the window's close button asks onShouldClose; when it
// answers true (or there is no handler) the view hides at once, drops what was pending and is
// destroyed at the end of the frame. Its object stays.
class WebView : public Component, private WebViewBackend::Host {
  ENGINE_COMPONENT(WebView)
 public:
  // Page error code and message of an address that is not a web page.
  static constexpr int kAddressRefused = -1;
  static constexpr const char* kAddressRefusedMessage = "not an http or https page";

  using ScriptCompletion = std::function<void(const WebViewScriptResult&)>;

  // Events, one callback each; setting one again replaces the one before.
  // A new page begins to arrive; its address is now url(). A load that fails before that
  // raises onPageError alone.
  std::function<void(WebView& view, const std::string& url)> onPageStarted;
  // statusCode: the HTTP status of the page (0 when it did not come over HTTP). Not raised for
  // a load that failed (that raises onPageError) or was stopped.
  std::function<void(WebView& view, int statusCode, const std::string& url)> onPageFinished;
  std::function<void(WebView& view, int errorCode, const std::string& message)> onPageError;
  // progress: the estimated share of the page loaded, 0 to 1.
  std::function<void(WebView& view, float progress)> onProgress;
  // A text the page sent with window.webkit.messageHandlers.app.postMessage(value) (a value
  // that is not a string arrives as JSON).
  std::function<void(WebView& view, const std::string& message)> onMessage;
  // The answer decides whether the view closes.
  std::function<bool(WebView& view)> onShouldClose;
  std::function<void(WebView& view, const std::string& url)> onDownloadStarted;
  std::function<void(WebView& view, const WebViewDownload& download)> onDownloadFinished;

  // The size of the page's frame in desktop pixels (the desktop browser's window) when its object
  // has no RectTransform; set on the template.
  Vector2 frameSize{540, 960};
  // The part of the picture the page covers: the rectangle of its object when it has a
  // RectTransform (picture pixels under a canvas, origin bottom left), none otherwise. On the
  // desktop the browser's window covers exactly that part of the application's window, so that
  // what lies around it stays in sight, and follows it as it or the window moves.
  std::optional<UiRect> pageArea();

  WebView() = default;
  WebView(const WebView& other);
  ~WebView() override;

  void Load(const std::string& url);
  void GoBack();
  void Stop();
  void CleanCache();
  // Hides the page at once (no fade, no transition) until the object is next activated.
  void Hide();
  void SetBackgroundColor(Color color);
  Color backgroundColor() const { return backgroundColor_; }
  // Whether a loading indicator shows while a page loads.
  void SetShowSpinnerWhileLoading(bool show);
  bool showSpinnerWhileLoading() const { return showSpinnerWhileLoading_; }
  // The address of the page shown or being loaded; "" before the first and once closed.
  std::string url() const;

  // Runs the script in the page (as an added part of it; the script's value is not kept) or
  // evaluates it there and gives back its value as text. Both return the identifier that their
  // completion carries.
  std::string AddJavaScript(const std::string& script, ScriptCompletion completion);
  std::string EvaluateJavaScript(const std::string& script, ScriptCompletion completion);

  bool closed() const { return closed_; }
  // The native side, made on first use (none once closed): tests and the headless runner reach
  // the ScriptedWebView through it.
  WebViewBackend* backend();

  void OnEnable() override;
  // Tells the native side where the page's area is now.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Installs the platform that makes the native side of views made from now on; an empty one
  // restores the default (scripted). Returns the previous one.
  static std::shared_ptr<WebViewPlatform> SetPlatform(std::shared_ptr<WebViewPlatform> platform);
  static WebViewPlatform& Platform();

 private:
  std::string Run(bool add, const std::string& script, ScriptCompletion completion);
  // Not closed, and its object not on its way out.
  bool Listening() const;
  void Close();
  void RaiseRefused();

  // WebViewBackend::Host
  void PageStarted(const std::string& url) override;
  void PageFinished(int statusCode, const std::string& url) override;
  void PageError(int errorCode, const std::string& message) override;
  void ProgressChanged(float progress) override;
  void MessageReceived(const std::string& message) override;
  void CloseRequested() override;
  void DownloadStarted(const std::string& url) override;
  void DownloadFinished(const WebViewDownload& download) override;
  void ScriptCompleted(const WebViewScriptResult& result) override;

  void SendPageArea();

  Color backgroundColor_ = Color::White();
  bool showSpinnerWhileLoading_ = false;
  std::optional<UiRect> sentArea_;  // what the native side was last told
  std::unique_ptr<WebViewBackend> backend_;
  std::map<std::string, ScriptCompletion> pending_;  // by identifier
  bool closed_ = false;
};

}  // namespace engine
