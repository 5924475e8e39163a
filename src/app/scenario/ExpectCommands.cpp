// Scenario expectations about objects, fields, the store, the log, the scene
// and places. An address of an unknown form or an unreadable number is an
// error that stops the file; an address that finds nothing is a failure.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenario/Addresses.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNumbers.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsScript.h"

namespace {
using Args = ScenarioArgs;
using Verdict = ScenarioVerdict;
using ScenarioNumbers::Print;
using ScenarioNumbers::Real;
using ScenarioNumbers::Whole;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The message reads on after the word "expected ", for example "X active true, got false", and is
// left alone on success. Callers build `got` before the call even when the check holds, so that
// expression has to be valid in both cases.
Verdict Check(bool ok, std::string& message, const std::string& what, const std::string& got) {
  if (ok) return Verdict::Ok;
  message = what + ", got " + got;
  return Verdict::Failed;
}

// Finds an object; a malformed address is an error, an empty one a failure.
Verdict Find(const std::string& address, GameObject*& out, std::string& message) {
  std::string error;
  bool malformed = false;
  // A null result has two meanings, and only the flag tells them apart: the address could not be
  // understood, or it was understood and matched nothing.
  out = ResolveAddress(address, error, &malformed);
  if (out) return Verdict::Ok;
  message = malformed ? error : address + " to exist, got " + error;
  return malformed ? Verdict::Error : Verdict::Failed;
}

// Compares a field's value (as a scene file would hold it) with the word of
// an expectation.
bool FieldMatches(const nlohmann::json& actual, const std::string& expected) {
  // The type of the stored value, not the look of the word, decides how they are compared. A
  // boolean matches only the exact words true and false, so 1 does not match true.
  if (actual.is_boolean()) return expected == (actual.get<bool>() ? "true" : "false");
  if (actual.is_number_integer() || actual.is_number_unsigned()) {
    long long e = 0;
    // Two whole numbers are compared exactly, without going through double, which cannot tell
    // neighbouring integers apart above 2^53.
    if (Whole(expected, e)) return e == actual.get<long long>();
    double f = 0;
    // A word that is not whole may still match an integer field within the tolerance: 3.00005
    // against 3 differs by 0.00005 and passes.
    return Real(expected, f) && std::fabs(f - actual.get<double>()) <= 1e-4;
  }
  if (actual.is_number_float()) {
    double f = 0;
    // The tolerance absorbs the rounding of float fields: 0.1 held as a float reads back as about
    // 0.1000000015, which is not equal to the 0.1 parsed here.
    return Real(expected, f) && std::fabs(f - actual.get<double>()) <= 1e-4;
  }
  if (actual.is_string()) return actual.get<std::string>() == expected;
  if (actual.is_null()) return expected == "null" || expected == "none";
  try {
    // Arrays and objects are compared as parsed JSON, so spacing in the expected word does not
    // matter. There is no tolerance at this level: numbers inside them have to be exactly equal.
    return nlohmann::json::parse(expected) == actual;
  } catch (const std::exception&) {
    // parse throws on a word that is not JSON. Catching it here makes that an ordinary comparison
    // of text instead of an exception that leaves the expectation.
    return actual.dump() == expected;
  }
}

Verdict Active(ScenarioContext&, const Args& args, std::string& message) {
  GameObject* g = nullptr;
  if (Verdict v = Find(args[0], g, message); v != Verdict::Ok) return v;
  // The row's OneOf shape has already limited this word to true or false, so anything but "true"
  // can be taken as false.
  const bool want = args[1] == "true";
  return Check(g->activeSelf() == want, message, args[0] + " active " + args[1], g->activeSelf() ? "true" : "false");
}

Verdict Missing(ScenarioContext&, const Args& args, std::string& message) {
  std::string error;
  bool malformed = false;
  // Find is not used here because it treats an address without a match as a failure, which is the
  // result wanted here. A malformed address remains an error, so a mistyped form cannot pass as a
  // missing object.
  GameObject* g = ResolveAddress(args[0], error, &malformed);
  if (malformed) {
    message = error;
    return Verdict::Error;
  }
  // The path is read only when there is an object, because this argument is evaluated even when
  // the check succeeds.
  return Check(g == nullptr, message, args[0] + " missing", g ? g->path() : "");
}

Verdict TimeScale(ScenarioContext&, const Args& args, std::string& message) {
  double f = 0;
  if (!Real(args[0], f)) {
    message = "\"" + args[0] + "\" is not a number";
    return Verdict::Error;
  }
  // The scale is compared with a tolerance because a decimal word such as 0.1 has no exact binary
  // value.
  return Check(std::fabs(Time::timeScale - f) <= 1e-4, message, "timescale " + args[0], Print(Time::timeScale));
}

Verdict Field(ScenarioContext&, const Args& args, std::string& message) {
  const ClassDesc* d = nullptr;
  const FieldDesc* fd = nullptr;
  std::string error;
  // A name that cannot be looked up is a mistake in the line and stops the file, whereas a missing
  // component, below, is a state of the scene and only counts as a failure.
  if (!LookUpField(args[0], d, fd, error)) {
    message = error;
    return Verdict::Error;
  }
  // A static field has no owner, so it is read with a null component and can be checked even when
  // the scene holds no component of the class.
  Component* owner = fd->isStatic ? nullptr : FirstComponentOf(*d);
  const std::string what = args[0] + " = " + args[1];
  if (!fd->isStatic && !owner) return Check(false, message, what, "no component of class " + d->name + " in the scene");
  const nlohmann::json actual = fd->get(owner);
  // The message shows the value as JSON text, so a string appears in quotes there although the
  // expected word is compared without them.
  return Check(FieldMatches(actual, args[1]), message, what, actual.dump());
}

Verdict ExpectPrefs(ScenarioContext&, const Args& args, std::string& message) {
  // PrefsScript::Expect answers only true or false, so whatever makes it false is counted as
  // Failed and does not stop the file.
  return PrefsScript::Expect(args, message) ? Verdict::Ok : Verdict::Failed;
}

// Exact lines since the mark.
long long LinesSinceMark(ScenarioContext& ctx, const std::string& text) {
  const MemorySink& log = ctx.log();
  long long count = 0;
  // Counting starts at the mark, so earlier lines are ignored even when their text is equal. The
  // whole text has to match; part of a line is not enough.
  for (size_t i = log.mark; i < log.lines.size(); ++i)
    if (log.lines[i].text == text) ++count;
  return count;
}

Verdict Logged(ScenarioContext& ctx, const Args& args, std::string& message) {
  return Check(LinesSinceMark(ctx, args[0]) > 0, message, "log " + Quote(args[0]), "no such line");
}

Verdict NotLogged(ScenarioContext& ctx, const Args& args, std::string& message) {
  const long long count = LinesSinceMark(ctx, args[0]);
  return Check(count == 0, message, "no log " + Quote(args[0]), std::to_string(count) + " such lines");
}

Verdict LogCount(ScenarioContext& ctx, const Args& args, std::string& message) {
  long long want = 0;
  if (!Whole(args[1], want)) {
    message = "\"" + args[1] + "\" is not a count";
    return Verdict::Error;
  }
  const long long count = LinesSinceMark(ctx, args[0]);
  // The number has to match exactly, not as a minimum: with 2 wanted, 3 lines fail. Wanting 0 is
  // the same test as NotLogged.
  return Check(count == want, message, "log " + Quote(args[0]) + " " + args[1] + " times", std::to_string(count));
}

Verdict SceneIs(ScenarioContext&, const Args& args, std::string& message) {
  const std::string& name = Runtime::Get().scene().name;
  // An empty scene name is reported as "no scene", so that the message does not end in nothing
  // after "got".
  return Check(name == args[0], message, "scene " + args[0], name.empty() ? "no scene" : name);
}

Verdict Position(ScenarioContext&, const Args& args, std::string& message) {
  GameObject* g = nullptr;
  if (Verdict v = Find(args[0], g, message); v != Verdict::Ok) return v;
  double x = 0, y = 0, z = 0, tol = 0.01;
  // The tolerance is read only when a fifth word is there; otherwise the 0.01 set above stays in
  // force.
  if (!Real(args[1], x) || !Real(args[2], y) || !Real(args[3], z) || (args.size() == 5 && !Real(args[4], tol))) {
    message = "position needs numbers";
    return Verdict::Error;
  }
  const Vector3 p = g->transform().position();
  // This is the straight-line distance, not a limit for each axis: being off by 0.008 on both x
  // and y gives about 0.0113 and fails the default tolerance.
  const float dist = glm::length(p - Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
  return Check(dist <= tol, message, args[0] + " at (" + args[1] + ", " + args[2] + ", " + args[3] + ")",
               Math::ToString(p));
}

Verdict Near(ScenarioContext&, const Args& args, std::string& message) {
  GameObject *g = nullptr, *other = nullptr;
  // The first address that does not resolve ends the check with its own verdict, so both pointers
  // are set once these two lines are passed.
  if (Verdict v = Find(args[0], g, message); v != Verdict::Ok) return v;
  if (Verdict v = Find(args[1], other, message); v != Verdict::Ok) return v;
  double tol = 0.01;
  if (args.size() == 3 && !Real(args[2], tol)) {
    message = "\"" + args[2] + "\" is not a tolerance";
    return Verdict::Error;
  }
  const Vector3 a = g->transform().position(), b = other->transform().position();
  // Only the distance between the two positions counts; the size of the objects plays no part, so
  // two large objects that touch can still be far from near.
  return Check(glm::length(a - b) <= tol, message, args[0] + " near " + args[1] + " (within " + Print(tol) + ")",
               Math::ToString(a) + " and " + Math::ToString(b));
}

Verdict Facing(ScenarioContext&, const Args& args, std::string& message) {
  GameObject *g = nullptr, *other = nullptr;
  if (Verdict v = Find(args[0], g, message); v != Verdict::Ok) return v;
  if (Verdict v = Find(args[1], other, message); v != Verdict::Ok) return v;
  double deg = 2;
  if (args.size() == 3 && !Real(args[2], deg)) {
    message = "\"" + args[2] + "\" is not a number of degrees";
    return Verdict::Error;
  }
  // The direction runs from the object to the target's position, so the way the target itself is
  // turned has no influence.
  const Vector3 to = other->transform().position() - g->transform().position();
  // The limit applies to either side of the forward axis. A target 10 units ahead and 1 to the
  // side is about 5.7 degrees off: it fails the default of 2 and passes with 6.
  const float angle = Math::Angle(g->transform().forward(), to);
  return Check(angle <= deg, message, args[0] + " facing " + args[1] + " (within " + Print(deg) + " degrees)",
               Print(angle) + " degrees off");
}

// Unlike MakeScenarioCommand, this takes an action that returns a verdict, so a row can tell a
// wrong line (Error) from an expectation that did not hold (Failed). The initializer follows the
// field order of ScenarioCommand, where the shape comes before the action, the reverse of the
// parameters here.
ScenarioCommand Row(std::string name, std::string usage, std::string effect, size_t minArgs, size_t maxArgs,
                    ScenarioAction run, ScenarioShape shape = nullptr) {
  return {std::move(name), std::move(usage), std::move(effect), minArgs, maxArgs, std::move(shape), std::move(run)};
}
}  // namespace

std::vector<ScenarioCommand> ExpectScenarioCommands() {
  using namespace ScenarioShapes;
  // Each name has to begin with "expect ", since that prefix is what ScenarioCommand::expectation
  // tests. OneOf and RangeAt take an index counted from 0 after the name, so the tolerance of
  // `expect position` is word 4; CountAt takes the number of words instead.
  return {
      Row("expect active", "expect active OBJECT true|false", "the object's own active flag", 2, 2, Active,
          OneOf(1, {"true", "false"})),
      Row("expect missing", "expect missing OBJECT", "the address finds nothing, or a destroyed object", 1, 1, Missing),
      Row("expect timescale", "expect timescale NUMBER", "the game's time scale (within 1e-4)", 1, 1, TimeScale),
      Row("expect field", "expect field Class.member VALUE",
          "a field of the first component of Class (class-wide or not): int, float (within 1e-4), bool, string, "
          "or the name of the referenced object",
          2, 2, Field),
      Row("expect prefs", "expect prefs KEY INT|absent", "the value stored under KEY, or that there is none", 2, 2,
          ExpectPrefs),
      Row("expect log", "expect log \"LINE\"", "that exact line was logged since the last mark", 1, 1, Logged),
      Row("expect nolog", "expect nolog \"LINE\"", "that exact line was not logged since the last mark", 1, 1,
          NotLogged),
      Row("expect logcount", "expect logcount \"LINE\" N", "that exact line was logged N times since the last mark", 2,
          2, LogCount, CountAt(2)),
      Row("expect scene", "expect scene NAME", "the loaded scene", 1, 1, SceneIs),
      Row("expect position", "expect position OBJECT X Y Z [TOLERANCE]", "world position (default within 0.01)", 4, 5,
          Position, RangeAt(4, 1e6, "the tolerance")),
      Row("expect near", "expect near OBJECT OTHER [TOLERANCE]", "the two world positions agree (default within 0.01)",
          2, 3, Near, RangeAt(2, 1e6, "the tolerance")),
      Row("expect facing", "expect facing OBJECT TARGET [DEGREES]",
          "OBJECT's forward axis points at TARGET's position (default within 2 degrees)", 2, 3, Facing,
          RangeAt(2, 180, "the tolerance in degrees")),
  };
}
