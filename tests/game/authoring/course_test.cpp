// The course tool: descriptions at two tempos (one with an offset, whose beats fall between
// ticks) are laid, proved by the runner (the finish script finishes, every crown's script goes
// on from its crown in step) and written with floors that never overlap; bad descriptions are
// refused with their place and nothing is written.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "game/authoring/course.h"
#include "platform/prefs/temp_folder.h"
#include "support/trace.h"

namespace lr::test {
namespace {

const std::string kSong = std::string(LR_CONTENT_DIR) + "/songs/demo.ogg";

std::filesystem::path describe(const TempFolder& dir, const std::string& body) {
    std::filesystem::copy_file(kSong, dir.path / "song.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    const std::filesystem::path file = dir.path / "level.course.yaml";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is returned.
    std::ofstream(file) << "song: song.ogg\n" << body;
    return file;
}

// Centre and full size along x, y and z, not corners or half sizes.
struct Box {
    double c[3], s[3];
};

// Every floor of a written scene, from its flow-style line.
std::vector<Box> floors(const std::string& scene) {
    // Groups 1 to 3 are the position and 4 to 6 the scale. The pattern needs both on the floor's
    // own line and in that order, since `.` does not cross a line break; a change in how scenes
    // are written shows up as missing boxes.
    static const std::regex floor(
        R"(name: Floor\d+, .*position: \[([-\d.]+), ([-\d.]+), ([-\d.]+)\], scale: \[([-\d.]+), ([-\d.]+), ([-\d.]+)\])");
    std::vector<Box> boxes;
    for (std::sregex_iterator m(scene.begin(), scene.end(), floor), end; m != end; ++m) {
        Box b{};
        for (int k = 0; k < 3; ++k)
            b.c[k] = std::stod((*m)[k + 1]), b.s[k] = std::stod((*m)[k + 4]);
        boxes.push_back(b);
    }
    return boxes;
}

// Boxes are apart as soon as one axis separates them by half the sum of their sizes. The small
// slack lets floors touch despite rounding: sizes 4 and 2 with centres 3 apart count as meeting,
// not overlapping.
bool overlap(const Box& a, const Box& b) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(a.c[k] - b.c[k]) >= (a.s[k] + b.s[k]) / 2 - 1e-9) return false;
    return true;
}

std::string read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Course {
    const char* what;
    std::string body;
    std::size_t crowns;
    // Such a course must come back with warnings, and one on whole ticks with none.
    bool offTick; // some beats fall between ticks
};

class CourseTool : public ::testing::TestWithParam<Course> {};

TEST_P(CourseTool, LaysAProvedLevelWhoseFloorsMeetWithoutOverlapping) {
    TempFolder dir;
    const course::Description d = course::read(describe(dir, GetParam().body));
    const course::Result r = course::make(d, dir.path);
    EXPECT_EQ(r.laid.crowns.size(), GetParam().crowns);
    EXPECT_EQ(!r.laid.warnings.empty(), GetParam().offTick);
    // One script for the finish and one for each crown. The finish script is the first, which the
    // run below relies on.
    ASSERT_EQ(r.scripts.size(), 1 + GetParam().crowns);
    for (const auto& s : r.scripts)
        EXPECT_TRUE(std::filesystem::exists(s)) << s;

    const std::vector<Box> boxes = floors(read(r.scene));
    // One floor per leg. This also stops the overlap loops from passing on an empty list when the
    // pattern matches nothing.
    ASSERT_EQ(boxes.size(), d.legs.size());
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << "floors " << i << " and " << j;

    // The written files play as the proof played them: the finish script finishes.
    const TracedRun run = runScene({.file = r.scene.string(),
                                    .input = r.scripts[0].string(),
                                    .frames = r.laid.finishFrame + 30,
                                    .every = r.laid.finishFrame + 30,
                                    .watches = {"prefs:Percentage" + std::to_string(d.level)}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The sampling interval equals the run's length, so the value read is that of the last frame,
    // 30 frames after the laid finish.
    EXPECT_EQ(run.trace.num(r.laid.finishFrame + 30, "prefs:Percentage" + std::to_string(d.level)), 100)
        << run.out;
}

// A beat lasts 60 / 120 = 0.5 s in the first course and 60 / 128 = 0.46875 s in the second, which
// is the one expected to warn.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, CourseTool,
    ::testing::Values(Course{"on_whole_ticks",
                             "tempo: 120\nlevel: 41\nlegs:\n  - 4\n  - {beats: 2, scenery: [grow]}\n"
                             "  - {beats: 4, crown: true, scenery: [deadly]}\n  - {beats: 2, speed: 14}\n"
                             "  - beats: 4\n    zones: [{TriggerTypes: Fog, DensityTo: 0.04}, "
                             "{TriggerTypes: CameraBackground, ColorTo: [0.9, 0.6, 0.3, 1]}]\n"
                             "  - {beats: 4, crown: true, scenery: [rise]}\n  - 2\n  - 8\n",
                             2, false},
                      Course{"at_128_with_an_offset",
                             "tempo: 128\noffset: 180\nlevel: 42\nspeed: 11\n"
                             "legs: [3, 2, {beats: 3, crown: true}, 1.5, {beats: 2, speed: 13}, 5]\n",
                             1, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CourseTool, BeatTimesLayTheCourseOnDetectedBeats) {
    course::Description d;
    d.tempo = 120;
    // Without an offset, beat 4 falls at 4 x 0.5 s.
    EXPECT_DOUBLE_EQ(course::beatTime(d, 4), 2.0);
    d.offsetMs = 250;
    // The offset is in milliseconds and is added to the beat: 0.25 + 0.5 = 0.75 s.
    EXPECT_DOUBLE_EQ(course::beatTime(d, 1), 0.75);
    d.beatTimes = {0.4, 0.9, 1.5};
    // A list of times replaces both tempo and offset, which are still set here. Beats count from
    // 0, so 1.5 lies halfway between 0.9 and 1.5 s. Past the end the last gap of 0.6 s repeats,
    // which puts beat 3 at 2.1 s.
    EXPECT_DOUBLE_EQ(course::beatTime(d, 1.5), 1.2);
    EXPECT_DOUBLE_EQ(course::beatTime(d, 3), 2.1) << "past the list at its last spacing";
}

struct BadCourse {
    const char* what;
    std::string body;
    // Any part of the error's text, so a case can pin the line, the leg or just the wording.
    std::string expected;
};

class CourseToolRefuses : public ::testing::TestWithParam<BadCourse> {};

TEST_P(CourseToolRefuses, NamingThePlaceAndWritingNothing) {
    TempFolder dir;
    const std::filesystem::path file = describe(dir, GetParam().body);
    try {
        // Reading and laying share one try block because either may refuse the course. FAIL
        // returns from the test, and an exception of another type is not caught here and fails it
        // too.
        course::make(course::read(file), dir.path);
        FAIL() << "laid";
    } catch (const course::CourseError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path / "level.yaml"));
}

// In short_leg a beat takes 60 / 240 = 0.25 s, so at speed 4 the middle leg's single beat covers
// 1.00 units while its neighbours cover 4. The message calls it leg 1 because legs count from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CourseToolRefuses,
    ::testing::Values(
        BadCourse{"no_tempo", "legs: [4]\n", "level.course.yaml:1: the course needs the song's tempo"},
        BadCourse{"unknown_key", "tempo: 120\nbpm: 120\nlegs: [4]\n", ":3: 'bpm' is not a key"},
        BadCourse{"bad_beats", "tempo: 120\nlegs:\n  - 4\n  - four\n", ":5: a leg: expected a number"},
        BadCourse{"short_leg", "tempo: 240\nspeed: 4\nlegs: [4, 1, 4]\n",
                  "leg 1 is 1.00 units long; a leg needs 3 or more"},
        BadCourse{"crown_on_the_last_leg", "tempo: 120\nlegs: [4, {beats: 4, crown: true}]\n",
                  "a crown on the last leg"},
        BadCourse{"unknown_scenery", "tempo: 120\nlegs: [{beats: 4, scenery: [trees]}, 4]\n",
                  "'trees' is not one of grow, rise, deadly"}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace lr::test
