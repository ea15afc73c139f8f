#include "platform/audio/audio_clip.h"

#include <sndfile.h>

#include <cmath>

namespace lr {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string describe(const std::filesystem::path& path) { return "audio file '" + path.string() + "'"; }

SndfileHandle openForReading(const std::filesystem::path& path, SF_INFO& info) {
    info = {};
    SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw AudioError("cannot open " + describe(path) + ": " + sf_strerror(nullptr));
    return file;
}

}  // namespace

AudioClip::AudioClip(std::filesystem::path path, std::string name, long frames, int frequency, int channels)
    : path_(std::move(path)), name_(std::move(name)), frames_(frames), frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
    SF_INFO info;
    openForReading(path, info);
    if (info.samplerate < 1) throw AudioError(describe(path) + " has no sample rate");
    if (info.frames < 1) throw AudioError(describe(path) + " holds no audio");
    if (info.channels < 1 || info.channels > 2)
        throw AudioError(describe(path) + " has " + std::to_string(info.channels) +
                         " channels; only mono and stereo clips are played");
    return std::shared_ptr<AudioClip>(new AudioClip(path, path.stem().string(), static_cast<long>(info.frames),
                                                    info.samplerate, info.channels));
}

std::shared_ptr<AudioClip> AudioClip::silent(float seconds, int frequency) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) throw AudioError("a silent clip needs a length of 0 or more");
    if (frequency < 1) throw AudioError("a silent clip needs a frequency of 1 Hz or more");
    auto frames = static_cast<long>(std::lround(static_cast<double>(seconds) * frequency));
    return std::shared_ptr<AudioClip>(new AudioClip({}, "silent", frames, frequency, 1));
}

const std::vector<float>& AudioClip::samples() const {
    if (!decoded_) decode();
    return samples_;
}

void AudioClip::decode() const {
    std::vector<float> decoded(static_cast<std::size_t>(frames_) * channels_, 0.0f);
    if (!path_.empty()) {
        SF_INFO info;
        SndfileHandle file = openForReading(path_, info);
        if (info.channels != channels_ || info.samplerate != frequency_)
            throw AudioError(describe(path_) + " changed since it was loaded");
        sf_readf_float(file.get(), decoded.data(), frames_);
    }
    samples_ = std::move(decoded);
    decoded_ = true;
}

}  // namespace lr
