#include "app/scenario/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/GameSession.h"
#include "app/scenario/Addresses.h"
#include "app/scenario/SceneDump.h"
#include "platform/anim/Animator.h"
#include "platform/ads/AdSimulation.h"
#include "platform/core/Behaviour.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OpenALAudioDevice.h"
#include "platform/core/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsScript.h"

namespace fs = std::filesystem;

namespace {
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Messages quote words of the file; a huge word is cut so one line cannot
// flood the output.
std::string Shortened(const std::string& message) {
  constexpr size_t kLimit = 2 * kScenarioQuoteLimit + 100;
  if (message.size() <= kLimit) return message;
  return message.substr(0, kLimit) + "... (" + std::to_string(message.size()) + " characters)";
}

bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  out = v;
  return true;
}

bool ParseFloat(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Compares a field's value (as a scene file would hold it) with the word of
// an expectation.
bool FieldMatches(const nlohmann::json& actual, const std::string& expected) {
  if (actual.is_boolean()) return expected == (actual.get<bool>() ? "true" : "false");
  if (actual.is_number_integer() || actual.is_number_unsigned()) {
    long long e;
    if (ParseInt(expected, e)) return e == actual.get<long long>();
    double f;
    return ParseFloat(expected, f) && std::fabs(f - actual.get<double>()) <= 1e-4;
  }
  if (actual.is_number_float()) {
    double f;
    return ParseFloat(expected, f) && std::fabs(f - actual.get<double>()) <= 1e-4;
  }
  if (actual.is_string()) return actual.get<std::string>() == expected;
  if (actual.is_null()) return expected == "null" || expected == "none";
  try {
    return nlohmann::json::parse(expected) == actual;
  } catch (const std::exception&) {
    return actual.dump() == expected;
  }
}
}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioOptions options)
    : options_(std::move(options)), log_(std::make_shared<MemorySink>()) {
  Log::AddSink(log_);
}

ScenarioRunner::~ScenarioRunner() {
  Log::RemoveSink(log_);
  std::error_code ec;
  if (!tempPrefs_.empty()) fs::remove_all(tempPrefs_, ec);
}

void ScenarioRunner::FreshState() {
  Runtime::Get().Reset();
  AudioSystem::Instance().Reset();
  if (options_.soundDevice) {
    AudioSystem::Instance().UseDevice(OpenALAudioDevice::OpenOrNull());
    paceStart_ = std::chrono::steady_clock::now();
    pacedFrames_ = 0;
  }
  InputSystem::Instance().Reset();
  AdSimulation::Reset();
  log_->Clear();
  Clock::UseSystem();
  Application::ClearOpenedUrls();
  Random::InitState(options_.seed.value_or(1));
  std::error_code ec;
  if (options_.prefsDir.empty()) {
    if (!tempPrefs_.empty()) fs::remove_all(tempPrefs_, ec);
    std::string tmpl = (fs::temp_directory_path() / "busyhouse-scenario-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (char* made = mkdtemp(buf.data())) tempPrefs_ = made;
    PlayerPrefs::Open(tempPrefs_);
  } else {
    PlayerPrefs::Open(options_.prefsDir);
  }
}

void ScenarioRunner::Frame() {
  Runtime::Get().Frame(kFrameSeconds);
  if (!options_.soundDevice) return;
  ++pacedFrames_;
  std::this_thread::sleep_until(paceStart_ + std::chrono::microseconds(pacedFrames_ * 1000000 / 60));
}

GameObject* ScenarioRunner::Resolve(const std::string& address, std::string& error) {
  return ResolveAddress(address, error);
}

void ScenarioRunner::RunFrames(int count) {
  for (int i = 0; i < count && !Application::quitRequested(); ++i) Frame();
}

bool ScenarioRunner::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  int frames = static_cast<int>(std::ceil(maxSeconds / kFrameSeconds));
  for (int i = 0; i < frames; ++i) {
    Frame();
    if (done()) return true;
  }
  return done();
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::error_code ec;
  std::ifstream in;
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in) {
    std::printf("%s:0: error: cannot read the scenario file (missing, or not a file)\n%s: 0 passed, 1 failed\n",
                path.c_str(), path.c_str());
    std::fflush(stdout);
    return 1;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return RunText(ss.str(), path);
}

