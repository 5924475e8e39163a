#pragma once
// Where the on-screen touch controls belong: only while they act, that is
// while the mother is in the scene and game time runs. The menu, the level
// grid, a briefing or information panel, the pause screen and a full-screen
// ad get none, so the controls never lie over the buttons there.
namespace TouchPresence {
bool ControlsAct();
}
