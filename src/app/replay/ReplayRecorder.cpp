/*
 * Turns a running game into lines of replay text, which Write sends to a file, to memory or to
 * both. Open writes the header, freezes the clock and hooks the recorder into the input system,
 * the UI and the ad overlay. From then on Take gets the input of the coming frame and compares
 * much of it with what earlier frames left in the members, so that changes are written rather than
 * full states. A save asked for through RequestSave is carried out inside Take, between two
 * frames. Finish must run before the object goes, since the hooks hold a pointer to it.
 */
#include "app/replay/ReplayRecorder.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <filesystem>

#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayIdentity.h"
#include "app/window/AdOverlay.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"

namespace {
ReplayRecorder* kept = nullptr;
const char kUsualSign = ReplayFormat::StepSign(ReplayFormat::kUsualStep);

std::string Digest(uint64_t d) {
  // Sixteen hex digits and the terminator. The padding fixes the width: 255 becomes
  // 00000000000000ff.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(d));
  return out;
}
}  // namespace

ReplayRecorder::~ReplayRecorder() { Finish(); }

ReplayRecorder* ReplayRecorder::Kept() { return kept; }

void ReplayRecorder::Line(const char* format, ...) {
  char small[256];
  std::va_list args;
  va_start(args, format);
  // The first vsnprintf uses up `args`, so the second pass for a long line needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  std::string text;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    text.assign(small, static_cast<size_t>(n));
  } else if (n >= 0) {
    // n leaves out the terminator: a line of 300 characters gets 301 bytes to print into, and
    // pop_back drops the zero again. One of 255 still fits the small buffer.
    text.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.pop_back();
  }
  va_end(again);
  text += '\n';
  Write(text);
}

void ReplayRecorder::Write(const std::string& text) {
  if (file_) std::fputs(text.c_str(), file_);
  if (keep_) kept_ += text;
}

bool ReplayRecorder::Open(const std::string& path, const std::string& start, const std::string& scene, uint64_t seed,
                          std::string& problem, bool keep, size_t keptLimit) {
  if (!path.empty()) {
    // A failure here returns before open_ is set and before anything is hooked, so Finish has
    // nothing to undo.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
      problem = "cannot write the replay file " + path + " (" + std::strerror(errno) + ")";
      return false;
    }
  }
  open_ = true;
  path_ = path;
  // Set before the first Line below: Write looks at keep_, and the kept copy needs the header too.
  keep_ = keep;
  keptLimit_ = keptLimit;
  if (keep) kept = this;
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
  if (file_) std::fflush(file_);
  lastFrameTime_ = Time::time;
  UI::tapHeard = [this](const Vector2& p) {
    Line("%lld t %s %s", Time::frameCount, ReplayFormat::Number(p.x).c_str(), ReplayFormat::Number(p.y).c_str());
  };
  // Closed between frames: before the next one runs.
  AdOverlay::closeTapped = [this] { Line("%lld c", Time::frameCount + 1); };
  InputSystem::Instance().SetTape(this);
  return true;
}

void ReplayRecorder::FlushSteps() {
  // A stretch of nothing but usual steps writes no line, so a missing S line stands for usual
  // steps.
  if (steps_.find_first_not_of(kUsualSign) != std::string::npos) Line("%lld S %s", stepsFrom_, steps_.c_str());
  steps_.clear();
}

// Leaves steps_ as it is, so a save in the middle of a stretch does not disturb the recording. For
// frame 121 it gives the pending S line if one is needed, then "121 d DIGEST" and "end 120".
std::string ReplayRecorder::Ending(long long frame) const {
  std::string out;
  if (steps_.find_first_not_of(kUsualSign) != std::string::npos)
    out += std::to_string(stepsFrom_) + " S " + steps_ + "\n";
  // Between frames only the frame count and the game time have moved on: the
  // rest is as the frame before left it.
  out += std::to_string(frame) + " d " + Digest(ReplayIdentity::StateDigest(frame - 1, lastFrameTime_)) + "\n";
  out += "end " + std::to_string(frame - 1) + "\n";
  return out;
}

// Once the limit was reached, the ending frozen at that moment is used and `frame` no longer
// matters, because kept_ stopped growing there.
std::string ReplayRecorder::KeptReplay(long long frame) const {
  return kept_ + (keptEnding_.empty() ? Ending(frame) : keptEnding_);
}

// An empty folder means no request. A second request before the next Take replaces the first, and
// one file is written.
void ReplayRecorder::RequestSave(const std::string& folder) { saveFolder_ = folder; }