int ScenarioRunner::RunText(const std::string& text, const std::string& file) {
  ScenarioParse parse = ParseScenario(text);
  int passed = 0, failed = 0;
  for (const std::string& e : parse.errors) {
    std::printf("%s:%s\n", file.c_str(), e.c_str());
    ++failed;
  }
  // The whole file is checked before anything runs, so a typo never passes silently.
  for (const ScenarioLine& line : parse.lines) {
    std::string problem = CheckScenarioLine(line.words);
    if (!problem.empty()) {
      std::printf("%s:%d: error: %s\n", file.c_str(), line.number, problem.c_str());
      ++failed;
    }
  }
  // A file with nothing to run would "pass" while testing nothing.
  if (failed == 0 && parse.lines.empty()) {
    std::printf("%s:0: error: the file holds no commands\n", file.c_str());
    ++failed;
  }
  if (failed == 0) {
    FreshState();
    for (const ScenarioLine& line : parse.lines) {
      std::string message;
      if (line.words[0] != "expect") triggersBeforeCommand_ = Animator::TriggersSetSoFar();
      Outcome o = Execute(line, message);
      if (o == Outcome::Passed) {
        ++passed;
      } else if (o == Outcome::Failed) {
        ++failed;
        std::printf("%s:%d: expected %s\n", file.c_str(), line.number, Shortened(message).c_str());
      } else if (o == Outcome::Error) {
        ++failed;
        std::printf("%s:%d: error: %s\n", file.c_str(), line.number, Shortened(message).c_str());
        break;
      }
    }
    Runtime::Get().Reset();
  }
  // The device closes with the file (fading out what still plays), so its recording is whole.
  if (options_.soundDevice) AudioSystem::Instance().UseDevice(nullptr);
  std::printf("%s: %d passed, %d failed\n", file.c_str(), passed, failed);
  std::fflush(stdout);
  return failed;
}

bool ScenarioRunner::LoadScene(const std::string& name, std::string& message) {
  if (name.empty()) {
    message = "the game names no first scene (content/game.json)";
    return false;
  }
  Runtime::Get().RequestLoad(name);
  Frame();  // the load takes effect at the end of this frame
  if (Runtime::Get().scene().name != name) {
    message = "scene \"" + name + "\" could not be loaded";
    for (size_t i = log_->mark; i < log_->lines.size(); ++i)
      if (log_->lines[i].level == LogLevel::Error) message += "; " + log_->lines[i].text;
    return false;
  }
  Frame();  // its first frame
  return true;
}

