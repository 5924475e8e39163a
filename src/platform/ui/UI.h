#pragma once
// Layout and taps of the canvas elements. Later in scene order is drawn later,
// so it is on top.
#include <optional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Rect.h"

class Button;
class Canvas;
class Image;
class Text;

// One element to draw, for the front end: what it shows and where.
struct UiElement {
  const GameObject* object = nullptr;
  Rect rect;
  float scale = 1;  // screen pixels per reference pixel (font sizes)
  const Image* image = nullptr;  // enabled ones only
  const Text* text = nullptr;
  const Button* button = nullptr;  // for greying out what cannot be pressed
};

namespace UI {
// The canvas an element belongs to: the nearest on the object or above it.
Canvas* CanvasOf(const GameObject& g);
// The element's rectangle in screen pixels (origin top-left) at the current
// screen size; nullopt when the object is not under a canvas. An object
// without a UIRect fills its parent's rectangle; one with a SafeArea lays out
// in its parent's rectangle cut to the screen's safe area.
std::optional<Rect> ScreenRect(const GameObject& g);
// Shown this frame: active in the hierarchy under a visible canvas.
bool Visible(const GameObject& g);
// Every shown element with an enabled Image or Text, in drawing order (later
// on top). Rebuild it each frame; it holds pointers valid for this frame only.
std::vector<UiElement> DrawList();
// The top-most object under the point that catches taps: an enabled Image
// with raycastTarget, or an enabled Button; nullptr when none does.
GameObject* Raycast(const Vector2& screenPoint);
// Taps the screen: the top-most element under the point takes the tap, and
// the nearest enabled Button on it or above it is clicked if it is
// interactable. A non-interactable button (or a panel image) on top still
// takes the tap, so nothing below it is clicked: the game never presses a
// button the player cannot see. Returns whether a button was clicked.
bool Tap(const Vector2& screenPoint);
}  // namespace UI
