// How well the game finds the beats of songs whose beats are known: for each song (made by
// songsynth, its grid in NAME.beats.json beside it) the F-measure of the found beats against the
// grid at +-70 ms, the tempo error and the processor time that reading the song and finding its
// beats took (one thread: a shared machine's load does not count). Given --aubio DIR, the same
// figures for aubio's beats (DIR/NAME.beats) and tempo (DIR/NAME.bpm) beside ours.
//
//     beat_accuracy [--aubio DIR] [--list] SONG...   (--list: every found beat, bar and section too)
//     (bench/beats/run.sh makes the songs and runs both)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/music/beat_score.h"
#include "game/music/song_beats.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/song_reader.h"

namespace {

namespace fs = std::filesystem;
namespace music = lr::game::music;

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The numbers of the list named `name` in our own beats file.
std::vector<double> jsonList(const std::string& text, const std::string& name) {
    std::vector<double> out;
    auto at = text.find("\"" + name + "\": [");
    if (at == std::string::npos) return out;
    at = text.find('[', at) + 1;
    std::istringstream list(text.substr(at, text.find(']', at) - at));
    std::string item;
    while (std::getline(list, item, ','))
        out.push_back(std::stod(item));
    return out;
}

std::vector<double> numbersIn(const fs::path& path) {
    std::vector<double> out;
    std::ifstream in(path);
    for (double x; in >> x;)
        out.push_back(x);
    return out;
}

// Percent off the true tempo, marked when the found one is at another octave (or a third).
std::string tempoError(double found, double truth) {
    if (found <= 0) return "none";
    char text[48];
    const double ratio = found / truth;
    const char* octave = "";
    for (double wrong : {0.5, 2.0, 1.0 / 3, 3.0, 2.0 / 3, 1.5})
        if (std::fabs(ratio / wrong - 1) < 0.04) octave = wrong > 1 ? " (too fast)" : " (too slow)";
    std::snprintf(text, sizeof text, "%+.2f %%%s", 100 * (ratio - 1), octave);
    return text;
}

struct Totals {
    double f = 0, worst = 1;
    int songs = 0;
    void add(double v) {
        f += v;
        worst = std::min(worst, v);
        ++songs;
    }
};

} // namespace

int main(int argc, char** argv) {
    fs::path aubio;
    bool list = false;
    std::vector<fs::path> songs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--list")
            list = true;
        else if (a == "--aubio" && i + 1 < argc)
            aubio = argv[++i];
        else
            songs.emplace_back(a);
    }
    if (songs.empty()) {
        std::fprintf(stderr, "usage: beat_accuracy [--aubio DIR] [--list] SONG...\n");
        return 2;
    }
    std::printf("| Song | Tempo | Found | F | Tempo error | Read + analysis |%s\n",
                aubio.empty() ? "" : " aubio tempo | aubio F | aubio tempo error |");
    std::printf("| --- | --- | --- | --- | --- | --- |%s\n", aubio.empty() ? "" : " --- | --- | --- |");
    Totals ours, theirs;
    double longest = 0, longestTime = 0, longestRead = 0;
    for (const fs::path& song : songs) {
        const std::string grid = readText(fs::path(song).replace_extension(".beats.json"));
        const std::vector<double> truth = jsonList(grid, "beats");
        const double trueTempo = music::medianTempo(truth);
        const std::clock_t start = std::clock();
        lr::SongSamples samples;
        try {
            samples = lr::readSongForAnalysis(song, music::kAnalysisRate);
        } catch (const lr::AudioError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        const std::clock_t read = std::clock();
        const music::SongBeats found = music::findBeats(samples.mono);
        const std::clock_t done = std::clock();
        const double readSeconds = static_cast<double>(read - start) / CLOCKS_PER_SEC;
        const double seconds = static_cast<double>(done - read) / CLOCKS_PER_SEC;
        if (found.seconds > longest)
            longest = found.seconds, longestTime = seconds, longestRead = readSeconds;
        const double f = music::beatFMeasure(found.beats, truth);
        ours.add(f);
        std::printf("| %s | %.1f | %.2f | %.3f | %s | %.0f + %.0f ms |", song.stem().c_str(), trueTempo,
                    found.tempo, f, tempoError(found.tempo, trueTempo).c_str(), 1000 * readSeconds,
                    1000 * seconds);
        if (!aubio.empty()) {
            const std::vector<double> beats = numbersIn(aubio / (song.stem().string() + ".beats"));
            const std::vector<double> bpm = numbersIn(aubio / (song.stem().string() + ".bpm"));
            const double tempo = bpm.empty() ? 0 : bpm.front();
            const double af = music::beatFMeasure(beats, truth);
            theirs.add(af);
            std::printf(" %.2f | %.3f | %s |", tempo, af, tempoError(tempo, trueTempo).c_str());
        }
        std::printf("\n");
        if (list) {
            std::printf("beats:");
            for (double b : found.beats)
                std::printf(" %.3f", b);
            std::printf("\nbars:");
            for (int b : found.bars)
                std::printf(" %.3f", found.beats[b]);
            std::printf("\nsections:");
            for (const music::SongSection& s : found.sections)
                std::printf(" %.3f (%.1f dB)", s.time, s.loudness);
            std::printf("\n");
        }
    }
    std::printf(
        "\nOurs: mean F %.3f, lowest %.3f over %d songs; the longest (%.0f s) was read in %.0f ms and "
        "analysed in %.0f ms.\n",
        ours.f / ours.songs, ours.worst, ours.songs, longest, 1000 * longestRead, 1000 * longestTime);
    if (theirs.songs)
        std::printf("aubio: mean F %.3f, lowest %.3f.\n", theirs.f / theirs.songs, theirs.worst);
    return 0;
}
