#pragma once
// A whole song read for analysis rather than for playback: every channel mixed down to one and the
// samples brought to one rate, read in blocks so a long file never sits in memory at its own rate.
// Any file the clip readers open will do (OGG Vorbis, FLAC, WAV, MP3 and the rest of libsndfile's).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace lr {

struct SongSamples {
    std::vector<float> mono; // at `rate`
    int rate = 0;
    int sourceRate = 0;
    int sourceChannels = 0;
    std::string title; // from the file's tags; "" when it has none
    double seconds() const { return rate ? static_cast<double>(mono.size()) / rate : 0.0; }
};

struct SongLimits {
    double shortest = 5;  // seconds
    double longest = 900; // seconds: fifteen minutes
};

// Throws AudioError with the file and what is wrong: not audio, cut short (the file ends before
// the length its header gives), shorter or longer than the limits. `progress`, when given, is told
// how much of the file has been read (0 .. 1) after each block; it may throw to stop the reading.
SongSamples readSongForAnalysis(const std::filesystem::path& path, int rate, const SongLimits& limits = {},
                                const std::function<void(double)>& progress = {});

} // namespace lr
