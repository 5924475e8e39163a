// What the page around the web build may ask the running game: the scene
// shown, a stored preference, where a shown UI element sits, every button a
// player can press now and the touch controls shown, and the game's frame
// and time, so the page's tests can tap real buttons, check that nothing
// covers them and check what the game kept. Read only; the taps themselves
// arrive as ordinary pointer input.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UI.h"

namespace {
std::string PathOf(const GameObject& g) {
  const Transform* parent = g.transform().parent();
  return (parent ? PathOf(parent->gameObject()) : std::string()) + "/" + g.name;
}

bool Within(const GameObject* hit, const GameObject& g) {
  for (; hit; hit = hit->transform().parent() ? &hit->transform().parent()->gameObject() : nullptr)
    if (hit == &g) return true;
  return false;
}

void AddRect(std::string& out, const std::string& name, const Rect& r, const char* tail) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "\t%.1f %.1f %.1f %.1f\t%s\n", r.x, r.y, r.width, r.height, tail);
  out += name + buffer;
}
}  // namespace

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

// One line per button a player can press now: "PATH\tx y width height\tSTATE"
// in canvas pixels, STATE "clear" when a tap on its middle reaches it, or
// "covered" when another element there takes the tap.
EMSCRIPTEN_KEEPALIVE const char* busyhouse_ui_buttons() {
  static std::string text;
  text.clear();
  World::ForEachObject(
      [](GameObject& g) {
        const Button* b = g.GetComponent<Button>();
        if (!b || !b->pressable() || !UI::Visible(g)) return;
        const auto r = UI::ScreenRect(g);
        if (!r) return;
        const GameObject* hit = UI::Raycast({r->x + r->width / 2, r->y + r->height / 2});
        AddRect(text, PathOf(g), *r, Within(hit, g) ? "clear" : "covered");
      },
      false);
  return text.c_str();
}

// The touch controls while shown, one line each: "NAME\tx y width height\tSTATE"
// (the stick's square and each button), STATE "clear" when no canvas element
// takes a tap on its middle, else "covered".
EMSCRIPTEN_KEEPALIVE const char* busyhouse_touch_controls() {
  static std::string text;
  text.clear();
  const TouchControls& c = InputSystem::Instance().touch();
  if (!c.shown) return text.c_str();
  auto add = [](const std::string& name, const Rect& r) {
    const bool clear = !UI::Raycast({r.x + r.width / 2, r.y + r.height / 2});
    AddRect(text, name, r, clear ? "clear" : "covered");
  };
  add("stick", {c.stick.centre.x - c.stick.radius, c.stick.centre.y - c.stick.radius, 2 * c.stick.radius,
                2 * c.stick.radius});
  for (const TouchButton& b : c.buttons) add(b.label, b.area);
  return text.c_str();
}

// "FRAMES GAMESECONDS": frames run and game time since the start.
EMSCRIPTEN_KEEPALIVE const char* busyhouse_clock() {
  static std::string text;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%lld %.3f", Time::frameCount, Time::time);
  text = buffer;
  return text.c_str();
}
}
#endif
