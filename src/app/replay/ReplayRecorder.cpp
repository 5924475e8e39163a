#include "app/replay/ReplayRecorder.h"

#include <cstdarg>
#include <cstring>

#include "app/replay/ReplayFormat.h"
#include "app/window/AdOverlay.h"
#include "app/replay/ReplayIdentity.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"

namespace ReplayFormat {
std::string ClockText(const DateTime& d) {
  char out[32];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute, d.second);
  return out;
}
}  // namespace ReplayFormat

ReplayRecorder::~ReplayRecorder() { Finish(); }

void ReplayRecorder::Line(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::vfprintf(file_, format, args);
  va_end(args);
  std::fputc('\n', file_);
}

bool ReplayRecorder::Open(const std::string& path, const std::string& start, const std::string& scene, uint64_t seed,
                          std::string& problem) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) {
    problem = "cannot write the replay file " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  path_ = path;
  // The release gate and everything else that asks the date read one date
  // for the whole run, the one written here.
  const DateTime now = Clock::Now();
  Clock::Set(now);
  Line("%s", ReplayFormat::kMagic);
  Line("build %s", ReplayIdentity::Build().c_str());
  Line("content %s", ReplayIdentity::Content().c_str());
  Line("seed %llu", static_cast<unsigned long long>(seed));
  Line("clock %s", ReplayFormat::ClockText(now).c_str());
  Line("start %s %s", start.c_str(), scene.c_str());
  for (const auto& [key, value] : PlayerPrefs::values()) Line("store %d %s", value, key.c_str());
  std::fflush(file_);
  UI::tapHeard = [this](const Vector2& p) {
    Line("%lld t %a %a", Time::frameCount, static_cast<double>(p.x), static_cast<double>(p.y));
  };
  // Closed between frames: before the next one runs.
  AdOverlay::closeTapped = [this] { Line("%lld c", Time::frameCount + 1); };
  InputSystem::Instance().SetTape(this);
  return true;
}

void ReplayRecorder::Take(InputSystem::Feed& feed) {
  const long long f = Time::frameCount;
  if (f % ReplayFormat::kDigestEvery == 1)
    Line("%lld d %016llx", f, static_cast<unsigned long long>(ReplayIdentity::StateDigest()));
  const float step = Time::unscaledDeltaTime;
  if (Application::screenWidth != width_ || Application::screenHeight != height_ || Application::pixelsPerDp != dp_) {
    width_ = Application::screenWidth;
    height_ = Application::screenHeight;
    dp_ = Application::pixelsPerDp;
    Line("%lld w %d %d %a", f, width_, height_, static_cast<double>(dp_));
  }
  if (step != ReplayFormat::kUsualStep) Line("%lld dt %a", f, static_cast<double>(step));
  for (const InputSystem::Event& e : feed.events) Line("%lld k %d %d %u", f, e.key, e.down ? 1 : 0, e.source);
  for (const auto& [name, value] : feed.axes) {
    auto had = axes_.find(name);
    if (had == axes_.end() || had->second != value) Line("%lld a %a %s", f, static_cast<double>(value), name.c_str());
  }
  for (const auto& [name, value] : axes_)
    if (!feed.axes.count(name)) Line("%lld a- %s", f, name.c_str());
  axes_ = feed.axes;
  if (feed.mouse.x != 0 || feed.mouse.y != 0)
    Line("%lld m %a %a", f, static_cast<double>(feed.mouse.x), static_cast<double>(feed.mouse.y));
  if (feed.look.x != 0 || feed.look.y != 0)
    Line("%lld l %a %a", f, static_cast<double>(feed.look.x), static_cast<double>(feed.look.y));
  if (feed.pinch != 0) Line("%lld p %a", f, static_cast<double>(feed.pinch));
  if (feed.stick.x != stickX_ || feed.stick.y != stickY_) {
    Line("%lld s %a %a", f, static_cast<double>(feed.stick.x), static_cast<double>(feed.stick.y));
    stickX_ = feed.stick.x;
    stickY_ = feed.stick.y;
  }
  // What the frame before fed (its taps come after its input) is on disk now.
  std::fflush(file_);
}

void ReplayRecorder::Finish() {
  if (!file_) return;
  InputSystem::Instance().SetTape(nullptr);
  UI::tapHeard = nullptr;
  AdOverlay::closeTapped = nullptr;
  const long long f = Time::frameCount;
  Line("%lld d %016llx", f + 1, static_cast<unsigned long long>(ReplayIdentity::StateDigest()));
  Line("end %lld", f);
  std::fclose(file_);
  file_ = nullptr;
  Clock::UseSystem();
}
