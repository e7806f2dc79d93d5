#include "platform/webview/gtk/gtk_web_view_platform.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/core/log.h"
#include "platform/webview/gtk/gtk_web_view.h"

namespace engine {

namespace {

// Enough for every event of a busy frame; the rest waits for the next one.
constexpr int kMaxDispatchesPerPump = 200;

}  // namespace

std::shared_ptr<GtkWebViewPlatform> GtkWebViewPlatform::Open() {
  static const bool started = [] {
    // GTK would switch the process to the user's locale; numbers in the game's texts and files
    // are written and read with "." whatever the language.
    gtk_disable_setlocale();
    // The browser's windows sit over the application's, which SDL opens on X11 (under Wayland
    // too, through Xwayland): GTK takes X11 as well, where it is there.
    gdk_set_allowed_backends("x11,*");
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // The pages run in WebKit's sandbox. It has to be switched on before the first page starts
    // its process.
    WebKitWebContext* context = webkit_web_context_get_default();
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    // WebKit's default, stated: a page whose certificate does not verify fails to load.
    webkit_website_data_manager_set_tls_errors_policy(
        webkit_web_context_get_website_data_manager(context), WEBKIT_TLS_ERRORS_POLICY_FAIL);
    return true;
  }();
  if (!started) {
    Log::Error("webview: cannot start GTK (no display?): web pages will not show");
    return nullptr;
  }
  return std::shared_ptr<GtkWebViewPlatform>(new GtkWebViewPlatform());
}

GtkWebViewPlatform::GtkWebViewPlatform() : hostWindow_(std::make_shared<GtkHostWindow>()) {}

std::unique_ptr<WebViewBackend> GtkWebViewPlatform::CreateBackend(WebViewBackend::Host& host) {
  return std::make_unique<GtkWebView>(host, hostWindow_);
}

void GtkWebViewPlatform::SetHostWindow(const HostWindow& window) {
  if (window == hostWindow_->window) return;
  hostWindow_->window = window;
  for (GtkWebView* view : hostWindow_->views) view->Place();
}

void GtkWebViewPlatform::Pump() {
  for (int i = 0; i < kMaxDispatchesPerPump && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

}  // namespace engine
