#include "netkit/kit/commodity.h"

#include <cmath>
#include <limits>

namespace netkit {

double Commodity::Extra(const std::string& key) const {
  const auto it = extra_items.find(key);
  return it == extra_items.end() ? 0.0 : it->second;
}

std::int32_t Commodity::ExtraInt(const std::string& key) const {
  const double v = std::trunc(Extra(key));
  // Values outside the int32 range saturate instead of being undefined.
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(v);
}

}  // namespace netkit
