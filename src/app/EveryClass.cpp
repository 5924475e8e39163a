/*
 * Holds the registration functions in one ordered table and runs each at most once, whether asked
 * for singly by index or all together. Both ways in share one flag per list, so they can be mixed
 * in whatever order.
 */
#include "app/EveryClass.h"

#include <array>

#include "ads/AdsClasses.h"
#include "app/demo/DemoClasses.h"
#include "app/replay/ReplaySaver.h"
#include "control/ControlClasses.h"
#include "flow/FlowClasses.h"
#include "guidance/GuidanceClasses.h"
#include "house/HouseClasses.h"
#include "level/LevelClasses.h"
#include "mission/MissionClasses.h"
#include "platform/PlatformClasses.h"
#include "story/StoryClasses.h"

namespace {
constexpr std::array kLists = {
    RegisterPlatformClasses, RegisterFlowClasses,  RegisterLevelClasses, RegisterMissionClasses,
    RegisterGuidanceClasses, RegisterStoryClasses, RegisterControlClasses, RegisterAdsClasses,
    RegisterHouseClasses,    RegisterDemoClasses,  RegisterReplaySaver,
};
std::array<bool, kLists.size()> registered{};
}  // namespace

size_t ClassListCount() { return kLists.size(); }

void RegisterClassList(size_t list) {
  // An index past the end is ignored, just like a list already done.
  if (list >= kLists.size() || registered[list]) return;
  registered[list] = true;
  kLists[list]();
}

void RegisterEveryClass() {
  for (size_t i = 0; i < kLists.size(); ++i) RegisterClassList(i);
}