ScenarioRunner::Outcome ScenarioRunner::Handler(const std::string& name, const std::vector<std::string>& args,
                                                std::string& message) {
  const ScenarioHandler* h = ScenarioCommands::Find(name);
  if (!h) {
    message = "\"" + name + "\" is not available yet in this build";
    return Outcome::Error;
  }
  std::string failure;
  bool ok = (*h)(*this, args, failure);
  if (ok) return name.rfind("expect ", 0) == 0 ? Outcome::Passed : Outcome::Done;
  message = failure;
  // A service command that cannot do its job stops the file; a failed
  // expectation only counts.
  return name.rfind("expect ", 0) == 0 ? Outcome::Failed : Outcome::Error;
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScenarioLine& line, std::string& message) {
  const auto& w = line.words;
  const std::string& c = w[0];
  std::vector<std::string> rest(w.begin() + 1, w.end());
  long long n = 0;
  double f = 0;

  if (c == "prefs") return PrefsScript::Change(rest, message) ? Outcome::Done : Outcome::Error;
  if (c == "seed") {
    if (!ParseInt(w[1], n) || n < 0) {
      message = "\"" + w[1] + "\" is not a seed (a whole number)";
      return Outcome::Error;
    }
    Random::InitState(static_cast<uint64_t>(n));
    return Outcome::Done;
  }
  if (c == "date") {
    auto d = DateTime::Parse(w[1] + " " + w[2]);
    if (!d) {
      message = "\"" + w[1] + " " + w[2] + "\" is not a date YYYY-MM-DD HH:MM";
      return Outcome::Error;
    }
    Clock::Set(*d);
    return Outcome::Done;
  }
  if (c == "start") return LoadScene(GameSession::FirstScene(), message) ? Outcome::Done : Outcome::Error;
  if (c == "load") return LoadScene(w[1], message) ? Outcome::Done : Outcome::Error;
  if (c == "frames") {
    if (!ParseInt(w[1], n) || n < 0 || n > 10000000) {
      message = "\"" + w[1] + "\" is not a number of frames";
      return Outcome::Error;
    }
    RunFrames(static_cast<int>(n));
    return Outcome::Done;
  }
  if (c == "wait") {
    if (!ParseFloat(w[1], f) || f < 0 || f > 100000) {
      message = "\"" + w[1] + "\" is not a number of seconds";
      return Outcome::Error;
    }
    RunFrames(static_cast<int>(std::ceil(f / kFrameSeconds - 1e-6)));
    return Outcome::Done;
  }
  if (c == "call") {
    size_t dot = w[1].find('.');
    const ClassDesc* d = dot == std::string::npos ? nullptr : ClassRegistry::Find(w[1].substr(0, dot));
    if (!d) {
      message = "unknown class in \"" + w[1] + "\"";
      return Outcome::Error;
    }
    const MethodDesc* m = d->FindMethod(w[1].substr(dot + 1));
    if (!m || !m->call) {
      message = "class " + d->name + " has no callable method \"" + w[1].substr(dot + 1) + "\"";
      return Outcome::Error;
    }
    int arg = 0;
    if (w.size() == 3) {
      if (!ParseInt(w[2], n) || n < INT32_MIN || n > INT32_MAX) {
        message = "\"" + w[2] + "\" is not an integer";
        return Outcome::Error;
      }
      arg = static_cast<int>(n);
    }
    if (m->takesInt != (w.size() == 3)) {
      message = w[1] + (m->takesInt ? " takes an integer" : " takes no argument");
      return Outcome::Error;
    }
    Component* target = FirstComponentOf(*d);
    if (!target) {
      message = "no component of class " + d->name + " in the scene";
      return Outcome::Error;
    }
    auto* b = dynamic_cast<Behaviour*>(target);
    Runtime::Get().RunStep(b, m->name.c_str(), [&] { m->call(*target, arg); });
    return Outcome::Done;
  }
  if (c == "log") {
    log_->Mark();
    AudioSystem::Instance().MarkPlays();  // `expect played` counts from the mark too
    return Outcome::Done;
  }
  if (c == "dump") {
    std::string json = DumpScene().dump(2);
    if (w.size() == 2) {
      std::ofstream out(w[1]);
      if (!out) {
        message = "cannot write " + w[1];
        return Outcome::Error;
      }
      out << json << "\n";
    } else {
      std::printf("%s\n", json.c_str());
    }
    return Outcome::Done;
  }
  if (c == "expect") return Expect(w, message);
  if (c == "ads") {
    return Handler("ads", rest, message);
  }
  return Handler(c, rest, message);  // click, enter, leave, key, axis, anim
}

