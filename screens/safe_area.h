#pragma once
#include <string>

// The safe-area simulation: which simulated device the screens lay out for (a debug aid; an
// empty name means the real screen).
class SafeArea {
 public:
  static const std::string& SimulatedDevice();
  static void SetSimulatedDevice(std::string device);
};
