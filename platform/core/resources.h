#pragma once
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace engine {

// Text and data assets packed with the application, loaded by a relative path under the asset
// root ("config/screens"). A path may name the file with or without its extension: the loader
// tries the path as given, then with ".json" and ".txt".
class Resources {
 public:
  // The asset root: set by the application (from its options or environment); defaults to the
  // folder the build was configured with.
  static void SetRoot(std::string root);
  static const std::string& Root();

  // The asset's bytes, or an error when it is missing, unreadable or the path leaves the root
  // (absolute paths and ".." parts are refused).
  static Result<std::string> LoadText(const std::string& path);
  // The full file path of an asset that exists, or nothing.
  static std::optional<std::string> Find(const std::string& path);
};

}  // namespace engine
