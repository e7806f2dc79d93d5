/*
 * Keeps integer preferences in a process-wide map and mirrors it to a JSON file once Open has
 * succeeded. A change updates the map first, then Save rewrites the whole file. A failed write
 * therefore leaves the new value in memory and shows up in the log and LastWriteOk, not as a
 * result to the caller. Nothing here locks, so calls must not overlap between threads.
 */
#include "platform/core/player_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace engine {
namespace {
struct Store {
  std::string dir;
  std::map<std::string, int> values;
  bool lastWriteOk = true;
};
Store& S() {
  static Store s;
  return s;
}
constexpr const char* kFile = "prefs.json";

std::string FilePath() { return (std::filesystem::path(S().dir) / kFile).string(); }

// Writes the whole store to a new file and renames it over the old one.
Result<> Persist() {
  Store& s = S();
  // Memory-only mode counts as success, so Save then records a good write.
  if (s.dir.empty()) return {};
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  return WriteFileAtomically(FilePath(), j.dump(1) + "\n", true);
}

// Writes the store and remembers (and logs) whether it reached the disk.
void Save() {
  const Result<> written = Persist();
  S().lastWriteOk = written.ok();
  if (!written) Log::Error("preferences: " + written.error());
}

void SetAside(const std::string& path) {
  if (const Result<std::string> aside = KeepFileAside(path)) {
    Log::Error("preferences: the damaged file was kept as " + *aside);
  } else {
    Log::Error("preferences: cannot keep the damaged file aside: " + aside.error());
  }
}

// All or nothing: one entry that is not an integer, such as 1.5, makes it return false. By then
// out may hold earlier entries, so Open passes a scratch map and takes it over only on success.
bool Parse(const std::string& text, std::map<std::string, int>& out) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!it.value().is_number_integer()) return false;
    auto v = it.value().get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out[it.key()] = static_cast<int>(v);
  }
  return true;
}
}  // namespace

Result<> PlayerPrefs::Open(const std::string& dataDir) {
  Store& s = S();
  // Cleared before any check, so a failed Open leaves an empty memory-only store, not the previous
  // directory's values.
  s.values.clear();
  s.dir.clear();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir, ec))
    return Error{"cannot create the data directory " + dataDir};
  // The directory must take new files: the atomic write depends on it.
  std::string probe = (std::filesystem::path(dataDir) / ".write-test").string();
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return Error{"cannot write in the data directory " + dataDir + ": " + std::strerror(errno)};
  ::close(fd);
  ::unlink(probe.c_str());
  // Set only after the probe file could be created, because a non-empty dir is what turns on
  // writing.
  s.dir = dataDir;
  std::string path = FilePath();
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::map<std::string, int> loaded;
    // A file that is empty or cannot be opened yields empty text, which Parse refuses, so it
    // counts as damaged too. Open still succeeds.
    if (in.bad() || !Parse(ss.str(), loaded)) {
      Log::Error("preferences: " + path + " is damaged; starting from defaults");
      SetAside(path);
    } else {
      s.values = std::move(loaded);
    }
  }
  ::unlink((path + ".tmp").c_str());
  return {};
}

void PlayerPrefs::Close() {
  S().dir.clear();
  S().values.clear();
  S().lastWriteOk = true;
}

const std::string& PlayerPrefs::DataDir() { return S().dir; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto it = S().values.find(key);
  return it == S().values.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  auto it = S().values.find(key);
  // An unchanged value costs no disk write. A new key is stored whatever its value, even 0, so
  // HasKey turns true.
  if (it != S().values.end() && it->second == value) return;
  S().values[key] = value;
  Save();
}

bool PlayerPrefs::HasKey(const std::string& key) { return S().values.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (S().values.erase(key) == 0) return;
  Save();
}

void PlayerPrefs::DeleteAll() {
  S().values.clear();
  Save();
}

// This is the live map, not a snapshot: deleting, opening or closing invalidates iterators into
// it.
const std::map<std::string, int>& PlayerPrefs::All() { return S().values; }
bool PlayerPrefs::LastWriteOk() { return S().lastWriteOk; }

}  // namespace engine
