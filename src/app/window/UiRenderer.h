#pragma once
// Draws the frame's ImGui draw lists (the canvas, the touch controls, the ad
// overlay) over the scene with GL state it sets itself. It never reads GL
// state back: in a browser every such query waits for the GPU to finish all
// that was sent before, which made each frame of the page wait for the whole
// 3D picture on the page's main thread. It leaves blending, scissoring and
// its buffers off and unbound, as the scene drawing expects them.
#include <string>

#include "app/window/Gl.h"
#include "app/window/ShaderProgram.h"

struct ImDrawData;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Builds the program and buffers and uploads the font atlas (call once the
  // UI fonts are loaded). False, with a one-line reason, when it cannot.
  bool Init(std::string& problem);
  // Init in two halves, for a start that runs one a frame: the program and
  // buffers (any time), then the font atlas (once the fonts are loaded).
  bool InitProgram(std::string& problem);
  void InitFontTexture();
  // Draws `data` onto the framebuffer of width x height pixels.
  void Render(const ImDrawData* data, int width, int height);

 private:
  ShaderProgram program_;
  GLint projection_ = -1, texture_ = -1;
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, font_ = 0;
};
