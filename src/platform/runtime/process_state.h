#pragma once
// What outlives a scene: the clocks and their time scale, the frame's input, the application
// and device values, the process-wide values of every component type (those its field table
// declares with staticValue), the random source and the preference store. The runner, the
// desktop player and the tests start a run from the one reset below, as a new process would.
#include <cstdint>

namespace lr {

class PrefStore;

class ProcessState {
  public:
    // Everything above back at its start, the random source seeded with `seed` and the log's
    // history emptied. The preference store is left as it is: which file it holds is the
    // caller's choice (a --prefs file, the player's own store, a test's store in memory).
    static void reset(std::uint64_t seed);
    static PrefStore& prefs();
};

} // namespace lr
