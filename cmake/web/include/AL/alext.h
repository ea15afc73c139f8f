#pragma once
// Emscripten's OpenAL ships no alext.h. The names the sound device refers to, as OpenAL Soft
// defines them; the extensions they belong to are looked up at run time and absent here, so the
// device takes its plain path.
#include <AL/al.h>
#include <AL/alc.h>

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_SHORT_SOFT 0x1402
#define ALC_STEREO_SOFT 0x1501
#define AL_SEC_OFFSET_LATENCY_SOFT 0x1201

typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALGETSOURCEDVSOFT)(ALuint, ALenum, ALdouble*);
