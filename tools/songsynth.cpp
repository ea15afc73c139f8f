// A small additive synthesizer for the game's songs: a kick on every beat, a hat on the
// off-beats, a bass line on a four-chord loop and a lead melody drawn from the key's minor
// pentatonic. The same options and seed always give the same samples, so a song can be made
// again from its command line (docs/songs.md lists the ones the bundled songs came from).
// The output format follows the file's extension: .ogg (Vorbis), .wav or .flac. Beside the song
// it writes the times of its beats, bars and sections (NAME.beats.json), so a level can be laid to
// them and a beat finder measured against them.
#include <CLI/CLI.hpp>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/build_version.h"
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
    bool calm = false;  // held bass, a softer lead and no drums after the count-in
    double swing = 0.5; // where the off-beat eighth falls, as a fraction of the beat
    double offset = 0;  // silence before the first beat, seconds
    int countIn = 0;    // clicks a beat apart before the first bar
    std::string change; // "BAR:BPM": the tempo from that bar on
    double drift = 0;   // percent the tempo glides by over the song, a step a bar
    std::string quiet;  // "BAR:BARS": that many bars played 24 dB down
};

// A span of bars, from "FIRST:COUNT" (--quiet) or a bar and a tempo, "BAR:BPM" (--change).
struct BarAnd {
    int bar = -1;
    double value = 0;
};

