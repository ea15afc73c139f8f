/*
 * Holds what a clip's header says and decodes its samples only on demand. load() opens the file
 * just to check and copy the layout; samples() decodes the whole clip once into a buffer the clip
 * keeps, while openReader() hands out a fresh reader each time. An empty path marks generated
 * silence, which becomes zeros without opening a file.
 */
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/audio/clip_reader.h"

namespace lr {

AudioClip::AudioClip(std::filesystem::path path, std::string name, long frames, int frequency, int channels)
    : path_(std::move(path)), name_(std::move(name)), frames_(frames), frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::filesystem::path& path) {
    const ClipLayout layout = openClipReader(path)->layout();
    const std::string file = describeClipFile(path);
    if (layout.frequency < 1) throw AudioError(file + " has no sample rate");
    // Only a known length is judged here; an unknown one passes on to its own message below.
    if (layout.frames && *layout.frames < 1) throw AudioError(file + " holds no audio");
    if (layout.channels < 1 || layout.channels > 2)
        throw AudioError(file + " has " + std::to_string(layout.channels) +
                         " channels; only mono and stereo clips are played");
    if (!layout.frames) throw AudioError(file + " has no length that can be read (cut short?)");
    const long long frames = *layout.frames;
    // Compared as long long before the cast, since long has 32 bits on some platforms; the limit
    // itself still fits there.
    if (frames > kMaxFrames)
        throw AudioError(file + " claims " + std::to_string(frames) + " frames of " +
                         std::to_string(layout.channels) + " channel(s), more than the " +
                         std::to_string(kMaxFrames) + " frames a clip may have");
    return std::shared_ptr<AudioClip>(new AudioClip(path, path.stem().string(), static_cast<long>(frames),
                                                    layout.frequency, layout.channels));
}

std::shared_ptr<AudioClip> AudioClip::silent(float seconds, int frequency) {
    // Written as a negation so that NaN is refused too; infinity needs the second test.
    if (!(seconds >= 0) || !std::isfinite(seconds))
        throw AudioError("a silent clip needs a length of 0 or more");
    if (frequency < 1) throw AudioError("a silent clip needs a frequency of 1 Hz or more");
    // 0.5 s at 44100 Hz gives 22050 frames.
    auto frames = static_cast<long>(std::lround(static_cast<double>(seconds) * frequency));
    return std::shared_ptr<AudioClip>(new AudioClip({}, "silent", frames, frequency, 1));
}

const std::vector<float>& AudioClip::samples() const {
    if (!decoded_) decode();
    return samples_;
}

std::unique_ptr<ClipReader> AudioClip::openReader() const {
    std::unique_ptr<ClipReader> reader = openClipReader(path_);
    // Buffer size and playing time were worked out from these two values, so a file that now
    // differs in either is refused.
    if (reader->layout().channels != channels_ || reader->layout().frequency != frequency_)
        throw AudioError(describeClipFile(path_) + " changed since it was loaded");
    return reader;
}

void AudioClip::decode() const {
    // Widened first, as frames x 2 can overflow a 32-bit long. In stereo the limit is 16,777,216
    // frames, about 380 s at 44.1 kHz.
    if (static_cast<long long>(frames_) * channels_ > kMaxSamples)
        throw AudioError(describeClipFile(path_) + " has " + std::to_string(frames_) + " frames of " +
                         std::to_string(channels_) + " channel(s), more than the " +
                         std::to_string(kMaxSamples) + " samples a clip may decode to whole");
    // Filled with zeros up front, so whatever a short file does not cover stays silent.
    std::vector<float> decoded(static_cast<std::size_t>(frames_) * channels_, 0.0f);
    if (!path_.empty()) openReader()->read(decoded.data(), frames_);
    // Stored only once reading has succeeded: after a throw the clip still counts as undecoded and
    // the next samples() tries again.
    samples_ = std::move(decoded);
    decoded_ = true;
}

} // namespace lr
