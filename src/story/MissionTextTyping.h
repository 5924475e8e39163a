#pragma once
// Types the running level's mission text onto the text element of its own
// object, letter by letter with a typing click, starting as soon as the
// object comes to life. The waits count game time, so while game time stands
// still the typing holds after the current letter.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;

class MissionTextTyping : public Behaviour {
 public:
  Ref<Text> txt;                // the element typed into, this object's own
  Array<std::string> story;     // one mission text per level index
  Ref<AudioClip> typeSound;     // the click; may be left empty
  Ref<AudioSource> Typesoundsource;

  static constexpr float kLetterWait = 0.125f;  // seconds of game time after each letter

  void Awake() override;
  Routine PlayText();
};
