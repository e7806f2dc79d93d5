#include "netkit/kit/random_center.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/core/random.h"

namespace netkit {
namespace {

RandomCenter::Clock& SeedClock() {
  static RandomCenter::Clock clock;
  return clock;
}

}  // namespace

void RandomCenter::SetClock(Clock clock) { SeedClock() = std::move(clock); }

RandomCenter::RandomCenter() {
  // The millisecond field of the date and time: the same in every time zone.
  const auto now = (SeedClock() ? SeedClock()() : std::chrono::system_clock::now());
  const auto millisecond =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  engine::Random::InitState(static_cast<std::uint32_t>(millisecond));
}

int RandomCenter::GetIntRange(int min, int max) { return engine::Random::Range(min, max); }

void RandomCenter::InitState(int seed) {
  engine::Random::InitState(static_cast<std::uint32_t>(seed));
}

float RandomCenter::GetRandom() { return engine::Random::value(); }

float RandomCenter::GetFloatRange(float min, float max) { return engine::Random::Range(min, max); }

std::vector<int> RandomCenter::GetRandomList(int min, int max, int count) {
  std::vector<int> out;
  // Widened before subtracting, since a range such as −2000000000 to 2000000000 spans more than an
  // int holds.
  const long long span = static_cast<long long>(max) - min;
  if (count < span) {
    // The cap bounds the redraws when count is close to the span.
    for (int i = 0; i < 100000 && static_cast<int>(out.size()) < count; ++i) {
      const int v = GetIntRange(min, max);
      if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
  } else {
    for (long long v = min; v < max; ++v) out.push_back(static_cast<int>(v));
  }
  return out;
}

}  // namespace netkit
