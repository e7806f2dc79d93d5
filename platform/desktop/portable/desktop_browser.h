#pragma once
#include <memory>
#include <string>

#include "platform/webview/web_view_platform.h"

namespace engine {

class ScriptedWebViewPlatform;

// The desktop's web views (GtkWebViewPlatform: WebKitGTK browsers in windows of their own),
// with the browser loaded when the first view is made, from its module (found beside the
// running executable, else where the build made it). Until then nothing of GTK is loaded or
// started, and Pump costs nothing. When the module cannot be loaded or GTK cannot start, that
// is logged once and the views are scripted ones, as they are without a desktop.
class DesktopBrowser : public WebViewPlatform {
 public:
  DesktopBrowser();
  ~DesktopBrowser() override;
  DesktopBrowser(const DesktopBrowser&) = delete;
  DesktopBrowser& operator=(const DesktopBrowser&) = delete;

  std::unique_ptr<WebViewBackend> CreateBackend(WebViewBackend::Host& host) override;
  // Kept, and handed to the browser once it is loaded (each time it changes).
  void SetHostWindow(const HostWindow& window) override;
  // Lets the browser deliver its events (once a frame, on the main thread).
  void Pump();
  bool loaded() const { return browser_ != nullptr; }

  // The module's place beside the running executable.
  static std::string ModuleBesideExecutable();

 private:
  bool Load();

  bool tried_ = false;
  void* module_ = nullptr;
  WebViewPlatform* browser_ = nullptr;
  void (*pump_)() = nullptr;
  HostWindow hostWindow_;
  std::shared_ptr<ScriptedWebViewPlatform> fallback_;
};

}  // namespace engine
