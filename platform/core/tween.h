#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {

class Transform;

enum class Ease {
  LINEAR,
  IN_QUAD,
  OUT_QUAD,
  IN_OUT_QUAD,
  IN_CUBIC,
  OUT_CUBIC,
  IN_OUT_CUBIC,
  IN_SINE,
  OUT_SINE,
  IN_OUT_SINE,
  IN_BACK,
  OUT_BACK,
  IN_OUT_BACK,
};

// The eased fraction for a linear fraction t in 0..1 (back easings overshoot the range).
float EaseValue(Ease ease, float t);

enum class LoopType { RESTART, YOYO, INCREMENTAL };

// One tween: a value driven from a start to an end over a duration, through a setter.
// Tweens are built with the factories of Tweens and chained:
//   Tweens::Move(t, target, 0.3f).SetEase(Ease::OUT_BACK).SetDelay(0.1f).OnComplete(fn);
// A tween belongs to its target (the transform or the object given to SetTarget) and dies with
// it without completing. A reference returned by a factory stays valid until the end of the
// frame; keep a TweenHandle to look at a tween later.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // The end value is an offset from the start value.
  Tween& SetRelative(bool on = true) {
    relative_ = on;
    return *this;
  }
  Tween& SetLoops(int loops, LoopType type = LoopType::RESTART) {
    loops_ = loops;
    loopType_ = type;
    return *this;
  }
  Tween& SetTarget(const Object* target);
  // Steps on real time instead of game time.
  Tween& SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
  }
  Tween& OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return *this;
  }
  Tween& OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  // Ends the tween; with complete, it first jumps to its end and calls its completion.
  void Kill(bool complete = false);
  bool IsActive() const { return !killed_; }
  float Duration() const { return duration_; }
  std::weak_ptr<Tween> Handle() { return weak_from_this(); }

 protected:
  friend class TweenManager;
  friend class Sequence;
  // Captures the start values (once, when the delay has passed).
  virtual void Begin() {}
  // Shows the tween at an eased fraction (0 = start, 1 = end).
  virtual void Apply(float eased) = 0;
  // Restarts from the start values for another loop.
  virtual void OnLoop(LoopType) {}
  // Advances by dt seconds; returns true when the tween has finished.
  bool Advance(float dt);
  // Sets the position on the tween's own time line (delay excluded), for sequences.
  void Goto(float localTime);
  bool TargetGone() const { return hasTarget_ && (!target_ || !target_->ptr); }
  float TotalDuration() const;

  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OUT_QUAD;
  bool relative_ = false;
  int loops_ = 1;
  int loopDone_ = 0;
  LoopType loopType_ = LoopType::RESTART;
  bool ignoreTimeScale_ = false;
  bool begun_ = false;
  bool killed_ = false;
  bool nested_ = false;
  bool hasTarget_ = false;
  std::shared_ptr<detail::Token> target_;
  std::function<void()> onStart_, onUpdate_, onComplete_;
};

using TweenHandle = std::weak_ptr<Tween>;

// A time line of tweens, intervals and callbacks.
class Sequence : public Tween {
 public:
  Sequence& Append(Tween& t);
  Sequence& Join(Tween& t);
  Sequence& Insert(float at, Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);

 protected:
  void Begin() override {}
  void Apply(float eased) override;

 private:
  struct Item {
    float at;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Item> items_;
  float lastStart_ = 0;
  float shown_ = -1;
};

class TweenManager {
 public:
  void Add(std::shared_ptr<Tween> t);
  // Steps every tween by the frame's time.
  void Step();
  void Kill(const Object* target, bool complete = false);
  void KillAll();
  size_t Count() const { return tweens_.size(); }
  // Takes a tween out of the top level (it now lives in a sequence).
  void Adopt(Tween* t);

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<Tween>> added_;
  std::vector<const Tween*> adopted_;  // taken into a sequence while the tweens stepped
  bool stepping_ = false;
};

// Factories of the running scene's tweens.
namespace Tweens {
Tween& To(std::function<float()> getter, std::function<void(float)> setter, float end,
          float duration);
Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
          float duration);
Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
          float duration);
Tween& Move(Transform* t, Vector3 end, float duration);
Tween& MoveX(Transform* t, float end, float duration);
Tween& MoveY(Transform* t, float end, float duration);
Tween& LocalMove(Transform* t, Vector3 end, float duration);
Tween& LocalMoveY(Transform* t, float end, float duration);
Tween& Scale(Transform* t, Vector3 end, float duration);
Tween& Scale(Transform* t, float end, float duration);
Tween& LocalRotate(Transform* t, Vector3 endEuler, float duration);
// An empty tween that only waits (for a delayed callback).
Tween& Delay(float seconds);
Sequence& NewSequence();
void Kill(const Object* target, bool complete = false);
}  // namespace Tweens

}  // namespace engine
