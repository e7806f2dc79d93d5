#pragma once
#include <string>

namespace engine {

// The clock of the running game. Only the backend steps it (real time in the window, virtual
// time in headless runs and tests); game code only reads it.
class Time {
 public:
  static float deltaTime();          // game seconds of this frame (scaled)
  static float unscaledDeltaTime();  // real seconds of this frame
  static double time();              // game seconds since start
  static double unscaledTime();
  static double realtimeSinceStartup();
  static int frameCount();
  static float timeScale();
  static void SetTimeScale(float s);

  // Backend side: begins a frame that lasted realSeconds.
  static void Advance(float realSeconds);
  // Moves real time alone (the time between frames a backend measured without a frame).
  static void AdvanceReal(double seconds);
  // Moves the clock on by realSeconds without a frame (a loop that waited while no frame was
  // needed): game time by the scaled seconds, unscaled and real time by all of them, as the
  // frames it stands for would have; the frame count and the frame's deltas stay.
  static void Pass(double realSeconds);
  static void Reset();
};

// Application-level settings and information.
class Application {
 public:
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  static const char* version();
  // The application's name (a window's title) and the name of its folder under the user's
  // data directory. The application sets both before it starts a run; until then they are
  // "Game" and "game".
  static const char* productName();
  static const char* folderName();
  static void SetIdentity(const std::string& productName, const std::string& folderName);
  static const char* platform();
};

}  // namespace engine
