/*
 * Plays a level headless with its scripts and reads the recorded frames to judge it. levelScripts
 * finds the scripts, lastEventFrame sets how long each run must be, and runTrace returns one
 * sample a frame for the watched values. The finish script comes first and is the only one judged
 * on finishing, on the song's length and on what follows the finish; every script counts towards
 * reaching the crowns. Without a finish script nothing is played, not even the crown scripts.
 */
#include "game/authoring/level_proof.h"

#include <algorithm>
#include <fstream>

#include "game/authoring/run_trace.h"

namespace lr::check {
namespace {

constexpr long kAfterScript = 900; // frames run past a script's last event, to reach the finish
constexpr long kAfterFinish = 180; // frames after the finish in which the line stands on something

// Takes the largest number that starts a line, so events need not be in order. Lines that do not
// begin with a digit are skipped, as are numbers too large for a long. Events at 120 and 340 give
// 340, and the run then lasts 340 + 900 = 1240 frames. A file that cannot be opened gives 0.
long lastEventFrame(const std::filesystem::path& script) {
    std::ifstream in(script);
    long last = 0;
    for (std::string line; std::getline(in, line);)
        try {
            if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
                last = std::max(last, std::stol(line));
        } catch (const std::exception&) {
        }
    return last;
}

} // namespace

std::vector<std::filesystem::path> levelScripts(const std::filesystem::path& file) {
    // A bare file name has an empty parent path; made absolute, it yields a real folder to search.
    const std::filesystem::path scene = std::filesystem::absolute(file);
    const std::string stem = scene.stem().string();
    // Slot 0 is reserved for the finish script and stays an empty path when none is found, so
    // callers may read element 0 without checking the size.
    std::vector<std::filesystem::path> found{{}};
    for (const std::filesystem::path& dir : {scene.parent_path(), scene.parent_path() / ".." / "scripts"}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // The scene's own folder is searched first, so its finish script wins over one in
        // ../scripts. Crown scripts are gathered from both.
        if (found[0].empty() && std::filesystem::is_regular_file(dir / (stem + "-finish.txt")))
            found[0] = dir / (stem + "-finish.txt");
        std::vector<std::filesystem::path> crowns;
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(stem + "-crown", 0) == 0 && e.path().extension() == ".txt")
                crowns.push_back(e.path());
        }
        // Directory order is unspecified, so sorting makes the runs, and with them the findings,
        // repeatable. The order is that of text: "-crown10" comes before "-crown2".
        std::sort(crowns.begin(), crowns.end());
        found.insert(found.end(), crowns.begin(), crowns.end());
    }
    return found;
}

