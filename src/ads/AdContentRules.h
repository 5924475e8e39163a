#pragma once
// What the content check says about an ad manager's configuration before
// anyone plays it; at run time each of these behaves as the ad manager's
// rules say (an invalid date leaves the gate open, an empty rotation does
// nothing, a size outside 0 to 4 requests no main banner).
#include "platform/core/ClassRegistry.h"

class AdManager;

namespace AdContentRules {
void Check(AdManager& m, const ContentReport& report);
}
