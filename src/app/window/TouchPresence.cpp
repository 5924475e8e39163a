/*
 * Asks the clock, the ad screen, the scene and the outcome screen afresh on each call; a missing
 * UIManage counts as no outcome shown.
 */
#include "app/window/TouchPresence.h"

#include "app/window/AdOverlay.h"
#include "level/UIManage.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace TouchPresence {
bool ControlsAct() {
  const UIManage* screens = UIManage::instance.get();
  return Time::timeScale > 0 && !AdScreen::Top() && World::FindWithTag("Player") != nullptr &&
         !(screens && screens->OutcomeShown());
}
}  // namespace TouchPresence
