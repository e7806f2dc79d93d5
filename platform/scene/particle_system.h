#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

// A particle effect at its object's transform. The effect is named (the backend draws each
// kind); Play starts it over, Stop ends it. It ends on its own after duration seconds.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)
 public:
  std::string effect = "burst";
  float duration = 1.0f;
  Color startColor = Color::White();
  int sortingOrder = 20;
  int seed = 0;  // varies the pattern between plays

  void Play();
  void Stop();
  bool isPlaying() const;
  // Seconds since the last Play (game time); meaningful while playing.
  float age() const;
  // A playing effect changes its picture every frame.
  engine::FrameNeed NextFrameNeed() const override {
    return isPlaying() ? engine::FrameNeed::Now() : engine::FrameNeed::Never();
  }
  int playCount() const { return playCount_; }

 private:
  double startedAt_ = -1;
  bool playing_ = false;
  int playCount_ = 0;
};

}  // namespace engine
