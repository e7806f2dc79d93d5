#include "platform/desktop/portable/painted_picture_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/core/log.h"

namespace engine {

namespace {

constexpr char kMagic[8] = {'E', 'P', 'I', 'C', 'T', 'v', '1', '\n'};
// Limits how much Load allocates for a header; a file with more than this beyond its pixels is
// refused unread.
constexpr size_t kMaxHeader = 4096;

// A checksum of the rows, four lanes at a time (fast enough to run over a whole picture
// each time it is read).
uint64_t Checksum(const uint32_t* pixels, int w, int h, size_t pitch) {
  // Columns 0, 4, 8 feed lane 0, columns 1, 5, 9 lane 1, and so on. Only the w pixels of a row
  // count, so a picture has the same sum at any pitch.
  uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                      0x27D4EB2F165667C5ull};
  constexpr uint64_t kPrime = 0x100000001B3ull;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
    int x = 0;
    for (; x + 4 <= w; x += 4) {
      for (int k = 0; k < 4; ++k) lane[k] = (lane[k] ^ row[x + k]) * kPrime;
    }
    // The last w % 4 pixels go to lane 0: at width 10, these are columns 8 and 9.
    for (; x < w; ++x) lane[0] = (lane[0] ^ row[x]) * kPrime;
    lane[1] = (lane[1] ^ static_cast<uint64_t>(y)) * kPrime;
  }
  // The lanes are rotated by different amounts, so that equal values in two of them do not cancel
  // out.
  return lane[0] ^ (lane[1] << 1 | lane[1] >> 63) ^ (lane[2] << 2 | lane[2] >> 62) ^
         (lane[3] << 3 | lane[3] >> 61);
}

// A part of a file name of letters and digits, and of `more`; anything else is written as _xx.
std::string Safe(std::string_view text, std::string_view more) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  // The unsigned type matters: isalnum is undefined for negative values, and c >> 4 must stay
  // within the 16 digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || more.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      // The underscore is itself escaped unless `more` has it, so different texts keep different
      // names: "a_b" becomes "a_5fb", and "a/b" becomes "a_2fb".
      out += '_';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool ReadAll(int fd, char* out, size_t n) {
  while (n > 0) {
    ssize_t r = ::read(fd, out, n);
    // A read may be interrupted or return less than asked, hence the loop; the end of the file
    // before n bytes is a failure.
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    out += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

}  // namespace

PaintedPictureCache::PaintedPictureCache(std::string folder, std::string version)
    : folder_(std::move(folder)), version_(std::move(version)) {}

// Name "sky" at size "640x480" gives "sky-640x480.picture" in the folder.
std::string PaintedPictureCache::PathOf(std::string_view name, std::string_view size) const {
  // The name has no '-' of its own: what comes before the first one is the name.
  return (std::filesystem::path(folder_) / (Safe(name, "") + "-" + Safe(size, "-+") + ".picture"))
      .string();
}

std::string PaintedPictureCache::Header(std::string_view name, std::string_view size, int w, int h,
                                        uint64_t checksum) const {
  // kMagic has no terminating zero, so its length must be passed.
  std::string header(kMagic, sizeof kMagic);
  header += version_;
  header += '\n';
  header += name;
  header += '\n';
  header += size;
  header += '\n';
  // The checksum comes last, after the line's only space, because Load splits the header there.
  header += std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(checksum) + "\n";
  return header;
}

bool PaintedPictureCache::Load(std::string_view name, std::string_view size, int w, int h,
                               uint32_t* pixels, size_t pitch) const {
  if (!enabled() || w <= 0 || h <= 0 || !pixels || pitch < static_cast<size_t>(w)) return false;
  const std::string path = PathOf(name, size);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = false;
  struct stat st {};
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  const size_t pixelBytes = rowBytes * static_cast<size_t>(h);
  // The first test keeps the subtraction from wrapping. A 100x50 picture has 20000 bytes of
  // pixels, so only files of 20001 to 24096 bytes go on.
  if (::fstat(fd, &st) == 0 && static_cast<size_t>(st.st_size) > pixelBytes &&
      static_cast<size_t>(st.st_size) - pixelBytes <= kMaxHeader) {
    const size_t headerBytes = static_cast<size_t>(st.st_size) - pixelBytes;
    std::string header(headerBytes, '\0');
    // The checksum is read from the header; the rest of it must be what this picture's is.
    if (ReadAll(fd, header.data(), headerBytes)) {
      const std::string expected = Header(name, size, w, h, 0);
      // The expected header is built with checksum 0, and only the part up to its last space is
      // compared.
      const size_t fixed = expected.rfind(' ') + 1;
      uint64_t checksum = 0;
      if (header.size() > fixed && header.back() == '\n' &&
          header.compare(0, fixed, expected, 0, fixed) == 0) {
        const std::string digits = header.substr(fixed, header.size() - fixed - 1);
        char* end = nullptr;
        errno = 0;
        checksum = std::strtoull(digits.c_str(), &end, 10);
        // strtoull alone would accept leading blanks or a sign, so each character must be a digit;
        // errno catches a number too large for 64 bits.
        ok = !digits.empty() && errno == 0 && end == digits.c_str() + digits.size() &&
             std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
      }
      if (ok) {
        // Packed rows are read in one go; otherwise row by row, leaving the gaps between rows
        // untouched.
        if (pitch == static_cast<size_t>(w)) {
          ok = ReadAll(fd, reinterpret_cast<char*>(pixels), pixelBytes);
        } else {
          for (int y = 0; ok && y < h; ++y)
            ok = ReadAll(fd, reinterpret_cast<char*>(pixels + static_cast<size_t>(y) * pitch),
                         rowBytes);
        }
        ok = ok && Checksum(pixels, w, h, pitch) == checksum;
      }
    }
  }
  ::close(fd);
  return ok;
}

void PaintedPictureCache::Store(std::string_view name, std::string_view size, int w, int h,
                                const uint32_t* pixels, size_t pitch) const {
  if (!enabled() || w <= 0 || h <= 0 || !pixels || pitch < static_cast<size_t>(w)) return;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  const std::string header = Header(name, size, w, h, Checksum(pixels, w, h, pitch));
  // Written from the picture itself: a copy would be as large as the picture.
  const char* bytes = reinterpret_cast<const char*>(pixels);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  std::vector<std::string_view> parts{header};
  if (pitch == static_cast<size_t>(w)) {
    parts.emplace_back(bytes, rowBytes * static_cast<size_t>(h));
  } else {
    for (int y = 0; y < h; ++y)
      parts.emplace_back(bytes + static_cast<size_t>(y) * pitch * 4, rowBytes);
  }
  const std::string path = PathOf(name, size);
  if (const Result<> written = WriteFileAtomically(path, parts, false); !written) {
    Log::Debug("painted pictures: " + written.error());
    return;
  }
  // Only the latest picture of a name is kept: a background shows at one size at a time, and
  // the sizes it had before would only fill the disk.
  const std::string prefix = Safe(name, "") + "-";
  const std::string kept = std::filesystem::path(path).filename().string();
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    if (file != kept && file.rfind(prefix, 0) == 0 && entry.path().extension() == ".picture")
      std::filesystem::remove(entry.path(), ec);
  }
}

}  // namespace engine
