#pragma once
#include <cstdint>

namespace engine {

// A value worked out from a scene's structure alone (see Scene::structureVersion), kept with
// the number of the structure it was worked out for: while the scene's number is the same, the
// value holds. A copy (the clone of a component that keeps one) starts out of date.
template <class T>
class StructureCache {
 public:
  StructureCache() = default;
  StructureCache(const StructureCache&) {}
  StructureCache& operator=(const StructureCache&) {
    version_ = 0;
    return *this;
  }

  // Whether the value was worked out for this structure.
  bool CurrentFor(uint64_t version) const { return version_ != 0 && version_ == version; }
  // The value, to be worked out again for this structure.
  T& Renew(uint64_t version) {
    version_ = version;
    return value_;
  }
  const T& value() const { return value_; }

 private:
  uint64_t version_ = 0;
  T value_{};
};

}  // namespace engine
