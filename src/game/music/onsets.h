#pragma once
// The onset strength of a song, frame by frame: how much louder each frequency band got since the
// frame before (spectral flux on a log scale), over the whole spectrum and over the low band alone,
// where the kick and the bass mark the beat. Also each frame's loudness in a few bands, which
// bars and sections are told from.
#include <vector>

namespace lr::game::music {

constexpr int kBands = 12;

struct Onsets {
    double frameRate = 0;        // frames a second
    double firstFrameTime = 0;   // seconds of frame 0's onset
    std::vector<float> strength; // whole spectrum: what rises above its running mean, scaled to unit RMS
    std::vector<float> low;      // below about 200 Hz, likewise
    // What the beat is tracked on: the low band, where the kick and the bass mark the beat, with
    // the whole spectrum for songs whose beat is elsewhere (hats alone would put it off the beat).
    std::vector<float> beat;
    std::vector<float> bands; // kBands log energies (dB) per frame, frame-major
    double time(double frame) const { return firstFrameTime + frame / frameRate; }
    int frames() const { return static_cast<int>(strength.size()); }
};

Onsets findOnsets(const std::vector<float>& mono, int rate);

} // namespace lr::game::music
