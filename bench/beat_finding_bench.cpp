// Finding the beats of a song N seconds long (already read, at the analysis rate): a kick on every
// beat at 126 BPM, a hiss on the off-beats and a low hum under it all. bench/beats/run.sh measures
// how right the beats are; this measures what finding them costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/music/song_beats.h"

namespace {

std::vector<float> song(int seconds) {
    namespace music = lr::game::music;
    const int rate = music::kAnalysisRate;
    std::vector<float> s(static_cast<std::size_t>(seconds) * rate, 0.0f);
    const double beat = 60.0 / 126;
    std::uint32_t noise = 1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        const double inBeat = std::fmod(t, beat), offBeat = std::fmod(t + beat / 2, beat);
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (static_cast<double>(noise >> 8) / (1 << 24) - 0.5) * std::exp(-offBeat * 60);
        s[i] = static_cast<float>(0.8 * std::exp(-inBeat * 9) * std::sin(6.2831853 * 60 * inBeat) +
                                  0.3 * hiss + 0.05 * std::sin(6.2831853 * 110 * t));
    }
    return s;
}

void BM_FindBeats(benchmark::State& state) {
    const std::vector<float> samples = song(static_cast<int>(state.range(0)));
    std::size_t beats = 0;
    for (auto _ : state)
        beats = lr::game::music::findBeats(samples).beats.size();
    state.counters["beats"] = static_cast<double>(beats);
}

} // namespace

BENCHMARK(BM_FindBeats)->Arg(240)->Unit(benchmark::kMillisecond);
