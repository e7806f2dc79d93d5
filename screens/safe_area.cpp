/*
 * Keeps the name in a function-local static, created on first use and shared by both accessors.
 */
#include "screens/safe_area.h"

namespace {
std::string& Device() {
  static std::string device;
  return device;
}
}  // namespace

const std::string& SafeArea::SimulatedDevice() { return Device(); }

void SafeArea::SetSimulatedDevice(std::string device) { Device() = std::move(device); }
