/*
 * Maps a relative asset path to a regular file under one process-wide root, which every lookup
 * reads afresh, and loads its bytes.
 */
#include "platform/core/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#ifndef ENGINE_DEFAULT_ASSET_DIR
#define ENGINE_DEFAULT_ASSET_DIR "assets"
#endif

namespace engine {
namespace {
std::string& RootRef() {
  static std::string root = ENGINE_DEFAULT_ASSET_DIR;
  return root;
}

bool SafeRelative(const std::string& path) {
  if (path.empty() || path[0] == '/') return false;
  std::filesystem::path p(path);
  // Compares whole parts: "a..b" passes, while "a/../b" is refused though it would stay inside.
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

void Resources::SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Resources::Root() { return RootRef(); }

std::optional<std::string> Resources::Find(const std::string& path) {
  if (!SafeRelative(path)) return std::nullopt;
  std::filesystem::path base = std::filesystem::path(RootRef()) / path;
  for (const char* ext : {"", ".json", ".txt"}) {
    std::filesystem::path candidate = base;
    // Appends rather than replaces an extension: "a.b" becomes "a.b.json".
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

Result<std::string> Resources::LoadText(const std::string& path) {
  // Checked before Find, whose empty result could not tell a refused path from a missing file.
  if (!SafeRelative(path)) return Error{"the asset path " + path + " leaves the asset root"};
  auto file = Find(path);
  if (!file) return Error{"no asset " + path + " under " + RootRef()};
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream ss;
  // An empty file sets failbit on ss, not in, so it loads as an empty string.
  if (in) ss << in.rdbuf();
  if (!in || in.bad()) return Error{"cannot read " + *file};
  return ss.str();
}

}  // namespace engine
