/*
 * Load fills a list of fonts in ascending size and ForSize searches it from the small end, so Load
 * must run first for these fonts to be used.
 */
#include "app/window/UiFonts.h"

#include <imgui.h>

#include <cstdio>

#include "platform/core/Log.h"

void UiFonts::Load(const std::string& file) {
  ImGuiIO& io = ImGui::GetIO();
  fonts_.clear();
  // Opened only to learn whether the file is there, since ImGui's own loader may assert on a
  // missing file.
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f) {
    std::fclose(f);
    for (float size : {16.0f, 32.0f, 64.0f}) {
      ImFontConfig config;
      config.OversampleH = 2;
      config.OversampleV = 1;
      if (ImFont* font = io.Fonts->AddFontFromFileTTF(file.c_str(), size, &config)) fonts_.push_back(font);
    }
  }
  if (fonts_.empty()) {
    Debug::LogWarning("UI font " + file + " not found; using the built-in font");
    fonts_.push_back(io.Fonts->AddFontDefault());
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
}

ImFont* UiFonts::ForSize(float pixels) const {
  if (fonts_.empty()) return ImGui::GetFont();
  // With 16, 32 and 64 baked, 20 gets 32, while 100 falls through to 64.
  for (ImFont* f : fonts_)
    if (f->FontSize >= pixels) return f;
  return fonts_.back();
}
