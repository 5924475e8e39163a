#pragma once
// The settings of one simulated ad network, as a publisher sets them in the
// network's dashboard: how many requests it fills and how often one player
// may see a full-screen ad of it. Placed in the first scene, one per network;
// its creation step hands them to the network for the rest of the run.
//   network               "main", "second" or "video"
//   fillRate              share of the requests answered with an ad, 0 to 1
//   fullScreenCapSeconds  at most one full-screen ad of the network per so
//                         many seconds of real time (0: no cap); a request
//                         within the cap answers "No fill"
// Without one a network fills every request and has no cap (tests).
#include <string>

#include "platform/core/Behaviour.h"

class SimulatedAdNetwork : public Behaviour {
 public:
  std::string network;
  float fillRate = 0.8f;
  float fullScreenCapSeconds = 90.0f;

  void Awake() override;

  static bool IsNetworkName(const std::string& name);
};
