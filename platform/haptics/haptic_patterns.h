#pragma once
#include <memory>

namespace engine {

// The haptics library's preset patterns. A backend plays them where the device can; the
// default one (desktop, headless runs) has nothing to feel and only notes the preset in the
// log at debug level.
class HapticPatterns {
 public:
  enum class PresetType { MEDIUM_IMPACT, SUCCESS };

  // Where patterns go. Tests install their own to see what was played.
  class Output {
   public:
    virtual ~Output() = default;
    virtual void Play(PresetType preset) = 0;
  };

  static void PlayPreset(PresetType preset);
  // Installs an output; an empty one restores the default. Returns the previous output.
  static std::shared_ptr<Output> SetOutput(std::shared_ptr<Output> output);

  static const char* Name(PresetType preset);
};

}  // namespace engine
