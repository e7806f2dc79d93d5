#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/webview/host_window.h"
#include "platform/webview/web_view_backend.h"

namespace engine {

class GtkWebView;

// The application's window as the views of one GtkWebViewPlatform know it: where it shows its
// picture (kept current by the platform) and the views alive that sit over it.
struct GtkHostWindow {
  HostWindow window;
  std::vector<GtkWebView*> views;
};

// One WebKitGTK browser in its own window (see GtkWebViewPlatform, which makes it). The window
// opens with Show and closes with the object; its close button and the page's window.close()
// are the view's close request.
//
// Its place: over the page's area of the application's window (SetPageArea, the host window of
// its platform), without a title bar and in front of that window (transient for it), so that the
// controls around the area stay in sight and take clicks, with or without a window manager; it
// moves whenever the area or the window does. Without an area it is frameSize pixels, centred
// over the application's window, or over the screen while that window is not known, with a
// title bar.
//
// AddJavaScript runs the script in the page's main world (so what it defines is the page's,
// for later evaluations and the page's own code) and completes "0" with no data once it ran;
// EvaluateJavaScript gives back the value as text (a string as it is, undefined and null as "",
// other values as JSON). A script that throws, or whose value cannot leave the page (a DOM node),
// completes with WebKit's error code as text and the error's message as data.
class GtkWebView : public WebViewBackend {
 public:
  GtkWebView(WebViewBackend::Host& host, std::shared_ptr<GtkHostWindow> hostWindow);
  GtkWebView(const GtkWebView&) = delete;
  GtkWebView& operator=(const GtkWebView&) = delete;
  ~GtkWebView() override;

  void Show() override;
  void Hide() override;
  void Load(const std::string& url) override;
  void GoBack() override;
  void Stop() override;
  void CleanCache() override;
  void SetBackgroundColor(Color color) override;
  void SetShowSpinnerWhileLoading(bool show) override;
  void SetFrameSize(Vector2 size) override;
  void SetPageArea(const std::optional<UiRect>& area) override;
  // Moves the window to where it belongs now (the host window changed).
  void Place();
  std::string Url() const override;
  void AddJavaScript(const std::string& identifier, const std::string& script) override;
  void EvaluateJavaScript(const std::string& identifier, const std::string& script) override;

  struct Impl;

 private:
  // Shared with the callbacks of scripts and downloads still under way, which find it gone once
  // the view is.
  std::shared_ptr<Impl> impl;
};

}  // namespace engine
