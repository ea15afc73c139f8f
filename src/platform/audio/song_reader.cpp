#include "platform/audio/song_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_reader.h"

namespace lr {
namespace {

// Averages blocks of a whole number of samples down to the nearest rate at or above the target,
// then interpolates linearly to the target: plenty for finding onsets, and it streams.
class Resampler {
  public:
    Resampler(int from, int to, std::vector<float>& out)
        : block_(std::max(1, from / to)), step_(static_cast<double>(from) / block_ / to), out_(out) {}

    void push(float x) {
        sum_ += x;
        if (++count_ < block_) return;
        feed(sum_ / static_cast<float>(block_));
        sum_ = 0;
        count_ = 0;
    }

  private:
    void feed(float y) {
        // Output samples sit at `next_` in units of the averaged samples; the last two are k-1, k.
        while (next_ <= static_cast<double>(k_)) {
            const double frac = next_ - static_cast<double>(k_ - 1);
            out_.push_back(static_cast<float>(prev_ + (y - prev_) * frac));
            next_ += step_;
        }
        prev_ = y;
        ++k_;
    }

    int block_;
    double step_;
    std::vector<float>& out_;
    float sum_ = 0;
    int count_ = 0;
    float prev_ = 0;
    long long k_ = 0;
    double next_ = 0;
};

std::string seconds(double s) {
    char text[32];
    if (s >= 60 && std::fmod(s, 60) == 0)
        std::snprintf(text, sizeof text, "%.0f minutes", s / 60);
    else
        std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// A WAV file's data chunk says how many bytes of samples follow it; libsndfile quietly reads a
// file that stops early as a shorter one, so a cut WAV is told apart here.
bool wavCutShort(const std::filesystem::path& path) {
    FileHandle f(std::fopen(path.c_str(), "rb"));
    unsigned char head[12];
    if (!f || std::fread(head, 1, 12, f.get()) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
        std::memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    std::error_code ec;
    const auto size = static_cast<long long>(std::filesystem::file_size(path, ec));
    long long at = 12;
    unsigned char chunk[8];
    while (std::fread(chunk, 1, 8, f.get()) == 8) {
        const long long length =
            chunk[4] | chunk[5] << 8 | chunk[6] << 16 | static_cast<long long>(chunk[7]) << 24;
        at += 8;
        if (std::memcmp(chunk, "data", 4) == 0) return !ec && at + length > size;
        at += length + (length & 1);
        if (std::fseek(f.get(), static_cast<long>(at), SEEK_SET) != 0) return false;
    }
    return false;
}

} // namespace

SongSamples readSongForAnalysis(const std::filesystem::path& path, int rate, const SongLimits& limits,
                                const std::function<void(double)>& progress) {
    std::unique_ptr<ClipReader> reader;
    try {
        reader = openClipReader(path);
    } catch (const AudioError& e) {
        throw AudioError(std::string(e.what()) + " (not a song this game can read: OGG, FLAC, WAV or MP3)");
    }
    const ClipLayout layout = reader->layout();
    const std::string file = describeClipFile(path);
    if (layout.frequency <= 0 || layout.channels <= 0) throw AudioError(file + " holds no audio");
    const auto longestFrames = static_cast<long long>(limits.longest * layout.frequency);
    if (layout.frames && *layout.frames > longestFrames)
        throw AudioError(file + " is " + seconds(static_cast<double>(*layout.frames) / layout.frequency) +
                         " long; the longest song that can be played is " + seconds(limits.longest));

    SongSamples song;
    song.rate = rate;
    song.sourceRate = layout.frequency;
    song.sourceChannels = layout.channels;
    song.title = reader->title();
    Resampler resampler(layout.frequency, rate, song.mono);
    constexpr long kBlock = 8192;
    std::vector<float> block(static_cast<std::size_t>(kBlock) * layout.channels);
    long long read = 0;
    for (;;) {
        const long got = reader->read(block.data(), kBlock);
        if (got <= 0) break;
        for (long f = 0; f < got; ++f) {
            float sum = 0;
            for (int c = 0; c < layout.channels; ++c)
                sum += block[static_cast<std::size_t>(f) * layout.channels + c];
            resampler.push(sum / static_cast<float>(layout.channels));
        }
        read += got;
        if (read > longestFrames)
            throw AudioError(file + " is longer than " + seconds(limits.longest) +
                             ", the longest song that can be played");
        if (progress && layout.frames && *layout.frames > 0)
            progress(std::min(1.0, static_cast<double>(read) / static_cast<double>(*layout.frames)));
    }
    // A header may round the length; a file that stops a tenth of a second or more before it was cut.
    if (layout.frames && read + layout.frequency / 10 < *layout.frames)
        throw AudioError(file + " is cut short: it ends at " +
                         seconds(static_cast<double>(read) / layout.frequency) + " of the " +
                         seconds(static_cast<double>(*layout.frames) / layout.frequency) +
                         " its header gives");
    if (wavCutShort(path))
        throw AudioError(file + " is cut short: it ends at " +
                         seconds(static_cast<double>(read) / layout.frequency) +
                         ", before the end its header gives");
    if (static_cast<double>(read) < limits.shortest * layout.frequency)
        throw AudioError(file + " is " + seconds(static_cast<double>(read) / layout.frequency) +
                         " long; a song needs at least " + seconds(limits.shortest) + " to find its beat");
    return song;
}

} // namespace lr
