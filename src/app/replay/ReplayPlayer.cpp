/*
 * Turns a replay file into frames and runs the game on them. Read parses the lines into a Replay;
 * Run sets up a headless session with the recorded seed, store and clock, then steps the runtime
 * one recorded frame at a time. During that, a Playback installed as the input system's tape
 * supplies the input and compares the digests. Both index the frames by Time::frameCount, so frame
 * numbers in the file and in the runtime must agree.
 */
#include "app/replay/ReplayPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/autoplay/TempFolder.h"
#include "app/replay/ReplayFormat.h"
#include "app/replay/ReplayIdentity.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"

namespace {
// True only when the whole word is a number: "1.5x" and an empty word fail. `out` is written even
// then, so callers must look at the result.
bool Number(const std::string& w, float& out) {
  char* end = nullptr;
  out = std::strtof(w.c_str(), &end);
  return !w.empty() && *end == '\0';
}

// What is left of the line after leading spaces, inner spaces kept, for names that may hold them;
// empty when nothing is left.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

// The time steps of frames n, n+1 ... from the signs of an S line.
bool StepLine(std::istringstream& in, long long n, std::vector<ReplayFrame>& frames) {
  std::string signs, more;
  // A second word makes the line invalid, and the length limit keeps each frame number below
  // 1000000000 before anything is resized.
  if (!(in >> signs) || in >> more || static_cast<long long>(signs.size()) > 1000000000 - n) return false;
  if (static_cast<long long>(frames.size()) < n + static_cast<long long>(signs.size()))
    frames.resize(static_cast<size_t>(n) + signs.size());
  for (size_t i = 0; i < signs.size(); ++i) {
    if (signs[i] == ReplayFormat::kOwnLineSign) continue;  // its dt line says
    // For example '1' is character 49 and '!' is 33, so it means 16 ticks: 16/960, or 1/60 s.
    const int ticks = signs[i] - ReplayFormat::kFirstStepSign;
    if (ticks < 0 || ticks > ReplayFormat::kLongestSignedStep) return false;
    frames[static_cast<size_t>(n) + i].step =
        static_cast<float>(ticks) / static_cast<float>(ReplayFormat::kTicksPerSecond);
  }
  return true;
}

// One frame line into its frame; false when it does not read.
bool FrameLine(std::istringstream& in, ReplayFrame& f) {
  std::string kind, a, b;
  in >> kind;
  auto two = [&](Vector2& v) { return bool(in >> a >> b) && Number(a, v.x) && Number(b, v.y); };
  // The comparison turns away a negative step and also "nan", which strtof would accept.
  if (kind == "dt") return bool(in >> a) && Number(a, f.step) && f.step >= 0;
  if (kind == "v") {
    if (!two(f.mouse)) return false;
    f.look = f.mouse;
    return true;
  }
  if (kind == "k") {
    int key = 0, down = 0;
    unsigned source = 0;
    if (!(in >> key >> down >> source)) return false;
    f.events.push_back({key, down != 0, source});
    return true;
  }
  if (kind == "a") {
    float v = 0;
    if (!(in >> a) || !Number(a, v)) return false;
    const std::string name = Rest(in);
    f.axes[name] = v;
    return !name.empty();
  }
  if (kind == "a-") {
    const std::string name = Rest(in);
    // An empty optional records that the axis is let go in this frame, which differs from an axis
    // the frame does not mention: Playback erases the first and keeps the second.
    f.axes[name] = std::nullopt;
    return !name.empty();
  }
  if (kind == "m") return two(f.mouse);
  if (kind == "l") return two(f.look);
  if (kind == "p") return bool(in >> a) && Number(a, f.pinch);
  if (kind == "s") {
    Vector2 v;
    if (!two(v)) return false;
    f.stick = v;
    return true;
  }
  if (kind == "t") {
    Vector2 v;
    if (!two(v)) return false;
    f.taps.push_back(v);
    return true;
  }
  if (kind == "c") {
    ++f.adCloses;
    return true;
  }
  if (kind == "w") {
    ReplayFrame::ScreenSize size{0, 0, 1};
    if (!(in >> size.width >> size.height >> a) || !Number(a, size.dp) || size.width < 1 || size.height < 1) return false;
    f.screen = size;
    return true;
  }
  if (kind == "d") {
    if (!(in >> a)) return false;
    char* end = nullptr;
    f.digest = std::strtoull(a.c_str(), &end, 16);
    return *end == '\0';
  }
  return false;
}

// Stands in for the fed input with the recorded one, frame by frame.
class Playback : public InputSystem::Tape {
 public:
  // Keeps a reference to the replay, which must therefore outlive this object.
  explicit Playback(const Replay& r) : replay_(r) {
    InputSystem::Instance().SetTape(this);
    UI::tapHeard = nullptr;
  }
  // Takes the tape out again, so the input system is not left with a pointer to a destroyed
  // object.
  ~Playback() override { InputSystem::Instance().SetTape(nullptr); }
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  void Take(InputSystem::Feed& feed) override {
    const long long n = Time::frameCount;
    // Past the end of the recording the feed is left as it came.
    if (n >= static_cast<long long>(replay_.frame.size())) return;
    const ReplayFrame& f = replay_.frame[static_cast<size_t>(n)];
    // A digest describes the state before its frame runs, so it is compared before anything of the
    // frame is applied.
    Check(n, f);
    if (f.screen) {
      Application::screenWidth = f.screen->width;
      Application::screenHeight = f.screen->height;
      Application::pixelsPerDp = f.screen->dp;
    }
    feed.events = f.events;
    // The file names an axis only when it changes, so the values are carried over in axes_: set to
    // 1 in frame 10 and removed in frame 25, an axis is fed as 1 in frames 10 to 24.
    for (const auto& [name, value] : f.axes) {
      if (value)
        axes_[name] = *value;
      else
        axes_.erase(name);
    }
    feed.axes = axes_;
    // Mouse, look and pinch belong to this frame alone and are zero where no line gives them,
    // while the stick below keeps its last recorded position.
    feed.mouse = f.mouse;
    feed.look = f.look;
    feed.pinch = f.pinch;
    if (f.stick) stick_ = *f.stick;
    feed.stick = stick_;
    for (const Vector2& p : f.taps) Runtime::Get().QueueInput([p] { UI::Tap(p); });
  }

