#pragma once
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A sprite drawn at its object's transform. The sprite is named; the backend knows how to
// draw each name (art drawn in code or loaded). size is the sprite's extent in world units
// before the transform's scale. The material properties (floats and colours by name) belong to
// this renderer alone: setting one never affects another renderer, clones included.
class SpriteRenderer : public Component {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;
  std::string material;  // the shader the backend draws with ("" = plain sprite)
  Color color = Color::White();
  Vector2 size{1, 1};
  int sortingOrder = 0;
  bool flipX = false;

  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
  }
  bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Color GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::Clear() : it->second;
  }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Color>& colors() const { return colors_; }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace engine
