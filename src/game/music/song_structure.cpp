#include "game/music/song_structure.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lr::game::music {
namespace {

using Colour = std::array<double, kBands>;

// The mean band loudness over frames [from, to).
Colour colourOf(const Onsets& o, int from, int to) {
    Colour c{};
    from = std::max(0, from);
    to = std::min(o.frames(), to);
    for (int f = from; f < to; ++f)
        for (int b = 0; b < kBands; ++b)
            c[b] += o.bands[static_cast<std::size_t>(f) * kBands + b];
    for (double& x : c)
        x /= std::max(1, to - from);
    return c;
}

double distance(const Colour& a, const Colour& b) {
    double s = 0;
    for (int i = 0; i < kBands; ++i)
        s += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(s / kBands);
}

double loudness(const Colour& c) {
    double energy = 0;
    for (double db : c)
        energy += std::pow(10.0, db / 10);
    return 10 * std::log10(energy + 1e-12);
}

// The colour of each beat: from it to the next.
std::vector<Colour> beatColours(const Onsets& o, const std::vector<int>& beats) {
    std::vector<Colour> c;
    for (std::size_t i = 0; i < beats.size(); ++i) {
        const int end = i + 1 < beats.size() ? beats[i + 1] : beats[i] + (i ? beats[i] - beats[i - 1] : 1);
        c.push_back(colourOf(o, beats[i], end));
    }
    return c;
}

Colour meanOf(const std::vector<Colour>& c, int from, int to) {
    Colour m{};
    from = std::max(0, from);
    to = std::min(static_cast<int>(c.size()), to);
    for (int i = from; i < to; ++i)
        for (int b = 0; b < kBands; ++b)
            m[b] += c[i][b];
    for (double& x : m)
        x /= std::max(1, to - from);
    return m;
}

// The bands merged into three (low, middle, high), as loudness: a new chord moves energy within
// a band, a new part of the song moves it between them or changes them all.
std::vector<Colour> broad(const std::vector<Colour>& colours) {
    std::vector<Colour> out;
    constexpr int kPer = kBands / 3;
    for (const Colour& c : colours) {
        Colour b{};
        for (int g = 0; g < 3; ++g) {
            double energy = 0;
            for (int k = g * kPer; k < (g + 1) * kPer; ++k)
                energy += std::pow(10.0, c[k] / 10);
            for (int k = g * kPer; k < (g + 1) * kPer; ++k)
                b[k] = 10 * std::log10(energy / kPer + 1e-12);
        }
        out.push_back(b);
    }
    return out;
}

// Band by band, the middle value over beats [from, to): one odd bar (a count-in, a fill) does not
// move it.
Colour medianOf(const std::vector<Colour>& c, int from, int to) {
    Colour m{};
    from = std::max(0, from);
    to = std::min(static_cast<int>(c.size()), to);
    if (to <= from) return m;
    std::vector<double> values(static_cast<std::size_t>(to - from));
    for (int b = 0; b < kBands; ++b) {
        for (int i = from; i < to; ++i)
            values[static_cast<std::size_t>(i - from)] = c[i][b];
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        m[b] = values[values.size() / 2];
    }
    return m;
}

} // namespace

std::vector<int> findBars(const Onsets& o, const std::vector<int>& beats) {
    if (beats.size() < 4 * kBeatsPerBar) return {};
    // How much the sound changes at each beat: the beat after it against the one before.
    const std::vector<Colour> colours = beatColours(o, beats);
    std::array<double, kBeatsPerBar> change{};
    std::array<int, kBeatsPerBar> count{};
    for (std::size_t i = 1; i + 1 < beats.size(); ++i) {
        change[i % kBeatsPerBar] += distance(meanOf(colours, static_cast<int>(i), static_cast<int>(i) + 2),
                                             meanOf(colours, static_cast<int>(i) - 2, static_cast<int>(i)));
        ++count[i % kBeatsPerBar];
    }
    double total = 0, best = 0;
    int phase = 0;
    for (int p = 0; p < kBeatsPerBar; ++p) {
        change[p] /= std::max(1, count[p]);
        total += change[p];
        if (change[p] > best) {
            best = change[p];
            phase = p;
        }
    }
    const double others = (total - best) / (kBeatsPerBar - 1);
    if (best < 1.15 * others) return {};
    std::vector<int> bars;
    for (int i = phase; i < static_cast<int>(beats.size()); i += kBeatsPerBar)
        bars.push_back(i);
    return bars;
}

std::vector<SongSection> findSections(const Onsets& o, const std::vector<int>& beats,
                                      const std::vector<int>& bars) {
    if (beats.empty()) return {};
    // Candidate starts: the bars, or every fourth beat when there are none.
    std::vector<int> starts = bars;
    if (starts.empty())
        for (int i = 0; i < static_cast<int>(beats.size()); i += kBeatsPerBar)
            starts.push_back(i);
    std::vector<Colour> colours = broad(beatColours(o, beats));
    // Near silence, a band's loudness says nothing: it is held 50 dB under the song's loudest.
    double top = -1e9;
    for (const Colour& c : colours)
        top = std::max(top, *std::max_element(c.begin(), c.end()));
    for (Colour& c : colours)
        for (double& db : c)
            db = std::max(db, top - 50);
    constexpr int kSpan = 4 * kBeatsPerBar; // compare four bars before with four after
    constexpr double kChangeDb = 3.0;
    std::vector<double> change(starts.size(), 0.0);
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const int i = starts[s];
        if (i < kSpan || i + kSpan > static_cast<int>(beats.size())) continue;
        change[s] = distance(medianOf(colours, i, i + kSpan), medianOf(colours, i - kSpan, i));
    }
    std::vector<int> sectionBeats{0};
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const bool peak = change[s] >= kChangeDb && (s == 0 || change[s] >= change[s - 1]) &&
                          (s + 1 == starts.size() || change[s] > change[s + 1]);
        if (peak && starts[s] - sectionBeats.back() >= 2 * kBeatsPerBar) sectionBeats.push_back(starts[s]);
    }
    std::vector<SongSection> sections;
    double loudest = -1e9;
    for (std::size_t k = 0; k < sectionBeats.size(); ++k) {
        const int end = k + 1 < sectionBeats.size() ? sectionBeats[k + 1] : static_cast<int>(beats.size());
        const double db = loudness(meanOf(colours, sectionBeats[k], end));
        sections.push_back({o.time(beats[sectionBeats[k]]), db});
        loudest = std::max(loudest, db);
    }
    for (SongSection& s : sections)
        s.loudness -= loudest;
    return sections;
}

} // namespace lr::game::music
