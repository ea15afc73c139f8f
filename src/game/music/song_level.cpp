/*
 * Turns a song file into a playable level folder. makeSongLevel reads the song, finds its beats
 * and plans a course, all in memory, and only then touches the disk: the course tool and writeFile
 * fill a hidden staging folder, which is renamed to the level's own name as the last step. The
 * slug made from the file name and the difficulty ties it together, since the folder, the files in
 * it and the LevelID all derive from it. A failure on the way removes the staging folder, and
 * removeUnfinished clears those an interrupted run left behind.
 */
#include "game/music/song_level.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>

#include "game/music/course_description.h"
#include "game/music/song_beats.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/song_reader.h"
#include "platform/core/xdg.h"

namespace lr::game::music {
namespace {

namespace fs = std::filesystem;

// Letters and digits of the song's name, lower case, words joined by '-'.
std::string slugOf(const std::string& stem) {
    std::string s;
    for (unsigned char ch : stem) {
        // A run of other characters gives a single '-', and none at the start: "My Song (Live)!"
        // becomes "my-song-live" once the trailing one is dropped below.
        if (std::isalnum(ch))
            s += static_cast<char>(std::tolower(ch));
        else if (!s.empty() && s.back() != '-')
            s += '-';
    }
    while (!s.empty() && s.back() == '-')
        s.pop_back();
    return s.empty() ? "song" : s;
}

// The song's title (from its tags, else its file's name) with quotes, backslashes and control
// characters made harmless in the scene text.
std::string titleOf(const std::string& name) {
    constexpr std::size_t kLongest = 60; // bytes; cut where a character starts
    std::string t;
    for (char ch : name) {
        const auto byte = static_cast<unsigned char>(ch);
        // UTF-8 continuation bytes (10xxxxxx) still pass after the limit, so a character is never
        // split and a title can run slightly over: a three-byte character starting at offset 59
        // ends the title at 62 bytes.
        if (t.size() >= kLongest && (byte & 0xC0) != 0x80) break;
        t += ch == '_' ? ' ' : (ch == '"' || ch == '\\' || byte < 32) ? '\'' : ch;
    }
    return t;
}

// The LevelIDs the other levels in the folder store their results under (their level.yaml's
// "level:" line).
std::set<int> idsInUse(const fs::path& levels, const fs::path& except) {
    std::set<int> ids;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levels, ec)) {
        // The level's own folder is skipped, or making the same level again would find its old id
        // taken and move to another, losing its stored results.
        if (!entry.is_directory() || entry.path() == except) continue;
        std::ifstream in(entry.path() / "level.yaml");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("level: ", 0) == 0) ids.insert(std::atoi(line.c_str() + 7));
    }
    return ids;
}

// Results are stored by LevelID: one from the folder's name, in the range the course tool takes
// above the bundled levels, moved on past any other level's in the same folder.
int levelIdOf(const std::string& folder, const std::set<int>& taken) {
    constexpr int kFirst = 1000, kCount = 9000;
    // FNV-1a, relying on unsigned wrap-around. The same folder name hashes to the same id in every
    // run, within 1000 to 9999.
    unsigned h = 2166136261u;
    for (unsigned char ch : folder)
        h = (h ^ ch) * 16777619u;
    int id = kFirst + static_cast<int>(h % kCount);
    // Steps to the next id and wraps from 9999 to 1000. The count of tries ends the loop even if
    // every id is taken.
    for (int tries = 0; tries < kCount && taken.count(id); ++tries)
        id = kFirst + (id - kFirst + 1) % kCount;
    return id;
}

// The folder a level is written in before it is moved into place: hidden, beside the level's.
fs::path stagingFolder(const fs::path& levels, const std::string& slug) {
    return levels / ("." + slug + ".new");
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing here brings out errors still held back by buffering; a file that failed to open is
    // caught by the same test.
    if (!out.flush()) throw SongLevelError("cannot write " + path.string());
}

} // namespace

const char* nameOf(SongLevelStage stage) {
    switch (stage) {
    case SongLevelStage::reading:
        return "reading";
    case SongLevelStage::findingBeats:
        return "beats";
    case SongLevelStage::laying:
        return "laying";
    case SongLevelStage::keeping:
        return "keeping";
    }
    return "";
}

std::optional<SongLevelStage> stageNamed(std::string_view name) {
    for (SongLevelStage s : {SongLevelStage::reading, SongLevelStage::findingBeats, SongLevelStage::laying,
                             SongLevelStage::keeping})
        if (name == nameOf(s)) return s;
    return std::nullopt;
}