BarAnd parseBarAnd(const std::string& text, const char* option) {
    BarAnd r;
    if (text.empty()) return r;
    const CLI::ValidationError bad(option, "BAR:NUMBER, not '" + text + "'");
    auto colon = text.find(':');
    if (colon == std::string::npos) throw bad;
    try {
        std::size_t used = 0;
        r.bar = std::stoi(text.substr(0, colon), &used);
        if (used != colon) throw bad;
        r.value = std::stod(text.substr(colon + 1), &used);
        if (used != text.size() - colon - 1) throw bad;
    } catch (const std::logic_error&) {
        throw bad;
    }
    if (r.bar < 0 || r.value <= 0) throw bad;
    return r;
}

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

    // A woodblock click for the count-in.
    void click(double at) {
        add(at, 0.03, [&](double t) { return 0.5 * std::exp(-t * 150) * std::sin(kTau * 1800 * t); });
    }

    // Everything from `from` to `to` seconds by `gain`, with short ramps at both ends.
    void scale(double from, double to, double gain) {
        for (std::size_t i = static_cast<std::size_t>(from * o_.rate); i < samples_.size(); ++i) {
            double t = static_cast<double>(i) / o_.rate;
            if (t >= to + 0.02) break;
            double ramp = std::min({1.0, (t - from) / 0.02, (to + 0.02 - t) / 0.02});
            samples_[i] *= 1 - (1 - gain) * std::max(0.0, ramp);
        }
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

// When each bar starts and how long its beats are. A steady song keeps the plain formula
// bar x 4 x beat, so the bundled songs come out sample for sample as they always have.
class Timeline {
  public:
    Timeline(const Options& o, double songSeconds) : swing_(o.swing), straight_(o.swing == 0.5) {
        const BarAnd change = parseBarAnd(o.change, "--change");
        const double base = 60.0 / o.bpm;
        const bool steady = change.bar < 0 && o.drift == 0;
        lead_ = o.offset + o.countIn * base;
        for (int i = 0; i < o.countIn; ++i)
            clicks_.push_back(o.offset + i * base);
        double at = 0;
        for (int bar = 0;; ++bar) {
            const double start = steady ? bar * 4 * base : at;
            if (lead_ + start >= songSeconds) break;
            double bpm = change.bar >= 0 && bar >= change.bar ? change.value : o.bpm;
            bpm *= 1 + o.drift / 100 * start / songSeconds;
            const double len = steady ? base : 60.0 / bpm;
            starts_.push_back(lead_ + start);
            lens_.push_back(len);
            at = start + 4 * len;
        }
    }

    int bars() const { return static_cast<int>(starts_.size()); }
    double bar(int bar) const { return starts_[bar]; }
    double beatLength(int bar) const { return lens_[bar]; }
    double beat(int bar, int b) const { return starts_[bar] + b * lens_[bar]; }
    double offBeat(int bar, int b) const {
        return beat(bar, b) + (straight_ ? lens_[bar] / 2 : swing_ * lens_[bar]);
    }
    // Eighth e (0..7) of the bar; a swung pair puts its second eighth at the swing point.
    double eighth(int bar, int e) const {
        if (straight_) return starts_[bar] + e * (lens_[bar] / 2);
        return starts_[bar] + (e / 2) * lens_[bar] + (e % 2) * swing_ * lens_[bar];
    }
    double eighthLength(int bar, int e) const {
        return straight_ ? lens_[bar] / 2 : (e % 2 ? 1 - swing_ : swing_) * lens_[bar];
    }
    const std::vector<double>& clicks() const { return clicks_; }

  private:
    double swing_;
    bool straight_;
    double lead_ = 0;
    std::vector<double> starts_, lens_, clicks_;
};

// Sections of eight bars: beat and bass; everything; a break without the kick; everything.
void compose(Song& song, const Options& o, const Timeline& tl) {
    const int root = rootNote(o.key);
    static const int chords[4] = {0, 8, 3, 10}; // i, VI, III, VII
    std::vector<Motif> motifs;
    for (int s = 0; s < 4; ++s)
        motifs.push_back(drawMotif());

    for (double at : tl.clicks())
        song.click(at);
    for (int bar = 0; bar < tl.bars(); ++bar) {
        const int section = (bar / 8) % 4;
        const bool countIn = bar < 1;
        const double barStart = tl.bar(bar);
        const int chord = root - 12 + chords[(bar / 2) % 4];
        for (int b = 0; b < 4; ++b) {
            double at = tl.beat(bar, b);
            bool kick = wants(o, "kick") && (countIn || (!o.calm && section != 2));
            if (kick) song.kick(at);
            if (wants(o, "hat") && !countIn && !o.calm) {
                song.hat(tl.offBeat(bar, b), 0.22);
                if (section == 1 || section == 3) song.hat(at, 0.08);
            }
        }
        if (wants(o, "bass") && !countIn) {
            if (o.calm)
                song.bass(barStart, 4 * tl.beatLength(bar), chord);
            else
                for (int e = 0; e < 8; ++e)
                    song.bass(tl.eighth(bar, e), tl.eighthLength(bar, e) * 0.9,
                              chord + (e % 4 == 3 ? 12 : 0));
        }
        if (wants(o, "lead") && (section != 0 || o.calm) && !countIn) {
            const Motif& m = motifs[section];
            const int half = (bar % 2) * 8;
            for (int e = 0; e < 8; ++e) {
                int d = m.degree[half + e];
                if (d < 0) continue;
                double len = m.length[half + e] * (tl.beatLength(bar) / 2);
                song.lead(tl.eighth(bar, e), len, pentatonic(root + 12, d), o.calm ? 0.16 : 0.22);
            }
        }
    }
    const BarAnd quiet = parseBarAnd(o.quiet, "--quiet");
    if (quiet.bar >= 0 && quiet.bar < tl.bars()) {
        const int end = quiet.bar + static_cast<int>(quiet.value);
        song.scale(tl.bar(quiet.bar), end < tl.bars() ? tl.bar(end) : 1e9, 0.063);
    }
}

// The names of the arrangement's parts, by the bar they start on.
std::string sectionName(int bar) {
    if (bar == 0) return "intro";
    static const char* names[4] = {"beat and bass", "everything", "break", "everything"};
    return names[(bar / 8) % 4];
}

// NAME.beats.json beside the song: the times (in seconds of the file as written) of every beat,
// every bar's first beat and every section's start.
std::filesystem::path beatsFile(const std::string& out) {
    return std::filesystem::path(out).replace_extension(".beats.json");
}

bool writeBeats(const Options& o, const Timeline& tl) {
    std::vector<double> beats, bars;
    std::vector<std::pair<double, std::string>> sections;
    auto inSong = [&](double t) { return t >= o.from - 1e-9 && t - o.from < o.seconds - 1e-9; };
    auto section = [&](double t, std::string name) {
        if (inSong(t)) sections.emplace_back(t - o.from, std::move(name));
    };
    if (!tl.clicks().empty()) section(tl.clicks().front(), "count-in");
    for (std::size_t i = 0; i < tl.clicks().size(); ++i) {
        const double t = tl.clicks()[i];
        if (inSong(t)) beats.push_back(t - o.from);
        // A count-in of whole bars counts in bars of four.
        if (inSong(t) && tl.clicks().size() % 4 == 0 && i % 4 == 0) bars.push_back(t - o.from);
    }
    const BarAnd quiet = parseBarAnd(o.quiet, "--quiet");
    for (int bar = 0; bar < tl.bars(); ++bar) {
        if (inSong(tl.bar(bar))) bars.push_back(tl.bar(bar) - o.from);
        for (int b = 0; b < 4; ++b)
            if (inSong(tl.beat(bar, b))) beats.push_back(tl.beat(bar, b) - o.from);
        const bool quietStarts = bar == quiet.bar;
        const bool quietEnds = quiet.bar >= 0 && bar == quiet.bar + static_cast<int>(quiet.value);
        if (quietStarts)
            section(tl.bar(bar), "quiet");
        else if (bar <= 1 || bar % 8 == 0 || quietEnds)
            section(tl.bar(bar), sectionName(bar));
    }
    std::FILE* f = std::fopen(beatsFile(o.out).c_str(), "w");
    if (!f) return false;
    auto list = [&](const char* name, const std::vector<double>& times) {
        std::fprintf(f, "  \"%s\": [", name);
        for (std::size_t i = 0; i < times.size(); ++i)
            std::fprintf(f, "%s%.6f", i ? ", " : "", times[i]);
        std::fprintf(f, "],\n");
    };
    std::fprintf(f, "{\n  \"bpm\": %g,\n  \"seconds\": %g,\n", o.bpm, o.seconds);
    list("beats", beats);
    list("bars", bars);
    std::fprintf(f, "  \"sections\": [");
    for (std::size_t i = 0; i < sections.size(); ++i)
        std::fprintf(f, "%s{\"time\": %.6f, \"name\": \"%s\"}", i ? ", " : "", sections[i].first,
                     sections[i].second.c_str());
    std::fprintf(f, "]\n}\n");
    return std::fclose(f) == 0;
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
    app.add_option("--swing", o.swing,
                   "where the off-beat eighth falls, a fraction of the beat (default 0.5)")
        ->check(CLI::Range(0.5, 0.75));
    app.add_option("--offset", o.offset, "silence before the first beat, seconds (default 0)")
        ->check(CLI::Range(0.0, 60.0));
    app.add_option("--count-in", o.countIn, "clicks a beat apart before the first bar (default 0)")
        ->check(CLI::Range(0, 16));
    app.add_option("--change", o.change, "BAR:BPM, the tempo from that bar on");
    app.add_option("--drift", o.drift, "percent the tempo glides by over the song (default 0)")
        ->check(CLI::Range(-30.0, 30.0));
    app.add_option("--quiet", o.quiet, "BAR:BARS, that many bars played 24 dB down");
    app.set_version_flag("--version", lr::versionLine("songsynth"));
    CLI11_PARSE(app, argc, argv);

    try {
        rootNote(o.key);
        parseBarAnd(o.change, "--change");
        parseBarAnd(o.quiet, "--quiet");
    } catch (const CLI::ValidationError& e) {
        std::fprintf(stderr, "songsynth: %s\n", e.what());
        return 2;
    }
    lr::Random::seed(o.seed);
    Song song(o);
    const Timeline timeline(o, o.from + o.seconds);
    compose(song, o, timeline);
    song.finish();
    int rc = write(o, song.samples());
    if (rc == 0 && !writeBeats(o, timeline)) {
        std::fprintf(stderr, "songsynth: cannot write %s\n", beatsFile(o.out).c_str());
        rc = 1;
    }
    if (rc == 0)
        std::printf("%s: %.2f s, %.0f BPM (a beat every %.4f s), key %s minor, seed %llu\n", o.out.c_str(),
                    o.seconds, o.bpm, song.beat(), o.key.c_str(), o.seed);
    return rc;
}
