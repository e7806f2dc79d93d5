#include "netkit/kit/kit_settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "netkit/util/debug_log.h"
#include "netkit/util/json_helper.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/crypto/aes.h"

namespace netkit {
namespace {

constexpr const char* kSceneAsset = "config/netkit.json";

// Ties a key's name in the file and in the environment to the field it fills, so the three readers
// below can walk one table.
struct SecretSlot {
  const char* key;  // the member of the settings file
  const char* env;  // the environment variable
  std::string KitSettings::*field;
};
// A key added here is picked up by all the readers, but ReportKitSettings names its keys itself
// and needs its own entry.
constexpr SecretSlot kSecrets[] = {
    {"payCenterAppKey", "BOTTLES_PAY_CENTER_APP_KEY", &KitSettings::payCenterAppKey},
    {"payCenterAppSecret", "BOTTLES_PAY_CENTER_APP_SECRET", &KitSettings::payCenterAppSecret},
    {"messageEncryptKey", "BOTTLES_MESSAGE_ENCRYPT_KEY", &KitSettings::messageEncryptKey},
    {"authKey", "BOTTLES_AUTH_KEY", &KitSettings::authKey},
};

// The scene values that the user's settings file may also set, overriding the asset.
struct ServerChoice {
  const char* key;
  const char* type;                           // for the error line
  void (*read)(const Json& v, KitSettings&);  // throws on a value of another type
};
// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr.
constexpr ServerChoice kServerChoices[] = {
    {"payCenterUrl", "a string",
     [](const Json& v, KitSettings& s) { json::Read(v, s.payCenterUrl); }},
    {"isPayCenter", "true or false",
     [](const Json& v, KitSettings& s) { json::Read(v, s.isPayCenter); }},
};

void ReadSceneValues(KitSettings& s) {
  const engine::Result<std::string> text = engine::Resources::LoadText(kSceneAsset);
  if (!text) {
    DebugLog::LogError(std::string("netkit settings: the asset ") + kSceneAsset + " is missing");
    return;
  }
  std::string why;
  try {
    const Json root = JsonHelper::Parse(*text);
    json::RequireObject(root);
    const auto it = root.find("FunctionDefine");
    if (it == root.end()) throw json::MappingError("no FunctionDefine object");
    const Json& fd = *it;
    json::RequireObject(fd);
    json::Field(fd, "payCenterUrl", s.payCenterUrl);
    json::Field(fd, "isOpenMessageEncrypt", s.isOpenMessageEncrypt);
    json::Field(fd, "buildCode", s.buildCode);
    json::Field(fd, "isPayCenter", s.isPayCenter);
    json::Field(fd, "serverEmail", s.serverEmail);
    for (const auto& slot : kSecrets) {
      if (fd.contains(slot.key))
        DebugLog::LogWarning(std::string("netkit settings: ") + slot.key + " in " + kSceneAsset +
                             " is ignored: keys belong in the user's settings file");
    }
    return;
  } catch (const std::exception& e) {
    why = e.what();
  }
  DebugLog::LogError(std::string("netkit settings: ") + kSceneAsset +
                     " is not usable: " + engine::Log::Escape(why));
}

// Reads the secrets of the user's settings file. Nothing of the file's content is logged: a
// parse error is reported by its byte offset only.
void ReadUserFile(const std::string& path, bool explicitPath, KitSettings& s) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // Having no file at the default place is normal and passes in silence. Only a path the caller
    // named is worth an error.
    if (explicitPath)
      DebugLog::LogError("netkit settings: cannot read the settings file " +
                         engine::Log::Escape(path));
    return;
  }
  struct stat st {};
  // This only warns, and the file is still read. Any permission bit for group or others triggers
  // it: mode 640 warns, 600 does not.
  if (stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IRWXG | S_IRWXO)))
    DebugLog::LogWarning("netkit settings: " + engine::Log::Escape(path) +
                         " can be read by other users; make it private (chmod 600)");
  std::stringstream buf;
  buf << in.rdbuf();
  Json root;
  try {
    root = JsonHelper::Parse(buf.str());
  } catch (const Json::parse_error& e) {
    // The exception's own message is left out because it can quote the text around the error,
    // which may be part of a key.
    DebugLog::LogError("netkit settings: " + engine::Log::Escape(path) +
                       " is not valid JSON (near byte " + std::to_string(e.byte) + ")");
    return;
  } catch (const std::exception&) {
    DebugLog::LogError("netkit settings: " + engine::Log::Escape(path) + " is not valid JSON");
    return;
  }
  if (!root.is_object()) {
    DebugLog::LogError("netkit settings: " + engine::Log::Escape(path) +
                       " does not hold a JSON object");
    return;
  }
  for (const auto& slot : kSecrets) {
    const auto it = root.find(slot.key);
    // A null counts as absent and leaves the field as it was.
    if (it == root.end() || it->is_null()) continue;
    if (!it->is_string()) {
      DebugLog::LogError(std::string("netkit settings: ") + slot.key + " in " +
                         engine::Log::Escape(path) + " must be a string; ignored");
      // A wrong type costs only this key; the remaining ones are still read.
      continue;
    }
    s.*slot.field = it->get<std::string>();
  }
  // The payment center to talk to, in place of the scene's: a real deployment or a local test
  // server, named without editing the assets.
  for (const auto& slot : kServerChoices) {
    const auto it = root.find(slot.key);
    if (it == root.end() || it->is_null()) continue;
    // Each choice has its own try block, so a bad payCenterUrl does not keep isPayCenter from
    // being read.
    try {
      slot.read(*it, s);
    } catch (const std::exception&) {
      DebugLog::LogError(std::string("netkit settings: ") + slot.key + " in " +
                         engine::Log::Escape(path) + " must be " + slot.type + "; ignored");
    }
  }
}

