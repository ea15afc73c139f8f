// A small additive synthesizer for the game's songs: a kick on every beat, a hat on the
// off-beats, a bass line on a four-chord loop and a lead melody drawn from the key's minor
// pentatonic. The same options and seed always give the same samples, so a song can be made
// again from its command line (docs/songs.md lists the ones the bundled songs came from).
// The output format follows the file's extension: .ogg (Vorbis), .wav or .flac.
#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/core/random.h"

namespace {

constexpr double kTau = 6.283185307179586;

struct Options {
    std::string out;
    double bpm = 120;
    double seconds = 64;
    std::string key = "A";
    unsigned long long seed = 1;
    int rate = 22050;
    double from = 0;      // seconds of the song left out at its start (for previews)
    double fade = 0;      // fade in and out, seconds
    double quality = 0.2; // Vorbis quality, 0..1
    std::string parts = "kick,hat,bass,lead";
    bool calm = false; // held bass, a softer lead and no drums after the count-in
};

// MIDI note of the key's root in the octave below middle C ("A" -> 57, "C#" -> 49, "Bb" -> 58).
int rootNote(const std::string& key) {
    static const std::map<char, int> names{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                           {'G', 7}, {'A', 9}, {'B', 11}};
    const CLI::ValidationError bad("--key", "a note name A to G, with # or b, not '" + key + "'");
    if (key.empty() || key.size() > 2) throw bad;
    auto name = names.find(static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))));
    if (name == names.end()) throw bad;
    int n = name->second;
    if (key.size() == 2 && key[1] == '#')
        ++n;
    else if (key.size() == 2 && key[1] == 'b')
        --n;
    else if (key.size() == 2)
        throw bad;
    return 48 + (n + 12) % 12;
}

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

class Song {
  public:
    explicit Song(const Options& o)
        : o_(o), samples_(static_cast<std::size_t>((o.from + o.seconds) * o.rate), 0.0) {}

    const std::vector<double>& samples() const { return samples_; }
    double beat() const { return 60.0 / o_.bpm; }

    // Adds `voice(t)` for t in [0, length) starting at `at` seconds.
    template <class F> void add(double at, double length, F voice) {
        auto first = static_cast<std::size_t>(at * o_.rate);
        auto count = static_cast<std::size_t>(length * o_.rate);
        for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
            samples_[first + i] += voice(static_cast<double>(i) / o_.rate);
    }

    void kick(double at) {
        double phase = 0;
        add(at, 0.35, [&](double t) {
            double hz = 45 + 110 * std::exp(-t * 30);
            phase += kTau * hz / o_.rate;
            return 0.9 * std::exp(-t * 9) * std::sin(phase);
        });
    }

    void hat(double at, double level) {
        double prev = 0;
        add(at, 0.06, [&](double t) {
            double noise = lr::Random::range(-1.0f, 1.0f);
            double high = noise - prev; // a first difference keeps the hiss, drops the rumble
            prev = noise;
            return level * std::exp(-t * 70) * high;
        });
    }

    // A saw made of its first harmonics, plucked.
    void bass(double at, double length, int midi) {
        double hz = noteHz(midi);
        add(at, length, [&](double t) {
            double s = 0;
            for (int k = 1; k <= 6; ++k)
                s += std::sin(kTau * k * hz * t) / k;
            double env = std::min(1.0, t / 0.005) * std::exp(-t * 3) * std::min(1.0, (length - t) / 0.01);
            return 0.3 * env * s;
        });
    }

    // Three harmonics with a slow vibrato and a soft attack and release.
    void lead(double at, double length, int midi, double level) {
        double hz = noteHz(midi);
        double phase = 0;
        add(at, length, [&](double t) {
            phase += kTau * hz * (1 + 0.004 * std::sin(kTau * 5.5 * t)) / o_.rate;
            double s = std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
            double env = std::min(1.0, t / 0.015) * std::min(1.0, (length - t) / 0.04) * std::exp(-t * 1.2);
            return level * env * s;
        });
    }

    // Soft clip, normalise to a peak of 0.9 over the whole song, leave out `from`, fade the ends.
    void finish() {
        double peak = 1e-9;
        for (double& s : samples_) {
            s = std::tanh(s);
            peak = std::max(peak, std::fabs(s));
        }
        samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(o_.from * o_.rate));
        const double fadeSamples = o_.fade * o_.rate;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            double g = 0.9 / peak;
            if (fadeSamples > 0) {
                double fromEnd = static_cast<double>(samples_.size() - 1 - i);
                g *= std::min({1.0, i / fadeSamples, fromEnd / fadeSamples});
            }
            samples_[i] *= g;
        }
    }

  private:
    const Options& o_;
    std::vector<double> samples_;
};

bool wants(const Options& o, const std::string& part) {
    return ("," + o.parts + ",").find("," + part + ",") != std::string::npos;
}

// Eight steps of eighth notes per bar: a motif of two bars, drawn once per section from the seed.
struct Motif {
    std::array<int, 16> degree{}; // index into the pentatonic, -1 for a rest
    std::array<int, 16> length{}; // in eighths
};

Motif drawMotif() {
    Motif m;
    int degree = lr::Random::range(3, 7);
    for (int step = 0; step < 16;) {
        int len = lr::Random::range(1, 4);
        bool rest = lr::Random::value() < 0.2f;
        degree = std::clamp(degree + lr::Random::range(-2, 3), 0, 9);
        m.degree[step] = rest ? -1 : degree;
        m.length[step] = std::min(len, 16 - step);
        for (int k = 1; k < m.length[step]; ++k)
            m.degree[step + k] = -2; // held
        step += m.length[step];
    }
    return m;
}

