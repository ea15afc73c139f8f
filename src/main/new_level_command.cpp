/*
 * Starts a new level inside an existing project. The request is checked first, against the project
 * and the length of the song, while nothing has been written yet. Then a folder is created, the
 * song is copied in, a starter course is written and handed to the course code, and last the level
 * is entered in the project file. Once the folder exists, an exception in the later steps leads to
 * its removal.
 */
#include "main/new_level_command.h"

#include <cmath>
#include <fstream>
#include <ostream>

#include "game/authoring/course.h"
#include "game/authoring/project_levels.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/project.h"

namespace lr {
namespace {

namespace fs = std::filesystem;

// The first course: four legs to learn the beat, a crown, and a long last leg to the finish.
struct FirstLeg {
    int beats;
    bool crown;
};
// The beats add up to 24, the length the song is measured against below. The success message names
// one crown file, in step with the single true here.
constexpr FirstLeg kLegs[] = {{4, false}, {4, false}, {4, true}, {4, false}, {8, false}};
constexpr double kSongAfterFinish = 1.0; // seconds of song left after the finish, at least

std::string description(const NewLevelCommand& c, const std::string& song, int level, int select) {
    std::string legs;
    for (const FirstLeg& l : kLegs)
        legs += l.crown ? "  - {beats: " + std::to_string(l.beats) +
                              ", crown: true}   # a crown: a run that dies after it may go on from it\n"
                        : "  - " + std::to_string(l.beats) + "\n";
    char tempo[64];
    std::snprintf(tempo, sizeof tempo, "%g", c.bpm);
    char offset[64];
    std::snprintf(offset, sizeof offset, "%g", c.offsetMs);
    return "# " + c.name +
           ": the level's course, laid on the beats of its song. After an edit run\n"
           "#   linerunner course " +
           c.name +
           ".course.yaml\n"
           "# which proves the level with the runner and writes " +
           c.name +
           ".yaml and its scripts again.\n"
           "# docs/authoring.md lists every key.\n"
           "name: " +
           c.name +
           "\n"
           "level: " +
           std::to_string(level) + "            # results are stored as Percentage" + std::to_string(level) +
           " and Crowns" + std::to_string(level) +
           "\n"
           "levelSelect: " +
           std::to_string(select) +
           "        # the Levels buttons go to this build index\n"
           "song: " +
           song +
           "\n"
           "tempo: " +
           tempo +
           "           # beats a minute\n"
           "offset: " +
           offset +
           "          # milliseconds from the start of the song to its first beat\n"
           "speed: 12           # units a second\n"
           "legs:               # beats each; the line starts along +z and turns on each leg's last beat\n" +
           legs +
           "# Grow it: more legs, {beats: 2, speed: 14} to speed up, scenery: [grow, rise, deadly],\n"
           "# zones: [{TriggerTypes: Fog, DensityTo: 0.04}].\n";
}

} // namespace

// Returns 0 once the level is in the project, 1 when a ProofError is thrown, and 2 for other
// standard exceptions, among them the refusals thrown here.
int runNewLevelCommand(const NewLevelCommand& c, std::ostream& out, std::ostream& err) {
    try {
        // The name becomes a folder, file names and YAML text, so separators and dots are kept
        // out. An empty name passes this loop and needs the check after it.
        for (char ch : c.name)
            if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '-' && ch != '_')
                throw std::runtime_error("the name '" + c.name + "' may hold letters, digits, - and _ only");
        if (c.name.empty()) throw std::runtime_error("give the level a name");
        const fs::path projectDir = c.project.empty() ? fs::path("content") : fs::path(c.project);
        const fs::path projectFile = projectDir / "project.yaml";
        if (!fs::is_regular_file(projectFile))
            throw std::runtime_error("no project.yaml in " + projectDir.string() + ": give --project DIR");
        // Written as a negation so that NaN, which fails both comparisons, is refused too; the
        // tempo is a divisor further down.
        if (!(c.bpm > 0 && c.bpm <= 1000)) throw std::runtime_error("--bpm must be above 0 and at most 1000");
        const std::shared_ptr<Project> project = Project::load(projectFile);
        if (project->indexOf(c.name) >= 0)
            throw std::runtime_error("the project has a scene named " + c.name + " already");
        const fs::path folder = projectDir / "levels" / c.name;
        // The folder must be new, because the cleanup below deletes it with everything in it.
        if (fs::exists(folder)) throw std::runtime_error(folder.string() + " exists already");

        const float songSeconds = AudioClip::load(c.song)->length();
        int beats = 0;
        for (const FirstLeg& l : kLegs)
            beats += l.beats;
        // With 24 beats at 120 a minute and no offset the finish falls at 24 * 60 / 120 = 12 s, so
        // the song must last at least 13 s.
        const double finish = c.offsetMs / 1000 + beats * 60 / c.bpm;
        if (finish + kSongAfterFinish > songSeconds)
            throw std::runtime_error("the song is " + std::to_string(static_cast<int>(songSeconds)) +
                                     " s; the first course needs " +
                                     std::to_string(static_cast<int>(std::ceil(finish + kSongAfterFinish))) +
                                     " s at this tempo");

        const int level = 100 + project->count();
        // indexOf is negative when no scene is called select; build index 0 then stands in.
        const int select = std::max(0, project->indexOf("select"));
        const std::string songName = c.name + fs::path(c.song).extension().string();
        fs::create_directories(folder);
        try {
            fs::copy_file(c.song, folder / songName);
            const fs::path courseFile = folder / (c.name + ".course.yaml");
            // The unnamed stream is destroyed at the end of this statement, which flushes and
            // closes the file before course::read opens it.
            std::ofstream(courseFile) << description(c, songName, level, select);
            const course::Result r = course::make(course::read(courseFile), folder);
            for (const std::string& w : r.laid.warnings)
                err << "linerunner new-level: warning: " << w << "\n";
            const float hue = static_cast<float>(std::hash<std::string>{}(c.name) % 360) / 60.0f;
            authoring::LevelEntry entry{
                c.name, "levels/" + c.name + "/" + c.name + ".yaml", "levels/" + c.name + "/" + songName, {}};
            for (int k = 0; k < 3; ++k) {
                // Hue runs from 0 to just under 6. Hue 0 gives d = 3, 1, 1 and so the colour 0.75,
                // 0.25, 0.25. Adding 6 keeps fmod's argument positive when 2k exceeds the hue.
                const float d = std::fabs(std::fmod(hue + 6 - 2.0f * static_cast<float>(k), 6.0f) - 3.0f);
                entry.color[k] = 0.25f + 0.5f * std::clamp(d - 1.0f, 0.0f, 1.0f);
            }
            // Comes last, so that a course that fails leaves no entry for a folder about to be
            // deleted.
            authoring::addLevel(projectFile, entry);
        } catch (...) {
            // The error_code form keeps a failed removal from throwing and replacing the exception
            // passed on below.
            std::error_code ec;
            fs::remove_all(folder, ec);
            throw;
        }
        out << "wrote " << folder.string() << ": " << c.name << ".course.yaml (edit this), " << c.name
            << ".yaml, " << c.name << "-finish.txt, " << c.name << "-crown1.txt, " << songName << "\n"
            << "added " << c.name << " to " << projectFile.string() << " (its scenes and its levels)\n"
            << "play it:  linerunner play " << (folder / (c.name + ".yaml")).string() << "\n"
            << "grow it:  edit " << (folder / (c.name + ".course.yaml")).string()
            << ", then linerunner course it\n";
        return 0;
    } catch (const course::ProofError& e) {
        err << "linerunner new-level: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "linerunner new-level: " << e.what() << "\n";
        return 2;
    }
}

} // namespace lr
