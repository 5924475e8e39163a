#include "app/EveryClass.h"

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

void RegisterEveryClass() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPlatformClasses();
  RegisterFlowClasses();
  RegisterLevelClasses();
  RegisterMissionClasses();
  RegisterGuidanceClasses();
  RegisterStoryClasses();
  RegisterControlClasses();
  RegisterAdsClasses();
  RegisterHouseClasses();
  RegisterDemoClasses();
  RegisterReplaySaver();
}
