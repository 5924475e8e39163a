/*
 * Tests an ad manager's release date, rotations, failover networks and main banner size, and hands
 * each finding to the report callback with the path of the field. Check goes through everything in
 * one pass without stopping at the first finding. It uses the same ReleaseMidnight and
 * IsBannerSize tests as the ad manager, so the two agree on what is valid.
 */
#include "ads/AdContentRules.h"

#include "ads/AdManager.h"

namespace {
void CheckNetwork(AdNetwork n, const std::string& path, const ContentReport& report) {
  // Tested first, because the reader turns a misspelt name into this marker and the number message
  // below would not help. Any other value must survive the trip to its name and back.
  if (n == AdNetworks::kUnknownName)
    report(path, "unknown ad network name (known: " + AdNetworks::AllNames() + ")");
  else if (!AdNetworks::FromName(AdNetworks::NameOf(n)))
    // Play counts such a turn as shown and shows nothing: surely not meant.
    report(path, "ad network number " + std::to_string(static_cast<int32_t>(n)) +
                     " is no network; a turn on it would show nothing (known: " + AdNetworks::AllNames() + ")");
}
}  // namespace

void AdContentRules::Check(AdManager& m, const ContentReport& report) {
  if (!ReleaseMidnight(m.Year, m.Month, m.Day))
    report("/Year", "the release date Year " + std::to_string(m.Year) + ", Month " + std::to_string(m.Month) +
                        ", Day " + std::to_string(m.Day) +
                        " is not a calendar date: the marketing icons would show from the first day");
  if (m.adSequences.Length() == 0)
    report("/adSequences", "no ad sequence: the screens ask for sequence 0, so no full-screen ad would ever show");
  for (int i = 0; i < m.adSequences.Length(); ++i) {
    const AdSequence& s = m.adSequences[i];
    const std::string path = "/adSequences/" + std::to_string(i);
    if (s.adSequence.Length() == 0)
      report(path + "/adSequence", "empty ad sequence: a request on it would show nothing");
    for (int k = 0; k < s.adSequence.Length(); ++k)
      CheckNetwork(s.adSequence[k], path + "/adSequence/" + std::to_string(k), report);
    // The failover is checked even when the rotation is empty; its path looks like
    // /adSequences/1/failOver.
    CheckNetwork(s.failOver, path + "/failOver", report);
  }
  if (!IsBannerSize(m.admobBannerSize))
    report("/admobBannerSize", "banner size " + std::to_string(static_cast<int>(m.admobBannerSize)) +
                                   " is none of 0 to 4 (Banner, MediumRectangle, IABBanner, Leaderboard, "
                                   "SmartBanner): no main banner would be requested");
}
