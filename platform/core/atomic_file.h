#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/core/result.h"

namespace engine {

// Replaces the file at `path` with `data` so that a reader finds either the old file or the
// whole new one: the data is written to `path` + ".tmp" and renamed over it. With `durable`, the
// new file and its folder are synced to the disk before the call returns. On failure the
// temporary file is removed, the old file is left as it was, and the error says why.
Result<> WriteFileAtomically(const std::string& path, std::string_view data, bool durable);
// The same for data given in parts, written one after the other: a large file is written
// from where its parts lie, with no copy of the whole in memory.
Result<> WriteFileAtomically(const std::string& path, std::span<const std::string_view> parts,
                             bool durable);

// Moves the file at `path` to the first free name `path` + ".damaged-<n>" (n from 1 to 999), so
// that a file that could not be read is kept for a person to look at while a new one takes its
// place. The new name, or an error saying why.
Result<std::string> KeepFileAside(const std::string& path);

}  // namespace engine
