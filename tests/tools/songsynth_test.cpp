// The song synthesizer: the bundled songs come back from their documented command lines, a
// preview is a faded cut of its song, the grid beside a song says where its beats, bars and
// sections are, and bad options are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

const std::filesystem::path kSongs = std::filesystem::path(LR_CONTENT_DIR) / "songs";

// The synthesizer is built beside the runner.
std::string songsynth() { return (std::filesystem::path(LR_RUNNER).parent_path() / "songsynth").string(); }

class SongsynthTest : public ::testing::Test {
  protected:
    // A skip raised in SetUp() also keeps the test body from running, so a build without the
    // synthesizer reports skipped tests, not failed ones.
    void SetUp() override {
        if (!std::filesystem::exists(songsynth())) GTEST_SKIP() << "songsynth is not built";
    }
    std::shared_ptr<AudioClip> make(const std::string& name, std::vector<std::string> args) {
        std::string out = (dir.path / name).string();
        // The output path is the positional argument and goes first. args is taken by value, so
        // the insertion leaves the caller's list alone.
        args.insert(args.begin(), out);
        auto r = runProcess(songsynth(), args);
        // ASSERT_EQ cannot be used in a function that returns a value, so after a failed run the
        // load below is still tried.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return AudioClip::load(out);
    }
    TempFolder dir;
};

// Largest absolute sample in the half-open range [from, to). An empty range gives 0, and `to` must
// not exceed the size of the vector.
float peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float p = 0;
    for (std::size_t i = from; i < to; ++i)
        p = std::max(p, std::fabs(s[i]));
    return p;
}

} // namespace

TEST_F(SongsynthTest, TheBundledSongsComeBackFromTheirCommandLines) {
    struct Song {
        const char* file;
        std::vector<std::string> args;
    } songs[] = {
        {"demo.ogg", {"--bpm", "120", "--seconds", "98", "--key", "A", "--seed", "1"}},
        {"demo-preview.ogg",
         {"--bpm", "120", "--seconds", "12", "--from", "16", "--fade", "1.5", "--key", "A", "--seed", "1"}},
        {"results.ogg",
         {"--bpm", "90", "--seconds", "16", "--key", "C", "--seed", "3", "--calm", "--quality", "0.1"}},
    };
    for (const Song& s : songs) {
        SCOPED_TRACE(s.file);
        auto bundled = AudioClip::load(kSongs / s.file);
        auto fresh = make(s.file, s.args);
        EXPECT_EQ(fresh->frequency(), 22050);
        EXPECT_EQ(fresh->channels(), 1);
        ASSERT_EQ(fresh->frames(), bundled->frames());
        // The comparison is exact, with no tolerance. Both sides have been through Ogg encoding
        // and decoding, so they match only when the encoding options agree too, such as the
        // --quality 0.1 of results.ogg.
        EXPECT_TRUE(fresh->samples() == bundled->samples()) << "same options, same samples";
    }
    EXPECT_FLOAT_EQ(AudioClip::load(kSongs / "demo.ogg")->length(), 98);
}

TEST_F(SongsynthTest, SeedKeyAndPartsChangeTheSongAndAPreviewFadesAtBothEnds) {
    // Each variant adds one option to the base command, so a difference in samples can be put down
    // to that option.
    auto base = make("base.wav", {"--seconds", "20"});
    auto otherSeed = make("seed.wav", {"--seconds", "20", "--seed", "2"});
    auto otherKey = make("key.wav", {"--seconds", "20", "--key", "F#"});
    auto drumsOnly = make("drums.wav", {"--seconds", "20", "--parts", "kick,hat"});
    EXPECT_FALSE(base->samples() == otherSeed->samples());
    EXPECT_FALSE(base->samples() == otherKey->samples());
    EXPECT_FALSE(base->samples() == drumsOnly->samples());
    EXPECT_NEAR(peak(base->samples(), 0, base->samples().size()), 0.9f, 0.01f) << "normalised";

    auto preview = make("preview.wav", {"--seconds", "4", "--from", "16", "--fade", "1"});
    const auto& p = preview->samples();
    // Fatal on purpose: the ranges below index up to sample 88,200 (4 s at 22,050 Hz) and would
    // read past the end of a shorter clip.
    ASSERT_EQ(p.size(), 4u * 22050);
    // 200 samples are about 9 ms, a tiny part of the 1 s fade, so both ends must be almost silent.
    // The range checked after them, seconds 1 to 3, lies between the fades and must be loud.
    EXPECT_LT(peak(p, 0, 200), 0.02f);
    EXPECT_LT(peak(p, p.size() - 200, p.size()), 0.02f);
    EXPECT_GT(peak(p, 22050, 3 * 22050), 0.3f);
}

