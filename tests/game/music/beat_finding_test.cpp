// The beat finder on songs whose grids are known: the beats within 70 ms, the tempo within 2 % and
// at its own octave (neither the half nor the double of a slow or a fast song), through a swing, a
// count-in, a change of tempo and a quiet passage; the bars on the bars, and sections on bars
// where the song's loudness changes. A song with nothing in it has no beat.
#include <gtest/gtest.h>

#include <cmath>

#include "game/music/beat_score.h"
#include "game/music/song_beats.h"
#include "game/music/synth_song.h"
#include "platform/audio/song_reader.h"
#include "platform/prefs/temp_folder.h"

namespace lr::test {
namespace {

namespace music = game::music;

music::SongBeats analyse(const SynthSong& song) {
    return music::findBeats(readSongForAnalysis(song.file, music::kAnalysisRate).mono);
}

bool near(double t, const std::vector<double>& times, double within) {
    for (double x : times)
        if (std::fabs(x - t) <= within) return true;
    return false;
}

TEST(BeatFinding, FindsTheKnownGridOfSynthesizedSongs) {
    if (!haveSongsynth()) GTEST_SKIP() << "songsynth is not built";
    struct Case {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"slow-70.ogg", {"--bpm", "70"}},   // not taken for 140: the eighths are not the beat
        {"fast-190.ogg", {"--bpm", "190"}}, // not taken for 95
        {"straight-116.wav", {"--bpm", "116", "--rate", "44100"}},
        {"swung-128.ogg", {"--bpm", "128", "--swing", "0.667"}},
        {"count-in-144.flac", {"--bpm", "144", "--offset", "0.4", "--count-in", "8"}},
        {"change-100.ogg", {"--bpm", "100", "--change", "4:130"}},
        {"quiet-110.ogg", {"--bpm", "110", "--quiet", "4:4"}},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--seconds", "40"});
        const SynthSong song = synthSong(dir.path, c.name, args);
        const music::SongBeats found = analyse(song);
        EXPECT_GE(music::beatFMeasure(found.beats, song.beats), 0.95);
        const double tempo = music::medianTempo(song.beats);
        EXPECT_NEAR(found.tempo / tempo, 1.0, 0.02) << found.tempo << " for " << tempo;
        ASSERT_FALSE(found.bars.empty());
        for (int bar : found.bars)
            EXPECT_TRUE(near(found.beats[bar], song.bars, 0.07)) << "a bar at " << found.beats[bar];
    }
}

TEST(BeatFinding, SectionsStartOnBarsWhereTheSongChanges) {
    if (!haveSongsynth()) GTEST_SKIP() << "songsynth is not built";
    TempFolder dir;
    // At 120 BPM a bar is 2 s; bars 10 and 11 (20 to 24 s) are played 24 dB down.
    const SynthSong song =
        synthSong(dir.path, "sections.ogg", {"--bpm", "120", "--seconds", "60", "--quiet", "10:2"});
    const music::SongBeats found = analyse(song);
    ASSERT_GE(found.sections.size(), 2u);
    EXPECT_NEAR(found.sections.front().time, found.beats.front(), 1e-9)
        << "the first starts at the first beat";
    std::vector<double> starts, bars;
    for (int bar : found.bars)
        bars.push_back(found.beats[bar]);
    for (const music::SongSection& s : found.sections) {
        EXPECT_TRUE(s.time == found.sections.front().time || near(s.time, bars, 1e-9))
            << s.time << " is on a bar";
        EXPECT_LE(s.loudness, 0);
        if (!starts.empty()) {
            EXPECT_GE(s.time - starts.back(), 2 * 2.0 - 0.1) << "two bars apart at least";
        }
        starts.push_back(s.time);
    }
    ASSERT_TRUE(near(20, starts, 0.1)) << "the quiet passage";
    for (const music::SongSection& s : found.sections)
        if (std::fabs(s.time - 20) < 0.1) {
            EXPECT_LT(s.loudness, -6) << "and it is quieter";
        }
}

TEST(BeatFinding, SilenceHasNoBeat) {
    const std::vector<float> silence(static_cast<std::size_t>(30 * music::kAnalysisRate), 0.0f);
    const music::SongBeats found = music::findBeats(silence);
    EXPECT_TRUE(found.beats.empty());
    EXPECT_EQ(found.tempo, 0);
}

} // namespace
} // namespace lr::test
