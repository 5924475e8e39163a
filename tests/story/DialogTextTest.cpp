// The bedtime dialog: letters typed in game time, the continue button once a
// sentence stands, and the level completed after the last sentence.
#include "level/LevelScene.h"
#include "story/DialogText.h"

namespace {

class DialogTextTest : public LevelSceneTest {
 protected:
  void OpenWith(std::vector<std::string> lines, float speed) {
    beforeLive = [this, lines, speed] {
      GameObject* holder = Make("DialogHolder");
      dialog = holder->AddComponent<DialogText>();
      for (const auto& l : lines) dialog->sentences.Add(l);
      dialog->text = Make("DialogLine", ui->Conversation.get())->AddComponent<Text>();
      dialog->typingSpeed = speed;
      dialog->continueButton = Hidden("Continue", ui->Conversation.get());
    };
    PlayerPrefs::SetInt("Level", 21);
    PlayerPrefs::SetInt("ULockLevel", 21);
    Open(21);
    Play();
    ui->Conversation->SetActive(true);
  }
  // The first sentence is started by the level's task step, on a component of its own.
  void StartFirst() {
    GameObject* spot = Make("Spot");
    Live(spot);
    starter = spot->AddComponent<Animator>();  // any behaviour can own the typing
    starter->StartCoroutine(DialogText::instance->Type());
  }
  const std::string& Shown() { return dialog->text->text; }
  bool ButtonShown() { return dialog->continueButton->activeSelf(); }
  bool Completed() { return PlayerPrefs::GetInt("ULockLevel") == 22; }

  DialogText* dialog = nullptr;
  Behaviour* starter = nullptr;
};

TEST_F(DialogTextTest, OneSentenceCompletesTheLevelAtTheFirstPress) {
  OpenWith({"Sleep well."}, 0.25f);
  EXPECT_EQ(DialogText::instance.get(), dialog);
  StartFirst();
  EXPECT_EQ(Shown(), "S");
  Seconds(2.75f);  // the button shows in the frame after the last letter
  EXPECT_EQ(Shown(), "Sleep well.");
  EXPECT_TRUE(ButtonShown());
  dialog->NextSentence();
  EXPECT_FALSE(ButtonShown());
  EXPECT_FALSE(ui->Conversation->activeSelf());
  EXPECT_TRUE(Completed());
  EXPECT_EQ(Shown(), "");
}

TEST_F(DialogTextTest, ThreeSentencesEachWaitForTheButton) {
  OpenWith({"One.", "Two!", "Three?"}, 0.25f);
  StartFirst();
  for (const char* sentence : {"One.", "Two!", "Three?"}) {
    SCOPED_TRACE(sentence);
    Frames(1, kTick);
    // Still typing: the text differs from the sentence, so no button.
    EXPECT_FALSE(ButtonShown());
    Seconds(2);
    EXPECT_EQ(Shown(), sentence);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(Completed());
    dialog->NextSentence();
  }
  EXPECT_TRUE(Completed());
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(dialog->sentenceIndex(), 2);  // the dialog runs once per scene load
}

TEST_F(DialogTextTest, TwentyLettersASecondAtFiveHundredthsAndNoneWhileFrozen) {
  OpenWith({std::string(40, 'z')}, 0.05f);
  StartFirst();
  Frames(60, 1.0f / 60);  // one second of game time
  EXPECT_NEAR(static_cast<double>(Shown().size()), 21, 1);  // the first letter comes at once
  const size_t before = Shown().size();
  ui->Paused();
  Frames(60, 1.0f / 60);
  EXPECT_EQ(Shown().size(), before);
  ui->Resume();
  Frames(70, 1.0f / 60);
  EXPECT_EQ(Shown().size(), 40u);
}

TEST_F(DialogTextTest, LettersOfOtherAlphabetsAreNeverCutInHalf) {
  OpenWith({"Gute Nacht, Schätzchen ☾"}, 0.25f);
  StartFirst();
  for (int i = 0; i < 100; ++i) {
    Frames(1, kTick);
    const std::string& s = Shown();
    // Never ends inside a multi-byte letter.
    ASSERT_FALSE(!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0xC0) << s;
  }
  EXPECT_EQ(Shown(), "Gute Nacht, Schätzchen ☾");
  EXPECT_TRUE(ButtonShown());
}

TEST_F(DialogTextTest, TheFirstSentenceStopsWithThePointThatStartedIt) {
  OpenWith({"A long bedtime story"}, 0.25f);
  StartFirst();
  Seconds(1);
  const std::string partial = Shown();
  starter->gameObject().SetActive(false);
  Seconds(5);
  EXPECT_EQ(Shown(), partial);
  EXPECT_FALSE(ButtonShown());
}

}  // namespace
