#include "platform/ads/AdScript.h"

namespace {
struct State {
  std::map<std::string, AdAnswer> answers;
  std::mt19937 random{1};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

AdAnswer& AdScript::For(const std::string& format) { return S().answers[format]; }

void AdScript::Pin(const std::string& format, AdFill mode, const std::string& message) {
  AdAnswer& a = For(format);
  a.mode = mode;
  if (mode == AdFill::Never) a.failureMessage = kNoFillMessage;
  if (mode == AdFill::Fail) a.failureMessage = message;
}

AdOutcome AdScript::Answer(const std::string& format) {
  const AdAnswer& a = For(format);
  bool filled = false;
  switch (a.mode) {
    case AdFill::Always: filled = true; break;
    case AdFill::Never:
    case AdFill::Fail: filled = false; break;
    case AdFill::Rate:
      filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(S().random) < a.fillRate;
      break;
  }
  if (filled) return {true, ""};
  return {false, a.failureMessage};
}

void AdScript::Reset(uint32_t seed) {
  S().answers.clear();
  S().random.seed(seed);
}
