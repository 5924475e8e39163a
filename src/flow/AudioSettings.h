#pragma once
// The stored music and sound switches, applied when a screen is created:
// the screen's own music source is muted unless music is on, and the whole
// audio output is paused unless sound is on (that pause outlives the scene).
class AudioSource;
class Component;

namespace AudioSettings {
// Mutes or unmutes the music source on the screen controller's own object
// (a missing source is a content error), then pauses or resumes all audio.
void ApplyTo(const Component& screenController);
// The music source on that object; throws ContentError when there is none.
AudioSource& MusicSourceOf(const Component& screenController);
}  // namespace AudioSettings
