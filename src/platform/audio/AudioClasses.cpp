#include "platform/audio/AudioClasses.h"

// Each file below describes its class (or reader, or check) in its Register function.
void RegisterAudioClipReader();
void RegisterAudioListener();
void RegisterAudioLowPassFilter();
void RegisterAudioSource();

void RegisterAudioClasses() {
  RegisterAudioClipReader();
  RegisterAudioListener();
  RegisterAudioLowPassFilter();
  RegisterAudioSource();
}
