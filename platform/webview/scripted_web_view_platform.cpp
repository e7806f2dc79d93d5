/*
 * Makes scripted views, lists the living ones and hands out script results. A view is listed on
 * creation and calls Forget from its destructor, which keeps dead pointers out of views_.
 */
#include "platform/webview/scripted_web_view_platform.h"

#include <algorithm>
#include <utility>

#include "platform/webview/scripted_web_view.h"
#include "platform/webview/web_view.h"

namespace engine {

ScriptedWebViewPlatform::~ScriptedWebViewPlatform() = default;

std::unique_ptr<WebViewBackend> ScriptedWebViewPlatform::CreateBackend(WebViewBackend::Host& host) {
  // weak_from_this needs a shared_ptr that owns the platform; otherwise the view gets an empty
  // pointer.
  auto view = std::make_unique<ScriptedWebView>(host, weak_from_this());
  views_.push_back(view.get());
  return view;
}

ScriptedWebViewPlatform* ScriptedWebViewPlatform::Current() {
  return dynamic_cast<ScriptedWebViewPlatform*>(&WebView::Platform());
}

ScriptedWebView* ScriptedWebViewPlatform::Latest() const {
  return views_.empty() ? nullptr : views_.back();
}

void ScriptedWebViewPlatform::QueueScriptResult(std::string resultCode, std::string data) {
  queued_.push_back({std::move(resultCode), std::move(data)});
}

WebViewScriptResult ScriptedWebViewPlatform::TakeResult(bool added) {
  // Counted even when the queue is empty. With one "5" queued, two calls give "5", then "0".
  ++(added ? scriptsAdded_ : evaluations_);
  WebViewScriptResult result{.identifier = {}, .resultCode = "0", .data = {}};
  if (!queued_.empty()) {
    result.resultCode = std::move(queued_.front().resultCode);
    result.data = std::move(queued_.front().data);
    queued_.pop_front();
  }
  return result;
}

void ScriptedWebViewPlatform::Forget(ScriptedWebView* view) { std::erase(views_, view); }

}  // namespace engine
