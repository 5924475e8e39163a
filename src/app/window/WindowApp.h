#pragma once
// The game in a window: picture, sound and the player's hands. Holds no game
// rule; it runs the runtime's frames with the real time that passed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/window/WindowPlacement.h"

struct WindowOptions {
  std::string firstScene;
  std::optional<long long> frames;  // run this many frames, then exit (as fast as possible)
  std::string screenshot;           // with frames: a PNG of the last frame
  bool touch = false;               // show the touch controls even without a touch screen
  bool stats = false;               // frame time, draw calls and objects on screen
  // The size asked for on the command line (screen units); none: the size
  // remembered in `stateFile`, or 1280x720. Either way it fits the display.
  std::optional<WindowDimensions> size;
  bool fullscreen = false;  // asked for on the command line
  std::string stateFile;    // where the window's size and full screen are remembered; "" = nowhere
  bool benchDraw = false;            // play the drawing benchmark's walk and print its figures
  bool batching = true;              // off: every mesh drawn on its own
  bool passTimes = false;            // finish and time each drawing pass, and print their medians
  std::optional<float> renderScale;  // fixed render scale; none: follow the frame time
  // Called before each frame of the game (the unattended player); false ends the window.
  std::function<bool()> beforeFrame;
  // Set-up left to the start (the content's assets): one step a frame, after
  // the drawing is ready and before the first scene loads.
  std::vector<std::function<void()>> loadFirst;
};

// F11 switches full screen. A played session (no --frames) remembers the
// window's last size and full screen for the next start.
// 0 when the game ran; 1, after one line on stderr, when the window, its
// context or the first scene cannot be had, or the screenshot cannot be written.
int RunWindow(const WindowOptions& o);
