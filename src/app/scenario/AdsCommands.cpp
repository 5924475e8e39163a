// Scenario commands for the simulated ad networks (their rows, with usage and
// effect, are at the end). A video FORMAT is a placement name; "default" is
// the video network's default placement. `ads close` runs one frame after
// closing, so the networks' close reports have been handled when it ends.
#include <set>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNumbers.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdScript.h"

namespace {
using Args = ScenarioArgs;

// "main.interstitial" and the like; false with a message for anything else.
bool ParseFormat(const std::string& word, std::string& message) {
  static const std::set<std::string> fixed = {"main.banner", "main.interstitial", "main.rewarded",
                                              "second.interstitial"};
  if (fixed.count(word)) return true;
  // "video." is six characters long, so the size test asks for at least one character of placement
  // name. The name itself is not checked: a misspelt placement passes.
  if (word.rfind("video.", 0) == 0 && word.size() > 6) return true;
  message = "\"" + word +
            "\" is no ad format: main.banner, main.interstitial, main.rewarded, second.interstitial or "
            "video.PLACEMENT";
  return false;
}

// fill and nofill stand alone; fail takes the message.
std::string FillWords(const Args& args, const std::string& usage) {
  // args[0] is the format. "main.banner fill" has two words and fits, "main.banner fail" lacks its
  // message, and "main.banner fill text" has one word too many.
  const bool fits = (args.size() == 2 && (args[1] == "fill" || args[1] == "nofill")) ||
                    (args.size() == 3 && args[1] == "fail");
  // An empty string accepts the line; anything else is the complaint.
  return fits ? "" : ScenarioShapes::Usage(usage);
}

bool CloseAd(ScenarioContext& ctx, const Args&, std::string& message) {
  // With no ad showing the command fails rather than passing quietly, so a script notices that the
  // ad it counted on never came up. No frame is run in that case.
  if (!AdScreen::Close()) {
    message = "a full-screen ad to close, got none showing";
    return false;
  }
  ctx.RunFrames(1);
  return true;
}

bool Ads(ScenarioContext&, const Args& args, std::string& message) {
  if (!ParseFormat(args[0], message)) return false;
  // Whatever is neither fill nor nofill becomes Fail here. That relies on FillWords, given in this
  // command's row below, to let only the three words through.
  const AdFill fill = args[1] == "fill" ? AdFill::Always : args[1] == "nofill" ? AdFill::Never : AdFill::Fail;
  // The third word exists only for fail; the other two pin an empty message.
  AdScript::Pin(args[0], fill, args.size() == 3 ? args[2] : "");
  return true;
}

bool ExpectShown(ScenarioContext&, const Args& args, std::string& message) {
  std::string problem;
  if (!ParseFormat(args[0], problem)) {
    message = problem;
    return false;
  }
  int want = 0;
  // Parsed before the count is asked for, so a word that is no number gets its own message instead
  // of a wrong count.
  if (!ScenarioNumbers::Whole(args[1], want)) {
    message = "\"" + args[1] + "\" as a count of shown ads, got no number";
    return false;
  }
  // Exact match: 2 wanted and 3 shown fails. The count covers the run so far, so a later check in
  // the same script has to include the ads shown before it.
  const int got = AdScreen::ShownCount(args[0]);
  if (got == want) return true;
  message = args[0] + " shown " + args[1] + " times, got " + std::to_string(got);
  return false;
}

bool ExpectBanner(ScenarioContext&, const Args& args, std::string& message) {
  const AdManager* ads = AdManager::registered();
  // Stays null without an ad manager, for an empty slot, or for a slot word other than these
  // three. All of these read as "none" below.
  const MainAds::BannerView* view = nullptr;
  if (ads) {
    const AdMob& w = ads->wrapper();
    if (args[0] == "main") view = w.bannerView.get();
    if (args[0] == "second") view = w.bannerView02.get();
    if (args[0] == "rectangle") view = w.bannerViewRectangle.get();
  }
  // A view that has no picture also reads as "none", the same as no view at all.
  const BannerPicture* p = view ? view->picture() : nullptr;
  const std::string got = !p ? "none" : p->visible() ? "visible" : "hidden";
  if (got == args[1]) return true;
  // The note on the manager tells an empty slot apart from a scene that has no ad manager.
  message = args[0] + " banner " + args[1] + ", got " + got + (ads ? "" : " (no ad manager)");
  return false;
}
}  // namespace

std::vector<ScenarioCommand> AdsScenarioCommands() {
  using namespace ScenarioShapes;
  // The two numbers in a row are the fewest and the most words after the command's name. The
  // functions above index args without looking at its size, so lowering a minimum here means
  // adding a check there.
  return {
      MakeScenarioCommand("ads", "ads SDK.FORMAT fill|nofill|fail \"MESSAGE\"",
                          "every later answer of that format has an ad, has none, or fails with MESSAGE; SDK is "
                          "main, second or video; FORMAT is banner, interstitial, rewarded, or a placement name",
                          2, 3, Ads, FillWords),
      MakeScenarioCommand("ads close", "ads close",
                          "close the full-screen ad that is showing, then run one frame", 0, 0, CloseAd),
      MakeScenarioCommand("expect shown", "expect shown SDK.FORMAT N",
                          "the number of full-screen ads of that kind shown so far", 2, 2, ExpectShown, CountAt(2)),
      MakeScenarioCommand("expect banner", "expect banner main|second|rectangle visible|hidden|none",
                          "the ad manager's banner slot: none without a view, visible when its view is shown and "
                          "has an ad, hidden otherwise",
                          2, 2, ExpectBanner, Both(OneOf(0, {"main", "second", "rectangle"}),
                                                   OneOf(1, {"visible", "hidden", "none"}))),
  };
}
