/*
 * Scores found beats against known ones and derives a tempo, both from lists of times in seconds
 * that must be in ascending order.
 */
#include "game/music/beat_score.h"

#include <algorithm>
#include <cmath>

namespace lr::game::music {

double beatFMeasure(const std::vector<double>& found, const std::vector<double>& truth, double tolerance) {
    if (found.empty() || truth.empty()) return 0;
    std::size_t i = 0, j = 0, hits = 0;
    // When two beats do not match, the earlier one is skipped. Found 1.00 and 2.10 against 1.05
    // and 2.00 at 0.07 give one hit, so p and r are 0.5 and so is the result.
    while (i < found.size() && j < truth.size()) {
        if (std::fabs(found[i] - truth[j]) <= tolerance) {
            ++hits, ++i, ++j;
        } else if (found[i] < truth[j]) {
            ++i;
        } else {
            ++j;
        }
    }
    const double p = static_cast<double>(hits) / static_cast<double>(found.size());
    const double r = static_cast<double>(hits) / static_cast<double>(truth.size());
    return p + r > 0 ? 2 * p * r / (p + r) : 0;
}

double medianTempo(const std::vector<double>& beats) {
    constexpr std::size_t kOver = 4;
    if (beats.size() <= kOver) return 0;
    std::vector<double> spans;
    // The spans overlap, and dividing by four evens out jitter in single beats: beats 0.5 s apart
    // give spans of 0.5 and a tempo of 120.
    for (std::size_t i = 0; i + kOver < beats.size(); ++i)
        spans.push_back((beats[i + kOver] - beats[i]) / kOver);
    std::nth_element(spans.begin(), spans.begin() + static_cast<std::ptrdiff_t>(spans.size() / 2),
                     spans.end());
    return 60.0 / spans[spans.size() / 2];
}

} // namespace lr::game::music
