// Plays a song on the OpenAL backend through a loopback device that mixes as a 60 fps frame clock
// advances, and reports how far the song's time has drifted from the game's time at the end.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/desktop/openal_backend.h"
#include "platform/core/build_version.h"

namespace {

// Steps an audio backend and a game clock by the same frame time and compares where each says the
// song is. main() reads the options, loads a song or makes a silent clip, and hands it to
// measure(), which returns both clocks. The exit code is 0 when the final drift is under the
// limit, 1 when it is not and 2 on an audio error. The worst drift during the run is only printed
// and does not affect the exit code.
struct Options {
    std::string song;
    float seconds = 60;
    float fps = 60;
    float pitch = 1;
    int period = 1024;
    double limitMs = 5;
};

// Both times are in seconds of song, not of playing time, so at pitch 2 they grow by 2 for each
// second of frames.
struct Drift {
    long frames = 0;
    double songTime = 0;
    double gameTime = 0;
    double worstMs = 0; // after the first second, once the clock has settled
};

Drift measure(const Options& options, const std::shared_ptr<lr::AudioClip>& clip) {
    auto backend = lr::makeOpenAlLoopbackBackend(44100, options.period);
    auto voice = backend->createVoice();
    voice->setClip(clip);
    voice->setPitch(options.pitch);
    voice->play();
    // Seconds per frame before pitch is applied. At 60 fps and pitch 2 each frame covers 1/30 s of
    // song, so the song needs half as many frames as at pitch 1.
    const float dt = 1.0f / options.fps;
    // Stop a frame short of the end, where the song would stop and rewind.
    const long frames = static_cast<long>(clip->length() / (dt * options.pitch)) - 1;
    Drift drift;
    drift.frames = frames;
    for (long frame = 0; frame < frames; ++frame) {
        // The backend moves first and the voice is read after it, so both times describe the end
        // of the same frame. Reading earlier would add a whole frame to the drift.
        backend->update(dt);
        // Uses the same rounded dt that the backend was given, but sums in double, so that
        // rounding does not build up over thousands of frames and pass for drift.
        drift.gameTime += static_cast<double>(dt) * options.pitch;
        drift.songTime = voice->time();
        // gameTime reaches the value of pitch after one second of frames, whatever the speed. A
        // shorter run leaves worstMs at 0.
        if (drift.gameTime > options.pitch)
            drift.worstMs = std::max(drift.worstMs, std::fabs(drift.songTime - drift.gameTime) * 1000);
    }
    return drift;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Measures the drift between song time and game time on the OpenAL backend"};
    app.add_option("--song", options.song, "song to play (default: a silent clip of --seconds)")
        ->check(CLI::ExistingFile);
    app.add_option("--seconds", options.seconds, "length of the silent clip")
        ->check(CLI::Range(2.0f, 3600.0f));
    app.add_option("--fps", options.fps, "frame rate of the game clock")->check(CLI::Range(1.0f, 1000.0f));
    app.add_option("--pitch", options.pitch, "playback speed")->check(CLI::Range(0.1f, 4.0f));
    app.add_option("--period", options.period, "frames the device mixes at a time")
        ->check(CLI::Range(64, 16384));
    app.add_option("--limit-ms", options.limitMs, "fail above this drift");
    app.set_version_flag("--version", lr::versionLine("audiodrift"));
    CLI11_PARSE(app, argc, argv);

    try {
        auto clip =
            options.song.empty() ? lr::AudioClip::silent(options.seconds) : lr::AudioClip::load(options.song);
        const Drift drift = measure(options, clip);
        const double driftMs = std::fabs(drift.songTime - drift.gameTime) * 1000;
        std::printf("song '%s', %.3f s at pitch %g; %g fps; device mixes %d frames at a time\n",
                    clip->name().c_str(), clip->length(), options.pitch, options.fps, options.period);
        std::printf("after %ld frames: song time %.4f s, game time %.4f s\n", drift.frames, drift.songTime,
                    drift.gameTime);
        std::printf("drift at the end: %.3f ms (worst after the first second: %.3f ms)\n", driftMs,
                    drift.worstMs);
        // The limit itself fails: with the default of 5, a drift of exactly 5 ms returns 1.
        return driftMs < options.limitMs ? 0 : 1;
    } catch (const lr::AudioError& e) {
        std::fprintf(stderr, "audiodrift: %s\n", e.what());
        return 2;
    }
}
