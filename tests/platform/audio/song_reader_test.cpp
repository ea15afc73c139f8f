// Songs read for analysis: any of the formats, mono or stereo, at any rate, come out mono at the
// analysis rate and as long as they are, with the title their tags give; a file that is not audio, is cut
// short, or is too long or too short is refused with a message that names the file and says what is wrong.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>

#include "platform/audio/audio_clip.h"
#include "platform/audio/song_reader.h"
#include "platform/prefs/temp_folder.h"

namespace lr::test {
namespace {

namespace fs = std::filesystem;
constexpr int kRate = 11025;

// A 440 Hz tone of `seconds` in the given format, the same in every channel.
fs::path writeTone(const fs::path& path, int format, int rate, int channels, double seconds,
                   const char* title = nullptr) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
    if (!f) return path;
    if (title) sf_set_string(f, SF_STR_TITLE, title);
    const auto frames = static_cast<long>(seconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(frames) * channels);
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i) * channels + c] =
                0.5f * static_cast<float>(std::sin(6.2831853 * 440 * i / rate));
    sf_writef_float(f, samples.data(), frames);
    sf_close(f);
    return path;
}

std::string refusal(const fs::path& path, const SongLimits& limits = {}) {
    try {
        readSongForAnalysis(path, kRate, limits);
    } catch (const AudioError& e) {
        return e.what();
    }
    return "";
}

TEST(SongReader, EveryFormatComesOutMonoAtTheAnalysisRate) {
    TempFolder dir;
    struct Case {
        const char* name;
        int format, rate, channels;
    } cases[] = {
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2},
        {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 8000, 1},
        {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 48000, 2},
        {"stereo.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2},
        {"odd-rate.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = writeTone(dir.path / c.name, c.format, c.rate, c.channels, 6);
        const SongSamples song = readSongForAnalysis(file, kRate);
        EXPECT_EQ(song.rate, kRate);
        EXPECT_EQ(song.sourceRate, c.rate);
        EXPECT_EQ(song.sourceChannels, c.channels);
        EXPECT_NEAR(song.seconds(), 6, 0.1) << "an MP3 may carry a frame of padding";
        float peak = 0;
        for (std::size_t i = kRate; i < song.mono.size() - kRate; ++i)
            peak = std::max(peak, std::fabs(song.mono[i]));
        EXPECT_NEAR(peak, 0.5f, 0.08f) << "the tone comes through at its level";
    }
}

TEST(SongReader, TheTitleComesFromTheTags) {
    TempFolder dir;
    for (const auto& [name, format] : {std::pair{"tagged.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                                       std::pair{"tagged.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                       std::pair{"tagged.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16}}) {
        SCOPED_TRACE(name);
        const fs::path file = writeTone(dir.path / name, format, 22050, 1, 6, "Night Drive");
        EXPECT_EQ(readSongForAnalysis(file, kRate).title, "Night Drive");
    }
    const fs::path plain = writeTone(dir.path / "plain.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, 6);
    EXPECT_EQ(readSongForAnalysis(plain, kRate).title, "");
}

TEST(SongReader, RefusesWhatIsNoSongWithTheReason) {
    TempFolder dir;
    std::ofstream(dir.path / "notes.ogg") << "not a song at all, only words";
    EXPECT_NE(refusal(dir.path / "notes.ogg").find("notes.ogg"), std::string::npos);
    EXPECT_NE(refusal(dir.path / "notes.ogg").find("not a song"), std::string::npos);
    EXPECT_NE(refusal(dir.path / "missing.wav").find("missing.wav"), std::string::npos);

    // A WAV whose header promises 8 s of which 3 s are there.
    const fs::path whole = writeTone(dir.path / "whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 8);
    fs::copy_file(whole, dir.path / "cut.wav");
    fs::resize_file(dir.path / "cut.wav", 44 + 3 * 22050 * 2);
    EXPECT_NE(refusal(dir.path / "cut.wav").find("is cut short"), std::string::npos)
        << refusal(dir.path / "cut.wav");

    EXPECT_NE(
        refusal(whole, {.shortest = 5, .longest = 7}).find("the longest song that can be played is 7.0 s"),
        std::string::npos);
    const fs::path blip = writeTone(dir.path / "blip.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 1, 2);
    EXPECT_NE(refusal(blip).find("at least 5.0 s"), std::string::npos) << refusal(blip);
}

} // namespace
} // namespace lr::test
