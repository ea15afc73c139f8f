#include "game/music/onsets.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/music/spectrum.h"

namespace lr::game::music {
namespace {

constexpr int kWindow = 512;
constexpr int kHop = 128;

// Removes a running mean (the slow swell of loudness), keeps what rises above it and scales the
// rest to unit spread, so thresholds mean the same in a loud song as in a quiet one.
void normalise(std::vector<float>& v, int span) {
    if (v.empty()) return;
    std::vector<double> sum(v.size() + 1, 0.0);
    for (std::size_t i = 0; i < v.size(); ++i)
        sum[i + 1] = sum[i] + v[i];
    std::vector<float> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const std::size_t a = i > static_cast<std::size_t>(span) ? i - span : 0;
        const std::size_t b = std::min(v.size(), i + span + 1);
        out[i] = std::max(0.0f, v[i] - static_cast<float>((sum[b] - sum[a]) / static_cast<double>(b - a)));
    }
    double sq = 0;
    for (float x : out)
        sq += static_cast<double>(x) * x;
    const double spread = std::sqrt(sq / static_cast<double>(out.size()));
    if (spread > 1e-9)
        for (float& x : out)
            x = static_cast<float>(x / spread);
    v = std::move(out);
}

} // namespace

Onsets findOnsets(const std::vector<float>& mono, int rate) {
    Onsets o;
    o.frameRate = static_cast<double>(rate) / kHop;
    // A step in loudness shows most once it fills the window's middle.
    o.firstFrameTime = static_cast<double>(kWindow) / 2 / rate;
    if (mono.size() < static_cast<std::size_t>(kWindow)) return o;
    const int frames = static_cast<int>((mono.size() - kWindow) / kHop) + 1;
    Spectrum spectrum(kWindow);
    const int bins = spectrum.bins();
    const int lowBins = std::max(2, static_cast<int>(200.0 * kWindow / rate));
    // Band edges spaced evenly on a log scale from 60 Hz to the top.
    std::vector<int> edge(kBands + 1);
    for (int b = 0; b <= kBands; ++b)
        edge[b] = std::clamp(
            static_cast<int>(60.0 * kWindow / rate *
                             std::pow((bins - 1) / (60.0 * kWindow / rate), static_cast<double>(b) / kBands)),
            1, bins - 1);
    edge[kBands] = bins;
    o.strength.assign(frames, 0);
    o.low.assign(frames, 0);
    o.bands.assign(static_cast<std::size_t>(frames) * kBands, 0);
    std::vector<float> mag, logPrev(bins, 0), logNow(bins), lowPrev(bins, 0), lowNow(bins);
    // The low band is compressed far less: the kick stands out by its loudness there, while a bass
    // note after a gap would rise as far as a kick on a log scale.
    constexpr float kLowGain = 0.1f;
    for (int f = 0; f < frames; ++f) {
        spectrum.magnitudes(mono.data() + static_cast<std::size_t>(f) * kHop, mag);
        float flux = 0, lowFlux = 0;
        for (int k = 1; k < bins; ++k) {
            logNow[k] = std::log1p(100.0f * mag[k]);
            const float rise = std::max(0.0f, logNow[k] - logPrev[k]);
            flux += rise;
            if (k < lowBins) {
                lowNow[k] = std::log1p(kLowGain * mag[k]);
                lowFlux += std::max(0.0f, lowNow[k] - lowPrev[k]);
            }
        }
        for (int b = 0; b < kBands; ++b) {
            double energy = 1e-10;
            for (int k = edge[b]; k < std::max(edge[b] + 1, edge[b + 1]); ++k)
                energy += static_cast<double>(mag[k]) * mag[k];
            o.bands[static_cast<std::size_t>(f) * kBands + b] = static_cast<float>(10 * std::log10(energy));
        }
        if (f > 0) {
            o.strength[f] = flux;
            o.low[f] = lowFlux;
        }
        std::swap(logPrev, logNow);
        std::swap(lowPrev, lowNow);
    }
    const int span = static_cast<int>(0.25 * o.frameRate);
    normalise(o.strength, span);
    normalise(o.low, span);
    constexpr float kWholeShare = 0.5f;
    o.beat.resize(frames);
    for (int f = 0; f < frames; ++f)
        o.beat[f] = o.low[f] + kWholeShare * o.strength[f];
    return o;
}

} // namespace lr::game::music
