/*
 * Turns a wished window size into one the display can hold, and keeps the last size and
 * full-screen flag in a small JSON file. StateFile makes the path that Load and Save take; an
 * empty path means nothing is remembered, and neither call treats that as an error.
 */
#include "app/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/prefs/DurableFile.h"

namespace WindowPlacement {

WindowDimensions Fit(const WindowDimensions& wish, const std::optional<WindowDimensions>& usable) {
  WindowDimensions w{std::max(wish.width, kSmallest.width), std::max(wish.height, kSmallest.height)};
  if (!usable || usable->width <= 0 || usable->height <= 0) return w;
  if (w.width <= usable->width && w.height <= usable->height) return w;
  // One factor for both sides keeps the shape: 1280x720 on a usable 1024x768 takes the smaller
  // ratio 0.8, times 0.9 is 0.72, giving 921x518.
  const float room = kDisplayShare * std::min(static_cast<float>(usable->width) / static_cast<float>(w.width),
                                              static_cast<float>(usable->height) / static_cast<float>(w.height));
  return {std::max(static_cast<int>(std::floor(static_cast<float>(w.width) * room)), std::min(kSmallest.width, usable->width)),
          std::max(static_cast<int>(std::floor(static_cast<float>(w.height) * room)), std::min(kSmallest.height, usable->height))};
}

std::string StateFile(const std::string& prefsFile) {
  if (prefsFile.empty()) return "";
  return (std::filesystem::path(prefsFile).parent_path() / "window.json").string();
}

std::optional<WindowRecord> Load(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::string text, error;
  if (DurableFile::Read(path, text, error) != DurableFile::ReadResult::Ok) return std::nullopt;
  // Parsing without exceptions: broken text gives a discarded value, which the object test below
  // refuses.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto whole = [&](const char* key, int& out) {
    if (!j.contains(key) || !j[key].is_number_integer()) return false;
    // Read wide and range-checked before narrowing, so a huge number cannot wrap into a plausible
    // size.
    const long long v = j[key].get<long long>();
    if (v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
  };
  WindowRecord s;
  if (!whole("width", s.size.width) || !whole("height", s.size.height)) return std::nullopt;
  // A missing or mistyped flag means windowed; the size is still used.
  s.fullscreen = j.contains("fullscreen") && j["fullscreen"].is_boolean() && j["fullscreen"].get<bool>();
  return s;
}

bool Save(const std::string& path, const WindowRecord& s, std::string& error) {
  if (path.empty()) return true;
  const nlohmann::json j = {{"width", s.size.width}, {"height", s.size.height}, {"fullscreen", s.fullscreen}};
  return DurableFile::Replace(path, j.dump() + "\n", error);
}

}  // namespace WindowPlacement
