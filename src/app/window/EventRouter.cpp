#include "app/window/EventRouter.h"

#include <algorithm>

#include "app/window/AdOverlay.h"
#include "app/window/KeyMap.h"
#include "platform/input/Cursor.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/core/Runtime.h"
#include "platform/core/Application.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UI.h"

namespace {
int MouseKey(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return KeyCode::Mouse0;
    case SDL_BUTTON_RIGHT: return KeyCode::Mouse1;
    case SDL_BUTTON_MIDDLE: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

// SDL finger ids are 64-bit; the controls key fingers by int.
int FingerKey(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }
}  // namespace

Vector2 ViewScale::ToDrawable(float x, float y) const {
  const float sx = windowWidth > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(windowWidth) : 1.0f;
  const float sy = windowHeight > 0 ? static_cast<float>(drawableHeight) / static_cast<float>(windowHeight) : 1.0f;
  return {x * sx, y * sy};
}

float DpScale(const ViewScale& v) {
  return v.windowWidth > 0 ? std::max(1.0f, static_cast<float>(v.drawableWidth) / static_cast<float>(v.windowWidth)) : 1.0f;
}

void EventRouter::SetView(const ViewScale& v) {
  view_ = v;
  Application::pixelsPerDp = DpScale(v);
  if (touchShown_ && !(ScreenSafeArea::Area() == touchLaidOutIn_)) LayOutTouch();
}

void EventRouter::LayOutTouch() {
  touchLaidOutIn_ = ScreenSafeArea::Area();
  input_.touch().Layout(view_.drawableWidth, view_.drawableHeight, touchLaidOutIn_, dpScale());
}

void EventRouter::SetTouchShown(bool shown) {
  if (!shown && touchShown_) {
    input_.touch().ReleaseAll();
    onControls_.clear();
  }
  touchShown_ = shown;
  input_.touch().shown = shown;
  if (shown) LayOutTouch();
}

bool EventRouter::PointerDown(int finger, const Vector2& p) {
  // A full-screen ad lies over everything and takes the tap.
  if (AdOverlay::Tap(p, static_cast<float>(view_.drawableWidth), static_cast<float>(view_.drawableHeight), dpScale()))
    return true;
  if (UI::Raycast(p)) {
    // The tap is played at the next frame's input point, and a page may give
    // its canvas a new resolution before then (a new drawing ratio): it keeps
    // its share of the screen, so it lands on the button it was made on.
    const float w = static_cast<float>(view_.drawableWidth), h = static_cast<float>(view_.drawableHeight);
    const Vector2 share = w > 0 && h > 0 ? Vector2(p.x / w, p.y / h) : Vector2(-1, -1);
    Runtime::Get().QueueInput([p, share] {
      const float nowW = static_cast<float>(Application::screenWidth), nowH = static_cast<float>(Application::screenHeight);
      UI::Tap(share.x >= 0 && nowW > 0 && nowH > 0 ? Vector2(share.x * nowW, share.y * nowH) : p);
    });
    ++taps_;
    return true;
  }
  if (touchShown_ && input_.touch().FingerDown(finger, p)) {
    onControls_.insert(finger);
    return true;
  }
  return false;
}

void EventRouter::PointerMove(int finger, const Vector2& p) {
  if (onControls_.count(finger)) input_.touch().FingerMove(finger, p);
}

void EventRouter::PointerUp(int finger) {
  if (onControls_.erase(finger)) input_.touch().FingerUp(finger);
}

bool EventRouter::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;  // held keys stay held; no extra presses
      // A full-screen ad covers the game: Escape (or a phone's back key) closes
      // it, other presses are the ad's. Releases still pass, so no key sticks.
      if (e.type == SDL_KEYDOWN && AdScreen::Top()) {
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) AdScreen::Close();
        return true;
      }
      const int code = KeyMap::FromSdl(e.key.keysym.sym);
      if (code == KeyCode::None) return false;
      if (e.type == SDL_KEYDOWN)
        input_.Press(code);
      else
        input_.Release(code);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
      pointer_ = view_.ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      pointerInside_ = true;
      if (onControls_.count(kMouseFinger)) {
        PointerMove(kMouseFinger, pointer_);  // dragging a control is not also a mouse turn
      } else {
        // The mouse turns the view while a button drags it or the cursor is locked.
        const bool looks = dragButtons_ != 0 || Cursor::lockState == CursorLockMode::Locked;
        input_.AddMouseDelta(static_cast<float>(e.motion.xrel) * kMouseAxisPerPixel,
                             -static_cast<float>(e.motion.yrel) * kMouseAxisPerPixel, looks);
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return false;
      const int key = MouseKey(e.button.button);
      if (key == KeyCode::None) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      pointer_ = view_.ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      pointerInside_ = true;
      if (down)
        input_.Press(key);
      else
        input_.Release(key);
      const unsigned bit = 1u << e.button.button;
      bool taken = false;
      if (e.button.button == SDL_BUTTON_LEFT) {
        pointerDown_ = down;
        if (down)
          taken = PointerDown(kMouseFinger, pointer_);
        else
          PointerUp(kMouseFinger);
      }
      // A press on the scene (not on a button or a control) drags the view.
      if (down && !taken)
        dragButtons_ |= bit;
      else if (!down)
        dragButtons_ &= ~bit;
      return true;
    }
    case SDL_MOUSEWHEEL:
      wheel_ += static_cast<float>(e.wheel.y) * kMouseAxisPerPixel;
      wheelMoved_ = true;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come as fractions of the window.
      const Vector2 p(e.tfinger.x * static_cast<float>(view_.drawableWidth),
                      e.tfinger.y * static_cast<float>(view_.drawableHeight));
      const int finger = FingerKey(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        PointerDown(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        PointerMove(finger, p);
      else
        PointerUp(finger);
      return true;
    }
    default:
      return false;
  }
}

void EventRouter::EndFrame() {
  if (!wheelMoved_) return;
  input_.SetAxis("Mouse ScrollWheel", wheel_);
  // Back to 0 for the frame after, unless the wheel moves again.
  wheelMoved_ = wheel_ != 0;
  wheel_ = 0;
}

void EventRouter::ReleaseAll() {
  input_.ReleaseAll();
  dragButtons_ = 0;
  onControls_.clear();
  pointerDown_ = false;
}
