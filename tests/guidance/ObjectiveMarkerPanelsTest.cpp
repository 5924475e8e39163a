// The objective marker in the real gameplay scene: it marks the place while
// she plays, and goes while a panel covers the play, so it never floats over
// the pause menu or an outcome screen.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/GUI.h"
#include "support/RealHouse.h"

namespace {

class ObjectiveMarkerPanels : public RealHouse {
 protected:
  // Whether this frame's drawing holds the marker's distance ("7 m").
  static bool DistanceShown() {
    for (const GuiCommand& c : GUI::Commands())
      if (c.kind == GuiCommand::Kind::Label && c.text.size() > 2 && c.text.compare(c.text.size() - 2, 2, " m") == 0)
        return true;
    return false;
  }
};

TEST_F(ObjectiveMarkerPanels, GoesWhileThePauseMenuIsUpAndComesBackOnResume) {
  Open(0);
  Frames(2);
  ASSERT_TRUE(DistanceShown()) << "the marker shows while she plays";
  World::Find("/UI/HUD/PauseButton")->GetComponent<Button>()->Click();
  Frames(2);
  ASSERT_TRUE(World::Find("/UI/PausePanel")->activeSelf());
  EXPECT_FALSE(DistanceShown()) << "the marker is drawn over the pause menu";
  World::Find("/UI/PausePanel/Card/ResumeButton")->GetComponent<Button>()->Click();
  Frames(2);
  EXPECT_TRUE(DistanceShown()) << "the marker comes back on Resume";
}

class ObjectiveMarkerOutcome : public ObjectiveMarkerPanels, public ::testing::WithParamInterface<const char*> {};

TEST_P(ObjectiveMarkerOutcome, GoesWhileTheOutcomePanelIsUp) {
  Open(0);
  Frames(2);
  ASSERT_TRUE(DistanceShown());
  World::Find(GetParam())->SetActive(true);
  Frames(2);
  EXPECT_FALSE(DistanceShown()) << "the marker is drawn over " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Panels, ObjectiveMarkerOutcome, ::testing::Values("/UI/FailedPanel", "/UI/CompletePanel"));

}  // namespace
