#pragma once
#include <memory>

#include "platform/webview/web_view_platform.h"

namespace engine {

struct GtkHostWindow;

// The desktop's web views: each one a WebKitGTK browser in a window of its own, over the part of
// the application's window that its view covers (GtkWebView). GTK runs on the default GLib main
// context of the thread that opened it (the main thread), and nothing happens there until Pump()
// iterates it: the desktop loop does, once a frame, so every event and completion of every view
// arrives on the main thread, between frames.
//
// Pages run in WebKit's sandbox (bubblewrap); TLS certificates are verified, and a page whose
// certificate fails loads nothing (a page error). Only web pages are shown: a page that tries to
// go to another kind of address (a file, an application's own scheme, and for the page itself
// also about:, data: and blob:, which only frames inside it may hold) stays where it is, or is
// taken back there, and the view raises a page error; a page that opens a new window opens it in
// the same view. Downloads go where WebKit puts them (the user's download folder).
class GtkWebViewPlatform : public WebViewPlatform {
 public:
  // Starts GTK on this thread, once per process; nullptr, with a log line, when it cannot (no
  // display).
  static std::shared_ptr<GtkWebViewPlatform> Open();

  std::unique_ptr<WebViewBackend> CreateBackend(WebViewBackend::Host& host) override;
  // Moves every view that sits over the application's window along with it.
  void SetHostWindow(const HostWindow& window) override;

  // Dispatches what is ready on the main context, without waiting (at most a bounded number of
  // dispatches, so that a busy page cannot hold up the frame).
  void Pump();

 private:
  GtkWebViewPlatform();

  std::shared_ptr<GtkHostWindow> hostWindow_;
};

}  // namespace engine
