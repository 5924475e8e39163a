// Scenario commands for animation parameters and played sounds (their rows,
// with usage and effect, are at the end).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNumbers.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
using Args = ScenarioArgs;

// What differs between the kinds of parameter, in one place: how a word of
// `anim` and of `expect param` reads, how the value is read and set, and how
// it prints. Values travel as doubles (a bool or trigger as 0 or 1).
struct ParamKind {
  // Returns false for a word that does not fit the kind. ReadParamLine picks between this reader
  // and the next through a member pointer, so both need the same signature.
  bool (*readSet)(const std::string& word, double& out);     // the word of `anim`
  bool (*readExpect)(const std::string& word, double& out);  // the word of `expect param`
  double (*get)(Animator& a, const std::string& name);
  void (*set)(Animator& a, const std::string& name, double v);
  std::string (*show)(double v);
  // The largest difference `expect param` still accepts; 0 asks for an exact match.
  double tolerance;
};

bool ReadReal(const std::string& word, double& out) {
  float f = 0;
  // Parsed as a float and then widened, as the value from GetFloat is, so a number like 0.1 is
  // rounded the same way on both sides of a comparison.
  if (!ScenarioNumbers::Real(word, f)) return false;
  out = f;
  return true;
}
bool ReadWhole(const std::string& word, double& out) {
  int i = 0;
  if (!ScenarioNumbers::Whole(word, i)) return false;
  // A double holds a 32-bit int without loss, so whole numbers survive the trip and can be
  // compared with tolerance 0.
  out = i;
  return true;
}
bool ReadTruth(const std::string& word, double& out) {
  bool b = false;
  if (!ScenarioNumbers::Truth(word, b)) return false;
  out = b ? 1 : 0;
  return true;
}
// `anim` sets a trigger or takes it back.
bool ReadTriggerWord(const std::string& word, double& out) {
  // true and false are refused here: a trigger is fired or taken back, not assigned.
  if (word != "trigger" && word != "reset") return false;
  out = word == "trigger" ? 1 : 0;
  return true;
}
std::string ShowTruth(double v) { return v != 0 ? "true" : "false"; }

// The descriptions are static, so the pointer that ParamLine keeps stays valid after the call. The
// lambdas capture nothing, which lets them convert to plain function pointers. A new parameter
// type needs a description and a case here, or it would be handled as a trigger.
const ParamKind& KindOf(AnimatorParameterType type) {
  // With 1e-4, a wanted 0.5 accepts 0.50005 but not 0.5002. The tolerance absorbs rounding, and
  // differences smaller than that cannot be tested.
  static const ParamKind kFloat{
      ReadReal, ReadReal, [](Animator& a, const std::string& n) { return static_cast<double>(a.GetFloat(n)); },
      [](Animator& a, const std::string& n, double v) { a.SetFloat(n, static_cast<float>(v)); },
      [](double v) { return std::to_string(static_cast<float>(v)); }, 1e-4};
  static const ParamKind kInt{
      ReadWhole, ReadWhole, [](Animator& a, const std::string& n) { return static_cast<double>(a.GetInteger(n)); },
      [](Animator& a, const std::string& n, double v) { a.SetInteger(n, static_cast<int>(v)); },
      [](double v) { return std::to_string(static_cast<int>(v)); }, 0};
  static const ParamKind kBool{
      ReadTruth, ReadTruth, [](Animator& a, const std::string& n) { return a.GetBool(n) ? 1.0 : 0.0; },
      [](Animator& a, const std::string& n, double v) { a.SetBool(n, v != 0); }, ShowTruth, 0};
  // The one kind with two different readers: `anim` takes trigger or reset, while `expect param`
  // takes a truth word and asks whether the trigger is still waiting to be used.
  static const ParamKind kTrigger{
      ReadTriggerWord, ReadTruth, [](Animator& a, const std::string& n) { return a.IsTriggerSet(n) ? 1.0 : 0.0; },
      [](Animator& a, const std::string& n, double v) { v != 0 ? a.SetTrigger(n) : a.ResetTrigger(n); }, ShowTruth,
      0};
  switch (type) {
    case AnimatorParameterType::Float: return kFloat;
    case AnimatorParameterType::Int: return kInt;
    case AnimatorParameterType::Bool: return kBool;
    // Leaves the switch for the return below it, so the function returns a kind on every path.
    case AnimatorParameterType::Trigger: break;
  }
  return kTrigger;
}

