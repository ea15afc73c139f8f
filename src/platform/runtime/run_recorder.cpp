#include "platform/runtime/run_recorder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/runtime/turn_binding.h"

namespace lr {

void RunRecorder::begin(std::string scene, int buildIndex, long firstTick, std::uint64_t seed, int offsetMs) {
    scene_ = std::move(scene);
    buildIndex_ = buildIndex;
    firstTick_ = firstTick;
    lastTick_ = firstTick - 1;
    seed_ = seed;
    offsetMs_ = offsetMs;
    presses_ = 0;
    lines_.clear();
}

void RunRecorder::record(long tick, const InputFrame& live) {
    lastTick_ = tick;
    // A turn key the player bound (any key, a gamepad's button) replays as a turn press.
    const InputFrame in = withTurnBinding(live);
    if (!in.pressed()) return;
    // The scene's tick m spans [(m - 1) x tick, m x tick); a press is written a hair inside the
    // span of the tick it counted in, so that printing it in decimals cannot move it to another.
    const double start = static_cast<double>(tick - firstTick_) * tick_;
    const double margin = std::min(1e-5, tick_ / 4);
    const double made = in.pressTime ? *in.pressTime - static_cast<double>(firstTick_ - 1) * tick_ : start;
    const double at = std::clamp(made, start + margin, start + tick_ - margin);
    char time[40];
    std::snprintf(time, sizeof time, "%.6fs", at);
    for (int k = 0; k < kKeyCount; ++k)
        if (in.keyDown(static_cast<Key>(k)))
            (((lines_ += time) += " key ") += keyName(static_cast<Key>(k))) += "\n";
    if (in.pointerDown) (lines_ += time) += " pointer\n";
    // Written only where the keys written above would not turn again on their own.
    InputFrame keys;
    keys.keysDown = in.keysDown;
    if (in.turn && !withTurnBinding(keys).turn) (lines_ += time) += " turn\n";
    ++presses_;
}

std::string RunRecorder::text() const {
    const std::string ticks = std::to_string(std::max(1L, lastTick_ - firstTick_ + 1));
    const std::string index = std::to_string(buildIndex_), seed = std::to_string(seed_);
    return "# A recorded run of the scene \"" + scene_ + "\" (build index " + index + "): " + ticks +
           " ticks.\n# seed: " + seed + "\n# timing offset: " + std::to_string(offsetMs_) +
           " ms (already taken off the times below)\n# replay: linerunner run --project DIR --scene " +
           index + " --seed " + seed + " --frames " + ticks + " --input THIS_FILE\n" + lines_;
}

bool RunRecorder::write(const std::filesystem::path& file) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text();
    out.flush();
    return static_cast<bool>(out);
}

} // namespace lr
