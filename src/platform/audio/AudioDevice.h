#pragma once
// Where sound goes: the OpenAL device in a window, a recording null device
// headless. The audio system owns one device and tells it about every voice
// (one playing sound) it starts, moves, changes and stops.
#include <string>

#include "platform/core/Math.h"

class AudioClip;

// A sound as it starts.
struct VoiceStart {
  int voice = 0;  // the audio system's id, unique for the run
  const AudioClip* clip = nullptr;
  std::string clipName;
  std::string sourcePath;  // the playing object's path; empty for a clip played at a point
  Vector3 position{0, 0, 0};
  double gameTime = 0;
  bool loop = false;
  bool paused = false;  // the whole output was paused when it started
};

// What may change while a voice plays.
struct VoiceParams {
  Vector3 position{0, 0, 0};
  float volume = 1;
  bool mute = false;
  float spatialBlend = 0;        // 0: flat, 1: placed in the world
  float cutoffFrequency = 22000;  // low-pass cutoff; 22000 is open
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::string name() const = 0;
  virtual void Start(const VoiceStart& start, const VoiceParams& params) = 0;
  virtual void Update(int voice, const VoiceParams& params) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetListener(const Vector3& position, const Quaternion& rotation) = 0;
  virtual void SetPaused(bool paused) = 0;
  // Once a frame: a device that fades sounds out finishes the fades that are done.
  virtual void Tick() {}
  // Seconds of sound the device has put out so far; -1 when it cannot
  // tell. A recording of a run is lined up with the run by it.
  virtual double outputSeconds() const { return -1; }
};
