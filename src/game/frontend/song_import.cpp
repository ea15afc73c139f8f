/*
 * Runs the level maker as a child process and follows it from a worker thread. The worker reads
 * the child's lines, turns each progress report into a stage and an overall percentage, and ends
 * by storing either a level or a reason. The frame reads progress through atomics and the outcome
 * under a mutex. In a stepped import the worker also stops at each report until step() lets it go,
 * with a second mutex and one condition variable passing the turn back and forth.
 */
#include "game/frontend/song_import.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/os/child_process.h"
#include "platform/runner/json.h"

namespace lr::game {
namespace {

using Stage = music::SongLevelStage;

// Where each stage starts and ends in the whole, by how long it takes on a typical song: decoding
// is most of the analysis, and the proof runs play the course through.
struct Span {
    int from, to;
};
Span spanOf(Stage s) {
    switch (s) {
    case Stage::reading:
        return {0, 45};
    case Stage::findingBeats:
        return {45, 55};
    case Stage::laying:
        return {55, 97};
    case Stage::keeping:
        return {97, 100};
    }
    return {0, 100};
}

// Thrown from a report when the import is let go.
struct Stopped {};

// The song goes as a path and the switches are added only when they differ from the child's plain
// run; `--progress` is what makes it send the lines read() follows.
std::vector<std::string> fromSongArguments(const music::SongLevelRequest& r) {
    std::vector<std::string> args{"from-song", r.song.string(),   "--difficulty", music::nameOf(r.difficulty),
                                  "--out",     r.levels.string(), "--progress"};
    if (!r.copySong) args.push_back("--reference");
    if (r.levelSelect) args.insert(args.end(), {"--level-select", std::to_string(*r.levelSelect)});
    return args;
}

} // namespace

const char* stageText(Stage s) {
    switch (s) {
    case Stage::reading:
        return "Reading the song";
    case Stage::findingBeats:
        return "Finding the beats";
    case Stage::laying:
        return "Laying and proving the course";
    case Stage::keeping:
        return "Keeping the level";
    }
    return "";
}

SongImport::SongImport(const std::filesystem::path& program, const music::SongLevelRequest& request,
                       bool stepped)
    : levels_(request.levels), stepped_(stepped) {
    try {
        child_ = std::make_unique<ChildProcess>(program, fromSongArguments(request));
    } catch (const std::exception& e) {
        // A child that can't be started ends the import here with the reason; no worker is
        // started, and done() is true from the outset.
        finish(std::nullopt, e.what());
        return;
    }
    worker_ = std::thread([this] { read(); });
}

SongImport::~SongImport() {
    {
        // Set under the lock so that a worker about to wait in told() can't check stop_, miss the
        // change and then sleep through the notify.
        std::lock_guard lock(stepMutex_);
        stop_ = true;
    }
    turn_.notify_all();
    // Ending the child also ends the worker's wait for its next line, which join() depends on.
    // Unfinished files are cleared only after the join, and only if no level came out.
    if (child_ && !done_) child_->terminate();
    if (worker_.joinable()) worker_.join();
    if (!level()) music::removeUnfinished(levels_);
}

void SongImport::told(Stage stage, double done) {
    if (stop_) throw Stopped{};
    const Span s = spanOf(stage);
    stage_ = stage;
    // Half way through finding the beats is 45 + floor(10 * 0.5) = 50 percent. `done` is held to
    // 0..1, so a stage can't run past its span.
    const int at = s.from + static_cast<int>(std::floor((s.to - s.from) * std::clamp(done, 0.0, 1.0)));
    // Keeps the percentage from going back if a report comes in lower than the one before.
    percent_ = std::max(percent_.load(), at);
    if (!stepped_) return;
    std::unique_lock lock(stepMutex_);
    atReport_ = true;
    turn_.notify_all();
    turn_.wait(lock, [this] { return granted_ || stop_; });
    // Uses up the grant, so one step() lets one report through.
    granted_ = false;
    if (stop_) throw Stopped{};
}

void SongImport::step() {
    if (!stepped_) return;
    std::unique_lock lock(stepMutex_);
    // Waits for the worker to be standing at a report before granting; the second wait below then
    // holds the frame until the next report or the end.
    turn_.wait(lock, [this] { return atReport_ || done_; });
    if (done_) return;
    atReport_ = false;
    granted_ = true;
    turn_.notify_all();
    turn_.wait(lock, [this] { return atReport_ || done_; });
}

// from-song's lines: progress on standard error ({"stage":"reading","done":0.42}), then either the
// level as JSON on standard output or "linerunner: why" on standard error.
void SongImport::read() {
    std::optional<MadeLevel> made;
    std::string why;
    try {
        while (std::optional<ChildProcess::Line> line = child_->nextLine()) {
            if (!line->error) {
                const auto folder = json::stringField(line->text, "level");
                const auto title = json::stringField(line->text, "title");
                if (folder && title) made = MadeLevel{*folder, *title};
            } else if (const auto stage = json::stringField(line->text, "stage")) {
                const std::size_t at = line->text.find("\"done\":");
                // The 7 skips `"done":` itself, and atof stops at the first character that isn't
                // part of the number, so `0.42}` reads as 0.42.
                if (const auto s = music::stageNamed(*stage); s && at != std::string::npos)
                    told(*s, std::atof(line->text.c_str() + at + 7));
            } else if (line->text.rfind("linerunner: ", 0) == 0) {
                why = line->text.substr(12);
            } else if (!line->text.empty()) {
                // Other error text is kept as the reason too; a later line replaces an earlier
                // one.
                why = line->text;
            }
        }
    } catch (const Stopped&) {
        return finish(std::nullopt, {});
    }
    const int code = child_->wait();
    // A level counts only with both a clean exit and its folder and title read.
    if (code == 0 && made) {
        percent_ = 100;
        return finish(made, {});
    }
    finish(std::nullopt,
           why.empty() ? "the level could not be made (exit " + std::to_string(code) + ")" : why);
}

void SongImport::finish(std::optional<MadeLevel> level, std::string error) {
    {
        // The result is stored before done_ is set, so whoever sees done() true finds it in place.
        // The two locks are held one after the other, never together.
        std::lock_guard lock(mutex_);
        level_ = std::move(level);
        error_ = std::move(error);
    }
    {
        std::lock_guard lock(stepMutex_);
        // Set under stepMutex_ so that a step() about to wait can't miss the end.
        done_ = true;
    }
    turn_.notify_all();
}

std::optional<MadeLevel> SongImport::level() const {
    std::lock_guard lock(mutex_);
    return level_;
}

std::string SongImport::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

} // namespace lr::game
