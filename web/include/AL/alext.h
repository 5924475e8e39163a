#pragma once
// The browser's OpenAL lacks the device pause extension; the sound device
// asks for "ALC_SOFT_pause_device" first and pauses its sources without it.
#include <AL/alc.h>

typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
