/*
 * Describes the host through uname and the system clock, and passes URL and clipboard requests on
 * to callbacks that a backend installs. The callbacks and the last clipboard text live in one
 * function-local static, built on first use. Until a callback is set, a URL is logged and refused,
 * while clipboard text is still kept and can be read back.
 */
#include "platform/core/system_info.h"

#include <sys/utsname.h>

#include <chrono>

#include "platform/core/log.h"

namespace engine {

std::string SystemInfo::deviceModel() {
  struct utsname u {};
  if (uname(&u) != 0) return "Desktop";
  return std::string("Desktop ") + u.machine;
}

std::string SystemInfo::operatingSystem() {
  struct utsname u {};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

int64_t SystemInfo::UnixTimeSeconds() { return UnixTimeMilliseconds() / 1000; }

int64_t SystemInfo::UnixTimeMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
struct Services {
  PlatformServices::OpenUrlFn openUrl;
  PlatformServices::ClipboardFn clipboard;
  std::string clipboardText;
};
Services& Sv() {
  static Services s;
  return s;
}
}  // namespace

void PlatformServices::SetOpenUrl(OpenUrlFn fn) { Sv().openUrl = std::move(fn); }
void PlatformServices::SetClipboard(ClipboardFn fn) { Sv().clipboard = std::move(fn); }

bool PlatformServices::OpenURL(const std::string& url) {
  if (Sv().openUrl) return Sv().openUrl(url);
  // Logs only what precedes the first '?', which keeps query parameters out of the log; without
  // one, find gives npos and the whole text stays.
  Log::Info("open URL (no desktop to open it): " + Log::Escape(url.substr(0, url.find('?'))));
  return false;
}

void PlatformServices::SetClipboardText(const std::string& text) {
  Sv().clipboardText = text;
  if (Sv().clipboard) Sv().clipboard(text);
}

const std::string& PlatformServices::ClipboardText() { return Sv().clipboardText; }

}  // namespace engine
