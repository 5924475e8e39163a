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

#include "app/window/AdOverlay.h"
#include "platform/ads/BannerLayout.h"
#include "platform/core/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI.h"

namespace {
bool UnderABanner(const Rect& r) {
  const float w = static_cast<float>(Application::screenWidth), h = static_cast<float>(Application::screenHeight);
  const float dp = Application::pixelsPerDp;
  for (const BannerPicture* b : AdScreen::Banners()) {
    if (!b->visible()) continue;
    const Rect a = BannerLayout::Area(*b, w, h, dp);
    if (a.x < r.xMax() && r.x < a.xMax() && a.y < r.yMax() && r.y < a.yMax()) return true;
  }
  return false;
}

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

// The canvas width in pixels that the shown layout was made for: the page
// may resize the canvas between frames, and until the next frame lays out
// again the rectangles above belong to this width.
EMSCRIPTEN_KEEPALIVE int busyhouse_ui_width() { return Application::screenWidth; }

// One line per button a player can press now: "PATH\tx y width height\tSTATE"
// in canvas pixels, STATE "clear" when a tap on its middle reaches it, or
// "covered PATH" when another element there takes the tap (a panel over the
// screen, say), "covered by a banner" when a banner lies over it.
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
        const bool clear = Within(hit, g) && !UnderABanner(*r);
        AddRect(text, PathOf(g), *r, (clear ? std::string("clear") : "covered " + (hit ? PathOf(*hit) : "by a banner")).c_str());
      },
      false);
  return text.c_str();
}

// The touch controls while shown, one line each: "NAME\tx y width height\tSTATE"
// (the stick's square and each button), STATE "clear" when no canvas element
// takes a tap on its middle and no banner lies over it, else "covered".
EMSCRIPTEN_KEEPALIVE const char* busyhouse_touch_controls() {
  static std::string text;
  text.clear();
  const TouchControls& c = InputSystem::Instance().touch();
  if (!c.shown) return text.c_str();
  auto add = [](const std::string& name, const Rect& r) {
    const bool clear = !UI::Raycast({r.x + r.width / 2, r.y + r.height / 2}) && !UnderABanner(r);
    AddRect(text, name, r, clear ? "clear" : "covered");
  };
  add("stick", {c.stick.centre.x - c.stick.radius, c.stick.centre.y - c.stick.radius, 2 * c.stick.radius,
                2 * c.stick.radius});
  for (const TouchButton& b : c.buttons) add(b.label, b.area);
  return text.c_str();
}

// One line per text shown now: "PATH\tx y width height\tSIZE", SIZE the
// height of its letters, all in canvas pixels; the labels drawn by OnGUI
// steps come last, as "label: TEXT".
EMSCRIPTEN_KEEPALIVE const char* busyhouse_ui_texts() {
  static std::string text;
  text.clear();
  char size[32];
  for (const UiElement& e : UI::DrawList()) {
    if (!e.text || e.text->text.empty() || e.text->color.a <= 0) continue;
    std::snprintf(size, sizeof size, "%.1f", static_cast<float>(e.text->fontSize) * e.scale);
    AddRect(text, PathOf(*e.object), e.rect, size);
  }
  for (const GuiCommand& c : GUI::Commands()) {
    if (c.kind != GuiCommand::Kind::Label || c.text.empty()) continue;
    std::snprintf(size, sizeof size, "%.1f", GUI::LabelSize());
    AddRect(text, "label: " + c.text, c.rect, size);
  }
  return text.c_str();
}

// "x y width height" of the close button of the full-screen ad showing, or
// "" when none shows (it then takes every tap).
EMSCRIPTEN_KEEPALIVE const char* busyhouse_ad_close() {
  static std::string text;
  text.clear();
  if (!AdScreen::Top()) return text.c_str();
  const Rect r = AdOverlay::CloseButton(static_cast<float>(Application::screenWidth),
                                        static_cast<float>(Application::screenHeight),
                                        Application::pixelsPerDp);
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%.1f %.1f %.1f %.1f", r.x, r.y, r.width, r.height);
  text = buffer;
  return text.c_str();
}

// "x y z": the world position of the object at PATH, or "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* busyhouse_position(const char* path) {
  static std::string text;
  text.clear();
  if (const GameObject* g = World::Find(path)) {
    const Vector3 p = g->transform().position();
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.3f %.3f %.3f", p.x, p.y, p.z);
    text = buffer;
  }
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
