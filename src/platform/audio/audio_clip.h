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

class AudioClip {
  public:
    // The most samples (frames x channels) a clip decodes to: 32 Mi, 128 MiB as floats, which
    // is 6 min 20 s of 44.1 kHz stereo or twice that in mono. A file that claims more is refused
    // when it loads, before anything is decoded.
    static constexpr long kMaxSamples = 1L << 25;

    // Reads the header of an OGG, FLAC or WAV file (mono or stereo). Throws AudioError naming the
    // file and the reason when it is missing, damaged, empty, longer than kMaxSamples or has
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