// The grid written beside a song: its beats, bars and sections where the song puts them.
TEST_F(SongsynthTest, WritesTheBeatsBarsAndSectionsBesideTheSong) {
    auto grid = [&](const std::string& name, std::vector<std::string> args) {
        make(name + ".wav", std::move(args));
        std::ifstream in(dir.path / (name + ".beats.json"));
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    // Reads a flat array of numbers by text search: it needs the exact form "name": [ and stops at
    // the next ]. A missing key gives an empty list. Sections are objects, so they are matched as
    // whole strings instead.
    auto list = [](const std::string& text, const std::string& name) {
        std::vector<double> out;
        auto at = text.find("\"" + name + "\": [");
        if (at == std::string::npos) return out;
        at = text.find('[', at) + 1;
        std::istringstream items(text.substr(at, text.find(']', at) - at));
        for (std::string item; std::getline(items, item, ',');)
            out.push_back(std::stod(item));
        return out;
    };

    // At 120 BPM a beat lasts 0.5 s and a bar of four lasts 2 s, so 40 s hold 80 beats and 20
    // bars; beat 7 falls at 3.5 s and bar 8 at 16 s, counting from 0.
    const std::string plain = grid("plain", {"--bpm", "120", "--seconds", "40"});
    const std::vector<double> beats = list(plain, "beats"), bars = list(plain, "bars");
    ASSERT_EQ(beats.size(), 80u);
    EXPECT_DOUBLE_EQ(beats[7], 3.5);
    ASSERT_EQ(bars.size(), 20u);
    EXPECT_DOUBLE_EQ(bars[8], 16);
    for (const char* section :
         {"{\"time\": 0.000000, \"name\": \"intro\"}", "{\"time\": 2.000000, \"name\": \"beat and bass\"}",
          "{\"time\": 16.000000, \"name\": \"everything\"}", "{\"time\": 32.000000, \"name\": \"break\"}"})
        EXPECT_NE(plain.find(section), std::string::npos) << section;
    EXPECT_EQ(list(grid("swung", {"--bpm", "120", "--seconds", "40", "--swing", "0.667"}), "beats"), beats)
        << "swing moves the off-beats, not the beats";

    // Two bars of four 0.5 s beats put the change at beat 8, 4 s in. From there a beat lasts 60 /
    // 150 = 0.4 s, compared with a tolerance because the subtraction is not exact in doubles.
    const std::vector<double> changed =
        list(grid("changed", {"--bpm", "120", "--seconds", "20", "--change", "2:150"}), "beats");
    EXPECT_DOUBLE_EQ(changed[8], 4) << "bar 2 starts at 4 s";
    EXPECT_NEAR(changed[9] - changed[8], 0.4, 1e-6) << "and goes on at 150 BPM";

    // One second of silence, then clicks at 1, 1.5, 2 and 2.5 s, so the song starts at 3 s.
    // --quiet 2:1 counts bars from the song's start, not from the count-in: 3 + 2 * 2 = 7 s, for
    // one bar, until 9 s.
    const std::string counted = grid(
        "counted", {"--bpm", "120", "--seconds", "20", "--offset", "1", "--count-in", "4", "--quiet", "2:1"});
    const std::vector<double> withCount = list(counted, "beats");
    EXPECT_DOUBLE_EQ(withCount[0], 1) << "the first click after the silence";
    EXPECT_DOUBLE_EQ(withCount[4], 3) << "the song after four clicks";
    EXPECT_EQ(list(counted, "bars").front(), 1) << "a count-in of a whole bar is a bar";
    EXPECT_NE(counted.find("{\"time\": 7.000000, \"name\": \"quiet\"}"), std::string::npos) << counted;
    EXPECT_NE(counted.find("{\"time\": 9.000000, \"name\": \"beat and bass\"}"), std::string::npos)
        << counted;
}

TEST_F(SongsynthTest, RefusesWhatItCannotMake) {
    const std::string out = (dir.path / "x.ogg").string();
    EXPECT_EQ(runProcess(songsynth(), {out, "--key", "H"}).exitCode, 2);
    EXPECT_EQ(runProcess(songsynth(), {out, "--key", "A#b"}).exitCode, 2);
    EXPECT_EQ(runProcess(songsynth(), {(dir.path / "x.mp3").string()}).exitCode, 2);
    EXPECT_NE(runProcess(songsynth(), {out, "--bpm", "0"}).exitCode, 0);
    EXPECT_NE(runProcess(songsynth(), {(dir.path / "missing" / "x.ogg").string()}).exitCode, 0);
    EXPECT_EQ(runProcess(songsynth(), {out, "--change", "4"}).exitCode, 2);
    EXPECT_EQ(runProcess(songsynth(), {out, "--quiet", "two:1"}).exitCode, 2);
    // Most runs above share this path, so one file left by a refused run is enough to fail here.
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace lr::test
