#include "game/music/song_beats.h"

#include <algorithm>

#include "game/music/beat_score.h"
#include "game/music/beat_track.h"
#include "game/music/onsets.h"
#include "game/music/song_structure.h"
#include "game/music/tempo.h"

namespace lr::game::music {
namespace {

// The tempo at its right octave: a beat where the kick or the bass lands. Tracked at twice the
// tempo, every other beat is weak in the low band and nothing lands between two beats; at half the
// tempo, the beat between two is nearly as strong as they are.
std::vector<int> rightOctave(const Onsets& o, std::vector<int> beats, std::vector<double>& period) {
    if (beats.size() < 8) return beats;
    const double bpm = 60.0 * o.frameRate / period[beats[beats.size() / 2]];
    std::vector<int> even, odd, between;
    for (std::size_t i = 0; i < beats.size(); ++i) {
        (i % 2 ? odd : even).push_back(beats[i]);
        if (i + 1 < beats.size()) between.push_back((beats[i] + beats[i + 1]) / 2);
    }
    const double a = lowAt(o.low, even), b = lowAt(o.low, odd), mid = lowAt(o.low, between);
    if (bpm / 2 >= kSlowestBpm && std::max(a, b) > 1.6 * std::min(a, b) && mid < 0.2 * (a + b) / 2) {
        for (double& p : period)
            p *= 2;
        return halvedBeats(beats, o.low);
    }
    if (bpm * 2 <= kFastestBpm && mid > 0.6 * lowAt(o.low, beats)) {
        for (double& p : period)
            p /= 2;
        return trackBeats(o, period);
    }
    return beats;
}

} // namespace

SongBeats findBeats(const std::vector<float>& mono) {
    SongBeats song;
    song.seconds = static_cast<double>(mono.size()) / kAnalysisRate;
    const Onsets onsets = findOnsets(mono, kAnalysisRate);
    const double period = songPeriod(onsets);
    if (period <= 0) return song;
    std::vector<double> path = periodPath(onsets, period);
    const std::vector<int> frames = rightOctave(onsets, trackBeats(onsets, path), path);
    if (frames.size() < 8) return song;
    for (int f : frames)
        song.beats.push_back(onsets.time(f));
    song.tempo = medianTempo(song.beats);
    song.bars = findBars(onsets, frames);
    song.sections = findSections(onsets, frames, song.bars);
    return song;
}

} // namespace lr::game::music
