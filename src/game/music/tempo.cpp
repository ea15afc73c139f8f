/*
 * Finds beat periods by scoring candidate tempi against the autocorrelation of the onset strength.
 * songPeriod picks one winner for the whole song; periodPath then scores the tempi around that
 * winner in overlapping windows and links them into the best path by dynamic programming.
 * periodPath divides by the period it is given, so the 0 that songPeriod returns for "no beat"
 * must not be passed on to it.
 */
#include "game/music/tempo.h"

#include <algorithm>
#include <cmath>

namespace lr::game::music {
namespace {

constexpr double kGridStep = 1.005; // candidate tempi 0.5 % apart
constexpr int kHarmonics = 4;

// Autocorrelation of the mean-free onset strength over frames [from, to), lags 0..maxLag.
std::vector<double> autocorrelation(const std::vector<float>& o, int from, int to, int maxLag) {
    double mean = 0;
    for (int i = from; i < to; ++i)
        mean += o[i];
    mean /= std::max(1, to - from);
    std::vector<double> r(maxLag + 1, 0.0);
    for (int lag = 0; lag <= maxLag; ++lag) {
        double s = 0;
        for (int i = from; i + lag < to; ++i)
            s += (o[i] - mean) * (o[i + lag] - mean);
        // The sum is not divided by its number of terms, so long lags come out smaller; r[0] is
        // the energy that callers measure a fit against.
        r[lag] = s;
    }
    return r;
}

double at(const std::vector<double>& r, double lag) {
    const auto i = static_cast<std::size_t>(lag);
    // Interpolation needs the next lag too, so a lag at or past the last entry counts as no fit.
    // Lag 2.25 gives 0.75 of r[2] plus 0.25 of r[3].
    if (i + 1 >= r.size()) return 0;
    const double f = lag - static_cast<double>(i);
    return r[i] * (1 - f) + r[i + 1] * f;
}

// How well a period fits: the autocorrelation at it and its first multiples.
double comb(const std::vector<double>& r, double period) {
    double s = 0;
    // The multiples weigh 1, 1/2, 1/3 and 1/4, so the period itself counts most.
    for (int k = 1; k <= kHarmonics; ++k)
        s += at(r, k * period) / k;
    return s;
}

std::vector<double> grid(double slowBpm, double fastBpm) {
    std::vector<double> bpm;
    // The steps are a constant ratio, so a distance in indices is a distance in octaves; the
    // change cost in periodPath relies on it.
    for (double b = slowBpm; b <= fastBpm; b *= kGridStep)
        bpm.push_back(b);
    return bpm;
}

double periodOf(const Onsets& o, double bpm) { return 60.0 * o.frameRate / bpm; }

} // namespace

double songPeriod(const Onsets& o) {
    // The longest lag comb() asks for is the fourth multiple of the slowest period; the 2 covers
    // the rounding down and the neighbour that at() reads.
    const int maxLag = static_cast<int>(kHarmonics * periodOf(o, kSlowestBpm)) + 2;
    if (o.frames() < 2 * maxLag) return 0;
    const std::vector<double> r = autocorrelation(o.beat, 0, o.frames(), maxLag);
    if (r[0] <= 0) return 0;
    double best = 0, bestPeriod = 0;
    for (double bpm : grid(kSlowestBpm, kFastestBpm)) {
        // A gentle preference for the middle of the range, an octave wide, breaks near ties.
        const double octaves = std::log2(bpm / 120);
        // At 60 BPM, one octave below 120, the factor is exp(-0.5), about 0.61.
        const double score = comb(r, periodOf(o, bpm)) * std::exp(-0.5 * octaves * octaves);
        if (score > best) {
            best = score;
            bestPeriod = periodOf(o, bpm);
        }
    }
    // A best score of 5 % of the energy or less counts as no beat.
    return best > 0.05 * r[0] ? bestPeriod : 0;
}

std::vector<double> periodPath(const Onsets& o, double period) {
    const double bpm = 60.0 * o.frameRate / period;
    // Both ends stay short of half and double the given tempo, so the path cannot slip to those.
    const std::vector<double> tempi = grid(bpm / 1.45, bpm * 1.45);
    const int n = static_cast<int>(tempi.size());
    const int half = static_cast<int>(4 * o.frameRate); // 8 s windows
    const int hop = static_cast<int>(o.frameRate);      // a second apart
    const int maxLag = static_cast<int>(kHarmonics * periodOf(o, tempi.front())) + 2;

    // Each window's fit for every candidate, as a share of the window's own energy.
    std::vector<int> centres;
    for (int c = 0; c < o.frames(); c += hop)
        centres.push_back(c);
    std::vector<std::vector<double>> fit(centres.size(), std::vector<double>(n, 0.0));
    for (std::size_t w = 0; w < centres.size(); ++w) {
        const int from = std::max(0, centres[w] - half), to = std::min(o.frames(), centres[w] + half);
        const std::vector<double> r = autocorrelation(o.beat, from, to, maxLag);
        // A window with no onset energy keeps a fit of 0 for every tempo, so its neighbours and
        // the change cost decide the path through it.
        if (r[0] <= 1e-9) continue;
        for (int i = 0; i < n; ++i)
            fit[w][i] = comb(r, periodOf(o, tempi[i])) / r[0];
    }

    // The path with the best fit, paying for every change of tempo by its size in octaves.
    constexpr double kChangeCost = 2.0;
    const double stepOctaves = std::log2(kGridStep);
    std::vector<double> score = fit.empty() ? std::vector<double>{} : fit[0];
    std::vector<std::vector<int>> from(centres.size(), std::vector<int>(n, 0));
    // score[i] is the best total of a path that ends on tempo i in the window before; from[w][i]
    // remembers which tempo it came from.
    for (std::size_t w = 1; w < centres.size(); ++w) {
        std::vector<double> next(n);
        for (int i = 0; i < n; ++i) {
            double best = -1e300;
            for (int j = 0; j < n; ++j) {
                // One grid step is about 0.0072 octaves and costs about 0.014, so a drift is cheap
                // and a jump must earn its price in fit.
                const double s = score[j] - kChangeCost * stepOctaves * std::abs(i - j);
                if (s > best) {
                    best = s;
                    from[w][i] = j;
                }
            }
            next[i] = best + fit[w][i];
        }
        score = std::move(next);
    }
    std::vector<double> windowPeriod(centres.size(), period);
    if (!centres.empty()) {
        int i = static_cast<int>(std::max_element(score.begin(), score.end()) - score.begin());
        // Walks back from the best final tempo; the period is stored before i moves to the window
        // before.
        for (std::size_t w = centres.size(); w-- > 0;) {
            windowPeriod[w] = periodOf(o, tempi[i]);
            i = from[w][i];
        }
    }
    // Frame by frame, between the windows' centres.
    std::vector<double> path(o.frames(), period);
    for (int f = 0; f < o.frames(); ++f) {
        // With a hop of 100, frame 250 lies halfway between windows 2 and 3. Past the last centre
        // both indices clamp to the last window, so the period stays constant there.
        const auto w = static_cast<std::size_t>(f / hop);
        const double frac = static_cast<double>(f % hop) / hop;
        const double a = windowPeriod[std::min(w, windowPeriod.size() - 1)];
        const double b = windowPeriod[std::min(w + 1, windowPeriod.size() - 1)];
        path[f] = a + (b - a) * frac;
    }
    return path;
}

} // namespace lr::game::music
