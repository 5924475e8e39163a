#pragma once
// The stored music and sound switches, applied when a screen is created:
// the screen's own music source is muted unless music is on, and the whole
// audio output is paused unless sound is on (that pause outlives the scene).
// A store that has never held the sound switch (a first run, whichever
// screen the game starts on) gets music and sound on first.
class AudioSource;
class Component;

namespace AudioSettings {
// With no "Sound" stored: "Music" := 1, then "Sound" := 1.
void ApplyFirstRunDefaults();
// Applies the first-run defaults, then mutes or unmutes the music source on
// the screen controller's own object (a missing source is a content error),
// then pauses or resumes all audio.
void ApplyTo(const Component& screenController);
// The music source on that object; throws ContentError when there is none.
AudioSource& MusicSourceOf(const Component& screenController);
}  // namespace AudioSettings
