/*
 * Runs values towards their ends over time. A tween made here goes to the current scene's manager,
 * whose Step advances it: the delay is used up first, then the start value is read, whole loops
 * are counted off and the eased fraction is applied. A sequence takes tweens over from the
 * manager, places them on its own timeline and moves them with Goto. Ending a tween sets killed_,
 * and tweens_ keeps its entries until a running step is over, so callbacks may end or add tweens
 * meanwhile.
 */
#include "platform/core/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace engine {

float EaseValue(Ease ease, float t) {
  // Input is clamped but the result is not: the BACK curves leave 0..1, for example IN_BACK at 0.5
  // gives about -0.088. Code that uses the result must therefore extrapolate.
  t = Clamp01(t);
  constexpr float kPi = 3.14159265358979323846f;
  constexpr float c1 = 1.70158f;
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1.0f;
  switch (ease) {
    case Ease::LINEAR:
      return t;
    case Ease::IN_QUAD:
      return t * t;
    case Ease::OUT_QUAD:
      return 1 - (1 - t) * (1 - t);
    case Ease::IN_OUT_QUAD:
      // The two halves meet at 0.5: the first gives 2 * 0.25 = 0.5 there, and the second mirrors
      // it, giving 0.875 at t = 0.75.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::IN_CUBIC:
      return t * t * t;
    case Ease::OUT_CUBIC:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::IN_OUT_CUBIC:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::IN_SINE:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OUT_SINE:
      return std::sin(t * kPi / 2);
    case Ease::IN_OUT_SINE:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::IN_BACK:
      return c3 * t * t * t - c1 * t * t;
    case Ease::OUT_BACK:
      return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::IN_OUT_BACK:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
  return t;
}

Tween& Tween::SetTarget(const Object* target) {
  hasTarget_ = target != nullptr;
  // Holds the target's token, not the object, so the tween does not depend on the pointer staying
  // valid. A null target clears the link.
  target_ = target ? target->TokenOf() : nullptr;
  return *this;
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    // A tween completed before it ever ran still has to read its start value and report its start,
    // so that the end value and the callbacks come out as in a normal run.
    if (!begun_) {
      begun_ = true;
      Begin();
      if (onStart_) onStart_();
    }
    Apply(EaseValue(ease_, 1));
    // Set before the callback, so a Kill made from inside it returns at once and completion is not
    // reported twice.
    killed_ = true;
    if (onComplete_) onComplete_();
  }
  killed_ = true;
}

float Tween::TotalDuration() const {
  // An endless tween (negative loops) counts as one pass here. A delay of 0.5 with three loops of
  // 2 seconds gives 6.5.
  int loops = loops_ < 1 ? 1 : loops_;
  return delay_ + duration_ * static_cast<float>(loops);
}

bool Tween::Advance(float dt) {
  if (killed_) return true;
  if (TargetGone()) {
    killed_ = true;
    return true;
  }
  if (delay_ > 0) {
    delay_ -= dt;
    if (delay_ > 0) return false;
    // Time left over from the delay goes to the value: a delay of 0.3 and a step of 0.5 leave 0.2.
    dt = -delay_;
    delay_ = 0;
  }
  // Beginning only after the delay means the start value is the one current at that moment, not
  // the one at creation.
  if (!begun_) {
    begun_ = true;
    Begin();
    if (onStart_) onStart_();
    if (killed_) return true;
  }
  elapsed_ += dt;
  bool infinite = loops_ < 0 && duration_ > 0;
  // A long step may cover several loops. The last loop is left for the finishing branch below:
  // with duration 1, three loops and 2.5 elapsed, two loops are counted off and 0.5 remains. An
  // endless tween of zero duration is not looped, which would never end.
  while (duration_ > 0 && elapsed_ >= duration_ && (infinite || loopDone_ + 1 < loops_)) {
    elapsed_ -= duration_;
    ++loopDone_;
    OnLoop(loopType_);
  }
  // Odd loops of a YOYO run backwards, so one with two loops finishes on its start value.
  bool reversed = loopType_ == LoopType::YOYO && (loopDone_ % 2 == 1);
  if (duration_ <= 0 || elapsed_ >= duration_) {
    Apply(EaseValue(ease_, reversed ? 0.0f : 1.0f));
    if (onUpdate_) onUpdate_();
    killed_ = true;
    if (onComplete_) onComplete_();
    return true;
  }
  float frac = elapsed_ / duration_;
  Apply(EaseValue(ease_, reversed ? 1 - frac : frac));
  if (onUpdate_) onUpdate_();
  // The update callback may have killed the tween, so the flag is read again.
  return killed_;
}

