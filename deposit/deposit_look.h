#pragma once
#include <optional>
#include <string>
#include <vector>

#include "netkit/util/json_helper.h"
#include "platform/core/math.h"

namespace deposit {

// The look of one deposit screen: an object of config/deposit.json ("WebViewCanvas",
// "DepositInfoUI"). Each value is used only when it has the right type and lies in its range;
// otherwise the shipped value the caller gives is used and a warning names the key and the value
// in use. An absent key gives the shipped value quietly.
class DepositLook {
 public:
  static constexpr const char* kConfig = "config/deposit.json";

  // The object `section` of config/deposit.json; a missing or unreadable file or object is
  // logged and gives shipped values throughout.
  static DepositLook Read(const char* section);
  DepositLook(std::string section, netkit::Json values);

  int Int(const char* key, int lo, int hi, int shipped) const;
  float Number(const char* key, float lo, float hi, float shipped) const;
  engine::Vector2 Size(const char* key, float lo, float hi, engine::Vector2 shipped) const;
  engine::Color Colour(const char* key, engine::Color shipped) const;
  std::string String(const char* key, const std::string& shipped) const;

 private:
  const netkit::Json* Find(const char* key) const;
  // Nothing when the key is absent; an empty list when the value is not `count` numbers in range.
  std::optional<std::vector<float>> Numbers(const char* key, std::size_t count, float lo,
                                            float hi) const;
  void Refuse(const char* key, const netkit::Json& value, const std::string& used) const;

  std::string section_;
  netkit::Json values_;
};

}  // namespace deposit