// The Animator on the addressed object, with a controller; null and a message when not.
Animator* FindAnimator(ScenarioContext& ctx, const std::string& address, std::string& message) {
  GameObject* g = ctx.Resolve(address, message);
  if (!g) return nullptr;
  // Asks only for the Animator. The controller is left to NeedController, because ExpectController
  // must be able to report "none" for an Animator without one.
  Animator* a = g->GetComponent<Animator>();
  if (!a) {
    message = "an Animator on " + address + ", got none";
    return nullptr;
  }
  return a;
}

// Has to pass before ParamType is called, whose message reads the controller's name through the
// pointer.
bool NeedController(Animator& a, const std::string& address, std::string& message) {
  if (a.runtimeAnimatorController) return true;
  message = "a controller on the Animator of " + address + ", got none";
  return false;
}

bool ParamType(Animator& a, const Args& args, AnimatorParameterType& type, std::string& message) {
  // The type comes from the controller, not from how the value is written, so "1" is read as a
  // number or as a truth word depending on the parameter.
  if (a.FindParameterType(args[1], type)) return true;
  message = "parameter " + args[1] + " on " + args[0] + "'s controller " + a.runtimeAnimatorController->name +
            ", got no such parameter";
  return false;
}

// "OBJECT PARAM VALUE": the animator, the parameter's kind and the value its
// word gives, read as `anim` (readSet) or `expect param` (readExpect) reads it.
struct ParamLine {
  Animator* animator = nullptr;
  const ParamKind* kind = nullptr;
  double value = 0;
};
using WordReader = bool (*)(const std::string& word, double& out);

// Shared by `anim` and `expect param`; `reader` is the only difference. On success `line` is
// filled in completely. On failure `message` is set, and `line` may already hold the animator and
// kind, so callers must not use it.
bool ReadParamLine(ScenarioContext& ctx, const Args& args, WordReader ParamKind::*reader, ParamLine& line,
                   std::string& message) {
  Animator* a = FindAnimator(ctx, args[0], message);
  AnimatorParameterType type{};
  // The order matters: each test relies on the one before it, and || stops at the first failure,
  // so the animator is not touched when null and that first message is the one kept.
  if (!a || !NeedController(*a, args[0], message) || !ParamType(*a, args, type, message)) return false;
  line = {a, &KindOf(type), 0};
  // Picks readSet or readExpect from the kind. For a trigger, the word "reset" passes with the
  // first and fails with the second.
  if ((line.kind->*reader)(args[2], line.value)) return true;
  message = std::string("a value of type ") + AnimatorParameterTypeName(type) + " for " + args[1] + ", got " + args[2];
  return false;
}

bool Anim(ScenarioContext& ctx, const Args& args, std::string& message) {
  ParamLine line;
  if (!ReadParamLine(ctx, args, &ParamKind::readSet, line, message)) return false;
  // Nothing is changed until the whole line has been read, so a bad value leaves the parameter as
  // it was.
  line.kind->set(*line.animator, args[1], line.value);
  return true;
}

bool ExpectController(ScenarioContext& ctx, const Args& args, std::string& message) {
  Animator* a = FindAnimator(ctx, args[0], message);
  if (!a) return false;
  AnimatorController* c = a->runtimeAnimatorController.get();
  // An Animator without a controller reads as "none", so a script can expect that as well.
  std::string got = c ? c->name : "none";
  if (got == args[1]) return true;
  message = "controller of " + args[0] + " to be " + args[1] + ", got " + got;
  return false;
}

