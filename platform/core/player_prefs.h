#pragma once
#include <map>
#include <string>

#include "platform/core/result.h"

namespace engine {

// Integer preferences, kept in one file ("prefs.json") under the data directory. Every write
// replaces the file atomically and durably (a new file is written, synced and renamed over
// the old one), so a crash at any moment leaves the old or the new value. A damaged file is
// reported in the log, kept aside as "prefs.json.damaged-<n>", and the game starts from
// defaults. Without an open directory the preferences live in memory only (tests).
class PlayerPrefs {
 public:
  // Opens (creating if needed) the data directory and loads its preferences. An error when the
  // directory cannot be created or written.
  static Result<> Open(const std::string& dataDir);
  // Forgets the directory and every value (memory only from now on).
  static void Close();
  static const std::string& DataDir();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Every stored preference, by key.
  static const std::map<std::string, int>& All();
  // Whether the last write reached the disk.
  static bool LastWriteOk();
};

}  // namespace engine
