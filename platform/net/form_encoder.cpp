/*
 * Percent-encodes text byte by byte and joins the escaped names and values into one form body.
 */
#include "platform/net/form_encoder.h"

namespace engine::net {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormEncoder::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // The cast keeps bytes above 0x7F from turning negative where char is signed, so both indexes
    // into kHex stay in 0..15: 0xC3 gives "%C3".
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string FormEncoder::Encode(const std::vector<FormField>& fields) {
  std::string out;
  for (const FormField& field : fields) {
    if (!field.value) continue;
    // Tests the output, not the position, so a skipped first field leaves no leading "&".
    if (!out.empty()) out.push_back('&');
    out += Escape(field.name);
    out.push_back('=');
    out += Escape(*field.value);
  }
  return out;
}

}  // namespace engine::net
