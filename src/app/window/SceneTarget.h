#pragma once
// Where the 3D scene is drawn when the render scale is below 1: a colour and
// depth framebuffer of the smaller size, scaled up (filtered, or each pixel
// doubled at exactly half size) into the window's framebuffer before the UI
// is drawn over it at full resolution.
#include "app/window/Gl.h"

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Makes the target current at that size (made anew when the size changes);
  // false when the driver cannot give one, and then the window's own
  // framebuffer is current.
  bool Bind(int width, int height);
  // Scales the picture up into the window's framebuffer, which stays current.
  void Present(int windowWidth, int windowHeight);

 private:
  void Release();
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};
