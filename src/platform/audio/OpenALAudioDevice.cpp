#include "platform/audio/OpenALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <vector>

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

// A placed sound is heard at its own level up to this far from the listener
// and falls off beyond: the camera follows the mother from about 8 m, so what
// happens around her sounds as loud as it was made.
constexpr float kReferenceDistance = 10.0f;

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
#ifdef ALC_SOFT_device_clock  // not in the browser's OpenAL
  LPALCGETINTEGER64VSOFT getInteger64 = nullptr;
#endif
  double fadeSeconds = 0.05;
  bool paused = false;      // asked for: the listener is faded out or fading
  bool outputHeld = false;  // carried out: the voices are held
  double pauseAt = -1;      // output clock at which the asked-for pause is carried out
  struct Source {
    ALuint source = 0;
    ALuint filter = 0;
  };
  struct Fading {
    Source source;
    double releaseAt = 0;  // output clock
  };
  std::map<uint64_t, ALuint> buffers;  // by clip instance id
  std::map<int, Source> sources;
  std::vector<Fading> fading;
  std::set<ALuint> pausedByUs;  // the voices that the pause holds
  std::chrono::steady_clock::time_point opened = std::chrono::steady_clock::now();

  ~Impl() {
    // Quitting: fade everything out before the device closes.
    if (device && !outputHeld && (!sources.empty() || !fading.empty())) {
      alListenerf(AL_GAIN, 0.0f);
      WaitOutput(fadeSeconds);
    }
    for (auto& [voice, s] : sources) Release(s);
    for (Fading& f : fading) Release(f.source);
    for (auto& [id, b] : buffers) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  // The output clock: sound put out so far, from the device when it can
  // tell (it mixes silence while the voices are held), else the time since
  // it opened.
  double Clock() const {
#ifdef ALC_SOFT_device_clock
    if (getInteger64) {
      ALCint64SOFT ns = 0;
      getInteger64(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
      return static_cast<double>(ns) * 1e-9;
    }
#endif
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  }

  // Waits until the output has moved on by `seconds` (at most a quarter second).
  void WaitOutput(double seconds) const {
    const double until = Clock() + seconds;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(250);
    while (Clock() < until && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }

  void FadeOut(Source& s) {
    // Silent already when the output is held: nothing to fade.
    if (outputHeld) {
      Release(s);
      return;
    }
    alSourcef(s.source, AL_GAIN, 0.0f);
    fading.push_back({s, Clock() + fadeSeconds});
  }

  // The voices are held one by one, not the whole device: OpenAL Soft's
  // device pause is not dependable on every backend (its wave-file writer
  // starts writing over its own file after a device pause and resume).
  void HoldOutput() {
    outputHeld = true;
    pauseAt = -1;
    for (auto& [voice, s] : sources) {
      ALint state = 0;
      alGetSourcei(s.source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) {
        alSourcePause(s.source);
        pausedByUs.insert(s.source);
      }
    }
  }

  void ResumeOutput() {
    outputHeld = false;
    for (ALuint src : pausedByUs) alSourcePlay(src);
    pausedByUs.clear();
  }

  void Tick() {
    const double now = Clock();
    fading.erase(std::remove_if(fading.begin(), fading.end(),
                                [&](Fading& f) {
                                  if (now < f.releaseAt && !outputHeld) return false;
                                  Release(f.source);
                                  return true;
                                }),
                 fading.end());
    if (pauseAt >= 0 && now >= pauseAt) HoldOutput();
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
    alSourcef(s.source, AL_REFERENCE_DISTANCE, kReferenceDistance);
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
#ifdef ALC_SOFT_device_clock
  if (alcIsExtensionPresent(impl->device, "ALC_SOFT_device_clock"))
    impl->getInteger64 =
        reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(impl->device, "alcGetInteger64vSOFT"));
#endif
  // The mixer ramps a gain change over one update; two updates leave room
  // for the one being mixed when the change comes.
  ALCint refresh = 0;
  alcGetIntegerv(impl->device, ALC_REFRESH, 1, &refresh);
  if (refresh > 0) impl->fadeSeconds = std::clamp(2.0 / refresh, 0.01, 0.1);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  Debug::Log("audio: sound device \"" + impl->deviceName + "\" opened");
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

int OpenALAudioDevice::fadingCount() const { return static_cast<int>(impl_->fading.size()); }

double OpenALAudioDevice::fadeSeconds() const { return impl_->fadeSeconds; }

double OpenALAudioDevice::outputSeconds() const { return impl_->Clock(); }

void OpenALAudioDevice::Tick() { impl_->Tick(); }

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
  // Heard at the resume it would be late; music and other loops wait for it.
  if (impl_->paused && !start.loop) return;
  Impl::Source s;
  alGenSources(1, &s.source);
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(impl_->BufferFor(*start.clip)));
  alSourcei(s.source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  impl_->Apply(s, params);
  alSourcePlay(s.source);
  // A loop started during the pause waits for the resume.
  if (impl_->outputHeld) {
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
  impl_->FadeOut(it->second);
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
  if (paused) {
    // Fade the listener out; the output is held once the fade has been mixed.
    alListenerf(AL_GAIN, 0.0f);
    impl_->pauseAt = impl_->Clock() + impl_->fadeSeconds;
    return;
  }
  impl_->pauseAt = -1;
  if (impl_->outputHeld) impl_->ResumeOutput();
  alListenerf(AL_GAIN, 1.0f);  // ramped up by the mixer: no click at the resume either
}
