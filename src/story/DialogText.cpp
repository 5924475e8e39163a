#include "story/DialogText.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "level/UIManage.h"
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

void RegisterDialogText() {
  ClassRegistry::Register<DialogText>("DialogText", [](ClassBuilder<DialogText>& c) {
    c.Static("instance", &DialogText::instance);
    c.Field("sentences", &DialogText::sentences).AtLeast(1);
    c.Field("text", &DialogText::text).Required();
    c.Field("typingSpeed", &DialogText::typingSpeed);
    c.Field("continueButton", &DialogText::continueButton).Required();
    c.Routine("Type", &DialogText::Type);
    c.Method("NextSentence", &DialogText::NextSentence);
  });
}

namespace {

// Bytes of the UTF-8 character that starts with `lead`, so a letter is never
// split in the middle.
size_t LetterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}
}  // namespace

void DialogText::Start() {
  instance.Set(this);
  instance.SetFieldName("DialogText.instance");
}

void DialogText::Update() {
  if (index >= sentences.Length()) return;  // no dialog in the scene: the content check reports it
  if (text->text == sentences[index]) continueButton->SetActive(true);
}

Routine DialogText::Type() {
  // The sentence is taken once, when the typing begins.
  const std::string sentence = sentences[index];
  for (size_t at = 0; at < sentence.size();) {
    const size_t n = std::min(LetterLength(static_cast<unsigned char>(sentence[at])), sentence.size() - at);
    text->text += sentence.substr(at, n);
    at += n;
    co_await WaitSeconds{typingSpeed};
  }
}

void DialogText::NextSentence() {
  continueButton->SetActive(false);
  if (index < sentences.Length() - 1) {
    ++index;
    text->text = "";
    StartCoroutine(Type());
    return;
  }
  UIManage& screens = *UIManage::instance;
  screens.Conversation->SetActive(false);
  screens.Complete();
  text->text = "";
}
