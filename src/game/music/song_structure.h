#pragma once
// Bars and sections from the beats: a bar starts where the sound changes most (a new chord, a new
// phrase), four beats apart; a section starts where the song gets louder or softer or changes colour
// for a while.
#include <vector>

#include "game/music/onsets.h"
#include "game/music/song_beats.h"

namespace lr::game::music {

constexpr int kBeatsPerBar = 4;

// Indices of each bar's first beat, or none when no beat of the bar stands out.
std::vector<int> findBars(const Onsets& onsets, const std::vector<int>& beats);

// The sections, the first at the first beat; on bar starts where `bars` has them.
std::vector<SongSection> findSections(const Onsets& onsets, const std::vector<int>& beats,
                                      const std::vector<int>& bars);

} // namespace lr::game::music
