#pragma once
// What the screens ask of the ad manager at their fixed moments, one
// arrangement of the banner slots per kind of screen, so that no slot is left
// showing on a screen it does not belong to:
//   play view      the main banner only (the menu, a level in play)
//   panel over it  a full-screen ad, then the rectangle in place of the main
//                  banner (settings, exit, pause, failed, complete)
//   level grid     no banner
//   leaving        a full-screen ad (a level chosen, home)
// Each call goes through AdManager::Instance() on its own, as a screen's call
// does; with no ad manager every call is skipped and the screen goes on.
namespace ScreenAds {
void PlayView();
void PanelOver();
void NoBanner();
void Leaving();
}  // namespace ScreenAds
