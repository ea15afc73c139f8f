#include "platform/runner/runner.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ostream>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_script.h"
#include "platform/net/http_client.h"
#include "platform/net/online_base.h"
#include "platform/os/text_file.h"
#include "platform/prefs/pref_store.h"
#include "platform/runner/json.h"
#include "platform/runner/watch.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace lr {
namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int sceneIndex(const Project& project, const std::string& scene) {
    int index = -1;
    auto [p, ec] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
    if (ec == std::errc() && p == scene.data() + scene.size()) {
        if (index < 0 || index >= project.count())
            throw UsageError("--scene " + scene + ": the project has build indices 0 to " +
                             std::to_string(project.count() - 1));
        return index;
    }
    index = project.indexOf(scene);
    if (index < 0)
        throw UsageError("--scene " + scene + ": no scene of that name in " + project.file().string());
    return index;
}

// A stream that could not take what was written (a full disk, /dev/full) ends the run.
void checkWritten(std::ostream& stream, const std::string& what) {
    if (!stream)
        throw std::runtime_error("cannot write " + what + " (" +
                                 (errno ? std::strerror(errno) : "write failed") + ")");
}

} // namespace

int runHeadless(const RunOptions& o, std::ostream& out, std::ostream& err) {
    std::ofstream logOut;
    try {
        if (o.frames < 1) throw UsageError("--frames must be 1 or more");
        if (!(o.dt > 0)) throw UsageError("--dt must be above 0");
        if (o.every < 1) throw UsageError("--every must be 1 or more");
        if (o.sceneFile.empty() == o.projectDir.empty())
            throw UsageError("give a scene file, or --project DIR with --scene INDEX|NAME");
        if (!o.projectDir.empty() && o.scene.empty()) throw UsageError("--project needs --scene INDEX|NAME");

        std::vector<Watch> watches;
        for (const std::string& spec : o.watches)
            watches.push_back(Watch::parse(spec));
        InputScript script = o.inputFile.empty() ? InputScript{} : InputScript::load(o.inputFile);
        if (!o.logFile.empty()) {
            logOut.open(o.logFile);
            if (!logOut) throw UsageError("--log " + o.logFile.string() + ": cannot write the file");
        }

        // A run starts as a new process would: clocks, values and seed at their start.
        ProcessState::reset(o.seed);
        Log::setSink([&](const LogEntry& e) {
            if (logOut.is_open()) logOut << json::logLine(e);
            if (o.alsoLog) o.alsoLog(e);
        });
        PrefStore& prefs = ProcessState::prefs();
        if (!o.prefsFile.empty()) prefs.open(o.prefsFile);

        std::shared_ptr<Project> project;
        int index = 0;
        if (!o.sceneFile.empty())
            project = Project::forScene(o.sceneFile, &index);
        else {
            project = Project::load(o.projectDir);
            index = sceneIndex(*project, o.scene);
        }
        try {
            OnlineBase::set(OnlineBase::choose(o.onlineBase, project->onlineBase()));
        } catch (const std::invalid_argument& e) {
            throw UsageError(e.what());
        }
        // The game's standard output would break the JSON Lines: it goes to standard error.
        StandardOutput::setSink([&err](const std::string& line) { err << line << '\n'; });
        Engine engine(project);
        engine.loadNow(index);

        float dt = static_cast<float>(o.dt);
        for (long frame = 1; frame <= o.frames; ++frame) {
            HttpClient::instance().waitUntilIdle();
            engine.frame(dt, script.frame(frame));
            bool last = frame == o.frames || Application::quitRequested();
            if (frame % o.every == 0 || last) {
                std::string line = "{\"frame\":" + std::to_string(frame) +
                                   ",\"time\":" + json::number(Time::time()) + ",\"values\":{";
                for (std::size_t i = 0; i < watches.size(); ++i)
                    line += (i ? "," : "") + json::quote(watches[i].spec()) + ":" +
                            watches[i].sample(engine.scene());
                out << line << "}}\n";
                checkWritten(out, "the output");
            }
            if (Application::quitRequested()) break;
        }
        out.flush();
        checkWritten(out, "the output");
        if (logOut.is_open()) logOut.flush(), checkWritten(logOut, "--log " + o.logFile.string());
        prefs.close();
        Log::resetSink();
        StandardOutput::reset();
        return 0;
    } catch (const std::exception& e) {
        Log::resetSink();
        StandardOutput::reset();
        err << "linerunner run: " << e.what() << "\n";
        // The one message has been given: a store that cannot commit either (a full disk) is
        // released quietly rather than warning again when the process ends.
        try {
            PrefStore::instance().close();
        } catch (const std::exception&) {
        }
        return 2;
    }
}

} // namespace lr
