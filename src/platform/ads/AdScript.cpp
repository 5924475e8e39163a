/*
 * Settles each simulated load from an answer per format, settings per network and one seeded
 * random generator. The text before a format's first dot names its network and so links it to a
 * fill rate and a full-screen cap. Answer takes pinned modes as they are; in Rate mode it checks
 * the cap, which FullScreenShown starts, and then draws.
 */
#include "platform/ads/AdScript.h"

#include <optional>

namespace {
struct NetworkState {
  AdNetworkSettings settings;
  std::optional<double> lastFullScreen;  // real time its last full-screen ad went on screen
};

struct AdScriptState {
  std::map<std::string, AdAnswer> answers;
  std::map<std::string, NetworkState> networks;
  std::mt19937 random{1};
};
AdScriptState& Scripted() {
  static AdScriptState s;
  return s;
}

// A name without a dot is its own network, since substr with npos returns the whole string.
std::string NetworkOf(const std::string& format) { return format.substr(0, format.find('.')); }
bool IsFullScreen(const std::string& format) { return format != "main.banner"; }

bool Capped(const std::string& format, double now) {
  if (!IsFullScreen(format)) return false;
  const NetworkState& n = Scripted().networks[NetworkOf(format)];
  // With a cap of 30 and an ad shown at 100, a load at 129 is capped and one at 130 is not; the
  // small slack absorbs rounding.
  return n.lastFullScreen && n.settings.fullScreenCapSeconds > 0 &&
         now < *n.lastFullScreen + n.settings.fullScreenCapSeconds - 1e-9;
}
}  // namespace

AdAnswer& AdScript::For(const std::string& format) {
  auto [it, fresh] = Scripted().answers.try_emplace(format);
  // Only a new entry copies the network's rate, so a rate changed through the returned reference
  // survives later lookups until Configure.
  if (fresh) it->second.fillRate = Settings(NetworkOf(format)).fillRate;
  return it->second;
}

void AdScript::Pin(const std::string& format, AdFill mode, const std::string& message) {
  AdAnswer& a = For(format);
  a.mode = mode;
  // Restores the standard text, which an earlier Fail may have replaced. Always and Rate leave the
  // message alone.
  if (mode == AdFill::Never) a.failureMessage = kNoFillMessage;
  if (mode == AdFill::Fail) a.failureMessage = message;
}

void AdScript::Configure(const std::string& network, const AdNetworkSettings& settings) {
  Scripted().networks[network].settings = settings;
  // Existing answers hold their own copy of the rate and need updating. lastFullScreen is
  // untouched, so a running cap continues with the new length.
  for (auto& [format, answer] : Scripted().answers)
    if (NetworkOf(format) == network) answer.fillRate = settings.fillRate;
}

const AdNetworkSettings& AdScript::Settings(const std::string& network) { return Scripted().networks[network].settings; }

void AdScript::FullScreenShown(const std::string& format, double now) {
  Scripted().networks[NetworkOf(format)].lastFullScreen = now;
}

AdOutcome AdScript::Answer(const std::string& format, double now) {
  const AdAnswer& a = For(format);
  bool filled = false;
  switch (a.mode) {
    case AdFill::Always: filled = true; break;
    case AdFill::Never:
    case AdFill::Fail: filled = false; break;
    case AdFill::Rate:
      // A capped request is answered at once, without a draw, as a network's
      // server does; the draws of the others stay as the seed gives them.
      if (Capped(format, now)) return {false, kNoFillMessage};
      // The comparison is strict: at a rate of 0.25 a draw of 0.25 is not filled, and a rate of 0
      // fills nothing.
      filled = std::uniform_real_distribution<float>(0.0f, 1.0f)(Scripted().random) < a.fillRate;
      break;
  }
  if (filled) return {true, ""};
  return {false, a.failureMessage};
}

void AdScript::Reset(uint32_t seed) {
  Scripted().answers.clear();
  Scripted().networks.clear();
  Scripted().random.seed(seed);
}
