#pragma once
// The OpenAL Soft backend: one source and one buffer per voice.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace lr {

// Plays on the system's default output device; throws AudioError when there is none.
std::unique_ptr<AudioBackend> makeOpenAlBackend();

// A device that mixes only inside update(): the frame's samples are rendered in whole periods of
// `periodFrames`, as a sound card's mixer would, and dropped. Deterministic; for tests and tools.
// Throws AudioError when the OpenAL library has no loopback device.
std::unique_ptr<AudioBackend> makeOpenAlLoopbackBackend(int frequency = 44100, int periodFrames = 1024);

} // namespace lr