void Tween::Goto(float localTime) {
  if (killed_ || localTime < 0) return;
  if (TargetGone()) {
    killed_ = true;
    return;
  }
  if (!begun_) {
    begun_ = true;
    Begin();
    if (onStart_) onStart_();
  }
  // localTime is an absolute time counted after the delay, not a step. A zero duration goes
  // straight to the end.
  float frac = duration_ <= 0 ? 1.0f : Clamp01(localTime / duration_);
  Apply(EaseValue(ease_, frac));
  if (onUpdate_) onUpdate_();
  if (frac >= 1.0f) {
    killed_ = true;
    if (onComplete_) onComplete_();
  }
}

namespace {
// A current scene must exist whenever a tween or sequence is created or extended.
TweenManager& Manager() { return Scene::Current()->tweens(); }

template <class T>
T LerpValue(const T& a, const T& b, float t);
template <>
float LerpValue(const float& a, const float& b, float t) {
  return a + (b - a) * t;
}
template <>
Vector3 LerpValue(const Vector3& a, const Vector3& b, float t) {
  // Unclamped, so that the BACK eases can overshoot the end.
  return Vector3::LerpUnclamped(a, b, t);
}
template <>
Color LerpValue(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
template <class T>
T Add(const T& a, const T& b) {
  return a + b;
}
template <>
Color Add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <class T>
T Sub(const T& a, const T& b) {
  return a - b;
}
template <>
Color Sub(const Color& a, const Color& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// Animates a value known only through a getter and a setter. The getter is read once, in Begin;
// from then on the value is computed from start_ and end_, so outside changes to it are
// overwritten by the next Apply.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> g, std::function<void(T)> s, T end, float duration)
      : getter_(std::move(g)), setter_(std::move(s)), end_(end) {
    duration_ = duration;
  }

 protected:
  void Begin() override {
    start_ = getter_();
    // A relative end is an offset until now: start 3 and end 2 become 3 to 5.
    if (relative_) end_ = Add(start_, end_);
  }
  void Apply(float eased) override {
    // A callback may have destroyed the target since the caller's check, and the setter may hold a
    // raw pointer to it.
    if (TargetGone()) return;
    setter_(LerpValue(start_, end_, eased));
  }
  void OnLoop(LoopType type) override {
    if (type == LoopType::INCREMENTAL) {
      // Shifts the range by its own length: 0 to 10 is followed by 10 to 20.
      T d = Sub(end_, start_);
      start_ = end_;
      end_ = Add(end_, d);
    }
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
};

// Changes no value; it serves for its timing and its callbacks.
class DelayTween : public Tween {
 public:
  explicit DelayTween(float d) {
    duration_ = d;
    ease_ = Ease::LINEAR;
  }

 protected:
  void Apply(float) override {}
};

template <class T>
Tween& Make(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end, duration);
  // Taken before the pointer is moved away. The manager owns the tween, so the reference is good
  // only while the manager or a sequence keeps it.
  Tween& ref = *t;
  Manager().Add(std::move(t));
  return ref;
}
}  // namespace

Sequence& Sequence::Append(Tween& t) {
  // Taken before Adopt, which may drop the manager's reference, the only other owner.
  auto keep = t.shared_from_this();
  Manager().Adopt(&t);
  // Remembers where this tween starts for a later Join. In a sequence 2 seconds long, a tween of 1
  // second starts at 2 and the length becomes 3.
  lastStart_ = duration_;
  items_.push_back({duration_, std::move(keep), nullptr});
  t.nested_ = true;
  duration_ = std::max(duration_, lastStart_ + t.TotalDuration());
  return *this;
}

Sequence& Sequence::Join(Tween& t) {
  auto keep = t.shared_from_this();
  Manager().Adopt(&t);
  // Starts together with the last appended item and leaves lastStart_ alone, so several joins in a
  // row share one start.
  items_.push_back({lastStart_, std::move(keep), nullptr});
  t.nested_ = true;
  duration_ = std::max(duration_, lastStart_ + t.TotalDuration());
  return *this;
}

Sequence& Sequence::Insert(float at, Tween& t) {
  auto keep = t.shared_from_this();
  Manager().Adopt(&t);
  items_.push_back({at, std::move(keep), nullptr});
  t.nested_ = true;
  duration_ = std::max(duration_, at + t.TotalDuration());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // A Join after an interval starts at the beginning of the gap, not at its end.
  lastStart_ = duration_;
  duration_ += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  lastStart_ = duration_;
  items_.push_back({duration_, nullptr, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  items_.push_back({at, nullptr, std::move(fn)});
  duration_ = std::max(duration_, at);
  return *this;
}

void Sequence::Apply(float eased) {
  float now = eased * duration_;
  if (now < shown_) return;
  shown_ = now;
  // Items are shown in time order so that a later one wins over an earlier on the same value.
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = items_[i];
    if (it.callback) {
      if (!it.fired && now >= it.at) {
        // Marked before the call so that it runs once. The call may add items and relocate the
        // list, so the item reference is not used afterwards.
        it.fired = true;
        auto fn = it.callback;  // the callback may add items
        fn();
        if (killed_) return;
      }
      continue;
    }
    if (!it.tween || it.tween->killed_) continue;
    // Goto knows nothing of the delay, so it is taken off here: an item at 2 with delay 0.5 is at
    // local time 0.5 when the sequence is at 3.
    float local = now - it.at - it.tween->delay_;
    // The cap makes a step past the end land exactly on the end value, where Goto completes the
    // tween.
    if (local >= 0) it.tween->Goto(std::min(local, it.tween->duration_));
  }
}

// A tween added during a step waits in added_, so the list being walked does not grow, and first
// advances in the next step.
void TweenManager::Add(std::shared_ptr<Tween> t) {
  if (stepping_)
    added_.push_back(std::move(t));
  else
    tweens_.push_back(std::move(t));
}

void TweenManager::Adopt(Tween* t) {
  auto same = [t](const std::shared_ptr<Tween>& p) { return p.get() == t; };
  std::erase_if(added_, same);
  // While the tweens step, the list stays as it is (the adopted tween still steps this time
  // at the top level); it leaves the list once the step is over.
  if (stepping_) {
    // These pointers are only compared by address when the step ends; the sequence holds the
    // owning reference.
    adopted_.push_back(t);
  } else {
    std::erase_if(tweens_, same);
  }
}

void TweenManager::Step() {
  stepping_ = true;
  float dt = Time::deltaTime();
  float udt = Time::unscaledDeltaTime();
  // Over the tweens as they stand at the start: tweens added meanwhile wait in added_, and
  // nothing leaves the list before the end, so each tween stays alive while it steps.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (!t->killed_) t->Advance(t->ignoreTimeScale_ ? udt : dt);
  }
  stepping_ = false;
  if (!adopted_.empty()) {
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& p) {
      return std::find(adopted_.begin(), adopted_.end(), p.get()) != adopted_.end();
    });
    adopted_.clear();
  }
  // Finished tweens leave before the waiting ones join the list.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->killed_; });
  for (auto& t : added_) tweens_.push_back(std::move(t));
  added_.clear();
}

