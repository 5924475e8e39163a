// Scenario commands of the store, the clock, scenes, calls by name, the log
// mark and the scene dump.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/scenario/Addresses.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNumbers.h"
#include "app/scenario/SceneDump.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefsScript.h"

namespace {
using Args = ScenarioArgs;
using ScenarioNumbers::Real;
using ScenarioNumbers::Whole;
// Wait divides by this to turn seconds into frames, so it has to equal the 1/60 s frame that
// ScenarioContext::RunFrames advances, or waits would come out too long or too short.
constexpr float kCommandFrameSeconds = 1.0f / 60.0f;

// The store's own words follow "prefs": clear, set KEY INT, unset KEY.
ScenarioHandler ChangePrefs(const std::string& verb) {
  // The verb is captured by value because the handler is kept in the command table long after this
  // function has returned.
  return [verb](ScenarioContext&, const Args& args, std::string& message) {
    // PrefsScript::Change gets the verb as its first word: for `prefs set KEY 5` the row passes
    // only {KEY, 5}, and this rebuilds {set, KEY, 5}.
    Args all{verb};
    all.insert(all.end(), args.begin(), args.end());
    return PrefsScript::Change(all, message);
  };
}

bool Seed(ScenarioContext&, const Args& args, std::string& message) {
  long long n = 0;
  // A negative seed is refused because the cast below would wrap it, turning -1 into
  // 18446744073709551615.
  if (!Whole(args[0], n) || n < 0) {
    message = "\"" + args[0] + "\" is not a seed (a whole number)";
    return false;
  }
  Random::InitState(static_cast<uint64_t>(n));
  return true;
}

bool Date(ScenarioContext&, const Args& args, std::string& message) {
  // The day and the time arrive as two separate words and are joined again with one space for the
  // parser. The clock stays untouched when parsing fails.
  auto d = DateTime::Parse(args[0] + " " + args[1]);
  if (!d) {
    message = "\"" + args[0] + " " + args[1] + "\" is not a date YYYY-MM-DD HH:MM";
    return false;
  }
  Clock::Set(*d);
  return true;
}

bool Start(ScenarioContext& ctx, const Args&, std::string& message) {
  return ctx.LoadScene(GameSession::FirstScene(), message);
}

bool Load(ScenarioContext& ctx, const Args& args, std::string& message) { return ctx.LoadScene(args[0], message); }

bool Frames(ScenarioContext& ctx, const Args& args, std::string& message) {
  long long n = 0;
  // The upper bound keeps the cast to int in range; 0 is accepted and asks for no frames.
  if (!Whole(args[0], n) || n < 0 || n > 10000000) {
    message = "\"" + args[0] + "\" is not a number of frames";
    return false;
  }
  ctx.RunFrames(static_cast<int>(n));
  return true;
}

bool Wait(ScenarioContext& ctx, const Args& args, std::string& message) {
  double f = 0;
  if (!Real(args[0], f) || f < 0 || f > 100000) {
    message = "\"" + args[0] + "\" is not a number of seconds";
    return false;
  }
  // A part of a frame counts as a whole one: 0.02 s is 1.2 frames and runs 2. The small
  // subtraction keeps a quotient that rounding has pushed just above a whole number from costing
  // an extra frame. At the limit of 100000 s the result is about 6 million, which fits an int.
  ctx.RunFrames(static_cast<int>(std::ceil(f / kCommandFrameSeconds - 1e-6)));
  return true;
}

// Every check comes before RunStep, so a refused line has called nothing. Success means that the
// method was called, whatever it did.
bool Call(ScenarioContext&, const Args& args, std::string& message) {
  const std::string& target = args[0];
  const size_t dot = target.find('.');
  // Only the first dot splits the target. Without a dot the class stays null and the function
  // returns below, so the later uses of dot + 1 always have a real position.
  const ClassDesc* d = dot == std::string::npos ? nullptr : ClassRegistry::Find(target.substr(0, dot));
  if (!d) {
    message = "unknown class in \"" + target + "\"";
    return false;
  }
  const MethodDesc* m = d->FindMethod(target.substr(dot + 1));
  if (!m || !m->call) {
    message = "class " + d->name + " has no callable method \"" + target.substr(dot + 1) + "\"";
    return false;
  }
  // The stored call takes an int in either case; a method without an argument is handed this 0.
  int arg = 0;
  if (args.size() == 2 && !Whole(args[1], arg)) {
    message = "\"" + args[1] + "\" is not an integer";
    return false;
  }
  // Both mismatches are caught here: a missing integer for a method that takes one, and a surplus
  // one for a method that takes none.
  if (m->takesInt != (args.size() == 2)) {
    message = target + (m->takesInt ? " takes an integer" : " takes no argument");
    return false;
  }
  Component* component = FirstComponentOf(*d);
  if (!component) {
    message = "no component of class " + d->name + " in the scene";
    return false;
  }
  // The cast gives null for a component that is not a Behaviour. The method is still called on
  // `component`, so only the first argument of RunStep depends on the cast.
  auto* b = dynamic_cast<Behaviour*>(component);
  Runtime::Get().RunStep(b, m->name.c_str(), [&] { m->call(*component, arg); });
  return true;
}

bool LogMark(ScenarioContext& ctx, const Args&, std::string&) {
  // The log mark and the play mark move together, so that log and sound expectations look at the
  // same stretch of the run.
  ctx.log().Mark();
  AudioSystem::Instance().MarkPlays();  // `expect played` counts from the mark too
  return true;
}

bool Dump(ScenarioContext&, const Args& args, std::string& message) {
  const std::string json = DumpScene().dump(2);
  if (args.empty()) {
    std::printf("%s\n", json.c_str());
    return true;
  }
  std::ofstream out(args[0]);
  // A stream that failed to open skips the writing and falls through to the test below, which
  // reports failures of opening, writing and closing alike.
  if (out) {
    out << json << "\n";
    out.close();  // a full disk shows only when the last bytes go out
  }
  if (!out) {
    message = "cannot write " + args[0];
    return false;
  }
  return true;
}
}  // namespace