  void Check(long long n, const ReplayFrame& f) {
    // Once one digest has differed no later one is compared, so the first difference stays the one
    // reported.
    if (!f.digest || !firstDifference_.empty()) return;
    ++checked_;
    const uint64_t now = ReplayIdentity::StateDigest();
    if (now == *f.digest) return;
    char text[160];
    // The seconds are reckoned at 60 frames a second, whatever the recorded steps were: frame 121
    // gives 2.00.
    std::snprintf(text, sizeof text, "before frame %lld (%.2f s in, scene \"%s\")", n,
                  static_cast<double>(n - 1) / 60.0, Runtime::Get().scene().name.c_str());
    firstDifference_ = text;
  }

  const std::string& firstDifference() const { return firstDifference_; }
  int checked() const { return checked_; }

 private:
  const Replay& replay_;
  std::map<std::string, float> axes_;
  Vector2 stick_{0, 0};
  std::string firstDifference_;
  int checked_ = 0;
};
// The error lines the game writes as it plays back, with the frame of the
// first: what a run that found a problem saw is seen again.
class ErrorLines : public LogSink {
 public:
  void Write(const LogLine& line) override {
    if (line.level != LogLevel::Error) return;
    // Only the first error keeps its text and frame; later ones just raise the count.
    if (count_++ == 0) {
      first_ = line.text;
      firstFrame_ = Time::frameCount;
    }
  }
  std::string Said() const {
    if (count_ == 0) return "";
    return "replay: the game wrote " + std::to_string(count_) + " error line" + (count_ == 1 ? "" : "s") +
           "; the first, in frame " + std::to_string(firstFrame_) + ": " + first_ + "\n";
  }

 private:
  int count_ = 0;
  long long firstFrame_ = 0;
  std::string first_;
};
}  // namespace

namespace ReplayPlayer {
// Fills `r` line by line, so it is left partly filled when a problem is returned. A word that is
// no header keyword must be a frame number, which makes a blank line an error too.
std::string Read(const std::string& path, Replay& r) {
  std::ifstream file(path);
  if (!file) return "cannot read the replay file " + path;
  std::string line;
  if (!std::getline(file, line) || line != ReplayFormat::kMagic) return path + ": line 1: not a replay file of this game";
  bool ended = false;
  // Counting starts at 2 because the magic line has already been read.
  for (int number = 2; std::getline(file, line); ++number) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    bool ok = true;
    if (word == "build") {
      ok = bool(in >> r.build);
    } else if (word == "content") {
      ok = bool(in >> r.content);
    } else if (word == "seed") {
      unsigned long long s = 0;
      ok = bool(in >> s);
      r.seed = s;
    } else if (word == "clock") {
      r.clock = Rest(in);
      ok = DateTime::Parse(r.clock).has_value();
    } else if (word == "start") {
      ok = bool(in >> r.start) && (r.start == "load" || r.start == "request");
      r.scene = Rest(in);
    } else if (word == "store") {
      int v = 0;
      ok = bool(in >> v);
      const std::string key = Rest(in);
      r.store[key] = v;
    } else if (word == "end") {
      ok = bool(in >> r.frames) && r.frames >= 0 && r.frames <= 1000000000;
      ended = ok;
    } else {
      char* end = nullptr;
      const long long n = std::strtoll(word.c_str(), &end, 10);
      ok = !word.empty() && *end == '\0' && n >= 1 && n <= 1000000000;
      if (ok) {
        // Frames skipped by the file keep their defaults: a 1/60 s step and no input.
        if (static_cast<long long>(r.frame.size()) <= n) r.frame.resize(static_cast<size_t>(n) + 1);
        std::string kind;
        // An S line covers several frames and so has its own reader. For other kinds the stream
        // goes back to before the kind, which FrameLine reads itself; clear() comes first because
        // a one-word kind such as "c" has already reached the end of the line.
        const auto at = in.tellg();
        if (in >> kind && kind == "S") {
          ok = StepLine(in, n, r.frame);
        } else {
          in.clear();
          in.seekg(at);
          ok = FrameLine(in, r.frame[static_cast<size_t>(n)]);
        }
      }
    }
    if (!ok) return path + ": line " + std::to_string(number) + ": cannot read \"" + line + "\"";
  }
  if (r.build.empty() || r.content.empty() || r.clock.empty() || r.start.empty())
    return path + ": the header is not complete (build, content, clock and start are needed)";
  // A recording cut short (a crash) plays as far as it goes.
  if (!ended) r.frames = r.frame.empty() ? 0 : static_cast<long long>(r.frame.size()) - 1;
  // One entry beyond the last frame is needed, since Run looks there for the digest of the final
  // state: 120 frames take 122 entries, counting the unused 0.
  if (static_cast<long long>(r.frame.size()) <= r.frames + 1) r.frame.resize(static_cast<size_t>(r.frames) + 2);
  return "";
}

