/*
 * Packs bytes into a zlib stream in one call and unpacks a stream piece by piece through a fixed
 * buffer. Unpacking checks the size limit on each piece before keeping it, and gathers errors in a
 * string so that every way out of the loop reaches inflateEnd.
 */
#include "platform/crypto/zlib_codec.h"

#include <zlib.h>

#include <limits>

namespace engine::crypto {

Result<std::string> ZlibCompress(std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uLong>::max() / 2) return Error{"input too large"};
  // The worst-case size; compress2 replaces it with the real length, to which the text is then
  // cut.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string out(size, '\0');
  const int rc = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) return Error{std::string("zlib compress failed: ") + zError(rc)};
  out.resize(size);
  return out;
}

Result<std::string> ZlibDecompress(std::string_view stream, std::size_t maxOutput) {
  if (stream.empty()) return Error{"zlib stream is empty"};
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return Error{"zlib inflateInit failed"};
  std::string out;
  std::string_view rest = stream;
  constexpr std::size_t kChunk = 1u << 16;
  char buf[kChunk];
  int rc = Z_OK;
  std::string error;
  while (true) {
    if (zs.avail_in == 0 && !rest.empty()) {
      // avail_in is a 32-bit count, so longer input is fed in parts of at most 1 GiB.
      const std::size_t n = rest.size() < (1u << 30) ? rest.size() : (1u << 30);
      zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
      zs.avail_in = static_cast<uInt>(n);
      rest.remove_prefix(n);
    }
    zs.next_out = reinterpret_cast<Bytef*>(buf);
    zs.avail_out = kChunk;
    rc = inflate(&zs, Z_NO_FLUSH);
    const std::size_t produced = kChunk - zs.avail_out;
    // Subtracting cannot wrap, because out never grows past maxOutput.
    if (produced > maxOutput - out.size()) {
      error = "zlib output exceeds the limit of " + std::to_string(maxOutput) + " bytes";
      break;
    }
    out.append(buf, produced);
    if (rc == Z_STREAM_END) {
      if (zs.avail_in != 0 || !rest.empty()) error = "bytes after the end of the zlib stream";
      break;
    }
    if (rc == Z_NEED_DICT) {
      error = "zlib stream needs a preset dictionary";
      break;
    }
    // A full buffer may mean that more output is waiting even with no input left, so only a partly
    // filled one counts as the end here; otherwise inflate is called again.
    if (rc == Z_BUF_ERROR ||
        (rc == Z_OK && zs.avail_in == 0 && rest.empty() && produced < kChunk)) {
      // No progress is possible: the input ended before the stream did.
      error = "zlib stream is truncated";
      break;
    }
    if (rc != Z_OK) {
      error = std::string("zlib stream is damaged: ") + (zs.msg ? zs.msg : zError(rc));
      break;
    }
  }
  inflateEnd(&zs);
  if (!error.empty()) return Error{std::move(error)};
  return out;
}

}  // namespace engine::crypto
