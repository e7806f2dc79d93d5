#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/webview/web_view_platform.h"
#include "platform/webview/web_view_records.h"

namespace engine {

class ScriptedWebView;

// The web views of headless runs and tests: every view it makes is a ScriptedWebView, which
// records what it is asked and raises the events its driver tells it to. It is the default
// platform; a test installs its own (WebView::SetPlatform) to start from a clean slate.
//
// The result of each script added or evaluated in any of its views is taken, in the order of the
// calls, from a queue that the driver fills; with none queued a script succeeds ("0", no data).
class ScriptedWebViewPlatform : public WebViewPlatform,
                                public std::enable_shared_from_this<ScriptedWebViewPlatform> {
 public:
  ScriptedWebViewPlatform() = default;
  ScriptedWebViewPlatform(const ScriptedWebViewPlatform&) = delete;
  ScriptedWebViewPlatform& operator=(const ScriptedWebViewPlatform&) = delete;
  ~ScriptedWebViewPlatform() override;

  std::unique_ptr<WebViewBackend> CreateBackend(WebViewBackend::Host& host) override;

  // The scripted platform that views use now (the default one when none is installed), or
  // nullptr when another platform is installed.
  static ScriptedWebViewPlatform* Current();

  // The views alive now, oldest first; the newest, or nullptr when there is none.
  const std::vector<ScriptedWebView*>& views() const { return views_; }
  ScriptedWebView* Latest() const;

  // Queues the result of the next script added or evaluated.
  void QueueScriptResult(std::string resultCode, std::string data = {});
  std::size_t queuedScriptResults() const { return queued_.size(); }

  // Scripts added and evaluated in all its views since it was made.
  int scriptsAdded() const { return scriptsAdded_; }
  int evaluations() const { return evaluations_; }

 private:
  friend class ScriptedWebView;
  struct QueuedResult {
    std::string resultCode;
    std::string data;
  };
  // The result of one script run by a view: the first queued, or success.
  WebViewScriptResult TakeResult(bool added);
  void Forget(ScriptedWebView* view);

  std::vector<ScriptedWebView*> views_;
  std::deque<QueuedResult> queued_;
  int scriptsAdded_ = 0;
  int evaluations_ = 0;
};

}  // namespace engine
