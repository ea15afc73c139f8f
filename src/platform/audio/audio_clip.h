#pragma once
// A sound clip: a decoded or decodable piece of audio with a known length.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lr {

struct AudioError : std::runtime_error {
    using runtime_error::runtime_error;
};

class ClipReader;

class AudioClip {
  public:
    // A clip from a file longer than this many seconds is a song: a voice streams it from the
    // file as it plays (clip_stream.h), and it is never decoded whole. Shorter ones (effects,
    // jingles) decode whole when they first play.
    static constexpr float kStreamedAfter = 10;
    // The most samples (frames x channels) a clip decodes whole to: 32 Mi, 128 MiB as floats.
    static constexpr long kMaxSamples = 1L << 25;
    // The most frames a clip may have at all, streamed or not (the sound library counts a
    // source's place in a signed 32-bit number): 13 h 31 min at 44.1 kHz.
    static constexpr long long kMaxFrames = (1LL << 31) - 1;

    // Reads the header of an OGG, FLAC or WAV file (mono or stereo). Throws AudioError naming the
    // file and the reason when it is missing, damaged, empty, longer than kMaxFrames or has
    // more than two channels.
    static std::shared_ptr<AudioClip> load(const std::filesystem::path& path);
    // A clip of silence (mono); throws AudioError for a negative length or a frequency below 1.
    static std::shared_ptr<AudioClip> silent(float seconds, int frequency = 44100);

    float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    long frames() const { return frames_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // A sound effect rather than music: the music volume leaves it alone (audio_mix.h).
    bool isEffect() const { return effect_; }
    void setEffect(bool effect) { effect_ = effect; }

    // Interleaved samples, frames() x channels() of them. Decoded on the first call only, so a
    // headless run never decodes its songs. A file that ends early is padded with silence; one
    // that can no longer be read throws AudioError.
    const std::vector<float>& samples() const;
    bool isDecoded() const { return decoded_; }
    // Whether a voice plays the clip from its file a little at a time rather than whole.
    bool streams() const { return !path_.empty() && length() > kStreamedAfter; }
    // The clip's file, opened at its start and checked against what it was when it loaded.
    // Throws AudioError naming the file when it cannot be read or has changed.
    std::unique_ptr<ClipReader> openReader() const;

  private:
    AudioClip(std::filesystem::path path, std::string name, long frames, int frequency, int channels);
    void decode() const;

    std::filesystem::path path_; // empty for generated clips
    std::string name_;
    long frames_;
    int frequency_;
    int channels_;
    bool effect_ = false;
    mutable std::vector<float> samples_;
    mutable bool decoded_ = false;
};

} // namespace lr
