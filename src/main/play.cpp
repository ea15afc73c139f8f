#include "main/play.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <unistd.h>
#include <variant>

#include "main/fast_forward.h"
#include "main/game_log.h"
#include "platform/app/content_dir.h"
#include "platform/app/scene_watch.h"
#include "platform/core/xdg.h"
#include "platform/input/input_script.h"
#include "platform/net/online_base.h"
#include "platform/prefs/pref_store.h"
#include "platform/runner/json.h"
#include "platform/runner/runner.h"
#include "platform/scene/project.h"
#include "platform/scene/scene_loader.h"

#ifdef LR_HAVE_DESKTOP
#include "main/desktop_loader.h"
#endif

namespace {

namespace fs = std::filesystem;

// With nobody at the keys (offscreen or headless) and no --input, a scene plays its committed
// script: scripts/<scene name>.txt in the project folder, or else its playthrough to the finish,
// scripts/<scene name>-finish.txt, when there is one. A scene file played on its own looks beside
// itself, by its file name: starter.yaml plays starter.txt or starter-finish.txt.
fs::path scriptFor(const PlayOptions& o, const lr::Project& project, int index, bool playerPresent) {
    if (!o.input.empty() || playerPresent) return o.input;
    const bool own = !o.file.empty() && project.file().empty();
    const fs::path folder =
        own ? fs::absolute(o.file).parent_path() : project.file().parent_path() / "scripts";
    const std::string name =
        own ? fs::path(o.file).stem().string() : project.scenes()[static_cast<size_t>(index)].name;
    for (const fs::path& committed : {folder / (name + ".txt"), folder / (name + "-finish.txt")})
        if (fs::exists(committed)) return committed;
    return {};
}

// The scene named by --scene (a build index or a name), or else the first one this build has
// (slots reserved for screens still to come are passed over). -1 with a message on `err`.
int chooseScene(const PlayOptions& o, const lr::Project& project, std::ostream& err) {
    if (o.scene.empty()) {
        for (int i = 0; i < project.count(); ++i)
            if (!project.scenes()[static_cast<size_t>(i)].file.empty()) return i;
        err << "linerunner play: " << project.file().string() << " lists no scene file\n";
        return -1;
    }
    int index = -1;
    auto [p, ec] = std::from_chars(o.scene.data(), o.scene.data() + o.scene.size(), index);
    if (ec != std::errc() || p != o.scene.data() + o.scene.size())
        index = project.indexOf(o.scene);
    else if (index >= project.count())
        index = -1;
    if (index < 0)
        err << "linerunner play: --scene " << o.scene << ": no such scene in " << project.file().string()
            << "\n";
    else if (project.scenes()[static_cast<size_t>(index)].file.empty()) {
        err << "linerunner play: --scene " << o.scene << ": that slot has no scene in this build yet\n";
        index = -1;
    }
    return index;
}

// Frames a run with no window and no --frames lasts: the script and two seconds more, or, with
// no script, three minutes (longer than any bundled song).
long headlessFrames(const PlayOptions& o, const fs::path& script) {
    if (o.frames > 0) return o.frames;
    if (!script.empty()) return lr::InputScript::load(script).lastFrame() + 120;
    return 3 * 60 * 60;
}

// One JSON line of what the store holds: {"stored":{"key":value,...}}.
std::string storedValues(lr::PrefStore& store) {
    std::string line = "{\"stored\":{";
    bool first = true;
    for (const auto& [key, value] : store.list()) {
        line += (first ? "" : ",") + lr::json::quote(key) + ":";
        if (const int* i = std::get_if<int>(&value))
            line += std::to_string(*i);
        else
            line += lr::json::number(std::get<float>(value));
        first = false;
    }
    return line + "}}\n";
}

// The last frame as the runner prints it, then what the run stored. Unless --prefs names a store,
// the run keeps to a fresh one of its own, so a replay never touches the player's progress.
int playHeadless(const PlayOptions& o, const fs::path& projectDir, int index, const fs::path& script,
                 GameLog& log, std::ostream& out, std::ostream& err) {
    lr::RunOptions run;
    if (!o.file.empty()) {
        run.sceneFile = o.file; // the runner finds the project that lists it, as play did
    } else {
        run.projectDir = projectDir;
        run.scene = std::to_string(index);
    }
    // The session's log writes --log itself; the runner only hands it every line.
    run.alsoLog = [&log](const lr::LogEntry& e) { log.write(e); };
    run.inputFile = script;
    run.frames = headlessFrames(o, script);
    run.every = run.frames;
    run.watches = {"scene", "time", "timescale"};
    run.onlineBase = o.onlineBase;
    const fs::path scratch =
        fs::temp_directory_path() / ("linerunner-play-" + std::to_string(::getpid()) + ".sqlite3");
    run.prefsFile = o.prefs.empty() ? scratch : fs::path(o.prefs);
    err << "linerunner play: no display, playing headless"
        << (script.empty() ? "" : " from " + script.string()) << "\n";
    int code = lr::runHeadless(run, out, err);
    if (code == 0 && !log.jsonFailure().empty()) {
        err << "linerunner play: " << log.jsonFailure() << "\n";
        code = 2;
    }
    if (code == 0) {
        lr::PrefStore& store = lr::PrefStore::instance();
        store.open(run.prefsFile);
        out << storedValues(store);
        store.close();
    }
    if (o.prefs.empty())
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(scratch.string() + suffix);
    return code;
}

} // namespace

