#pragma once
// The beat period of a song, in onset frames: one for the whole song, and a path through the song
// that follows a drift or a change of tempo.
#include <vector>

#include "game/music/onsets.h"

namespace lr::game::music {

constexpr double kSlowestBpm = 60;
constexpr double kFastestBpm = 200;

// The strongest period between the slowest and the fastest tempo; 0 when the onsets have none.
double songPeriod(const Onsets& onsets);

// A period for every onset frame, within half an octave either side of `period`.
std::vector<double> periodPath(const Onsets& onsets, double period);

} // namespace lr::game::music
