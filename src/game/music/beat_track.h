#pragma once
// The beats: the most regular run of frames that lands on strong onsets, at the period the tempo
// path gives at each frame (dynamic programming over the onset strength).
#include <vector>

#include "game/music/onsets.h"

namespace lr::game::music {

// Beat frames, in order. Beats in the silence before the music starts or after it ends are left out.
std::vector<int> trackBeats(const Onsets& onsets, const std::vector<double>& period);

// Every other beat, from the one whose low band is the stronger: for a song first tracked at
// twice its tempo.
std::vector<int> halvedBeats(const std::vector<int>& beats, const std::vector<float>& low);

// The mean low-band strength at the frames, the strongest within two frames of each.
double lowAt(const std::vector<float>& low, const std::vector<int>& frames);

} // namespace lr::game::music
