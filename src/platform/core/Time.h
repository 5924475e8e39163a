#pragma once
// Game time. Every delay, repeating call and wait counts scaled time, so a
// scale of 0 holds them all.
struct Time {
  static inline float timeScale = 1.0f;
  static inline float deltaTime = 0.0f;          // scaled, this frame
  static inline float unscaledDeltaTime = 0.0f;  // real, this frame
  static inline float fixedDeltaTime = 0.02f;
  static inline double time = 0.0;           // scaled time since the game started
  static inline double unscaledTime = 0.0;
  static inline double fixedTime = 0.0;      // scaled time simulated by fixed steps
  static inline long long frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    fixedDeltaTime = 0.02f;
    time = unscaledTime = fixedTime = 0.0;
    frameCount = 0;
    inFixedStep = false;
  }
};
