#include "game/music/beat_track.h"

#include <algorithm>
#include <cmath>

namespace lr::game::music {
namespace {

// How much an interval that is not the period costs, against what an onset on it earns.
// High: the tempo path already follows drift and changes, so the track need only stay on the
// beat through a passage where the off-beats are the louder (a break without the kick, swung eighths).
constexpr double kTightness = 1000;

// Beats whose surroundings hold almost nothing go: the DP runs on through silence, the song does not.
std::vector<int> trimSilence(const Onsets& o, std::vector<int> beats) {
    const int span = static_cast<int>(0.75 * o.frameRate);
    std::vector<double> sum(o.frames() + 1, 0.0);
    for (int i = 0; i < o.frames(); ++i)
        sum[i + 1] = sum[i] + o.strength[i];
    const double mean = sum.back() / std::max(1, o.frames());
    auto busy = [&](int f) {
        const int a = std::max(0, f - span), b = std::min(o.frames(), f + span + 1);
        return (sum[b] - sum[a]) / (b - a) > 0.1 * mean;
    };
    auto first = std::find_if(beats.begin(), beats.end(), busy);
    auto last = std::find_if(beats.rbegin(), beats.rend(), busy).base();
    return first < last ? std::vector<int>(first, last) : std::vector<int>{};
}

} // namespace

std::vector<int> trackBeats(const Onsets& o, const std::vector<double>& period) {
    const int n = o.frames();
    if (n == 0) return {};
    std::vector<double> score(n);
    std::vector<int> back(n, -1);
    for (int t = 0; t < n; ++t) {
        const double p = period[t];
        const int from = std::max(0, t - static_cast<int>(std::ceil(1.6 * p)));
        const int to = t - static_cast<int>(std::floor(0.6 * p));
        double best = 0;
        for (int tau = from; tau <= to; ++tau) {
            const double stretch = std::log((t - tau) / p);
            const double s = score[tau] - kTightness * stretch * stretch;
            if (back[t] < 0 || s > best) {
                best = s;
                back[t] = tau;
            }
        }
        score[t] = o.beat[t] + (back[t] < 0 ? 0 : best);
    }
    // The end: the best-scoring frame within the last period.
    const int tail = std::max(0, n - static_cast<int>(period[n - 1]));
    int t = static_cast<int>(std::max_element(score.begin() + tail, score.end()) - score.begin());
    std::vector<int> beats;
    for (; t >= 0; t = back[t])
        beats.push_back(t);
    std::reverse(beats.begin(), beats.end());
    return trimSilence(o, std::move(beats));
}

std::vector<int> halvedBeats(const std::vector<int>& beats, const std::vector<float>& low) {
    std::vector<int> even, odd;
    for (std::size_t i = 0; i < beats.size(); ++i)
        (i % 2 ? odd : even).push_back(beats[i]);
    return lowAt(low, odd) > lowAt(low, even) ? odd : even;
}

double lowAt(const std::vector<float>& low, const std::vector<int>& frames) {
    if (frames.empty()) return 0;
    double sum = 0;
    for (int f : frames) {
        float peak = 0;
        for (int d = -2; d <= 2; ++d)
            if (f + d >= 0 && f + d < static_cast<int>(low.size())) peak = std::max(peak, low[f + d]);
        sum += peak;
    }
    return sum / static_cast<double>(frames.size());
}

} // namespace lr::game::music
