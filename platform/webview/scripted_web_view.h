#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"
#include "platform/webview/web_view_backend.h"
#include "platform/webview/web_view_records.h"

namespace engine {

class ScriptedWebViewPlatform;
class WebView;

// The native side of a web view in headless runs and tests: no page, no network. It records
// what its view is asked (loads, added and evaluated scripts, the other calls) and raises the
// events its driver (a test, the headless runner) tells it to, at once. Scripts complete at the
// start of the next frame (or at CompletePending), in order, each with the result its platform
// gives it.
class ScriptedWebView : public WebViewBackend {
 public:
  ScriptedWebView(WebViewBackend::Host& host, std::weak_ptr<ScriptedWebViewPlatform> platform);
  ScriptedWebView(const ScriptedWebView&) = delete;
  ScriptedWebView& operator=(const ScriptedWebView&) = delete;
  ~ScriptedWebView() override;

  // The scripted native side of `view`; nullptr when its platform is another one, or it is
  // closed.
  static ScriptedWebView* Of(WebView& view);

  // What the view was asked, in order.
  const std::vector<std::string>& loads() const { return loads_; }
  const std::vector<std::string>& scriptsAdded() const { return scriptsAdded_; }
  const std::vector<std::string>& evaluations() const { return evaluations_; }
  int goBackCount() const { return goBackCount_; }
  int stopCount() const { return stopCount_; }
  int cacheCleanCount() const { return cacheCleanCount_; }
  bool visible() const { return visible_; }
  Color backgroundColor() const { return backgroundColor_; }
  bool showSpinnerWhileLoading() const { return showSpinnerWhileLoading_; }
  Vector2 frameSize() const { return frameSize_; }
  // The page's area its view gave last (WebViewBackend::SetPageArea).
  const std::optional<UiRect>& pageArea() const { return pageArea_; }
  // Scripts whose completion has not been delivered yet.
  std::size_t pendingScripts() const { return pending_.size(); }

  // The page. Each event makes its address the current one (Url); SetUrl changes it alone, as
  // a page that moves by itself.
  void SetUrl(std::string url) { url_ = std::move(url); }
  // The page moves to `url`: page started, then page finished. The page itself shows only web
  // pages, as the desktop browser's does: a move to any other address raises the page error
  // WebView::kAddressRefused alone and the page stays where it is.
  void Navigate(const std::string& url, int statusCode = 200);
  void RaisePageStarted(const std::string& url);
  void RaisePageFinished(int statusCode, const std::string& url);
  void RaisePageError(int errorCode, const std::string& message);
  void RaiseProgress(float progress);
  void RaiseMessage(const std::string& message);
  // The close request (window.close(), the close button).
  void RequestClose();
  void RaiseDownloadStarted(const std::string& url);
  void RaiseDownloadFinished(const WebViewDownload& download);
  // Delivers the completions of the scripts run so far (not of those their completions run).
  void CompletePending();

  // WebViewBackend
  void Show() override { visible_ = true; }
  void Hide() override { visible_ = false; }
  void Load(const std::string& url) override;
  void GoBack() override { ++goBackCount_; }
  void Stop() override { ++stopCount_; }
  void CleanCache() override { ++cacheCleanCount_; }
  void SetBackgroundColor(Color color) override { backgroundColor_ = color; }
  void SetShowSpinnerWhileLoading(bool show) override { showSpinnerWhileLoading_ = show; }
  void SetFrameSize(Vector2 size) override { frameSize_ = size; }
  void SetPageArea(const std::optional<UiRect>& area) override { pageArea_ = area; }
  std::string Url() const override { return url_; }
  void AddJavaScript(const std::string& identifier, const std::string& script) override;
  void EvaluateJavaScript(const std::string& identifier, const std::string& script) override;

 private:
  void Run(bool added, const std::string& identifier);
  void Complete(const std::string& identifier);

  WebViewBackend::Host& host_;
  std::weak_ptr<ScriptedWebViewPlatform> platform_;
  std::string url_;
  std::vector<std::string> loads_, scriptsAdded_, evaluations_;
  std::vector<WebViewScriptResult> pending_;
  // Held by this view only: the tasks it posts find it gone once it is.
  std::shared_ptr<char> life_ = std::make_shared<char>();
  int goBackCount_ = 0, stopCount_ = 0, cacheCleanCount_ = 0;
  bool visible_ = false;
  Color backgroundColor_ = Color::White();
  bool showSpinnerWhileLoading_ = false;
  Vector2 frameSize_;
  std::optional<UiRect> pageArea_;
};

}  // namespace engine
