#pragma once

namespace engine {

// The size of the picture in pixels; set by the backend (window size, or --screen).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);
};

}  // namespace engine
