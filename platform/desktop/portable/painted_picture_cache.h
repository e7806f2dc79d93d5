#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Painted pictures kept in a folder from one run to the next, so that a large picture that is
// slow to paint (a background) is painted once: a picture of a name at a size, painted by the
// art of a version that the application gives (a new version of the art paints again).
//
// One file per name, named after the name and the size: a header (magic, version, name,
// size, a checksum of the pixels) and the ARGB8888 pixels. A file is written whole under
// another name and renamed into place. A file that is missing, short or long, of another
// version, name or size, or whose pixels do not match their checksum is never shown: Load
// reports it absent and the caller paints the picture again (and stores it over the file). A
// folder that cannot be written only means that every run paints.
class PaintedPictureCache {
 public:
  // No folder, or no version: a cache that keeps nothing.
  PaintedPictureCache() = default;
  PaintedPictureCache(std::string folder, std::string version);

  bool enabled() const { return !folder_.empty() && !version_.empty(); }

  // Fills the w x h pixels (rows `pitch` pixels apart) with the stored picture of `name` at
  // that size; false, with the pixels in an unknown state, when there is none that is whole.
  // `size` names the size in full (a part of a larger picture names the whole and the part).
  bool Load(std::string_view name, std::string_view size, int w, int h, uint32_t* pixels,
            size_t pitch) const;
  // Stores the picture in place of any other of that name (best effort: a failure is logged
  // at debug level).
  void Store(std::string_view name, std::string_view size, int w, int h, const uint32_t* pixels,
             size_t pitch) const;

  // The file of a picture.
  std::string PathOf(std::string_view name, std::string_view size) const;

 private:
  std::string Header(std::string_view name, std::string_view size, int w, int h,
                     uint64_t checksum) const;

  std::string folder_;
  std::string version_;
};

}  // namespace engine