std::string Refusal(const Replay& r) {
  if (r.build != ReplayIdentity::Build())
    return "it was recorded by another build of the game (" + r.build + ", this one is " + ReplayIdentity::Build() +
           ")";
  if (r.content != ReplayIdentity::Content())
    return "it was recorded with other content (" + r.content + ", this content is " + ReplayIdentity::Content() +
           ")";
  return "";
}

int Run(const std::string& path, SessionOptions session) {
  Replay r;
  if (std::string problem = Read(path, r); !problem.empty()) {
    std::fprintf(stderr, "busyhouse: %s\n", problem.c_str());
    return 2;
  }
  // A store of its own, filled as the recording's was: the player's stays as it is.
  TempFolder store("busyhouse-replay");
  // These settings replace whatever the caller passed in.
  session.prefsDir = store.path();
  session.seed = r.seed;
  session.logToStderr = false;
  session.headless = true;
  if (!GameSession::Setup(session)) return 2;
  if (std::string refusal = Refusal(r); !refusal.empty()) {
    std::fprintf(stderr, "busyhouse: the replay %s cannot be played: %s\n", path.c_str(), refusal.c_str());
    PlayerPrefs::Close();
    return 2;
  }
  // The store and clock are put in place before the first scene is loaded, so that it starts from
  // the recorded values.
  for (const auto& [key, value] : r.store) PlayerPrefs::SetInt(key, value);
  // Read has refused any clock that does not parse, so there is a value to take here.
  Clock::Set(*DateTime::Parse(r.clock));
  const auto errors = std::make_shared<ErrorLines>();
  Log::AddSink(errors);
  Playback playback(r);
  if (r.start == "load" && !Runtime::Get().LoadNow(r.scene)) {
    std::fprintf(stderr, "busyhouse: the replay's first scene \"%s\" could not be loaded\n", r.scene.c_str());
    return 2;
  }
  if (r.start == "request") Runtime::Get().RequestLoad(r.scene);
  const std::string first = GameSession::FirstScene();
  while (Time::frameCount < r.frames && playback.firstDifference().empty()) {
    // The recorded player came back after quitting, as a random run does.
    if (Application::quitRequested()) {
      // The request is cleared so the next pass does not restart again, and held input is released
      // before the first scene is asked for.
      Application::ResetQuit();
      InputSystem::Instance().ReleaseAll();
      Runtime::Get().RequestLoad(first);
    }
    // The coming frame is numbered one above the current count. The loop condition keeps that at
    // or below r.frames, within the entries Read made.
    const ReplayFrame& next = r.frame[static_cast<size_t>(Time::frameCount + 1)];
    for (int i = 0; i < next.adCloses; ++i) AdScreen::Close();
    Runtime::Get().Frame(next.step);
  }
  // The state after the last frame.
  playback.Check(Time::frameCount + 1, r.frame[static_cast<size_t>(Time::frameCount + 1)]);
  // Closed only after the last check, because the digest reads the stored values.
  PlayerPrefs::Close();
  Clock::UseSystem();
  Log::RemoveSink(errors);
  // The sink is already removed, but the shared pointer still holds the collected lines.
  std::fputs(errors->Said().c_str(), stdout);
  if (!playback.firstDifference().empty()) {
    std::printf("replay: %s: the state differs from the recording first %s\n", path.c_str(),
                playback.firstDifference().c_str());
    return 1;
  }
  std::printf("replay: %s: %lld frames, %d digests checked, every one equal; ending in scene \"%s\" (%zu objects)\n",
              path.c_str(), Time::frameCount, playback.checked(), Runtime::Get().scene().name.c_str(),
              Runtime::Get().scene().objectCount() + Runtime::Get().persistentScene().objectCount());
  return 0;
}
}  // namespace ReplayPlayer
