#pragma once
// A course planned on a song's beats: which beats the line turns on (by difficulty), how fast it
// runs, where crowns lie and where the colours change, and where the finish is. Beats are counted
// from the first found beat; a half (an off-beat) lies midway between two.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/music/song_beats.h"

namespace lr::game::music {

enum class Difficulty { easy, normal, hard };

std::optional<Difficulty> difficultyNamed(const std::string& name);
const char* nameOf(Difficulty d);

// A song on which no course can be laid: why, in words for the player.
struct NoCourse : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct CoursePlan {
    Difficulty difficulty = Difficulty::normal;
    double tempo = 0;              // beats a minute
    double speed = 0;              // units a second
    double unitsPerBeat = 0;       // the line's travel in a beat at the song's tempo
    std::vector<double> beatTimes; // the song's beats, seconds
    std::vector<double> turns;     // beats (fractional for off-beats), rising
    double finish = 0;             // the beat of the finish
    std::vector<double> crowns;    // beats, at most three
    std::vector<double> sections;  // beats where the colours change (crowns' sections among them)
    double songSeconds = 0;
    double timeOf(double beat) const; // seconds
};

// The shortest gap between two turns, in seconds, at `speed`: room for the floors to meet and for
// a player to press twice.
double playableGap(double speed);

// Throws NoCourse when the song has too few beats to lay anything on.
CoursePlan planCourse(const SongBeats& song, Difficulty difficulty);

} // namespace lr::game::music
