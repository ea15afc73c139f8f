#pragma once
// An OpenAL device with its context, shared by the backend and every voice it made, so that
// voices may outlive the backend.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/audio/audio_mix.h"

#include <memory>
#include <string>
#include <vector>

namespace lr {

class OpenAlVoice;

class OpenAlDevice {
  public:
    // Throw AudioError when the device or its context cannot be opened.
    static std::shared_ptr<OpenAlDevice> openDefault();
    // A loopback device mixes only when render() is called, `periodFrames` at a time.
    static std::shared_ptr<OpenAlDevice> openLoopback(int frequency, int periodFrames);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    // Makes this device's context the current one; every AL call of a voice goes through here.
    void use() const;
    // Loopback devices only: mixes `frames` frames of every playing source.
    void render(int frames);
    int frequency() const { return frequency_; }
    // Seconds between two steps of the position that sources report.
    double mixPeriod() const { return mixPeriod_; }
    // Seconds between what the source has mixed and what the speaker plays now, where the
    // library reports it (AL_SOFT_source_latency); 0 where it does not.
    double latency(ALuint source) const;
    // The source's position in seconds, less the latency: what is heard now.
    double heardOffset(ALuint source, double pitch) const;

    std::vector<OpenAlVoice*> voices; // the live voices, advanced by the backend
    AudioMix mix;                     // the player's volumes, multiplied into every voice's gain
    // Seconds the moment now lies past the song time the voices' clocks hold (AudioBackend::setLead).
    double lead = 0;

  private:
    OpenAlDevice(ALCdevice* device, const ALCint* attributes, int frequency);

    ALCdevice* device_;
    ALCcontext* context_ = nullptr;
    int frequency_;
    double mixPeriod_;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
    LPALGETSOURCEDVSOFT getSourcedv_ = nullptr;
    std::vector<short> mixed_; // the loopback's output, thrown away
};

// Throws AudioError with `what` and the AL error when the last AL calls failed.
void checkAl(const std::string& what);

} // namespace lr