void TweenManager::Kill(const Object* target, bool complete) {
  if (!target) return;
  const detail::Token* tok = target->TokenOf().get();
  // Completion callbacks may add or adopt tweens, so the walk is over a copy, whose shared
  // pointers also keep each tween alive during its own Kill.
  std::vector<std::shared_ptr<Tween>> all = tweens_;
  all.insert(all.end(), added_.begin(), added_.end());
  for (auto& t : all) {
    if (t->target_.get() == tok) t->Kill(complete);
  }
}

void TweenManager::KillAll() {
  // Sets the flag directly, so no end value is applied and no completion callback runs.
  for (auto& t : tweens_) t->killed_ = true;
  for (auto& t : added_) t->killed_ = true;
  added_.clear();
  // A tween that is stepping now stays alive until the step is over.
  if (!stepping_) tweens_.clear();
}

namespace Tweens {
Tween& To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return Make<float>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
  return Make<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return Make<Color>(std::move(g), std::move(s), end, duration);
}
// The lambdas hold the raw transform pointer; SetTarget is what stops the tween once the transform
// is gone.
Tween& Move(Transform* t, Vector3 end, float duration) {
  return To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration)
      .SetTarget(t);
}
Tween& MoveX(Transform* t, float end, float duration) {
  return To([t] { return t->position().x; },
            [t](float x) {
              // Re-reads the position on each update, so another tween can move the other axes at
              // the same time.
              Vector3 p = t->position();
              p.x = x;
              t->SetPosition(p);
            },
            end, duration)
      .SetTarget(t);
}
Tween& MoveY(Transform* t, float end, float duration) {
  return To([t] { return t->position().y; },
            [t](float y) {
              Vector3 p = t->position();
              p.y = y;
              t->SetPosition(p);
            },
            end, duration)
      .SetTarget(t);
}
Tween& LocalMove(Transform* t, Vector3 end, float duration) {
  return To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
            duration)
      .SetTarget(t);
}
Tween& LocalMoveY(Transform* t, float end, float duration) {
  return To([t] { return t->localPosition().y; },
            [t](float y) {
              Vector3 p = t->localPosition();
              p.y = y;
              t->SetLocalPosition(p);
            },
            end, duration)
      .SetTarget(t);
}
Tween& Scale(Transform* t, Vector3 end, float duration) {
  return To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration)
      .SetTarget(t);
}
Tween& Scale(Transform* t, float end, float duration) {
  return Scale(t, Vector3{end, end, end}, duration);
}
Tween& LocalRotate(Transform* t, Vector3 endEuler, float duration) {
  // Interpolates the Euler angles from the current ones (taken in -180..180 for z).
  return To(
             [t] {
               Vector3 e = t->localEulerAngles();
               // Angles above 180 turn negative, so going from 350 to 10 runs from -10 through 20
               // degrees, not back through 340. The end is taken as given: from 0 to 350 goes the
               // long way round.
               auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
               return Vector3{wrap(e.x), wrap(e.y), wrap(e.z)};
             },
             [t](Vector3 v) { t->SetLocalEulerAngles(v); }, endEuler, duration)
      .SetTarget(t);
}
Tween& Delay(float seconds) {
  auto t = std::make_shared<DelayTween>(seconds);
  Tween& ref = *t;
  Manager().Add(std::move(t));
  return ref;
}
Sequence& NewSequence() {
  auto s = std::make_shared<Sequence>();
  // The sequence's own ease maps its progress to a time on its timeline, so it must be linear for
  // the items to run at their own pace.
  s->SetEase(Ease::LINEAR);
  Sequence& ref = *s;
  Manager().Add(std::move(s));
  return ref;
}
void Kill(const Object* target, bool complete) { Manager().Kill(target, complete); }
}  // namespace Tweens

}  // namespace engine
