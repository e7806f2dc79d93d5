#include "netkit/transport/http_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <ctime>

#include "netkit/kit/function_define.h"
#include "netkit/kit/server_time_tool.h"
#include "netkit/transport/http_manager.h"
#include "netkit/util/debug_log.h"
#include "platform/core/log.h"
#include "platform/crypto/digest.h"
#include "platform/net/http_request_spec.h"

namespace netkit {

namespace {

constexpr const char* kTimestamp = "timestamp";

// Returns a reference, so the fallback is a static string that outlives the call; without a
// FunctionDefine the texts are signed with no key.
const std::string& AuthKey() {
  static const std::string none;
  FunctionDefine* fd = FunctionDefine::Instance();
  return fd ? fd->authKey : none;
}

// Overwrites the bytes in place before the text is emptied, so that a secret does not linger
// in memory the string still owns.
void Wipe(std::string& s) {
  // The volatile access keeps the compiler from removing these writes as dead stores before the
  // clear.
  volatile char* p = s.data();
  for (std::size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

std::string Lower(std::string s) {
  // The cast to unsigned char is required because tolower is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The search resumes behind the inserted text, so a replacement is not scanned again: "a&b"
// becomes "a%26b" and the search goes on at index 4. The text to find must not be empty, or the
// loop would never end.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (std::size_t pos = s.find(from); pos != std::string::npos;
       pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

}  // namespace

HttpRequest::HttpRequest(delegate_OnResult onResult)
    : PumpedRequest(1.0f, defTimeOut), OnResult(std::move(onResult)) {}

HttpRequest::~HttpRequest() { WipeSecrets(); }

std::string HttpRequest::ValueText(const ParamValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return std::to_string(std::get<std::int32_t>(value));
}

// Pairs are appended without looking for an existing key, so adding a key twice keeps both.
void HttpRequest::AddParam(std::string key, std::string value) {
  Params.push_back({std::move(key), ParamValue(std::move(value))});
}
// Takes string literals, which would otherwise be ambiguous between the string and optional
// overloads, and turns a null pointer into a pair without a value instead of building a string
// from it.
void HttpRequest::AddParam(std::string key, const char* value) {
  if (value)
    AddParam(std::move(key), std::string(value));
  else
    Params.push_back({std::move(key), std::nullopt});
}
void HttpRequest::AddParam(std::string key, std::int32_t value) {
  Params.push_back({std::move(key), ParamValue(value)});
}
void HttpRequest::AddParam(std::string key, std::optional<std::string> value) {
  if (value)
    AddParam(std::move(key), std::move(*value));
  else
    Params.push_back({std::move(key), std::nullopt});
}

// The data stays outside Params, so it is not part of the signing text; only the form encoding
// sends it.
void HttpRequest::AddFile(std::string data) { fileData = std::move(data); }

// Both flags are needed, because the transport considers the envelope only on the raw-data path of
// a POST.
void HttpRequest::UseEncrypt() {
  isEncrypt = true;
  useRawData = true;
}

// The flag makes DoResponse unpack the reply, while the parameter is signed and sent with the
// others.
void HttpRequest::UseGZipCompress() {
  zip = true;
  AddParam("gz_compress", std::int32_t{1});
}

// Clearing the flag makes AutoTimestampParam keep the value added here.
void HttpRequest::SetNotUpdateTimestamp(std::int32_t timestamp) {
  updateTimestamp = false;
  AddParam(kTimestamp, timestamp);
}

void HttpRequest::AddLoginParams(const std::string& distinct_id) {
  AddParam("timezone", crackTimezone());
  AddParam("language", crackCommon + SystemLanguage());
  AddParam("distinct_id", distinct_id);
}

const std::string& HttpRequest::Timezone() {
  if (timezone.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Whole hours, the fraction dropped toward zero (+05:30 gives 5).
    timezone = std::to_string(local.tm_gmtoff / 3600);
    DebugLog::Orange("本地时区 => UTC：" + timezone);
  }
  return timezone;
}

const std::string& HttpRequest::TimezoneOld() {
  if (timezone.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string name = local.tm_zone ? local.tm_zone : "";
    // For "X (CET)" the brackets are at 2 and 6, so three characters from index 3 give "CET";
    // without a closing bracket the rest of the name is taken.
    if (const std::size_t open = name.find('('); open != std::string::npos) {
      const std::size_t close = name.find(')', open + 1);
      name =
          name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    }
    timezone = name;
  }
  return timezone;
}

std::string HttpRequest::SystemLanguage() {
  // The locale environment in the order the C library consults it, e.g. "en_US.UTF-8".
  std::string tag;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      tag = v;
      break;
    }
  }
  // "en_US.UTF-8" is cut at the underscore to "en", and "C.UTF-8" becomes "c", which counts as
  // English below. A hyphen does not cut, so "zh-CN" stays "zh-cn" and ends as "Unknown".
  tag = Lower(tag.substr(0, tag.find_first_of("_.@")));
  static const std::pair<const char*, const char*> names[] = {
      {"en", "English"},    {"zh", "Chinese"}, {"es", "Spanish"},    {"pt", "Portuguese"},
      {"fr", "French"},     {"de", "German"},  {"it", "Italian"},    {"ja", "Japanese"},
      {"ko", "Korean"},     {"ru", "Russian"}, {"ar", "Arabic"},     {"hi", "Hindi"},
      {"id", "Indonesian"}, {"th", "Thai"},    {"vi", "Vietnamese"}, {"tr", "Turkish"},
      {"nl", "Dutch"},      {"pl", "Polish"},  {"sv", "Swedish"},    {"uk", "Ukrainian"},
  };
  // The C and POSIX locales, or no locale at all, are taken as English.
  if (tag.empty() || tag == "c" || tag == "posix") return "English";
  for (const auto& [code, name] : names)
    if (tag == code) return name;
  return "Unknown";
}

bool HttpRequest::Post() { return HttpManager::Send(*this, "HttpRequest", false); }

bool HttpRequest::Get() { return HttpManager::Send(*this, "HttpRequest", true); }

// Only the first timestamp pair is considered. The first attempt adds one if needed; a later
// attempt keeps it, or with updateTimestamp set replaces it with the current server time, which
// also changes the signature.
void HttpRequest::AutoTimestampParam() {
  for (HttpParam& p : Params) {
    if (p.key != kTimestamp) continue;
    if (updateTimestamp) p.value = ParamValue(ServerTimeTool::ServerTimeSpanSecondsInt32());
    return;
  }
  AddParam(kTimestamp, ServerTimeTool::ServerTimeSpanSecondsInt32());
}

void HttpRequest::GenSignature() {
  // Byte order of the keys; stable, so that equal keys sign in insertion order every time.
  std::stable_sort(Params.begin(), Params.end(),
                   [](const HttpParam& a, const HttpParam& b) { return a.key < b.key; });

  std::vector<std::string> texts(Params.size());
  std::size_t size = AuthKey().size();
  for (std::size_t i = 0; i < Params.size(); ++i) {
    const HttpParam& p = Params[i];
    // Pairs without a value are not sent, so they are not signed either; a "file" pair is
    // signed only when it sorts first.
    if (!p.value || (i > 0 && p.key == "file")) continue;
    texts[i] = ValueText(*p.value);
    if (isGet && p.key.find("picture") != std::string::npos) ReplaceAll(texts[i], "&", "%26");
    size += p.key.size() + texts[i].size() + 2;
  }

  // The whole text is reserved at once, so no partial copy is left behind by a reallocation.
  Wipe(signature);
  std::string text;
  text.reserve(size + Authorization().size());
  if (!Authorization().empty() && needToken) text += Authorization();
  bool first = true;
  for (std::size_t i = 0; i < Params.size(); ++i) {
    const HttpParam& p = Params[i];
    if (!p.value || (i > 0 && p.key == "file")) continue;
    if (!first) text += '&';
    first = false;
    text += p.key;
    text += '=';
    text += texts[i];
  }
  text += AuthKey();
  signature = std::move(text);
  // Without SHA-1 the signature is empty and the server refuses the request.
  signatured = Lower(Hash(signature).value());

  if (needLog >= 1) DebugLog::Tagged(DebugLog::HttpRequest, "【Request " + api + "】");
}

engine::Result<std::string> HttpRequest::Hash(std::string_view s) {
  engine::Result<std::string> hex = engine::crypto::Sha1Hex(s);
  if (!hex) {
    DebugLog::LogError("HttpRequest Hash fail " + hex.error());
    return hex;
  }
  for (char& c : *hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

// Checks the key before the value, so a pair lacking both is reported once, as "Key".
bool HttpRequest::Usable(const HttpParam& p, const char* encoding) const {
  const char* missing = p.key.empty() ? "Key" : !p.value ? "Value" : nullptr;
  if (!missing) return true;
  engine::Log::Error(std::string("HttpRequest ") + encoding + " 错误 api=" + api +
                     " error:" + missing + "=null");
  return false;
}

void HttpRequest::SetHttpFields(engine::net::HttpRequestSpec& form) {
  // The timestamp has to be in the list before the fields are copied and signed, or the sent and
  // signed pairs would differ.
  AutoTimestampParam();
  for (const HttpParam& p : Params) {
    if (!Usable(p, "WWWForm")) continue;
    form.form.push_back({p.key, ValueText(*p.value)});
  }
  if (fileData) form.form.push_back({"file", *fileData});
  GenSignature();
  form.form.push_back({SignatureName, signatured});
}

std::string HttpRequest::GenGetParams() {
  AutoTimestampParam();
  // Signing before the loop means the pairs go out in sorted order, after the signature, which
  // opens the query.
  GenSignature();
  std::string query = std::string(SignatureName) + "=" + signatured;
  for (const HttpParam& p : Params) {
    if (!p.value) continue;  // neither signed nor sent
    std::string value = ValueText(*p.value);
    ReplaceAll(value, "&", "%26");
    query += "&" + p.key + "=" + value;
  }
  return query;
}

Json HttpRequest::GenPostJsonData() {
  AutoTimestampParam();
  Json body = Json::object();
  for (const HttpParam& p : Params) {
    if (!Usable(p, "GenPostData")) continue;
    // Values are written as JSON strings, integers too, so gz_compress appears as "1" and matches
    // the text that is signed.
    body[p.key] = ValueText(*p.value);
  }
  GenSignature();
  body[SignatureName] = signatured;
  return body;
}

std::string HttpRequest::GenPostByteData() { return JsonHelper::Dump(GenPostJsonData()); }

std::int32_t HttpRequest::GetParamTimeStamp() const {
  for (const HttpParam& p : Params) {
    if (p.key != kTimestamp || !p.value) continue;
    if (const auto* i = std::get_if<std::int32_t>(&*p.value)) return *i;
    // Only the integer form is ever added; a text is read as decimal when it is one.
    const std::string& s = std::get<std::string>(*p.value);
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Accepts only text that is a number to its end: "12x" stops early and a value beyond 32 bits
    // sets an error, and both fall back to the server time.
    if (ec == std::errc() && end == s.data() + s.size()) return v;
    break;
  }
  return ServerTimeTool::ServerTimeSpanSecondsInt32();
}

std::string HttpRequest::GenEncryptSignature(const Json& object) {
  const auto text = [&](const char* key) -> std::string {
    const auto it = object.find(key);
    if (it == object.end()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
  };
  const std::string encrypted = text("encrypted");
  const std::string stamp = text("timestamp");
  Wipe(encryptSignature);
  std::string s;
  s.reserve(encrypted.size() + stamp.size() + AuthKey().size() + 32);
  if (!Authorization().empty() && needToken) s += Authorization();
  s += "encrypted=";
  s += encrypted;
  s += "&timestamp=";
  s += stamp;
  s += AuthKey();
  encryptSignature = std::move(s);
  encryptSignatured = Lower(Hash(encryptSignature).value());
  // This line has no closing tag.
  if (needLog >= 1)
    DebugLog::Log(std::string(DebugLog::HttpRequest) + "【Request " + api + "】EncryptSignature");
  return encryptSignatured;
}

// The digests stay, as they do not contain the key text. Running it twice is harmless, because
// emptied strings have nothing left to overwrite.
void HttpRequest::WipeSecrets() {
  Wipe(signature);
  Wipe(encryptSignature);
}

}  // namespace netkit
