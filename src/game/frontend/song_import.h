#pragma once
// A song made into a level by `linerunner from-song --progress` in a process of its own (the
// making plays the new level through to prove it, which takes over the process-wide state of a
// run), so the frame goes on meanwhile and the game's own state is never touched. The page asks
// each frame how far it has got, and once it is done, for the level or for why there is none. A
// stepped import (the runner, fixed-frame runs) goes on from one report of its progress to the
// next only when the frame lets it, so every run sees the same progress on the same frames.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/music/song_level.h"

namespace lr {
class ChildProcess;
}

namespace lr::game {

struct MadeLevel {
    std::filesystem::path folder;
    std::string title;
};

class SongImport {
  public:
    // `program`: the linerunner binary that makes the level.
    SongImport(const std::filesystem::path& program, const music::SongLevelRequest& request, bool stepped);
    // Ends the making (nothing is kept) and waits for it.
    ~SongImport();
    SongImport(const SongImport&) = delete;
    SongImport& operator=(const SongImport&) = delete;

    music::SongLevelStage stage() const { return stage_.load(); }
    int percent() const { return percent_.load(); } // of the whole making, 0 .. 100
    bool done() const { return done_.load(); }
    // A stepped import: lets the making go on to its next report, or its end, and waits for it.
    void step();
    // Once done: the level, or nothing and the message why (the one from-song gives).
    std::optional<MadeLevel> level() const;
    std::string error() const;

  private:
    void read();
    void told(music::SongLevelStage stage, double done);
    void finish(std::optional<MadeLevel> level, std::string error);

    std::filesystem::path levels_;
    std::unique_ptr<ChildProcess> child_;
    std::atomic<music::SongLevelStage> stage_{music::SongLevelStage::reading};
    std::atomic<int> percent_{0};
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    const bool stepped_;
    std::mutex stepMutex_;
    std::condition_variable turn_; // a report made, a step granted, the end
    bool atReport_ = false, granted_ = false;
    mutable std::mutex mutex_;
    std::optional<MadeLevel> level_;
    std::string error_;
    std::thread worker_;
};

// The words a stage shows as on the page ("Reading the song").
const char* stageText(music::SongLevelStage stage);

} // namespace lr::game
