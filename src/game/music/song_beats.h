#pragma once
// What the game finds in a song to lay a course on: its tempo, its beats, its bars where they can
// be told, and the places where its energy changes (sections). Our own analysis, measured against
// songs with known grids by bench/beat_accuracy.cpp (docs/performance.md has the figures).
#include <vector>

namespace lr::game::music {

// The rate the analysis works at; readSongForAnalysis brings every song to it.
constexpr int kAnalysisRate = 11025;

struct SongSection {
    double time = 0;     // seconds, on a beat (a bar's first beat where bars were found)
    double loudness = 0; // dB, relative to the song's loudest section
};

struct SongBeats {
    double seconds = 0;        // the song's length
    double tempo = 0;          // beats per minute: the median over the song
    std::vector<double> beats; // seconds
    // Indices into `beats` of each bar's first beat; empty when no bar could be told apart.
    std::vector<int> bars;
    std::vector<SongSection> sections; // the first starts at the first beat
};

// `mono` at kAnalysisRate. A song with no beat to find (silence, noise) gives no beats.
SongBeats findBeats(const std::vector<float>& mono);

} // namespace lr::game::music
