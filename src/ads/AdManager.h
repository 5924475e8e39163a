#pragma once
// The one place screens ask for advertisements. Screens reach the ad manager
// only through AdManager::Instance(), which gives none while no ad manager
// lives in the run; a screen then skips its ad calls and goes on.
//
// The mediation itself (sequences, failover, banner slots, the three SDKs)
// fills in these operations; until it lands no scene carries an ad manager.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class AdManager : public Behaviour {
 public:
  // The registered ad manager, or nullptr when there is none.
  static AdManager* Instance();

  virtual void ShowSequence(int sequenceId) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ShowBanner02() = 0;
  virtual void HideBanner02() = 0;
  virtual void ShowAdmobBannerRectangle() = 0;
  virtual void HideAdmobBannerRectangle() = 0;
  virtual bool ShowAdsForTimeCheck() = 0;

 protected:
  static inline Ref<AdManager> _instance;
};
