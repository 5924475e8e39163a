// Full-screen ad requests walk a sequence's rotation, one network per
// request, and try the failover once when the network whose turn it is shows
// nothing.
#include <map>

#include "ads/AdsFixture.h"

namespace {

struct Request {
  float waitBefore;  // real seconds run before the request
  int sequenceId;
};

struct SequenceCase {
  const char* name;
  std::vector<N> rotation;
  N failOver;
  bool skipFirst;
  std::vector<Request> requests;
  std::vector<std::string> lines;    // what the requests themselves log, in order
  std::map<std::string, int> shown;  // full-screen ads shown, by format
  int secondLoads = -1;              // second-network loads the requests started (-1: not checked)
};

class SequenceTest : public AdsWorld, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, WalksTheRotation) {
  const SequenceCase& c = GetParam();
  Go(Manager(c.rotation, c.failOver, c.skipFirst));
  const int objectsBefore = SecondAds::liveCount();
  std::vector<std::string> lines;
  for (const Request& r : c.requests) {
    Seconds(r.waitBefore);
    Mark();
    AdManager::Instance()->ShowSequence(r.sequenceId);
    for (const std::string& l : Lines()) lines.push_back(l);
  }
  EXPECT_EQ(lines, c.lines);
  for (const auto& [format, n] : c.shown) EXPECT_EQ(AdScreen::ShownCount(format), n) << format;
  if (c.secondLoads >= 0) {
    EXPECT_EQ(SecondAds::liveCount() - objectsBefore, c.secondLoads);
  }
}

// The second network's first load starts 2 s after the start step and
// answers 1 s later; the video network answers 1 s after its first turn.
INSTANTIATE_TEST_SUITE_P(
    Turns, SequenceTest,
    ::testing::Values(
        SequenceCase{"SkipFirstShowsNothingOnTheFirstRequest",
                     {N::FACEBOOKINTERSTITIAL, N::EMPTY}, N::EMPTY, true,
                     {{4, 0}, {0, 0}},
                     {"1", "FACEBOOKINTERSTITIAL"},
                     {{"second.interstitial", 1}}},
        SequenceCase{"WithoutSkipFirstTheFirstRequestShows",
                     {N::FACEBOOKINTERSTITIAL, N::EMPTY}, N::EMPTY, false,
                     {{4, 0}},
                     {"1", "FACEBOOKINTERSTITIAL"},
                     {{"second.interstitial", 1}}},
        SequenceCase{"ThreeRequestsBringARotationOfThreeBackToTheStart",
                     {N::EMPTY, N::FACEBOOKREWARDEDVIDEO, N::EMPTY}, N::EMPTY, false,
                     {{0, 0}, {0, 0}, {0, 0}, {0, 0}},
                     {"1", "EMPTY", "2", "FACEBOOKREWARDEDVIDEO", "0", "EMPTY", "1", "EMPTY"},
                     {}},
        SequenceCase{"EmptyAndUnadaptedTurnsUseUpTheirTurnWithoutFailover",
                     {N::EMPTY, N::FACEBOOKREWARDEDVIDEO, static_cast<N>(6)}, N::FACEBOOKINTERSTITIAL, false,
                     {{4, 0}, {0, 0}, {0, 0}},
                     {"1", "EMPTY", "2", "FACEBOOKREWARDEDVIDEO", "0", "6"},
                     {{"second.interstitial", 0}}},
        SequenceCase{"FailoverShowsWhenTheTurnCannot",
                     {N::UNITYADS, N::FACEBOOKINTERSTITIAL}, N::UNITYADS, false,
                     // the video network starts at the first turn and is ready 1 s later; the
                     // second network has nothing yet at 1.5 s
                     {{0, 0}, {1.5f, 0}},
                     {"1", "UNITYADS", "0", "FACEBOOKINTERSTITIAL"},
                     {{"video.default", 1}, {"second.interstitial", 0}}},
        SequenceCase{"FailoverEqualToTheTurnIsNotTriedAgain",
                     {N::FACEBOOKINTERSTITIAL}, N::FACEBOOKINTERSTITIAL, false,
                     {{0, 0}},
                     {"0", "FACEBOOKINTERSTITIAL"},
                     {{"second.interstitial", 0}},
                     1},
        SequenceCase{"DifferentFailoverIsTriedOnce",
                     {N::UNITYADS}, N::FACEBOOKINTERSTITIAL, false,
                     {{0, 0}},
                     {"0", "UNITYADS"},
                     {{"video.default", 0}, {"second.interstitial", 0}},
                     1},
        SequenceCase{"OutOfRangeIdsDoNothing",
                     {N::FACEBOOKINTERSTITIAL}, N::FACEBOOKINTERSTITIAL, false,
                     {{0, 1}, {0, -1}, {0, 7}},
                     {},
                     {},
                     0},
        SequenceCase{"AnEmptyRotationDoesNothing",
                     {}, N::FACEBOOKINTERSTITIAL, false,
                     {{0, 0}, {0, 0}},
                     {},
                     {},
                     0}),
    [](const ::testing::TestParamInfo<SequenceCase>& i) { return std::string(i.param.name); });

TEST_F(AdsWorld, SkipFirstLeavesTheCountAndClearsIsFirstOnlyWhenSet) {
  AdManager* m = Manager({N::EMPTY, N::EMPTY}, N::EMPTY, true);
  AdSequence plain;
  plain.adSequence.Add(N::EMPTY);
  plain.skipFirst = false;
  m->adSequences.Add(plain);
  Go(m);
  m->ShowSequence(0);
  EXPECT_EQ(m->adSequences[0].Count(), 0) << "the skipped request does not move the rotation";
  EXPECT_FALSE(m->adSequences[0].PeekIsFirst());
  m->ShowSequence(1);
  EXPECT_TRUE(m->adSequences[1].PeekIsFirst()) << "without skipFirst the flag is never read";
  m->ShowSequence(0);
  EXPECT_EQ(m->adSequences[0].Count(), 1);
}

TEST_F(AdsWorld, NoSequencesConfiguredMeansNothingHappens) {
  AdManager* m = Manager({});
  m->adSequences.Clear();
  Go(m);
  Mark();
  m->ShowSequence(0);
  EXPECT_TRUE(Lines().empty());
}
}  // namespace
