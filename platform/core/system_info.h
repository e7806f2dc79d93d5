#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// What the game may ask of the device and the desktop it runs on.
class SystemInfo {
 public:
  static std::string deviceModel();
  static std::string operatingSystem();
  // Seconds since 1970-01-01 UTC from the device's clock (for the kit's clock, not game time).
  static int64_t UnixTimeSeconds();
  static int64_t UnixTimeMilliseconds();
};

// Services a backend provides: opening a URL with the desktop and the clipboard. Without a
// backend they are logged and refused.
class PlatformServices {
 public:
  using OpenUrlFn = std::function<bool(const std::string&)>;
  using ClipboardFn = std::function<void(const std::string&)>;
  static void SetOpenUrl(OpenUrlFn fn);
  static void SetClipboard(ClipboardFn fn);
  static bool OpenURL(const std::string& url);
  static void SetClipboardText(const std::string& text);
  static const std::string& ClipboardText();
};

}  // namespace engine
