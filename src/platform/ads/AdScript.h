#pragma once
// How the simulated ad networks answer a load: after how long, how often
// with an ad, and with which message when they have none. One answer per
// network format, named "main.banner", "main.interstitial", "main.rewarded",
// "second.interstitial", "video.PLACEMENT" ("video.default" is the video
// network's default placement). Scenarios and tests pin the answers
// ("fill", "nofill", "fail MESSAGE"); a game run uses the fill rate.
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

namespace AdScript {
inline constexpr const char* kNoFillMessage = "No fill";

AdAnswer& For(const std::string& format);
// Pins the answers of a format: every later answer has an ad, or none
// ("No fill"), or fails with `message`.
void Pin(const std::string& format, AdFill mode, const std::string& message = "");
// Draws the answer of one load of that format.
AdOutcome Answer(const std::string& format);
// Back to the defaults, with the random draws starting again from `seed`.
void Reset(uint32_t seed = 1);
}  // namespace AdScript
