#pragma once
// The size of the screen the game draws to, in pixels. The front end keeps
// Application::screenWidth/screenHeight current when the window is resized.
#include "platform/core/Application.h"

struct Screen {
  static int width() { return Application::screenWidth; }
  static int height() { return Application::screenHeight; }
  static float dp() { return Application::pixelsPerDp; }
};
