#pragma once
#include <chrono>
#include <functional>
#include <vector>

#include "netkit/kit/csingleton.h"

namespace netkit {

// The kit's front to the engine's random generator, for the game's own draws. Made on first use
// through CSingleton, it seeds the generator once with the millisecond of the local time; the
// instance and the seed last until the program ends. The scene makes it at start-up, so that
// the game's draws (the shop's "Unlock Random" among them) differ between installs.
// Identifiers that must not repeat between players (user ids, order ids, session ids) are not
// drawn here: HelperFuncs::SecureRange takes them from the cryptographic source.
class RandomCenter : public CSingleton<RandomCenter> {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  // The clock the seed is read from: the device's, unless a test sets another before the
  // first use (none: the device's again).
  static void SetClock(Clock clock);

  // An integer from min to max − 1 (min when the range is empty).
  int GetIntRange(int min, int max);
  void InitState(int seed);
  // A float from 0 to 1.
  float GetRandom();
  // A float from min to max.
  float GetFloatRange(float min, float max);
  // Up to `count` distinct integers from min to max − 1: when count is below max − min, at most
  // 100000 draws, each kept if new; otherwise every value in ascending order.
  std::vector<int> GetRandomList(int min, int max, int count);

 private:
  friend class CSingleton<RandomCenter>;
  RandomCenter();
};

}  // namespace netkit