// Must not run while a level is being made in the same folder, as that level's staging folder
// matches too. The name has to be what stagingFolder builds: ".abc.new" gives the slug "abc", and
// the length test rules out an empty one.
void removeUnfinished(const fs::path& levels) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(levels, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name.size() > 5 && name[0] == '.' && name.ends_with(".new") &&
            stagingFolder(levels, name.substr(1, name.size() - 5)) == entry.path())
            fs::remove_all(entry.path(), ec);
    }
}

// Empty when there is no data home, so callers have to check before using it.
fs::path playerLevelsFolder() {
    const fs::path home = xdg::dataHome();
    return home.empty() ? fs::path{} : home / "linerunner" / "levels";
}

SongLevel makeSongLevel(const SongLevelRequest& request) {
    auto told = [&](SongLevelStage stage, double done) {
        if (request.progress) request.progress(stage, done);
    };
    SongBeats beats;
    std::string tagTitle;
    try {
        told(SongLevelStage::reading, 0);
        SongSamples samples = readSongForAnalysis(request.song, kAnalysisRate, {},
                                                  [&](double done) { told(SongLevelStage::reading, done); });
        tagTitle = samples.title;
        told(SongLevelStage::findingBeats, 0);
        beats = findBeats(samples.mono);
    } catch (const AudioError& e) {
        throw SongLevelError(e.what());
    }
    CoursePlan plan;
    try {
        plan = planCourse(beats, request.difficulty);
    } catch (const NoCourse& e) {
        throw SongLevelError("no playable course can be laid on '" + request.song.string() +
                             "': " + e.what());
    }

    const std::string stem = request.song.stem().string();
    // The difficulty is part of the slug, so one song can have an easy, a normal and a hard level
    // side by side.
    const std::string slug = slugOf(stem) + "-" + nameOf(request.difficulty);
    SongLevel level;
    level.folder = request.levels / slug;
    level.title = titleOf(tagTitle.empty() ? stem : tagTitle);
    level.tempo = plan.tempo;
    level.speed = plan.speed;
    level.beats = static_cast<int>(beats.beats.size());
    level.bars = static_cast<int>(beats.bars.size());
    level.sections = static_cast<int>(beats.sections.size());
    level.turns = static_cast<int>(plan.turns.size());

    // Everything is written into a folder beside the level's and moved into place once the course
    // tool has laid and proved it.
    told(SongLevelStage::laying, 0);
    std::error_code ec;
    fs::create_directories(request.levels, ec);
    const fs::path staging = stagingFolder(request.levels, slug);
    // A leftover staging folder has to go first: create_directories returns false for a folder
    // that already exists, which the next test takes as failure.
    fs::remove_all(staging, ec);
    if (!fs::create_directories(staging, ec))
        throw SongLevelError("cannot make " + staging.string() + ": " + ec.message());
    try {
        fs::path songFile = fs::absolute(request.song).lexically_normal();
        std::string songRef = songFile.string();
        if (request.copySong) {
            // A bare file name, so the reference still holds after the folder is renamed; the
            // course tool gets the full path inside staging meanwhile.
            songRef = slug + request.song.extension().string();
            songFile = staging / songRef;
            fs::copy_file(request.song, songFile);
        }
        const LevelNames names{slug, level.title, songRef,
                               levelIdOf(slug, idsInUse(request.levels, level.folder)), request.levelSelect};
        const course::Description description = describeCourse(plan, names, songFile);
        course::Result made;
        try {
            made = course::make(description, staging);
        } catch (const course::ProofError& e) {
            throw SongLevelError(std::string("the laid course could not be proved: ") + e.what());
        } catch (const course::CourseError& e) {
            throw SongLevelError("no playable course can be laid on '" + request.song.string() +
                                 "': " + e.what());
        }
        level.crowns = static_cast<int>(made.laid.crowns.size());
        level.finishFrame = made.laid.finishFrame;
        level.finished = true;
        told(SongLevelStage::keeping, 0);
        writeFile(staging / (slug + ".course.yaml"), courseDescriptionText(description, names));
        writeFile(staging / "level.yaml", levelFile(plan, names));
        // A rename cannot replace a folder that has files in it, so the earlier level is removed
        // first, and only once the new one is completely written.
        fs::remove_all(level.folder, ec);
        fs::rename(staging, level.folder);
    } catch (...) {
        // The error code overload keeps a failed clean-up from throwing in place of the exception
        // being passed on.
        fs::remove_all(staging, ec);
        throw;
    }
    level.scene = level.folder / (slug + ".yaml");
    return level;
}

} // namespace lr::game::music
