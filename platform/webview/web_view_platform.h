#pragma once
#include <memory>

#include "platform/webview/host_window.h"
#include "platform/webview/web_view_backend.h"

namespace engine {

// Makes the native side of web views: installed once by the backend that runs the game
// (WebView::SetPlatform); without one, web views are scripted (ScriptedWebViewPlatform).
class WebViewPlatform {
 public:
  virtual ~WebViewPlatform() = default;
  // The native side of one view, which reports to `host` until it is destroyed.
  virtual std::unique_ptr<WebViewBackend> CreateBackend(WebViewBackend::Host& host) = 0;
  // Where the application's window shows its picture, for views that sit over a part of it
  // (WebViewBackend::SetPageArea); the backend that runs the window says so whenever it
  // changes. Platforms without windows of their own ignore it.
  virtual void SetHostWindow(const HostWindow& /*window*/) {}
};

}  // namespace engine
