// The entry of the browser module (see CMakeLists.txt): DesktopBrowser looks these two up once
// it has loaded the module.
#include <memory>

#include "platform/webview/gtk/gtk_web_view_platform.h"

namespace {
std::shared_ptr<engine::GtkWebViewPlatform>& Browser() {
  static std::shared_ptr<engine::GtkWebViewPlatform> browser;
  return browser;
}
}  // namespace

extern "C" {

// Starts GTK on the calling thread and returns the browser's platform (the module keeps it), or
// null when GTK cannot start (the reason is in the log).
__attribute__((visibility("default"))) engine::WebViewPlatform* EngineBrowserOpen() {
  if (!Browser()) Browser() = engine::GtkWebViewPlatform::Open();
  return Browser().get();
}

// Dispatches what is ready on GTK's main context (GtkWebViewPlatform::Pump).
__attribute__((visibility("default"))) void EngineBrowserPump() {
  if (Browser()) Browser()->Pump();
}
}
