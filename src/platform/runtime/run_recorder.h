#pragma once
// A run's presses, written as an input script of times: the player records the scene it plays
// (the last scene of a session with `play --record FILE`, and the last run of each scene in
// the data folder), and `linerunner run --input FILE` plays it back to the same result. The
// header says which scene, the seed its run had and the timing offset the presses were made at.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/input/input.h"

namespace lr {

class RunRecorder {
  public:
    explicit RunRecorder(double tick) : tick_(tick) {}

    // A scene begins with tick `firstTick` (the player's count), its random numbers seeded with
    // `seed`; what was recorded before is dropped.
    void begin(std::string scene, int buildIndex, long firstTick, std::uint64_t seed, int offsetMs);
    // The input tick `tick` ran with: its presses go down at their time, kept inside that tick.
    void record(long tick, const InputFrame& in);
    // The ticks run in the scene so far (the --frames a replay needs).
    void ranUntil(long tick) { lastTick_ = tick; }

    bool hasPresses() const { return presses_ > 0; }
    const std::string& scene() const { return scene_; }
    // The whole script: header and one line a press.
    std::string text() const;
    // Writes the script to `file` (its folder made if need be); false when it cannot.
    bool write(const std::filesystem::path& file) const;

  private:
    double tick_;
    std::string scene_;
    int buildIndex_ = 0;
    long firstTick_ = 1;
    long lastTick_ = 0;
    std::uint64_t seed_ = 1;
    int offsetMs_ = 0;
    int presses_ = 0;
    std::string lines_;
};

} // namespace lr
