/*
 * Passes its driver's events straight to the host and answers scripts later with results fixed
 * when they were run. Run stores each result in pending_ and posts a task to the main thread
 * queue; that task's Complete, or an earlier CompletePending, hands it to the host. Both take
 * entries out of pending_ before calling the host, which may run further scripts from inside the
 * call.
 */
#include "platform/webview/scripted_web_view.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/webview/scripted_web_view_platform.h"
#include "platform/webview/web_page_address.h"
#include "platform/webview/web_view.h"

namespace engine {

ScriptedWebView::ScriptedWebView(WebViewBackend::Host& host,
                                 std::weak_ptr<ScriptedWebViewPlatform> platform)
    : host_(host), platform_(std::move(platform)) {}

ScriptedWebView::~ScriptedWebView() {
  // The platform is held weakly and may be gone before the view.
  if (auto platform = platform_.lock()) platform->Forget(this);
}

ScriptedWebView* ScriptedWebView::Of(WebView& view) {
  return dynamic_cast<ScriptedWebView*>(view.backend());
}

void ScriptedWebView::Navigate(const std::string& url, int statusCode) {
  if (!WebPageAddress::MayShow(url, WebPageAddress::Frame::TOP)) {
    Log::Warning("webview: a page tried to go to an address that is not an http or https page");
    RaisePageError(WebView::kAddressRefused, WebView::kAddressRefusedMessage);
    return;
  }
  RaisePageStarted(url);
  RaisePageFinished(statusCode, url);
}

void ScriptedWebView::RaisePageStarted(const std::string& url) {
  // Set before the host is told, so that Url() already gives the new address inside its callback.
  url_ = url;
  host_.PageStarted(url);
}

void ScriptedWebView::RaisePageFinished(int statusCode, const std::string& url) {
  url_ = url;
  host_.PageFinished(statusCode, url);
}

void ScriptedWebView::RaisePageError(int errorCode, const std::string& message) {
  host_.PageError(errorCode, message);
}

void ScriptedWebView::RaiseProgress(float progress) { host_.ProgressChanged(progress); }

void ScriptedWebView::RaiseMessage(const std::string& message) { host_.MessageReceived(message); }

void ScriptedWebView::RequestClose() { host_.CloseRequested(); }

void ScriptedWebView::RaiseDownloadStarted(const std::string& url) { host_.DownloadStarted(url); }

void ScriptedWebView::RaiseDownloadFinished(const WebViewDownload& download) {
  host_.DownloadFinished(download);
}

void ScriptedWebView::CompletePending() {
  std::vector<WebViewScriptResult> ready;
  // Scripts run by these callbacks land in the emptied pending_ and are not delivered by this
  // loop.
  ready.swap(pending_);
  for (const WebViewScriptResult& result : ready) host_.ScriptCompleted(result);
}

void ScriptedWebView::Load(const std::string& url) {
  loads_.push_back(url);
  // The address changes at once, but no page event follows until the driver raises one.
  url_ = url;
}

void ScriptedWebView::AddJavaScript(const std::string& identifier, const std::string& script) {
  scriptsAdded_.push_back(script);
  Run(true, identifier);
}

void ScriptedWebView::EvaluateJavaScript(const std::string& identifier, const std::string& script) {
  evaluations_.push_back(script);
  Run(false, identifier);
}

void ScriptedWebView::Run(bool added, const std::string& identifier) {
  const std::shared_ptr<ScriptedWebViewPlatform> platform = platform_.lock();
  // Taken now rather than on completion, so that queued results go out in the order of the calls.
  WebViewScriptResult result =
      platform ? platform->TakeResult(added)
               : WebViewScriptResult{.identifier = {}, .resultCode = "0", .data = {}};
  result.identifier = identifier;
  pending_.push_back(std::move(result));
  // The task checks the token before touching the view, which may be destroyed while the task
  // waits.
  MainThreadQueue::Main().Post([life = std::weak_ptr<char>(life_), this, identifier] {
    if (!life.expired()) Complete(identifier);
  });
}

void ScriptedWebView::Complete(const std::string& identifier) {
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    // With a repeated identifier the oldest entry goes first; after CompletePending there may be
    // none left, and nothing happens.
    if (it->identifier != identifier) continue;
    const WebViewScriptResult result = std::move(*it);
    pending_.erase(it);
    host_.ScriptCompleted(result);
    return;
  }
}

}  // namespace engine