ScenarioRunner::Outcome ScenarioRunner::Expect(const std::vector<std::string>& w, std::string& message) {
  const std::string& e = w[1];
  std::vector<std::string> args(w.begin() + 2, w.end());
  long long n = 0;
  double f = 0;
  std::string error;
  bool malformed = false;
  // Finds an object; a malformed address is an error, an empty one a failure.
  auto find = [&](const std::string& address, GameObject*& out) -> Outcome {
    out = ResolveAddress(address, error, &malformed);
    if (out) return Outcome::Done;
    message = malformed ? error : address + " to exist, got " + error;
    return malformed ? Outcome::Error : Outcome::Failed;
  };
  auto check = [&](bool ok, const std::string& what, const std::string& got) {
    if (ok) return Outcome::Passed;
    message = what + ", got " + got;
    return Outcome::Failed;
  };
  GameObject* g = nullptr;
  GameObject* other = nullptr;

  if (e == "active") {
    if (Outcome o = find(args[0], g); o != Outcome::Done) return o;
    bool want = args[1] == "true";
    return check(g->activeSelf() == want, args[0] + " active " + args[1], g->activeSelf() ? "true" : "false");
  }
  if (e == "missing") {
    g = ResolveAddress(args[0], error, &malformed);
    if (malformed) {
      message = error;
      return Outcome::Error;
    }
    return check(g == nullptr, args[0] + " missing", g ? g->path() : "");
  }
  if (e == "timescale") {
    if (!ParseFloat(args[0], f)) {
      message = "\"" + args[0] + "\" is not a number";
      return Outcome::Error;
    }
    return check(std::fabs(Time::timeScale - f) <= 1e-4, "timescale " + args[0], Num(Time::timeScale));
  }
  if (e == "field") {
    const ClassDesc* d = nullptr;
    const FieldDesc* fd = nullptr;
    if (!LookUpField(args[0], d, fd, error)) {
      message = error;
      return Outcome::Error;
    }
    Component* owner = fd->isStatic ? nullptr : FirstComponentOf(*d);
    if (!fd->isStatic && !owner)
      return check(false, args[0] + " = " + args[1], "no component of class " + d->name + " in the scene");
    nlohmann::json actual = fd->get(owner);
    return check(FieldMatches(actual, args[1]), args[0] + " = " + args[1], actual.dump());
  }
  if (e == "prefs") return PrefsScript::Expect(args, message) ? Outcome::Passed : Outcome::Failed;
  if (e == "log" || e == "nolog" || e == "logcount") {
    long long count = 0;
    for (size_t i = log_->mark; i < log_->lines.size(); ++i)
      if (log_->lines[i].text == args[0]) ++count;
    if (e == "log") return check(count > 0, "log " + Quote(args[0]), "no such line");
    if (e == "nolog") return check(count == 0, "no log " + Quote(args[0]), std::to_string(count) + " such lines");
    if (!ParseInt(args[1], n)) {
      message = "\"" + args[1] + "\" is not a count";
      return Outcome::Error;
    }
    return check(count == n, "log " + Quote(args[0]) + " " + args[1] + " times", std::to_string(count));
  }
  if (e == "scene") {
    const std::string& name = Runtime::Get().scene().name;
    return check(name == args[0], "scene " + args[0], name.empty() ? "no scene" : name);
  }
  if (e == "position") {
    if (Outcome o = find(args[0], g); o != Outcome::Done) return o;
    double x, y, z, tol = 0.01;
    if (!ParseFloat(args[1], x) || !ParseFloat(args[2], y) || !ParseFloat(args[3], z) ||
        (args.size() == 5 && !ParseFloat(args[4], tol))) {
      message = "position needs numbers";
      return Outcome::Error;
    }
    Vector3 p = g->transform().position();
    float dist = glm::length(p - Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    return check(dist <= tol, args[0] + " at (" + args[1] + ", " + args[2] + ", " + args[3] + ")", Math::ToString(p));
  }
  if (e == "near") {
    if (Outcome o = find(args[0], g); o != Outcome::Done) return o;
    if (Outcome o = find(args[1], other); o != Outcome::Done) return o;
    double tol = 0.01;
    if (args.size() == 3 && !ParseFloat(args[2], tol)) {
      message = "\"" + args[2] + "\" is not a tolerance";
      return Outcome::Error;
    }
    Vector3 a = g->transform().position(), b = other->transform().position();
    return check(glm::length(a - b) <= tol, args[0] + " near " + args[1] + " (within " + Num(tol) + ")",
                 Math::ToString(a) + " and " + Math::ToString(b));
  }
  if (e == "facing") {
    if (Outcome o = find(args[0], g); o != Outcome::Done) return o;
    if (Outcome o = find(args[1], other); o != Outcome::Done) return o;
    double deg = 2;
    if (args.size() == 3 && !ParseFloat(args[2], deg)) {
      message = "\"" + args[2] + "\" is not a number of degrees";
      return Outcome::Error;
    }
    Vector3 to = other->transform().position() - g->transform().position();
    float angle = Math::Angle(g->transform().forward(), to);
    return check(angle <= deg, args[0] + " facing " + args[1] + " (within " + Num(deg) + " degrees)",
                 Num(angle) + " degrees off");
  }
  // Expectations that belong to a service: text, controller, param, played, shown, banner.
  return Handler("expect " + e, args, message);
}
