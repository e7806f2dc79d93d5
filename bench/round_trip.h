#pragma once
#include <chrono>

#include "platform/core/scene.h"

// Steps `scene` a frame at a time until `replies` moves past `before`, for at most five seconds
// of real time. False when no reply came or a reply failed.
inline bool StepUntilReply(engine::Scene& scene, const int& replies, int before,
                           const int& failures) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (replies == before && std::chrono::steady_clock::now() < deadline) scene.Frame(1.0f / 60);
  return replies != before && failures == 0;
}
