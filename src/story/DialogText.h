#pragma once
// The bedtime dialog of level 21: types each sentence letter by letter,
// shows the continue button once the sentence stands, and after the last
// sentence closes the dialog panel and completes the level.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class Text;

class DialogText : public Behaviour {
 public:
  // The dialog typer of the running gameplay scene.
  static inline Ref<DialogText> instance;
  Array<std::string> sentences;

 private:
  int index = 0;  // the sentence being shown; only grows

 public:
  Ref<Text> text;
  float typingSpeed = 0;  // seconds of game time after each letter
  Ref<GameObject> continueButton;

  void Start() override;
  void Update() override;
  // Types the current sentence onto what the text element shows.
  Routine Type();
  // The continue button.
  void NextSentence();

  int sentenceIndex() const { return index; }
};
