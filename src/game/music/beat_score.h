#pragma once
// How well found beats match known ones: the F-measure with one-to-one matches within a tolerance
// (70 ms is the usual one), and the tempo of a list of beats.
#include <vector>

namespace lr::game::music {

double beatFMeasure(const std::vector<double>& found, const std::vector<double>& truth,
                    double tolerance = 0.070);

// Beats a minute from the median interval, each taken over four beats; 0 for five beats or fewer.
double medianTempo(const std::vector<double>& beats);

} // namespace lr::game::music
