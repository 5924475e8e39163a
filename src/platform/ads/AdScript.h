#pragma once
// How the simulated ad networks answer a load: after how long, how often
// with an ad, and with which message when they have none. One answer per
// network format, named "main.banner", "main.interstitial", "main.rewarded",
// "second.interstitial", "video.PLACEMENT" ("video.default" is the video
// network's default placement). The part before the dot is the network.
//
// A game run answers as real networks do: each network fills only part of
// the requests (its fill rate) and caps its full-screen ads: within
// `fullScreenCapSeconds` of real time after one of its full-screen ads went on
// screen, every load of a full-screen format of that network answers
// "No fill". Banners are not capped. Scenarios and tests pin the answers
// ("fill", "nofill", "fail MESSAGE"); a pinned answer ignores the rate and the
// cap, so pinned runs stay deterministic.
// Main thread only: a load's outcome is settled here before the main
// network's thread hears of it.
#include <cstdint>
#include <map>
#include <random>
#include <string>

enum class AdFill { Rate, Always, Never, Fail };

struct AdAnswer {
  float latency = 1.0f;    // real seconds from the load to its answer
  float fillRate = 1.0f;   // with AdFill::Rate: chance that an ad comes back
  AdFill mode = AdFill::Rate;
  std::string failureMessage = "No fill";  // message of an answer without an ad
};

struct AdOutcome {
  bool filled = false;
  std::string message;  // empty when filled
};

// What a network does with every format of its own that is not pinned.
struct AdNetworkSettings {
  float fillRate = 1.0f;
  float fullScreenCapSeconds = 0.0f;  // 0: no cap
};

namespace AdScript {
inline constexpr const char* kNoFillMessage = "No fill";

AdAnswer& For(const std::string& format);
// Pins the answers of a format: every later answer has an ad, or none
// ("No fill"), or fails with `message`.
void Pin(const std::string& format, AdFill mode, const std::string& message = "");
// The fill rate and cap of a network ("main", "second" or "video"), for its
// formats asked for so far and those to come.
void Configure(const std::string& network, const AdNetworkSettings& settings);
const AdNetworkSettings& Settings(const std::string& network);
// A full-screen ad of `format` went on screen now: its network's cap starts.
void FullScreenShown(const std::string& format, double now);
// Draws the answer of one load of that format, made at real time `now`.
AdOutcome Answer(const std::string& format, double now = 0);
// Back to the defaults (every answer filled, no cap), with the random draws
// starting again from `seed`.
void Reset(uint32_t seed = 1);
}  // namespace AdScript
