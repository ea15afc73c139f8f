#include "platform/audio/audio_clip.h"

#include <sndfile.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <string_view>

namespace lr {
namespace {

struct SndfileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

std::string describe(const std::filesystem::path& path) { return "audio file '" + path.string() + "'"; }

// An OGG file must hold Vorbis, and is first opened by libvorbisfile, which frees everything
// it made when the stream is damaged: libsndfile leaks the Vorbis decoder's setup when a stream
// ends inside its headers.
void checkOggVorbis(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return; // libsndfile reports why
    char magic[4] = {};
    const bool ogg =
        std::fread(magic, 1, sizeof magic, f) == sizeof magic && std::string_view(magic, 4) == "OggS";
    if (!ogg) {
        std::fclose(f);
        return;
    }
    std::rewind(f);
    OggVorbis_File vf;
    if (ov_test(f, &vf, nullptr, 0) != 0) {
        std::fclose(f);
        throw AudioError("cannot open " + describe(path) +
                         ": not an OGG Vorbis stream, or its headers are damaged or cut short");
    }
    // The three headers are whole; the rest is libsndfile's to read. (ov_test_open is not used:
    // it leaks on some damaged streams in turn.)
    ov_clear(&vf); // closes the file
}

SndfileHandle openForReading(const std::filesystem::path& path, SF_INFO& info) {
    checkOggVorbis(path);
    info = {};
    SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) throw AudioError("cannot open " + describe(path) + ": " + sf_strerror(nullptr));
    return file;
}

} // namespace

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
    // A stream whose end cannot be found (a cut-short OGG) reports the largest count there is.
    if (info.frames == SF_COUNT_MAX)
        throw AudioError(describe(path) + " has no length that can be read (cut short?)");
    if (info.frames > kMaxSamples / info.channels)
        throw AudioError(describe(path) + " claims " + std::to_string(info.frames) + " frames of " +
                         std::to_string(info.channels) + " channel(s), more than the " +
                         std::to_string(kMaxSamples) + " samples a clip may decode to");
    return std::shared_ptr<AudioClip>(new AudioClip(
        path, path.stem().string(), static_cast<long>(info.frames), info.samplerate, info.channels));
}

std::shared_ptr<AudioClip> AudioClip::silent(float seconds, int frequency) {
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw AudioError("a silent clip needs a length of 0 or more");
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

} // namespace lr
