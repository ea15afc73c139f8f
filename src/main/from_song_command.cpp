#include "main/from_song_command.h"

#include <ostream>

#include "game/music/song_level.h"
#include "platform/runner/json.h"

namespace lr {

int runFromSong(const FromSongOptions& o, std::ostream& out, std::ostream& err) {
    namespace music = game::music;
    const auto difficulty = music::difficultyNamed(o.difficulty);
    if (!difficulty) {
        err << "linerunner: --difficulty: easy, normal or hard, not '" << o.difficulty << "'\n";
        return 2;
    }
    music::SongLevelRequest request{o.song, *difficulty, o.out, !o.reference};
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