std::vector<ProofFinding> proveScene(const std::filesystem::path& scene, const std::string& line,
                                     const std::vector<ProofCrown>& crowns) {
    std::vector<ProofFinding> found;
    const std::vector<std::filesystem::path> scripts = levelScripts(scene);
    if (scripts[0].empty()) return found; // nothing to prove it with
    // These keys must match the runner's output exactly, as Sample looks values up by the same
    // text.
    const std::string finished = line + ":MainLine.Finished", alive = line + ":MainLine.isAlive",
                      ground = line + ":MainLine.onGround", turns = line + ":MainLine.loopCount",
                      active = line + ".active", where = line + ".position",
                      song = line + ":AudioSource.time", end = line + ":MainLine.theEndOfLevelDuration";
    // The order matters: the eight fixed watches come first, so crown k's Arrived flag is at index
    // 8 + k, which the loop below relies on. Another fixed watch would shift that offset.
    std::vector<std::string> watches{finished, alive, ground, turns, active, where, song, end};
    for (const ProofCrown& c : crowns)
        watches.push_back(c.path + ":Checkpoint.Arrived");
    // Kept across all scripts: a crown needs to be reached by only one of them.
    std::vector<bool> reached(crowns.size(), false);
    for (std::size_t s = 0; s < scripts.size(); ++s) {
        const std::filesystem::path& script = scripts[s];
        const std::vector<authoring::Sample> run =
            authoring::runTrace(scene, script, lastEventFrame(script) + kAfterScript, watches);
        // 0 stands for "never finished". That is free to use because run[0] is a blank sample and
        // real frames start at 1.
        long finishFrame = 0;
        for (std::size_t f = 1; f < run.size() && !finishFrame; ++f)
            if (run[f].flag(finished)) finishFrame = static_cast<long>(f);
        // For each crown, finds the first frame on which it was arrived at. The parity of
        // loopCount there must equal that of TargetTurn: a loopCount of 5 against a TargetTurn of
        // 4 gives 1 and 0, and the finding suggests 5. It is tested only in the first script that
        // reaches the crown, so later scripts do not repeat the finding.
        for (std::size_t k = 0; k < crowns.size(); ++k)
            for (std::size_t f = 1; f < run.size(); ++f)
                if (run[f].flag(watches[8 + k])) {
                    if (!reached[k] &&
                        static_cast<long>(run[f].number(turns)) % 2 != crowns[k].targetTurn % 2)
                        found.push_back(
                            {crowns[k].at, crowns[k].path,
                             "TargetTurn " + std::to_string(crowns[k].targetTurn) +
                                 " has the wrong parity: a run continued here turns the other way",
                             "use " + std::to_string(crowns[k].targetTurn + 1) +
                                 " (the turns taken before the crown's leg, plus one)"});
                    reached[k] = true;
                    break;
                }
        // Crown scripts are played for the crowns alone; the checks below belong to the finish
        // script.
        if (s != 0) continue;
        const std::string name = script.filename().string();
        if (!finishFrame) {
            long broke = 0;
            // Compares the text with "false" instead of negating flag(), which would also take an
            // absent value for a broken line.
            for (std::size_t f = 1; f < run.size() && !broke; ++f)
                if (run[f].value(alive) == "false") broke = static_cast<long>(f);
            // The causes are tried from the most specific down: a break, then a song that has run
            // out, then simply not arriving. The 0.05 allows for a last sample just short of the
            // end: for a song of 60, a time of 59.95 or more counts as over. An end of 0 or no
            // value rules the song out as a cause.
            const double songEnd = run.back().number(end);
            if (broke)
                found.push_back(
                    {{},
                     line,
                     name + " does not finish the level: the line broke on frame " + std::to_string(broke) +
                         " at " + authoring::point(run[static_cast<std::size_t>(broke)].xz(where)),
                     "fix the course or the script (linerunner course writes both from one description)"});
            else if (songEnd > 0 && run.back().number(song) >= songEnd - 0.05)
                found.push_back({{},
                                 line,
                                 "the level is longer than its song: the song ends before the finish",
                                 "end the course before the song, or use a longer song"});
            else
                found.push_back(
                    {{},
                     line,
                     name + " does not reach the finish",
                     "fix the course or the script (linerunner course writes both from one description)"});
            continue;
        }
        const double songEnd = run[static_cast<std::size_t>(finishFrame)].number(end);
        const double at = run[static_cast<std::size_t>(finishFrame)].number(song);
        if (songEnd > 0 && at > songEnd)
            found.push_back({{},
                             line,
                             "the finish comes after the song's end",
                             "end the course before the song, or use a longer song"});
        bool runsOff = false;
        // Looks at the frames after the finish, 1001 to 1180 for a finish on frame 1000, or fewer
        // if the run ends sooner. One frame with the line active and off the ground is enough; a
        // line that was switched off does not count.
        for (std::size_t f = static_cast<std::size_t>(finishFrame) + 1;
             f < run.size() && f <= static_cast<std::size_t>(finishFrame + kAfterFinish); ++f)
            runsOff |= run[f].flag(active) && run[f].value(ground) == "false";
        if (runsOff)
            found.push_back({{},
                             line,
                             "after the finish the line runs on with nothing under it",
                             "take the line away at the finish (a setactive zone with Off: the line) or lay "
                             "a plaza past it"});
    }
    // Done after all scripts have run, since any of them may have been the one to reach the crown.
    for (std::size_t k = 0; k < crowns.size(); ++k)
        if (!reached[k])
            found.push_back(
                {crowns[k].at, crowns[k].path, "no script reaches this crown",
                 "add a script that passes it (NAME-crownK.txt; linerunner course writes one a crown)"});
    return found;
}

} // namespace lr::check
