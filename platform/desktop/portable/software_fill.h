#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Fills untextured triangles onto an ARGB8888 picture to the pixel as SDL 2's software
// renderer draws SDL_RenderGeometry without a texture in the blend mode BLEND, without the
// picture and the intermediate surfaces SDL makes for each triangle: its pairs of triangles
// that make an unturned rectangle of one colour are filled as a blended rectangle, the other
// triangles rasterised on half pixels (corners cut to whole pixels, the top-left rule, colours
// interpolated by barycentric weights) into a row that is then blended as SoftwareBlend does.
// Its buffers are kept, so a fill allocates nothing once they have grown.
class SoftwareFill {
 public:
  struct Vertex {
    float x = 0, y = 0;  // picture pixels from the top left
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  // The picture (pitch in pixels) and the clip SDL applies to it (already within the picture).
  struct Picture {
    uint32_t* pixels = nullptr;
    size_t pitch = 0;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
  };
  // Whether Fill draws these vertices: every corner finite and within the range where SDL's
  // integer arithmetic is exact (the others are left to SDL).
  static bool Fits(const Vertex* vertices, int count);
  // Draws the triangles (three indices into vertices each) as SDL_RenderGeometry would.
  void Fill(const Picture& picture, const Vertex* vertices, const int* indices, int indexCount);

 private:
  void Triangle(const Picture& p, const Vertex& v0, const Vertex& v1, const Vertex& v2);
  void Rect(const Picture& p, float x, float y, float w, float h, const Vertex& colour);

  std::vector<uint32_t> row_;
};

}  // namespace engine
