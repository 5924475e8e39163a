// The typed mission text: the first letter at once, then one letter and one
// click a frame plus an eighth of a second of game time later.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "story/MissionTextTyping.h"
#include "story/TypedLetters.h"

namespace {

class MissionTextTypingTest : public AudioWorld {
 protected:
  void SetUp() override {
    AudioWorld::SetUp();
    PlayerPrefs::Close();
    click = ReadSound(R"({ "name": "test.click", "waveform": "noise", "duration": 0.02 })");
    hum = ReadSound(R"({ "name": "test.hum", "frequency": 220, "duration": 0.05 })");
    ASSERT_TRUE(click && hum);
  }
  void TearDown() override {
    AudioWorld::TearDown();
    PlayerPrefs::Close();
    Time::timeScale = 1;
  }

  // A text element with the typing on it, one text per level; not live yet.
  void Build(const std::string& levelText, int level = 3, bool withClick = true) {
    PlayerPrefs::SetInt("Level", level);
    holder = Make("MissionText");
    holder->SetActive(false);
    text = holder->AddComponent<Text>();
    text->text = "left over";
    source = holder->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = hum;
    typing = holder->AddComponent<MissionTextTyping>();
    for (int i = 0; i < 25; ++i) typing->story.Add(i == level ? levelText : "level " + std::to_string(i));
    if (withClick) typing->typeSound = click;
    typing->Typesoundsource = source;
  }
  void Create() {
    Live(holder);
    holder->SetActive(true);
  }
  // Runs frames until `seconds` more of game time have passed.
  void RunFor(double seconds) {
    const double until = Time::time + seconds;
    while (Time::time + 1e-9 < until) Frames(1);
  }

  AudioClip* click = nullptr;
  AudioClip* hum = nullptr;
  GameObject* holder = nullptr;
  Text* text = nullptr;
  AudioSource* source = nullptr;
  MissionTextTyping* typing = nullptr;
};

TEST_F(MissionTextTypingTest, TypesTheLevelsTextOneLetterAndOneClickAtATime) {
  Build("Tidy up!");
  Create();
  EXPECT_EQ(text->text, "T");  // the element was cleared, then the first letter came at once
  EXPECT_EQ(audio().PlayedCount("test.click"), 1);
  std::string shown = text->text;
  for (int letter = 2; letter <= 8; ++letter) {
    // Frames of an eighth of a second: one for the frame wait, one for the eighth.
    Frames(1, 0.125f);
    EXPECT_EQ(text->text, shown) << "a letter came before its wait was over";
    Frames(1, 0.125f);
    shown = std::string("Tidy up!").substr(0, static_cast<size_t>(letter));
    EXPECT_EQ(text->text, shown);
    EXPECT_EQ(audio().PlayedCount("test.click"), letter);
  }
  Frames(20, 0.125f);
  EXPECT_EQ(text->text, "Tidy up!");
  EXPECT_EQ(audio().PlayedCount("test.click"), 8);
  EXPECT_EQ(audio().PlayedCount("test.hum"), 0);
  EXPECT_EQ(source->clip.get(), click);
}

TEST_F(MissionTextTypingTest, FortyLettersTakeAboutFiveSecondsOfGameTime) {
  const std::string forty(40, 'x');
  Build(forty);
  Create();
  const double start = Time::time;
  while (text->text.size() < forty.size() && Time::time - start < 60) Frames(1);
  // 39 waits of a frame and an eighth of a second, at 60 frames a second.
  EXPECT_GT(Time::time - start, 39 * 0.125);
  EXPECT_LT(Time::time - start, 39 * (0.125 + 2.0 / 60));
}

TEST_F(MissionTextTypingTest, WithoutAClickTheSourcePlaysItsOwnClipForEveryLetter) {
  Build("abc", 7, false);
  Create();
  RunFor(2);
  EXPECT_EQ(text->text, "abc");
  EXPECT_EQ(audio().PlayedCount("test.hum"), 3);
  // A source with no clip at all: the text is typed silently.
  Runtime::Get().Reset();
  Build("abc", 7, false);
  source->clip = nullptr;
  Create();
  RunFor(2);
  EXPECT_EQ(text->text, "abc");
}

TEST_F(MissionTextTypingTest, StoppedGameTimeHoldsTheTypingAfterTheCurrentLetter) {
  Build("Cook dinner");
  Time::timeScale = 0;
  Create();
  Frames(120);
  EXPECT_EQ(text->text, "C");
  EXPECT_EQ(audio().PlayedCount("test.click"), 1);
  Time::timeScale = 1;
  RunFor(0.5);
  EXPECT_GT(text->text.size(), 2u);
  Time::timeScale = 0;
  const std::string held = text->text;
  Frames(120);
  EXPECT_EQ(text->text, held);
  Time::timeScale = 1;
  RunFor(3);
  EXPECT_EQ(text->text, "Cook dinner");
}

TEST_F(MissionTextTypingTest, AnEmptyTextTypesNothing) {
  Build("");
  Create();
  RunFor(1);
  EXPECT_EQ(text->text, "");
  EXPECT_EQ(audio().PlayedCount("test.click"), 0);
}

TEST_F(MissionTextTypingTest, TheLevelIsTakenOnceWhenTheTypingBegins) {
  Build("Mop the floor", 5);
  Create();
  PlayerPrefs::SetInt("Level", 6);
  typing->story[5] = "changed";
  RunFor(3);
  EXPECT_EQ(text->text, "Mop the floor");
}

TEST_F(MissionTextTypingTest, NewLettersGoAfterWhatTheElementShows) {
  Build("abcd");
  Create();
  text->text = ">";
  RunFor(2);
  EXPECT_EQ(text->text, ">bcd");
}

TEST_F(MissionTextTypingTest, SwitchingTheElementOffStopsTheTyping) {
  Build("Water the plants");
  Create();
  RunFor(0.5);
  holder->SetActive(false);
  const std::string typed = text->text;
  holder->SetActive(true);  // the typing does not start again: it runs once per creation
  RunFor(3);
  EXPECT_EQ(text->text, typed);
}

TEST_F(MissionTextTypingTest, AccentedAndWideCharactersAreTypedWhole) {
  EXPECT_EQ(TypedLetters("Café ☕!"), (std::vector<std::string>{"C", "a", "f", "é", " ", "☕", "!"}));
  EXPECT_TRUE(TypedLetters("").empty());
  Build("né");
  Create();
  Frames(1, 0.125f);
  EXPECT_EQ(text->text, "n");
  Frames(1, 0.125f);
  EXPECT_EQ(text->text, "né");
  EXPECT_EQ(audio().PlayedCount("test.click"), 2);
}

TEST_F(MissionTextTypingTest, AStoryShorterThanTheLevelIsAContentErrorNotACrash) {
  Build("x", 3);
  typing->story.Clear();
  Create();
  RunFor(1);
  EXPECT_EQ(text->text, "");
  EXPECT_TRUE(LoggedContaining("content error"));
}

}  // namespace
