#include "game/music/course_plan.h"

#include <algorithm>
#include <cmath>

namespace lr::game::music {
namespace {

constexpr double kShortestLeg = 3.25;   // units: floors 3 wide meet without overlapping
constexpr double kQuickestPress = 0.22; // seconds between two presses
constexpr double kFirstTurnAfter = 1.0; // seconds of straight line before the first turn
constexpr int kMostCrowns = 3;

// Where a beat falls in its bar (0 for the bar's first beat): by the bars found, else counting
// bars of four from the first beat.
int barPhase(const SongBeats& song, int beat) {
    const int first = song.bars.empty() ? 0 : song.bars.front();
    return ((beat - first) % 4 + 4) % 4;
}

// Beats (as counts from the first found beat) to turn on, before the thinning for playability.
std::vector<double> candidateTurns(const SongBeats& song, Difficulty d) {
    std::vector<double> turns;
    const int n = static_cast<int>(song.beats.size());
    for (int i = 0; i < n; ++i) {
        const int phase = barPhase(song, i);
        switch (d) {
        case Difficulty::easy:
            if (phase == 0) turns.push_back(i);
            break;
        case Difficulty::normal:
            if (phase % 2 == 0) turns.push_back(i);
            break;
        case Difficulty::hard:
            turns.push_back(i);
            // Every other bar ends on a push: a turn on the off-beat after its last beat.
            if (phase == 3 && ((i - phase) / 4) % 2 == 1) turns.push_back(i + 0.5);
            break;
        }
    }
    return turns;
}

} // namespace

std::optional<Difficulty> difficultyNamed(const std::string& name) {
    if (name == "easy") return Difficulty::easy;
    if (name == "normal") return Difficulty::normal;
    if (name == "hard") return Difficulty::hard;
    return std::nullopt;
}

const char* nameOf(Difficulty d) {
    switch (d) {
    case Difficulty::easy:
        return "easy";
    case Difficulty::normal:
        return "normal";
    case Difficulty::hard:
        return "hard";
    }
    return "normal";
}

double CoursePlan::timeOf(double beat) const {
    const int n = static_cast<int>(beatTimes.size());
    const int i = std::clamp(static_cast<int>(std::floor(beat)), 0, n - 2);
    return beatTimes[i] + (beat - i) * (beatTimes[i + 1] - beatTimes[i]);
}

double playableGap(double speed) { return std::max(kQuickestPress, kShortestLeg / speed); }

CoursePlan planCourse(const SongBeats& song, Difficulty difficulty) {
    if (song.beats.size() < 16)
        throw NoCourse("no steady beat was found in the song, so there is nothing to lay turns on");
    CoursePlan plan;
    plan.difficulty = difficulty;
    plan.tempo = song.tempo;
    plan.beatTimes = song.beats;
    plan.songSeconds = song.seconds;
    // A beat is a whole number of units of travel, and the speed stays near 12 units a second
    // (14 on hard, so that a push half a beat before the bar fits at more tempos).
    const double near = difficulty == Difficulty::hard ? 14 : 12;
    plan.unitsPerBeat = std::max(4.0, std::round(near * 60 / song.tempo));
    plan.speed = plan.unitsPerBeat * song.tempo / 60.0;

    // The finish on the last beat; turns up to a bar before it, no two closer than a playable gap.
    plan.finish = static_cast<double>(song.beats.size() - 1);
    const double gap = playableGap(plan.speed);
    double last = -1e9;
    for (double beat : candidateTurns(song, difficulty)) {
        const double t = plan.timeOf(beat);
        if (t - song.beats.front() < kFirstTurnAfter || beat > plan.finish - 4) continue;
        if (t - last < gap) continue;
        // A push goes only where the beat after it can be turned on too.
        if (beat != std::floor(beat) && plan.timeOf(std::ceil(beat)) - t < gap) continue;
        plan.turns.push_back(beat);
        last = t;
    }
    if (plan.turns.size() < 2) throw NoCourse("the song is too short or too sparse to lay a course on");

    // Sections after the first change the colours; up to three of them, spread out, hold crowns.
    std::vector<double> changes;
    for (const SongSection& s : song.sections) {
        const auto at = std::lower_bound(song.beats.begin(), song.beats.end(), s.time - 1e-6);
        const double beat = static_cast<double>(at - song.beats.begin());
        if (beat > 0 && beat < plan.finish - 4) changes.push_back(beat);
    }
    plan.sections = changes;
    const std::size_t crowns = std::min<std::size_t>(kMostCrowns, changes.size());
    for (std::size_t k = 0; k < crowns; ++k)
        plan.crowns.push_back(changes[(k * 2 + 1) * changes.size() / (2 * crowns)]);
    return plan;
}

} // namespace lr::game::music