std::vector<ScenarioCommand> CoreScenarioCommands() {
  return {
      MakeScenarioCommand("prefs clear", "prefs clear", "empty the preference store", 0, 0, ChangePrefs("clear")),
      MakeScenarioCommand("prefs set", "prefs set KEY INT", "store the whole number INT under KEY", 2, 2, ChangePrefs("set")),
      MakeScenarioCommand("prefs unset", "prefs unset KEY", "remove KEY from the store", 1, 1, ChangePrefs("unset")),
      MakeScenarioCommand("seed", "seed N", "seed the random source", 1, 1, Seed),
      MakeScenarioCommand("date", "date YYYY-MM-DD HH:MM", "set the local date and time the game sees", 2, 2, Date),
      MakeScenarioCommand("start", "start", "start the game as a player launches it (its first scene)", 0, 0, Start),
      MakeScenarioCommand("load", "load SCENE", "load that scene as the game does and run its first frame", 1, 1, Load),
      MakeScenarioCommand("frames", "frames N", "run N frames", 1, 1, Frames),
      MakeScenarioCommand("wait", "wait SECONDS", "run frames for that much real time", 1, 1, Wait),
      MakeScenarioCommand("call", "call Class.Method [INT]",
                          "call a public operation or button action on the first component of Class, as a button "
                          "would",
                          1, 2, Call),
      MakeScenarioCommand("log mark", "log mark",
                          "later `expect log` and `expect played` lines look only at what came after this", 0, 0,
                          LogMark),
      MakeScenarioCommand("dump", "dump [FILE]", "write the scene state as JSON (to stdout without FILE)", 0, 1, Dump),
  };
}
