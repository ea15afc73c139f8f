// The proof: the rendered level played by the runner, exactly as `linerunner run` plays it, before
// anything is written where the author will look.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/authoring/course.h"
#include "game/authoring/run_trace.h"
#include <unistd.h>

namespace lr::course {
namespace {

// A folder of its own under the system's temporary folder, removed with all it holds.
struct ScratchFolder {
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "linerunner-course-XXXXXX").string();
        if (!mkdtemp(name.data())) throw CourseError("cannot make a scratch folder in " + name);
        path = name;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

using authoring::point;
using authoring::Sample;

std::vector<Sample> play(const std::filesystem::path& scene, const std::filesystem::path& script, long frames,
                         int level) {
    try {
        return authoring::runTrace(scene, script, frames,
                                   {"/Line.position", "/Line:MainLine.isAlive", "/Line:MainLine.Finished",
                                    "prefs:Percentage" + std::to_string(level)});
    } catch (const std::runtime_error& e) {
        throw CourseError(e.what());
    }
}

constexpr double kTolerance = 0.05; // units between the walk and the run at a corner

// From frame `from` on the run plays the finish script's frames `shift` later, from leg `fromLeg`.
void check(const std::vector<Sample>& run, const std::string& what, const Laid& laid, long shift, int level,
           std::size_t fromLeg, long from) {
    const std::string pct = "prefs:Percentage" + std::to_string(level);
    for (std::size_t f = 1; f < run.size(); ++f)
        if (run[f].line.find("\"/Line:MainLine.isAlive\":false") != std::string::npos &&
            !run[f].flag("/Line:MainLine.Finished") && static_cast<long>(f) > from) {
            throw ProofError(what + ": the line broke on frame " + std::to_string(f) + " at " +
                             point(run[f].xz("/Line.position")) + " before the finish");
        }
    for (std::size_t i = fromLeg; i < laid.legs.size(); ++i) {
        const LaidLeg& l = laid.legs[i];
        if (!l.turnFrame) continue;
        const long f = l.turnFrame + shift;
        if (f >= static_cast<long>(run.size())) break;
        auto [x, z] = run[static_cast<std::size_t>(f)].xz("/Line.position");
        if (std::abs(x - l.endX) > kTolerance || std::abs(z - l.endZ) > kTolerance)
            throw ProofError(what + ": on frame " + std::to_string(f) + " the line stood at " +
                             point({x, z}) + ", the corner of leg " + std::to_string(i) + " is at " +
                             point({l.endX, l.endZ}));
    }
    if (run.back().number(pct) != 100)
        throw ProofError(what + ": the run did not finish (" + pct + " is " + run.back().value(pct) +
                         " at the end)");
}

} // namespace

void prove(const Description& d, const Laid& laid, const Rendered& r,
           const std::filesystem::path& sceneFile) {
    ScratchFolder scripts;
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::path p = scripts.path / name;
        std::ofstream(p) << text;
        return p;
    };
    {
        std::ofstream out(sceneFile);
        out << r.scene;
        if (!out.flush()) throw CourseError("cannot write " + sceneFile.string());
    }
    check(play(sceneFile, write("finish.txt", r.finishScript), r.frames, d.level), "the finish script", laid,
          0, d.level, 0, 0);
    for (std::size_t k = 0; k < r.crownScripts.size(); ++k) {
        const long shift = crownResumeShift(laid, k);
        const std::string what = "crown " + std::to_string(k + 1) + "'s script";
        check(play(sceneFile, write("crown.txt", r.crownScripts[k]), r.frames + shift, d.level), what, laid,
              shift, d.level, static_cast<std::size_t>(laid.crowns[k].leg),
              laid.crowns[k].triggerFrame + shift);
    }
}

Result make(const Description& d, const std::filesystem::path& into, bool writeFiles) {
    const std::filesystem::path folder = into.empty() ? std::filesystem::path(".") : into;
    Result result;
    result.laid = lay(d);
    {
        // Proved in a folder of its own, so a failed proof leaves the author's folder as it was.
        ScratchFolder scratch;
        const std::filesystem::path scene = scratch.path / (d.name + ".yaml");
        prove(d, result.laid, render(d, result.laid, scratch.path), scene);
    }
    const Rendered r = render(d, result.laid, folder);
    result.scene = folder / (d.name + ".yaml");
    result.scripts.push_back(folder / (d.name + "-finish.txt"));
    for (std::size_t k = 0; k < r.crownScripts.size(); ++k)
        result.scripts.push_back(folder / (d.name + "-crown" + std::to_string(k + 1) + ".txt"));
    if (!writeFiles) return result;
    std::filesystem::create_directories(folder);
    auto put = [](const std::filesystem::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
        if (!out.flush()) throw CourseError("cannot write " + p.string());
    };
    put(result.scene, r.scene);
    put(result.scripts[0], r.finishScript);
    for (std::size_t k = 0; k < r.crownScripts.size(); ++k)
        put(result.scripts[k + 1], r.crownScripts[k]);
    return result;
}

} // namespace lr::course
