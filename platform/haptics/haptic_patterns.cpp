/*
 * Sends preset haptic patterns to one output shared by the whole process, which starts as a logger
 * and can be swapped through SetOutput.
 */
#include "platform/haptics/haptic_patterns.h"

#include <string>

#include "platform/core/log.h"

namespace engine {

namespace {

class LogOutput : public HapticPatterns::Output {
 public:
  void Play(HapticPatterns::PresetType preset) override {
    Log::Debug(std::string("Haptic preset: ") + HapticPatterns::Name(preset));
  }
};

// Made on first use and returned by reference, so that SetOutput can replace the shared pointer in
// place.
std::shared_ptr<HapticPatterns::Output>& CurrentOutput() {
  static std::shared_ptr<HapticPatterns::Output> output = std::make_shared<LogOutput>();
  return output;
}

}  // namespace

void HapticPatterns::PlayPreset(PresetType preset) { CurrentOutput()->Play(preset); }

std::shared_ptr<HapticPatterns::Output> HapticPatterns::SetOutput(std::shared_ptr<Output> output) {
  // Copied before the slot is overwritten, so the caller can hand it back later.
  auto previous = CurrentOutput();
  CurrentOutput() = output ? std::move(output) : std::make_shared<LogOutput>();
  return previous;
}

const char* HapticPatterns::Name(PresetType preset) {
  switch (preset) {
    case PresetType::MEDIUM_IMPACT:
      return "medium impact";
    case PresetType::SUCCESS:
      return "success";
  }
  return "unknown";
}

}  // namespace engine
