/*
 * Describes the dashboard settings of one ad network to the class registry and hands them to
 * AdScript when the object awakes. The content check reports bad values, while Awake clamps the
 * numbers and refuses an unknown network name.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/ads/AdScript.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"

namespace {
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

void Check(SimulatedAdNetwork& n, const ContentReport& report) {
  if (!SimulatedAdNetwork::IsNetworkName(n.network))
    report("/network", "\"" + n.network + "\" is no ad network (main, second or video)");
  // Written as a negated range so that NaN, which fails both comparisons, is reported as well.
  if (!(n.fillRate >= 0 && n.fillRate <= 1))
    report("/fillRate", "fill rate " + Number(n.fillRate) + " is not a share from 0 to 1");
  if (!(n.fullScreenCapSeconds >= 0))
    report("/fullScreenCapSeconds", "a cap of " + Number(n.fullScreenCapSeconds) + " s is negative");
}

}  // namespace

void RegisterSimulatedAdNetwork() {
  ClassRegistry::Register<SimulatedAdNetwork>("SimulatedAdNetwork", [](ClassBuilder<SimulatedAdNetwork>& c) {
    c.Field("network", &SimulatedAdNetwork::network);
    c.Field("fillRate", &SimulatedAdNetwork::fillRate);
    c.Field("fullScreenCapSeconds", &SimulatedAdNetwork::fullScreenCapSeconds);
    c.Check(Check);
  });
}

bool SimulatedAdNetwork::IsNetworkName(const std::string& name) {
  return name == "main" || name == "second" || name == "video";
}

void SimulatedAdNetwork::Awake() {
  // Throws before Configure is reached, so no settings are stored under an unknown name.
  if (!IsNetworkName(network)) throw ContentError("network", "\"" + network + "\" is no ad network (main, second or video)");
  // Out-of-range values are the content check's to report; the network keeps to what it can do.
  AdNetworkSettings s;
  // Clamps to the range: 1.7 becomes 1, -0.2 becomes 0, and NaN fails both tests and also ends as
  // 0.
  s.fillRate = fillRate >= 0 && fillRate <= 1 ? fillRate : fillRate > 1 ? 1.0f : 0.0f;
  s.fullScreenCapSeconds = fullScreenCapSeconds > 0 ? fullScreenCapSeconds : 0.0f;
  AdScript::Configure(network, s);
}