void ReplayRecorder::SaveNow() {
  namespace fs = std::filesystem;
  const long long f = Time::frameCount;
  const std::string text = KeptReplay(f);
  // The clock stands still during the run, so saves of one run share this stamp and the frame
  // number tells them apart.
  std::string stamp = ReplayFormat::ClockText(Clock::Now());
  for (char& c : stamp)
    if (c == ' ') c = '-';
  std::erase(stamp, ':');
  const std::string base = (fs::path(saveFolder_) / ("replay-" + stamp + "-frame" + std::to_string(f - 1))).string();
  saveFolder_.clear();
  // Counted before the write is tried, so a caller waiting for the count also learns of a failure.
  ++saved_.count;
  saved_.cut = !keptEnding_.empty();
  saved_.problem.clear();
  // "x": a file already there (a save in the same frame of another run) is never written over.
  std::FILE* out = nullptr;
  // Tries the plain name, then -2 up to -99. Only a name already taken leads to another try.
  for (int n = 1; !out && n < 100; ++n) {
    saved_.path = base + (n == 1 ? "" : "-" + std::to_string(n)) + ".replay";
    out = std::fopen(saved_.path.c_str(), "wx");
    if (!out && errno != EEXIST) break;
  }
  if (!out) {
    saved_.problem = "cannot write " + saved_.path + " (" + std::strerror(errno) + ")";
    return;
  }
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // fclose stands first so that the file is closed even after a short write, and because buffered
  // bytes may fail only there.
  if (std::fclose(out) != 0 || !written) {
    saved_.problem = "cannot write " + saved_.path + " in full (is the disk full?)";
    std::error_code ec;
    fs::remove(saved_.path, ec);
  }
}

void ReplayRecorder::Take(InputSystem::Feed& feed) {
  const long long f = Time::frameCount;
  using ReplayFormat::Number;
  // Tested between frames, so kept_ can pass the limit by a frame's lines but ends on a whole
  // frame. The ending has to be built before this frame's sign joins steps_.
  if (keep_ && kept_.size() >= keptLimit_) {
    // Kept so far and no further: a save holds the run up to here.
    keptEnding_ = Ending(f);
    keep_ = false;
  }
  // Comes before the digest line below, because Ending adds a digest for this same frame to the
  // saved copy.
  if (!saveFolder_.empty()) SaveNow();
  if (f % ReplayFormat::kDigestEvery == 1)
    Line("%lld d %s", f, Digest(ReplayIdentity::StateDigest()).c_str());
  if (Application::screenWidth != width_ || Application::screenHeight != height_ || Application::pixelsPerDp != dp_) {
    width_ = Application::screenWidth;
    height_ = Application::screenHeight;
    dp_ = Application::pixelsPerDp;
    Line("%lld w %d %d %s", f, width_, height_, Number(dp_).c_str());
  }
  const float step = Time::unscaledDeltaTime;
  // The sign at position i belongs to frame stepsFrom_ + i, so usual steps need their sign too.
  if (steps_.empty()) stepsFrom_ = f;
  steps_ += ReplayFormat::StepSign(step);
  if (steps_.back() == ReplayFormat::kOwnLineSign) Line("%lld dt %s", f, Number(step).c_str());
  if (f % ReplayFormat::kDigestEvery == 0) FlushSteps();
  for (const InputSystem::Event& e : feed.events) Line("%lld k %d %d %u", f, e.key, e.down ? 1 : 0, e.source);
  for (const auto& [name, value] : feed.axes) {
    auto had = axes_.find(name);
    if (had == axes_.end() || had->second != value) Line("%lld a %s %s", f, Number(value).c_str(), name.c_str());
  }
  // An axis that leaves the feed is not the same as one at 0, so it gets its own line.
  for (const auto& [name, value] : axes_)
    if (!feed.axes.count(name)) Line("%lld a- %s", f, name.c_str());
  axes_ = feed.axes;
  const bool mouseMoved = feed.mouse.x != 0 || feed.mouse.y != 0;
  // Mouse and look both at (3, 0) share one v line; mouse (3, 0) with look (1.5, 0) gives an m
  // line and an l line.
  if (mouseMoved && feed.look.x == feed.mouse.x && feed.look.y == feed.mouse.y) {
    Line("%lld v %s %s", f, Number(feed.mouse.x).c_str(), Number(feed.mouse.y).c_str());
  } else {
    if (mouseMoved) Line("%lld m %s %s", f, Number(feed.mouse.x).c_str(), Number(feed.mouse.y).c_str());
    if (feed.look.x != 0 || feed.look.y != 0)
      Line("%lld l %s %s", f, Number(feed.look.x).c_str(), Number(feed.look.y).c_str());
  }
  if (feed.pinch != 0) Line("%lld p %s", f, Number(feed.pinch).c_str());
  // The stick is written on change, its return to 0 included, while mouse, look and pinch are
  // written whenever they are not zero.
  if (feed.stick.x != stickX_ || feed.stick.y != stickY_) {
    Line("%lld s %s %s", f, Number(feed.stick.x).c_str(), Number(feed.stick.y).c_str());
    stickX_ = feed.stick.x;
    stickY_ = feed.stick.y;
  }
  lastFrameTime_ = Time::time;
  // What the frame before fed (its taps come after its input) is on disk now.
  if (file_) std::fflush(file_);
}

void ReplayRecorder::Finish() {
  if (!open_) return;
  open_ = false;
  InputSystem::Instance().SetTape(nullptr);
  UI::tapHeard = nullptr;
  AdOverlay::closeTapped = nullptr;
  if (kept == this) kept = nullptr;
  keep_ = false;
  if (file_) {
    // Here frameCount is still the last frame that ran, while in Take it is already the coming
    // one, hence the + 1.
    std::fputs(Ending(Time::frameCount + 1).c_str(), file_);
    std::fclose(file_);
    file_ = nullptr;
  }
  Clock::UseSystem();
}
