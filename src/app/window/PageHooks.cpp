// What the page around the web build may ask the running game: the scene
// shown, a stored preference and where a shown UI element sits, so the
// page's tests can tap real buttons and check what the game kept. Read only;
// the taps themselves arrive as ordinary pointer input.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* busyhouse_scene() {
  static std::string name;
  name = Runtime::Get().scene().name;
  return name.c_str();
}

// The stored value of KEY, or `absent` when the store has none.
EMSCRIPTEN_KEEPALIVE int busyhouse_pref(const char* key, int absent) {
  return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key) : absent;
}

// "x y width height" in the canvas's pixels of the element at PATH while it
// is shown, or "" when it is missing or hidden.
EMSCRIPTEN_KEEPALIVE const char* busyhouse_ui_rect(const char* path) {
  static std::string text;
  text.clear();
  const GameObject* g = World::Find(path);
  if (!g || !UI::Visible(*g)) return text.c_str();
  if (const auto r = UI::ScreenRect(*g)) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.1f %.1f %.1f %.1f", r->x, r->y, r->width, r->height);
    text = buffer;
  }
  return text.c_str();
}
}
#endif
