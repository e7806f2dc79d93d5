/*
 * Loads a browser module the first time a view is asked for and passes calls on to the platform
 * object it returns. CreateBackend goes through Load, which makes one attempt and remembers the
 * outcome; on failure the views come from a scripted platform, made once and shared. A host window
 * set earlier is held and handed over when the browser opens.
 */
#include "platform/desktop/portable/desktop_browser.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/core/log.h"
#include "platform/webview/scripted_web_view_platform.h"

namespace engine {

namespace {
constexpr const char* kModuleFile = ENGINE_BROWSER_MODULE_FILE;
constexpr const char* kModuleBuilt = ENGINE_BROWSER_MODULE_PATH;
}  // namespace

DesktopBrowser::DesktopBrowser() = default;

// The module stays loaded: GTK cannot be stopped once started.
DesktopBrowser::~DesktopBrowser() = default;

std::string DesktopBrowser::ModuleBesideExecutable() {
  char exe[PATH_MAX];
  // readlink adds no terminating null, so the path is built from the length it returns.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  std::string path(exe, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1) + kModuleFile;
}

bool DesktopBrowser::Load() {
  if (tried_) return browser_ != nullptr;
  // Set before the attempt, so a failure is final: later calls return false without trying or
  // logging again.
  tried_ = true;
  std::string why;
  for (const std::string& path : {ModuleBesideExecutable(), std::string(kModuleBuilt)}) {
    if (path.empty() || access(path.c_str(), R_OK) != 0) continue;
    // RTLD_NOW makes a module with unresolved symbols fail here, where the next path can still be
    // tried, and not at some later call.
    module_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module_) break;
    const char* error = dlerror();
    why = error ? error : "unknown error";
  }
  if (!module_) {
    Log::Error("webview: cannot load the browser (" +
               (why.empty() ? std::string("no module") : why) + "): web pages will not show");
    return false;
  }
  auto open = reinterpret_cast<WebViewPlatform* (*)()>(dlsym(module_, "EngineBrowserOpen"));
  pump_ = reinterpret_cast<void (*)()>(dlsym(module_, "EngineBrowserPump"));
  if (!open || !pump_) {
    Log::Error("webview: the browser module has no entry: web pages will not show");
    pump_ = nullptr;
    return false;
  }
  browser_ = open();  // logs when GTK cannot start
  if (!browser_) {
    // Pump tests only pump_, so it must be null whenever there is no browser.
    pump_ = nullptr;
    return false;
  }
  browser_->SetHostWindow(hostWindow_);
  return true;
}

std::unique_ptr<WebViewBackend> DesktopBrowser::CreateBackend(WebViewBackend::Host& host) {
  if (Load()) return browser_->CreateBackend(host);
  if (!fallback_) fallback_ = std::make_shared<ScriptedWebViewPlatform>();
  return fallback_->CreateBackend(host);
}

void DesktopBrowser::SetHostWindow(const HostWindow& window) {
  if (window == hostWindow_) return;
  hostWindow_ = window;
  if (browser_) browser_->SetHostWindow(window);
}

void DesktopBrowser::Pump() {
  if (pump_) pump_();
}

}  // namespace engine
