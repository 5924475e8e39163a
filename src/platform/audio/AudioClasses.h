#pragma once

// Registers the sound classes and the reader of sound descriptions, once, at start-up.
void RegisterAudioClasses();
