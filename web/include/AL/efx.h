#pragma once
// The browser's OpenAL has no effects extension: alcIsExtensionPresent says
// "ALC_EXT_EFX" is missing, so these names are only compiled, never called,
// and the sound device dims filtered sources instead. Values as the
// extension defines them.
#include <AL/al.h>

#define AL_DIRECT_FILTER 0x20005
#define AL_FILTER_TYPE 0x8001
#define AL_FILTER_LOWPASS 0x0001
#define AL_LOWPASS_GAIN 0x0001
#define AL_LOWPASS_GAINHF 0x0002

typedef void (*LPALGENFILTERS)(ALsizei, ALuint*);
typedef void (*LPALDELETEFILTERS)(ALsizei, const ALuint*);
typedef void (*LPALFILTERI)(ALuint, ALenum, ALint);
typedef void (*LPALFILTERF)(ALuint, ALenum, ALfloat);
