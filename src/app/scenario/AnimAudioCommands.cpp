// Scenario commands for animation parameters and played sounds:
//   anim OBJECT PARAM VALUE          VALUE by the parameter's kind: true/false, an
//                                    integer, a number, or "trigger" (also "reset")
//   expect controller OBJECT NAME    the controller asset on OBJECT's Animator
//   expect param OBJECT PARAM VALUE  floats within 1e-4; a trigger reads true/false
//   expect fired OBJECT TRIGGER      the trigger was set during the last command
//   expect played CLIP N             heard plays of the clip since the last mark
//   sound mark NAME                  writes "sound mark NAME at SECONDS" to the log, SECONDS
//                                    being the sound device's output so far: a recording of
//                                    the run is lined up with the script by these lines
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/scenario/ScenarioCommands.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
using Args = std::vector<std::string>;

bool ParseInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseBool(const std::string& s, bool& out) {
  if (s != "true" && s != "false") return false;
  out = s == "true";
  return true;
}

// The Animator on the addressed object, with a controller; null and a message when not.
Animator* FindAnimator(ScenarioContext& ctx, const std::string& address, std::string& message) {
  GameObject* g = ctx.Resolve(address, message);
  if (!g) return nullptr;
  Animator* a = g->GetComponent<Animator>();
  if (!a) {
    message = "an Animator on " + address + ", got none";
    return nullptr;
  }
  return a;
}

bool NeedController(Animator& a, const std::string& address, std::string& message) {
  if (a.runtimeAnimatorController) return true;
  message = "a controller on the Animator of " + address + ", got none";
  return false;
}

bool ParamType(Animator& a, const Args& args, AnimatorParameterType& type, std::string& message) {
  if (a.FindParameterType(args[1], type)) return true;
  message = "parameter " + args[1] + " on " + args[0] + "'s controller " + a.runtimeAnimatorController->name +
            ", got no such parameter";
  return false;
}

bool Anim(ScenarioContext& ctx, const Args& args, std::string& message) {
  if (args.size() != 3) {
    message = "anim OBJECT PARAM VALUE";
    return false;
  }
  Animator* a = FindAnimator(ctx, args[0], message);
  AnimatorParameterType type{};
  if (!a || !NeedController(*a, args[0], message) || !ParamType(*a, args, type, message)) return false;
  const std::string& v = args[2];
  bool ok = false;
  switch (type) {
    case AnimatorParameterType::Float: {
      float f = 0;
      if ((ok = ParseFloat(v, f))) a->SetFloat(args[1], f);
      break;
    }
    case AnimatorParameterType::Int: {
      int i = 0;
      if ((ok = ParseInt(v, i))) a->SetInteger(args[1], i);
      break;
    }
    case AnimatorParameterType::Bool: {
      bool b = false;
      if ((ok = ParseBool(v, b))) a->SetBool(args[1], b);
      break;
    }
    case AnimatorParameterType::Trigger:
      ok = v == "trigger" || v == "reset";
      if (ok) v == "trigger" ? a->SetTrigger(args[1]) : a->ResetTrigger(args[1]);
      break;
  }
  if (!ok)
    message = std::string("a value of type ") + AnimatorParameterTypeName(type) + " for " + args[1] + ", got " + v;
  return ok;
}

bool ExpectController(ScenarioContext& ctx, const Args& args, std::string& message) {
  if (args.size() != 2) {
    message = "expect controller OBJECT NAME";
    return false;
  }
  Animator* a = FindAnimator(ctx, args[0], message);
  if (!a) return false;
  AnimatorController* c = a->runtimeAnimatorController.get();
  std::string got = c ? c->name : "none";
  if (got == args[1]) return true;
  message = "controller of " + args[0] + " to be " + args[1] + ", got " + got;
  return false;
}

bool ExpectParam(ScenarioContext& ctx, const Args& args, std::string& message) {
  if (args.size() != 3) {
    message = "expect param OBJECT PARAM VALUE";
    return false;
  }
  Animator* a = FindAnimator(ctx, args[0], message);
  AnimatorParameterType type{};
  if (!a || !NeedController(*a, args[0], message) || !ParamType(*a, args, type, message)) return false;
  const std::string& want = args[2];
  std::string got;
  bool match = false, wellFormed = true;
  switch (type) {
    case AnimatorParameterType::Float: {
      float w = 0, g = a->GetFloat(args[1]);
      got = std::to_string(g);
      wellFormed = ParseFloat(want, w);
      match = wellFormed && std::fabs(w - g) <= 1e-4f;
      break;
    }
    case AnimatorParameterType::Int: {
      int w = 0, g = a->GetInteger(args[1]);
      got = std::to_string(g);
      wellFormed = ParseInt(want, w);
      match = wellFormed && w == g;
      break;
    }
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger: {
      bool w = false;
      bool g = type == AnimatorParameterType::Bool ? a->GetBool(args[1]) : a->IsTriggerSet(args[1]);
      got = g ? "true" : "false";
      wellFormed = ParseBool(want, w);
      match = wellFormed && w == g;
      break;
    }
  }
  if (match) return true;
  if (!wellFormed)
    message = std::string("a value of type ") + AnimatorParameterTypeName(type) + " for " + args[1] + ", got " + want;
  else
    message = "param " + args[1] + " of " + args[0] + " to be " + want + ", got " + got;
  return false;
}

// A trigger set during the last command may be used up by a transition
// before any expectation runs; its last setting is remembered.
bool ExpectFired(ScenarioContext& ctx, const Args& args, std::string& message) {
  if (args.size() != 2) {
    message = "expect fired OBJECT TRIGGER";
    return false;
  }
  Animator* a = FindAnimator(ctx, args[0], message);
  AnimatorParameterType type{};
  if (!a || !NeedController(*a, args[0], message) || !ParamType(*a, args, type, message)) return false;
  if (type != AnimatorParameterType::Trigger) {
    message = args[1] + " on " + args[0] + " to be a trigger, got a " + AnimatorParameterTypeName(type);
    return false;
  }
  if (a->TriggerSetSince(args[1], ctx.triggersBeforeLastCommand())) return true;
  message = "trigger " + args[1] + " of " + args[0] + " set during the last command, got not set";
  return false;
}

bool ExpectPlayed(ScenarioContext&, const Args& args, std::string& message) {
  int want = 0;
  if (args.size() != 2 || !ParseInt(args[1], want)) {
    message = "expect played CLIP N";
    return false;
  }
  int got = AudioSystem::Instance().PlayedCount(args[0]);
  if (got == want) return true;
  message = args[0] + " played " + args[1] + " times, got " + std::to_string(got);
  return false;
}

bool SoundMark(ScenarioContext&, const Args& args, std::string& message) {
  if (args.size() != 2 || args[0] != "mark") {
    message = "sound mark NAME";
    return false;
  }
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.4f", AudioSystem::Instance().device().outputSeconds());
  Debug::Log("sound mark " + args[1] + " at " + seconds);
  return true;
}
}  // namespace

void RegisterAnimAudioCommands() {
  ScenarioCommands::Register("anim", Anim);
  ScenarioCommands::Register("expect controller", ExpectController);
  ScenarioCommands::Register("expect param", ExpectParam);
  ScenarioCommands::Register("expect fired", ExpectFired);
  ScenarioCommands::Register("expect played", ExpectPlayed);
  ScenarioCommands::Register("sound", SoundMark);
}
