#pragma once
#include <vector>

namespace engine {
class Scene;
}

class LevelGenerator;

// The scene values of the board (assets/config/level_layout.json): the camera's half height,
// the heights of the rows and the spacing of a row of 1 to 7 bottles.
struct LevelLayout {
  float cameraSize = 10.0f;
  float firstRowY = 3.2f;
  float centerRowY = 0.0f;
  float secondRowY = -3.4f;
  std::vector<float> rowSegmentPos{2.4f, 2.4f, 2.4f, 2.4f, 2.05f, 1.9f, 1.75f};
};

// Reads the layout. Every value is checked: a positive camera size that keeps a bottle large
// enough to tap, row heights inside the view, and spacings that keep each row on the screen
// with its neighbours apart. A value outside its range is logged and its default used; the
// defaults stand in for a file that is missing or no JSON object.
LevelLayout ReadLevelLayout();

// Builds the level builder "LevelGenerator" with its row anchors "FirstRowRoot",
// "CenterRowRoot" and "SecondRowRoot" at the heights of `layout`, its spacings, and every
// palette shipped, in shop order ("Palettes/Palette0", 1, ... up to the first missing one; an
// unreadable palette keeps its place with the colours of palette 0). The bottle template is
// not set.
LevelGenerator* BuildLevelGenerator(engine::Scene& scene, const LevelLayout& layout);