void ReadEnvironment(KitSettings& s) {
  for (const auto& slot : kSecrets) {
    // An empty variable counts as unset, so it cannot blank a key that came from the file.
    if (const char* v = std::getenv(slot.env); v && *v) s.*slot.field = v;
  }
}

}  // namespace

std::optional<std::string> DefaultUserSettingsPath() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // The XDG rules accept only absolute paths, so a relative value is passed over and HOME is tried
  // instead.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/bottles/settings.json";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.config/bottles/settings.json";
  // With neither variable usable there is no default file, and LoadKitSettings goes straight on to
  // the environment.
  return std::nullopt;
}

KitSettings LoadKitSettings(const std::optional<std::string>& configPath) {
  KitSettings s;
  // The order of the readers sets the precedence, since each overwrites what it finds. An authKey
  // in both the file and the environment ends up with the environment's value.
  ReadSceneValues(s);
  // A named path takes the place of the default one; the two files are not merged, even if the
  // named one cannot be read.
  if (configPath) {
    ReadUserFile(*configPath, true, s);
  } else if (auto path = DefaultUserSettingsPath()) {
    ReadUserFile(*path, false, s);
  }
  ReadEnvironment(s);
  // Comes after all sources are merged, so a key absent from the file but set in the environment
  // raises no warning.
  ReportKitSettings(s);
  return s;
}

void ReportKitSettings(const KitSettings& s) {
  const auto missing = [](const char* key, const char* env, const char* feature) {
    DebugLog::LogWarning(std::string("netkit settings: ") + key +
                         " is not set (user settings file or " + env + "); " + feature +
                         " will fail");
  };
  if (s.authKey.empty()) missing("authKey", "BOTTLES_AUTH_KEY", "game-server request signing");
  if (s.payCenterAppKey.empty())
    missing("payCenterAppKey", "BOTTLES_PAY_CENTER_APP_KEY", "payment-center requests");
  if (s.payCenterAppSecret.empty()) {
    missing("payCenterAppSecret", "BOTTLES_PAY_CENTER_APP_SECRET",
            "payment-center signing and card-payment page scripts");
  } else if (engine::Result<> key = engine::crypto::CheckAesKey(s.payCenterAppSecret); !key) {
    DebugLog::LogError(
        "netkit settings: payCenterAppSecret has the wrong length for its AES use (" + key.error() +
        "); card-payment page scripts cannot be decrypted");
  }
  if (s.messageEncryptKey.empty()) {
    if (s.isOpenMessageEncrypt)
      missing("messageEncryptKey", "BOTTLES_MESSAGE_ENCRYPT_KEY", "encrypted game-server requests");
  } else if (engine::Result<> key = engine::crypto::CheckAesKey(s.messageEncryptKey); !key) {
    DebugLog::LogError("netkit settings: messageEncryptKey has the wrong length (" + key.error() +
                       "); encrypted game-server requests will fail");
  }
}

}  // namespace netkit
