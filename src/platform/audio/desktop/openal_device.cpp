/*
 * Owns an OpenAL device and its context, either the system's output or a loopback device that
 * mixes on request. Both factories go through one constructor, which makes the context current
 * before it asks for extensions. Voices then use the mix period and the latency-corrected position
 * to line their clocks up with what is heard.
 */
#include "platform/audio/desktop/openal_device.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"

namespace lr {
namespace {

template <typename Function> Function alcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

} // namespace

// alGetError also clears the error it returns, so callers clear any older one first to keep it
// from being blamed on their own calls.
void checkAl(const std::string& what) {
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        const ALchar* text = alGetString(error);
        throw AudioError(what + ": " + (text ? text : "OpenAL error " + std::to_string(error)));
    }
}

OpenAlDevice::OpenAlDevice(ALCdevice* device, const ALCint* attributes, int frequency)
    : device_(device), frequency_(frequency) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        // The destructor does not run when a constructor throws, so the device is closed here.
        alcCloseDevice(device_);
        throw AudioError("cannot create an OpenAL context on the audio device");
    }
    use();
    ALCint refresh = 0;
    alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
    // A refresh of 50 per second gives a period of 0.02 s; when none is reported, 0.05 s is
    // assumed.
    mixPeriod_ = refresh > 0 ? 1.0 / refresh : 0.05;
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        getSourcedv_ = reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    alGetError();
}

double OpenAlDevice::latency(ALuint source) const {
    if (!getSourcedv_) return 0;
    ALdouble values[2] = {0, 0};
    getSourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, values);
    return values[1] > 0 ? values[1] : 0;
}

double OpenAlDevice::heardOffset(ALuint source, double pitch) const {
    if (getSourcedv_) {
        ALdouble values[2] = {0, 0};
        getSourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, values);
        // Latency is in real seconds, so pitch converts it to clip seconds: offset 2.0 with
        // latency 0.05 at pitch 2 gives 1.9. Just after a start the result can be below 0.
        return values[0] - std::max(0.0, values[1]) * pitch;
    }
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

OpenAlDevice::~OpenAlDevice() {
    // A context must not be current when it is destroyed, and it must be gone before its device
    // closes.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::shared_ptr<OpenAlDevice> OpenAlDevice::openDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) throw AudioError("no audio output device could be opened");
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    return std::shared_ptr<OpenAlDevice>(new OpenAlDevice(device, nullptr, frequency));
}

std::shared_ptr<OpenAlDevice> OpenAlDevice::openLoopback(int frequency, int periodFrames) {
    if (frequency < 1 || periodFrames < 1)
        throw AudioError("a loopback device needs a frequency and a mix period of 1 or more");
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw AudioError("the OpenAL library has no loopback device (ALC_SOFT_loopback)");
    auto openDevice = alcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    auto render = alcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    ALCdevice* device = openDevice ? openDevice(nullptr) : nullptr;
    if (!device || !render) throw AudioError("cannot open an OpenAL loopback device");
    // Stereo 16-bit output has to match mixed_, which render() sizes at two shorts per frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    auto opened = std::shared_ptr<OpenAlDevice>(new OpenAlDevice(device, attributes, frequency));
    opened->renderSamples_ = render;
    // Replaces the constructor's value, as the caller sets the step here: 1024 frames at 44100 Hz
    // is about 23 ms.
    opened->mixPeriod_ = static_cast<double>(periodFrames) / frequency;
    return opened;
}

void OpenAlDevice::use() const {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

void OpenAlDevice::render(int frames) {
    // renderSamples_ is set only by openLoopback, so this does nothing on a default device.
    if (!renderSamples_ || frames <= 0) return;
    mixed_.resize(static_cast<std::size_t>(frames) * 2);
    renderSamples_(device_, mixed_.data(), frames);
}

} // namespace lr
