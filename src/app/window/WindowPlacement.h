#pragma once
// Where the window opens and what it remembers. The window opens at the size
// it last had ("window.json" beside the preference file), or at 1280x720,
// or at the size asked for on the command line; whatever the wish, it is
// made to fit the display's usable area (keeping its shape), so a small
// screen never cuts the game off. Full screen is remembered the same way.
//
//   { "width": 1280, "height": 720, "fullscreen": false }
#include <optional>
#include <string>

struct WindowDimensions {
  int width = 1280, height = 720;
  bool operator==(const WindowDimensions&) const = default;
};

struct WindowRecord {
  WindowDimensions size;
  bool fullscreen = false;
};

namespace WindowPlacement {
constexpr WindowDimensions kDefault{1280, 720};
constexpr WindowDimensions kSmallest{320, 240};
constexpr float kDisplayShare = 0.9f;  // of a display too small for the wish

// The size to open at: the wish, shrunk to fit `usable` if it does not.
WindowDimensions Fit(const WindowDimensions& wish, const std::optional<WindowDimensions>& usable);

// "window.json" in the folder of the preference file at `prefsFile`.
std::string StateFile(const std::string& prefsFile);
// The remembered state; none when there is no file or it cannot be read.
std::optional<WindowRecord> Load(const std::string& path);
bool Save(const std::string& path, const WindowRecord& s, std::string& error);
}  // namespace WindowPlacement
