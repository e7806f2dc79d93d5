/*
 * Writes a complete temporary file beside the target and then renames it into place, so the target
 * is untouched until every byte has been written. The single-buffer overload passes its data on as
 * one part. A file to be preserved is instead renamed to a numbered name.
 */
#include "platform/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {
// One write may take only part of the data, so the loop resumes at off; a call interrupted by a
// signal is retried.
bool WriteAll(int fd, std::string_view data) {
  size_t off = 0;
  while (off < data.size()) {
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    off += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

Result<> WriteFileAtomically(const std::string& path, std::string_view data, bool durable) {
  return WriteFileAtomically(path, std::span<const std::string_view>(&data, 1), durable);
}

Result<> WriteFileAtomically(const std::string& path, std::span<const std::string_view> parts,
                             bool durable) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Error{"cannot write " + tmp + ": " + std::strerror(errno)};
  bool ok = true;
  for (std::string_view part : parts) ok = ok && WriteAll(fd, part);
  ok = ok && (!durable || ::fsync(fd) == 0);
  // Saved because close and unlink may change errno; a close error is reported only when nothing
  // failed earlier.
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return Error{"cannot write " + tmp + ": " + std::strerror(savedErrno)};
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    // The message is built before unlink can overwrite errno.
    Error why{"cannot replace " + path + ": " + std::strerror(errno)};
    ::unlink(tmp.c_str());
    return why;
  }
  if (durable) {
    // The rename is an entry in the folder, so the folder is synced as well; a bare file name has
    // no parent and uses ".".
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      ::fsync(dfd);
      ::close(dfd);
    }
  }
  return {};
}

Result<std::string> KeepFileAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string aside = path + ".damaged-" + std::to_string(n);
    std::error_code ec;
    // Checked first because rename would replace an existing file.
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(path, aside, ec);
    if (ec) return Error{ec.message()};
    return aside;
  }
  return Error{"no free name beside " + path};
}

}  // namespace engine
