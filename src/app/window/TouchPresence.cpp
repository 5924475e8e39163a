#include "app/window/TouchPresence.h"

#include "app/window/AdOverlay.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace TouchPresence {
bool ControlsAct() { return Time::timeScale > 0 && !AdScreen::Top() && World::FindWithTag("Player") != nullptr; }
}  // namespace TouchPresence