int pentatonic(int root, int degree) {
    static const int steps[5] = {0, 3, 5, 7, 10};
    return root + 12 * (degree / 5) + steps[degree % 5];
}

// Sections of eight bars: beat and bass; everything; a break without the kick; everything.
void compose(Song& song, const Options& o) {
    const int root = rootNote(o.key);
    const double beat = song.beat();
    const double eighth = beat / 2;
    const int bars = static_cast<int>(std::ceil((o.from + o.seconds) / (4 * beat)));
    static const int chords[4] = {0, 8, 3, 10}; // i, VI, III, VII
    std::vector<Motif> motifs;
    for (int s = 0; s < 4; ++s)
        motifs.push_back(drawMotif());

    for (int bar = 0; bar < bars; ++bar) {
        const int section = (bar / 8) % 4;
        const bool countIn = bar < 1;
        const double barStart = bar * 4 * beat;
        const int chord = root - 12 + chords[(bar / 2) % 4];
        for (int b = 0; b < 4; ++b) {
            double at = barStart + b * beat;
            bool kick = wants(o, "kick") && (countIn || (!o.calm && section != 2));
            if (kick) song.kick(at);
            if (wants(o, "hat") && !countIn && !o.calm) {
                song.hat(at + eighth, 0.22);
                if (section == 1 || section == 3) song.hat(at, 0.08);
            }
        }
        if (wants(o, "bass") && !countIn) {
            if (o.calm)
                song.bass(barStart, 4 * beat, chord);
            else
                for (int e = 0; e < 8; ++e)
                    song.bass(barStart + e * eighth, eighth * 0.9, chord + (e % 4 == 3 ? 12 : 0));
        }
        if (wants(o, "lead") && (section != 0 || o.calm) && !countIn) {
            const Motif& m = motifs[section];
            const int half = (bar % 2) * 8;
            for (int e = 0; e < 8; ++e) {
                int d = m.degree[half + e];
                if (d < 0) continue;
                double len = m.length[half + e] * eighth;
                song.lead(barStart + e * eighth, len, pentatonic(root + 12, d), o.calm ? 0.16 : 0.22);
            }
        }
    }
}

int formatFor(const std::string& out) {
    auto dot = out.rfind('.');
    std::string ext = dot == std::string::npos ? "" : out.substr(dot + 1);
    if (ext == "ogg") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    if (ext == "wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (ext == "flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    return 0;
}

int write(const Options& o, const std::vector<double>& samples) {
    SF_INFO info{};
    info.samplerate = o.rate;
    info.channels = 1;
    info.format = formatFor(o.out);
    if (!info.format || !sf_format_check(&info)) {
        std::fprintf(stderr, "songsynth: cannot write %s (use .ogg, .wav or .flac)\n", o.out.c_str());
        return 2;
    }
    SNDFILE* f = sf_open(o.out.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "songsynth: %s: %s\n", o.out.c_str(), sf_strerror(nullptr));
        return 1;
    }
    if ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS) {
        double q = o.quality;
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
    }
    // In blocks: libsndfile's Vorbis encoder overruns on a single write of more than about two
    // million samples (94 s at 22.05 kHz). A block holds 68 s, so a shorter song is written in one
    // call and encodes exactly as it always has.
    constexpr std::size_t kBlock = 1'500'000;
    sf_count_t written = 0;
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        const auto n = static_cast<sf_count_t>(std::min(kBlock, samples.size() - at));
        written += sf_write_double(f, samples.data() + at, n);
    }
    int rc = sf_close(f);
    if (written != static_cast<sf_count_t>(samples.size()) || rc != 0) {
        std::fprintf(stderr, "songsynth: %s: writing failed\n", o.out.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Makes a song: kick, hat, bass and a lead, the same for the same options and seed"};
    app.add_option("out", o.out, "output file: .ogg, .wav or .flac")->required();
    app.add_option("--bpm", o.bpm, "tempo in beats per minute (default 120)")->check(CLI::Range(30.0, 300.0));
    app.add_option("--seconds", o.seconds, "length in seconds (default 64)")->check(CLI::Range(0.5, 1200.0));
    app.add_option("--key", o.key, "root note of the minor key, A to G with # or b (default A)");
    app.add_option("--seed", o.seed, "seed of the bass and lead patterns and the hat's noise (default 1)");
    app.add_option("--rate", o.rate, "sample rate in Hz (default 22050)")->check(CLI::Range(8000, 96000));
    app.add_option("--from", o.from, "leave out the song's first seconds, for a preview (default 0)")
        ->check(CLI::Range(0.0, 1200.0));
    app.add_option("--fade", o.fade, "fade in and out over this many seconds (default 0)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--quality", o.quality, "Vorbis quality 0..1 (default 0.2)")->check(CLI::Range(0.0, 1.0));
    app.add_option("--parts", o.parts, "comma-separated parts to play: kick,hat,bass,lead (default all)");
    app.add_flag("--calm", o.calm, "held bass notes and a soft lead, no drums after the first bar");
    CLI11_PARSE(app, argc, argv);

    try {
        rootNote(o.key);
    } catch (const CLI::ValidationError& e) {
        std::fprintf(stderr, "songsynth: %s\n", e.what());
        return 2;
    }
    lr::Random::seed(o.seed);
    Song song(o);
    compose(song, o);
    song.finish();
    int rc = write(o, song.samples());
    if (rc == 0)
        std::printf("%s: %.2f s, %.0f BPM (a beat every %.4f s), key %s minor, seed %llu\n", o.out.c_str(),
                    o.seconds, o.bpm, song.beat(), o.key.c_str(), o.seed);
    return rc;
}
