#pragma once
// The video ad network (simulated): video ads by placement. Once initialised
// with a game id, each placement reports ready after its answer's latency
// (never with "nofill"); a shown video is ready again one latency after it
// closes. Results reach the callback on the main thread: finished when
// watched to the end, skipped when closed before, failed when the answer of
// the placement is "fail".
#include <functional>
#include <string>

namespace VideoAds {

inline constexpr const char* kDefaultPlacement = "default";

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

bool isSupported();
bool isInitialized();
void Initialize(const std::string& gameId);
const std::string& gameId();

// "" stands for the default placement.
bool IsReady(const std::string& placementId = "");
void Show(const std::string& placementId = "", const ShowOptions& options = {});

// Tests: a device on which the network does not run.
void SetSupported(bool supported);
void Reset();

}  // namespace VideoAds
