#include "platform/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"

namespace {
// OpenAL looks down -Z; our world looks down +Z.
void ToAl(const Vector3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

// A first-order low-pass at `cutoff` lets this much through at the 5 kHz
// reference that the EFX filter's high-frequency gain is defined at.
float HighGain(float cutoff) {
  if (cutoff >= 22000) return 1.0f;
  float c = std::max(cutoff, 10.0f);
  return 1.0f / std::sqrt(1.0f + (5000.0f / c) * (5000.0f / c));
}
}  // namespace

struct OpenALAudioDevice::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  bool efx = false;
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  LPALCDEVICEPAUSESOFT devicePause = nullptr;
  LPALCDEVICERESUMESOFT deviceResume = nullptr;
  bool paused = false;
  struct Source {
    ALuint source = 0;
    ALuint filter = 0;
  };
  std::map<uint64_t, ALuint> buffers;  // by clip instance id
  std::map<int, Source> sources;
  std::set<ALuint> pausedByUs;  // when the device itself cannot pause

  ~Impl() {
    for (auto& [voice, s] : sources) Release(s);
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  void Release(Source& s) {
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
    if (s.filter) deleteFilters(1, &s.filter);
    pausedByUs.erase(s.source);
  }

  ALuint BufferFor(const AudioClip& clip) {
    auto it = buffers.find(clip.instanceId());
    if (it != buffers.end()) return it->second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    std::vector<int16_t> pcm = clip.ToInt16();
    if (pcm.empty()) pcm.push_back(0);  // OpenAL refuses empty buffers
    alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 AudioClip::kFrequency);
    buffers[clip.instanceId()] = b;
    return b;
  }

  void Apply(Source& s, const VoiceParams& p) {
    float gain = p.mute ? 0.0f : std::clamp(p.volume, 0.0f, 1.0f);
    float high = HighGain(p.cutoffFrequency);
    if (efx) {
      if (high < 1.0f && !s.filter) {
        genFilters(1, &s.filter);
        filteri(s.filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
      }
      if (s.filter) {
        filterf(s.filter, AL_LOWPASS_GAIN, 1.0f);
        filterf(s.filter, AL_LOWPASS_GAINHF, high);
        alSourcei(s.source, AL_DIRECT_FILTER, static_cast<ALint>(s.filter));
      }
    } else {
      gain *= 0.5f + 0.5f * high;
    }
    alSourcef(s.source, AL_GAIN, gain);
    bool placed = p.spatialBlend >= 0.5f;
    alSourcei(s.source, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    ALfloat pos[3] = {0, 0, 0};
    if (placed) ToAl(p.position, pos);
    alSourcefv(s.source, AL_POSITION, pos);
  }
};

std::unique_ptr<OpenALAudioDevice> OpenALAudioDevice::Open() {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) return nullptr;
  impl->context = alcCreateContext(impl->device, nullptr);
  if (!impl->context || !alcMakeContextCurrent(impl->context)) return nullptr;
  if (const ALCchar* n = alcGetString(impl->device, ALC_DEVICE_SPECIFIER)) impl->deviceName = n;
  if (alcIsExtensionPresent(impl->device, "ALC_EXT_EFX")) {
    impl->genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    impl->deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    impl->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    impl->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    impl->efx = impl->genFilters && impl->deleteFilters && impl->filteri && impl->filterf;
  }
  if (alcIsExtensionPresent(impl->device, "ALC_SOFT_pause_device")) {
    impl->devicePause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl->device, "alcDevicePauseSOFT"));
    impl->deviceResume =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(impl->device, "alcDeviceResumeSOFT"));
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::unique_ptr<OpenALAudioDevice>(new OpenALAudioDevice(std::move(impl)));
}

std::unique_ptr<AudioDevice> OpenALAudioDevice::OpenOrNull() {
  if (auto d = Open()) return d;
  Debug::LogWarning("audio: no sound device could be opened; the game plays without sound");
  return std::make_unique<NullAudioDevice>();
}

OpenALAudioDevice::OpenALAudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
OpenALAudioDevice::~OpenALAudioDevice() = default;

std::string OpenALAudioDevice::name() const { return "OpenAL " + impl_->deviceName; }

bool OpenALAudioDevice::hasLowPassFilter() const { return impl_->efx; }

int OpenALAudioDevice::voiceCount() const { return static_cast<int>(impl_->sources.size()); }

int OpenALAudioDevice::playingSourceCount() const {
  int n = 0;
  for (const auto& [voice, s] : impl_->sources) {
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    n += state == AL_PLAYING;
  }
  return n;
}

void OpenALAudioDevice::Start(const VoiceStart& start, const VoiceParams& params) {
  if (!start.clip) return;
  Impl::Source s;
  alGenSources(1, &s.source);
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(*start.clip)));
  alSourcei(s.source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  impl_->Apply(s, params);
  alSourcePlay(s.source);
  // Without a device pause, a sound started during the pause waits for the resume.
  if (impl_->paused && !impl_->devicePause) {
    alSourcePause(s.source);
    impl_->pausedByUs.insert(s.source);
  }
  impl_->sources[start.voice] = s;
}

void OpenALAudioDevice::Update(int voice, const VoiceParams& params) {
  auto it = impl_->sources.find(voice);
  if (it != impl_->sources.end()) impl_->Apply(it->second, params);
}

void OpenALAudioDevice::Stop(int voice) {
  auto it = impl_->sources.find(voice);
  if (it == impl_->sources.end()) return;
  impl_->Release(it->second);
  impl_->sources.erase(it);
}

void OpenALAudioDevice::SetListener(const Vector3& position, const Quaternion& rotation) {
  ALfloat pos[3];
  ToAl(position, pos);
  alListenerfv(AL_POSITION, pos);
  ALfloat at[3], up[3];
  ToAl(rotation * Vector3(0, 0, 1), at);
  ToAl(rotation * Vector3(0, 1, 0), up);
  ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenALAudioDevice::SetPaused(bool paused) {
  if (paused == impl_->paused) return;
  impl_->paused = paused;
  if (impl_->devicePause && impl_->deviceResume) {
    (paused ? impl_->devicePause : impl_->deviceResume)(impl_->device);
    return;
  }
  if (paused) {
    for (auto& [voice, s] : impl_->sources) {
      ALint state = 0;
      alGetSourcei(s.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(s.source);
        impl_->pausedByUs.insert(s.source);
      }
    }
  } else {
    for (ALuint src : impl_->pausedByUs) alSourcePlay(src);
    impl_->pausedByUs.clear();
  }
}
