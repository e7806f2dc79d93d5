/*
 * Sorts addresses by plain prefix tests, without parsing or normalising them; MayShow tries the
 * web page rule first and only then a short list of schemes for inner frames.
 */
#include "platform/webview/web_page_address.h"

#include <strings.h>

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

bool WebPageAddress::IsWebPage(std::string_view url) {
  for (char ch : url) {
    // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would count as a control
    // character; the cast makes it 195.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) return false;
  }
  std::string_view rest;
  if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  // A host must follow: not an empty authority, a path, a query or a fragment.
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#' &&
         rest.front() != ' ';
}

bool WebPageAddress::HasScheme(std::string_view url, std::string_view scheme) {
  // The strict size test makes the index valid: "data:" has 5 characters against 4, and index 4 is
  // the colon.
  return url.size() > scheme.size() && url[scheme.size()] == ':' && StartsWithNoCase(url, scheme);
}

bool WebPageAddress::MayShow(std::string_view url, Frame frame) {
  if (IsWebPage(url)) return true;
  return frame == Frame::INNER &&
         (HasScheme(url, "about") || HasScheme(url, "data") || HasScheme(url, "blob"));
}

}  // namespace engine
