#pragma once
// The game in a window: picture, sound and the player's hands. Holds no game
// rule; it runs the runtime's frames with the real time that passed.
#include <functional>
#include <optional>
#include <string>

struct WindowOptions {
  std::string firstScene;
  std::optional<long long> frames;  // run this many frames, then exit (as fast as possible)
  std::string screenshot;           // with frames: a PNG of the last frame
  bool touch = false;               // show the touch controls even without a touch screen
  bool stats = false;               // frame time, draw calls and objects on screen
  int width = 1280, height = 720;   // window size in screen units
  // Called before each frame of the game (the unattended player); false ends the window.
  std::function<bool()> beforeFrame;
};

// 0 when the game ran; 1, after one line on stderr, when the window, its
// context or the first scene cannot be had, or the screenshot cannot be written.
int RunWindow(const WindowOptions& o);
