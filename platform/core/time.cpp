/*
 * Keeps one clock and one application identity for the whole process, each created on first use.
 * Advance opens a frame and sets its deltas, while Pass and AdvanceReal move running totals and
 * leave the frame count and deltas alone. At scale 0.5, Advance(0.02) adds 0.01 to game time and
 * 0.02 to unscaled and real time.
 */
#include "platform/core/time.h"

namespace engine {
namespace {
struct Clock {
  float delta = 0;
  float unscaledDelta = 0;
  double time = 0;
  double unscaledTime = 0;
  double real = 0;
  int frame = 0;
  float scale = 1;
  int targetFps = -1;
};
Clock& C() {
  static Clock c;
  return c;
}
struct Identity {
  std::string productName = "Game";
  std::string folderName = "game";
};
Identity& Id() {
  static Identity id;
  return id;
}
}  // namespace

float Time::deltaTime() { return C().delta; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
double Time::time() { return C().time; }
double Time::unscaledTime() { return C().unscaledTime; }
double Time::realtimeSinceStartup() { return C().real; }
int Time::frameCount() { return C().frame; }
float Time::timeScale() { return C().scale; }
// A negative scale becomes 0, so game time can stop but not run backwards. The current frame keeps
// its delta.
void Time::SetTimeScale(float s) { C().scale = s < 0 ? 0 : s; }

void Time::Advance(float realSeconds) {
  Clock& c = C();
  if (realSeconds < 0) realSeconds = 0;
  c.frame += 1;
  c.unscaledDelta = realSeconds;
  c.delta = realSeconds * c.scale;
  c.unscaledTime += realSeconds;
  c.real += realSeconds;
  c.time += c.delta;
}

void Time::AdvanceReal(double seconds) {
  if (seconds > 0) C().real += seconds;
}

void Time::Pass(double realSeconds) {
  // The negated test turns away NaN along with zero and negative values.
  if (!(realSeconds > 0)) return;
  Clock& c = C();
  c.unscaledTime += realSeconds;
  c.real += realSeconds;
  c.time += realSeconds * c.scale;
}

void Time::Reset() {
  // The frame rate is a setting, not clock state, so it outlives the reset; the scale returns to
  // 1.
  int fps = C().targetFps;
  C() = Clock{};
  C().targetFps = fps;
}

int Application::targetFrameRate() { return C().targetFps; }
void Application::SetTargetFrameRate(int fps) { C().targetFps = fps; }
const char* Application::version() { return "1.0.0"; }
const char* Application::productName() { return Id().productName.c_str(); }
const char* Application::folderName() { return Id().folderName.c_str(); }
void Application::SetIdentity(const std::string& productName, const std::string& folderName) {
  Id() = {productName, folderName};
}
const char* Application::platform() { return "Linux"; }

}  // namespace engine
