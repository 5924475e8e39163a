#include "story/MissionTextTyping.h"

#include <nlohmann/json.hpp>

#include "platform/core/ClassRegistry.h"
#include "platform/core/ContentError.h"
#include "platform/ui/Text.h"
#include "progress/Progress.h"
#include "story/TypedLetters.h"

void RegisterMissionTextTyping() {
  ClassRegistry::Register<MissionTextTyping>("MissionTextTyping", [](ClassBuilder<MissionTextTyping>& c) {
    c.Field("story", &MissionTextTyping::story).AtLeast(Progress::kLevelCount);
    c.Field("typeSound", &MissionTextTyping::typeSound).Optional("the mission types in silently");
    c.Field("Typesoundsource", &MissionTextTyping::Typesoundsource).Required();
    c.Routine("PlayText", &MissionTextTyping::PlayText);
  });
}

void MissionTextTyping::Awake() {
  txt.Set(GetComponent<Text>());
  txt.SetFieldName("txt");
  txt->text = "";
  StartCoroutine("PlayText");
}

Routine MissionTextTyping::PlayText() {
  // The level and its text are taken once; later changes do not reach a running typing.
  const std::string s = story[Progress::PlayedLevel()];
  for (const std::string& letter : TypedLetters(s)) {
    txt->text += letter;
    if (typeSound) Typesoundsource->clip = typeSound;
    // With no clip on the source either, the letter is typed without a click.
    if (Typesoundsource->clip) Typesoundsource->Play();
    co_await NextFrame{};
    co_await WaitSeconds{kLetterWait};
  }
}
