/*
 * Makes a level from a song and prints one JSON object that describes it. The difficulty and the
 * target folder are settled first, and a failure there returns 2; makeSongLevel then does the
 * work, and its SongLevelError becomes 1. Progress goes to `err` through a callback, which leaves
 * `out` to the final object alone.
 */
#include "main/from_song_command.h"

#include <functional>
#include <ostream>

#include "game/music/song_level.h"
#include "platform/app/content_dir.h"
#include "platform/runner/json.h"
#include "platform/scene/project.h"

namespace lr {
namespace {

// One line a step and one a whole percent of the step: {"stage":"reading","done":0.42}.
std::function<void(game::music::SongLevelStage, double)> progressReport(std::ostream& err) {
    // The last stage and percent live inside the lambda, hence mutable; starting at -1 lets the
    // first report through.
    return [&err, last = -1, stage = -1](game::music::SongLevelStage s, double done) mutable {
        const int percent = static_cast<int>(done * 100);
        // Reports within one percent collapse into the first: 0.421 and 0.429 both give 42, and
        // the second is dropped.
        if (static_cast<int>(s) == stage && percent == last) return;
        stage = static_cast<int>(s);
        last = percent;
        // std::endl flushes, so a program reading the stream sees each step as it happens.
        err << "{\"stage\":" << json::quote(game::music::nameOf(s))
            << ",\"done\":" << json::number(percent / 100.0) << "}" << std::endl;
    };
}

// The bundled level select that holds the My music page, when the game's content is found.
std::optional<int> bundledMusicPage() {
    // Content that cannot be found or loaded is no error here: the level select is just left
    // unset.
    try {
        const int index = Project::load(findContent(runningBinaryDir()))->indexOf("select2");
        if (index >= 0) return index;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

int runFromSong(const FromSongOptions& o, std::ostream& out, std::ostream& err) {
    namespace music = game::music;
    const auto difficulty = music::difficultyNamed(o.difficulty);
    if (!difficulty) {
        err << "linerunner: --difficulty: easy, normal or hard, not '" << o.difficulty << "'\n";
        return 2;
    }
    music::SongLevelRequest request{o.song, *difficulty, o.out, !o.reference, {}, {}};
    if (o.progress) request.progress = progressReport(err);
    // 0 is a valid build index, so only a negative value counts as not given.
    request.levelSelect = o.levelSelect >= 0 ? std::optional<int>(o.levelSelect) : bundledMusicPage();
    if (request.levels.empty()) request.levels = music::playerLevelsFolder();
    if (request.levels.empty()) {
        err << "linerunner: no folder to keep levels in: set XDG_DATA_HOME or HOME, or give --out\n";
        return 2;
    }
    try {
        const music::SongLevel level = music::makeSongLevel(request);
        out << "{\"level\":" << json::quote(level.folder.string())
            << ",\"scene\":" << json::quote(level.scene.string()) << ",\"title\":" << json::quote(level.title)
            << ",\"difficulty\":" << json::quote(o.difficulty) << ",\"tempo\":" << json::number(level.tempo)
            << ",\"beats\":" << level.beats << ",\"bars\":" << level.bars
            << ",\"sections\":" << level.sections << ",\"turns\":" << level.turns
            << ",\"crowns\":" << level.crowns
            << ",\"proof\":{\"finished\":" << (level.finished ? "true" : "false")
            << ",\"finishFrame\":" << level.finishFrame << "}}\n";
        return 0;
    } catch (const music::SongLevelError& e) {
        err << "linerunner: " << e.what() << "\n";
        return 1;
    }
}

} // namespace lr