int runPlay(const PlayOptions& o, std::ostream& out, std::ostream& err) {
    try {
        if (o.frames < 0) {
            err << "linerunner play: --frames must be 0 (no end) or more\n";
            return 2;
        }
        if (!o.file.empty() && (!o.project.empty() || !o.scene.empty())) {
            err << "linerunner play: give a scene file or --project and --scene, not both\n";
            return 2;
        }
        int index = -1;
        const fs::path projectDir = o.file.empty() && o.project.empty()
                                        ? lr::findContent(lr::runningBinaryDir())
                                        : fs::path(o.project);
        const auto project =
            o.file.empty() ? lr::Project::load(projectDir) : lr::Project::forScene(o.file, &index);
        if (o.file.empty()) index = chooseScene(o, *project, err);
        if (index < 0) return 2;
        lr::OnlineBase::set(lr::OnlineBase::choose(o.onlineBase, project->onlineBase()));
#ifdef LR_HAVE_DESKTOP
        GameLog log(o.verbose, o.log, err);
        const std::unique_ptr<lr::DesktopDriver> desktop = loadDesktopDriver(lr::runningBinaryDir());
        if (!o.verbose) desktop->quietLibraries([&log](std::string_view text) { log.library(text); });
        const std::string driver = desktop->probeVideoDriver(!o.screenshot.empty() || !o.stats.empty());
        if (!driver.empty()) {
            const fs::path script = scriptFor(o, *project, index, !lr::isOffscreenDriver(driver));
            if (!o.prefs.empty()) lr::PrefStore::instance().open(o.prefs);
            lr::PlayerOptions p;
            p.project = project;
            p.sceneIndex = index;
            if (!script.empty()) p.script = lr::InputScript::load(script);
            p.scripted = !script.empty();
            p.frames = o.frames;
            // Offscreen there is nobody to close the window: the run ends with its script.
            if (p.frames == 0 && lr::isOffscreenDriver(driver)) p.frames = headlessFrames(o, script);
            p.screenshot = o.screenshot;
            p.stats = o.stats;
            p.quality = o.quality;
            p.rememberWindow = !lr::isOffscreenDriver(driver);
            p.record = o.record;
            // Someone playing live keeps the last run of each scene in the data folder.
            if (p.rememberWindow && !p.scripted)
                if (const fs::path data = lr::xdg::dataHome(); !data.empty())
                    p.runsFolder = data / "linerunner" / "runs";
            const fs::path sceneFile = project->scenes()[static_cast<std::size_t>(index)].file;
            std::function<void(lr::Engine&)> skip;
            if (o.fromBeat >= 0 || o.fromCrown > 0)
                skip = fastForwardHook({o.fromBeat, o.fromCrown}, sceneFile);
            std::unique_ptr<lr::SceneWatch> watch;
            if (o.watchFiles) {
                watch = std::make_unique<lr::SceneWatch>(lr::SceneWatch::filesOf(sceneFile));
                err << "linerunner play: watching " << sceneFile.string()
                    << " and its files; a change reloads it\n";
                p.beforeFrame = [&watch, index, skip](lr::Engine& engine) {
                    if (skip) skip(engine);
                    if (watch->changed()) lr::reloadKeepingCamera(engine, index);
                };
            } else {
                p.beforeFrame = skip;
            }
            int code = desktop->playInWindow(p, err);
#ifndef __EMSCRIPTEN__
            // In the page the run goes on in the browser's frames, which close the store at its end.
            lr::PrefStore::instance().close();
#endif
            // A log that could not be written ends the session as a failed run does.
            if (code == 0 && !log.jsonFailure().empty()) {
                err << "linerunner play: " << log.jsonFailure() << "\n";
                code = 2;
            }
            return code;
        }
#else
        GameLog log(o.verbose, o.log, err);
#endif
        if (o.watchFiles || o.fromBeat >= 0 || o.fromCrown > 0) {
            err << "linerunner play: --watch-files, --from-beat and --from-crown need a window\n";
            return 2;
        }
        if (!o.screenshot.empty() || !o.stats.empty()) {
            err << "linerunner play: " << (o.stats.empty() ? "--screenshot" : "--stats")
                << " needs a display or SDL's offscreen driver, and this build has neither\n";
            return 2;
        }
        return playHeadless(o, projectDir, index, scriptFor(o, *project, index, false), log, out, err);
    } catch (const std::exception& e) {
        err << "linerunner play: " << e.what() << "\n";
        return 2;
    }
}