bool ExpectParam(ScenarioContext& ctx, const Args& args, std::string& message) {
  ParamLine line;
  if (!ReadParamLine(ctx, args, &ParamKind::readExpect, line, message)) return false;
  const double got = line.kind->get(*line.animator, args[1]);
  // For a trigger, true means set and not yet used up. To check that it fired at all, `expect
  // fired` is the one to use.
  if (std::fabs(line.value - got) <= line.kind->tolerance) return true;
  message = "param " + args[1] + " of " + args[0] + " to be " + args[2] + ", got " + line.kind->show(got);
  return false;
}

// A trigger set during the last command may be used up by a transition
// before any expectation runs; its last setting is remembered.
bool ExpectFired(ScenarioContext& ctx, const Args& args, std::string& message) {
  // Does the lookups itself instead of calling ReadParamLine, as this line has no value word to
  // read.
  Animator* a = FindAnimator(ctx, args[0], message);
  AnimatorParameterType type{};
  if (!a || !NeedController(*a, args[0], message) || !ParamType(*a, args, type, message)) return false;
  // Another kind of parameter is refused with its type named, rather than reported as not set.
  if (type != AnimatorParameterType::Trigger) {
    message = args[1] + " on " + args[0] + " to be a trigger, got a " + AnimatorParameterTypeName(type);
    return false;
  }
  // Compares against a mark the context took before the last command, so a setting from an earlier
  // command does not count.
  if (a->TriggerSetSince(args[1], ctx.triggersBeforeLastCommand())) return true;
  message = "trigger " + args[1] + " of " + args[0] + " set during the last command, got not set";
  return false;
}

bool ExpectPlayed(ScenarioContext&, const Args& args, std::string& message) {
  int want = 0;
  if (!ScenarioNumbers::Whole(args[1], want)) {
    message = "\"" + args[1] + "\" as a count of plays, got no number";
    return false;
  }
  int got = AudioSystem::Instance().PlayedCount(args[0]);
  // Exact match, and 0 is a fair count: it checks that the clip stayed silent.
  if (got == want) return true;
  message = args[0] + " played " + args[1] + " times, got " + std::to_string(got);
  return false;
}

bool SoundMark(ScenarioContext&, const Args& args, std::string&) {
  char seconds[32];
  // Four decimals give a tenth of a millisecond: 12.5 seconds is logged as 12.5000. The time is
  // the sound device's, not the game's, because it has to match a recording of the output.
  std::snprintf(seconds, sizeof seconds, "%.4f", AudioSystem::Instance().device().outputSeconds());
  Debug::Log("sound mark " + args[0] + " at " + seconds);
  return true;
}
}  // namespace

std::vector<ScenarioCommand> AnimAudioScenarioCommands() {
  // As the two numbers allow exactly 3, 2 or 1 words, the functions above index args without
  // testing its size. Keep them in step when a command gains or loses a word.
  return {
      MakeScenarioCommand("anim", "anim OBJECT PARAM VALUE",
                          "set an animation parameter on OBJECT's controller: true/false, an integer, a number, or "
                          "trigger (also reset)",
                          3, 3, Anim),
      MakeScenarioCommand("expect controller", "expect controller OBJECT NAME",
                          "the name of the animation controller asset on OBJECT's Animator", 2, 2, ExpectController),
      MakeScenarioCommand("expect param", "expect param OBJECT PARAM VALUE",
                          "an animation parameter (a number within 1e-4; a trigger reads true or false)", 3, 3,
                          ExpectParam),
      MakeScenarioCommand("expect fired", "expect fired OBJECT TRIGGER",
                          "the trigger was set on OBJECT's animator during the last command (expectations are not "
                          "commands), even if a transition has used it up since",
                          2, 2, ExpectFired),
      MakeScenarioCommand("expect played", "expect played CLIP N",
                          "times the clip of that name was heard since the last mark", 2, 2, ExpectPlayed,
                          ScenarioShapes::CountAt(2)),
      MakeScenarioCommand("sound mark", "sound mark NAME",
                          "write \"sound mark NAME at SECONDS\" to the log, SECONDS being the sound device's output "
                          "so far: a recording of the run is lined up with the script by these lines",
                          1, 1, SoundMark),
  };
}
