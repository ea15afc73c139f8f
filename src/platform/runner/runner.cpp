#include "platform/runner/runner.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>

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
#include "platform/runtime/tick_loop.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/type_info.h"

namespace lr {
namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The display a run stands in for: frames of 1/fps seconds, each longer or shorter by up to the
// jitter, at random from the run's seed (its own generator: the game's random numbers are
// untouched, so the game is the same with and without it).
class SimulatedDisplay {
  public:
    SimulatedDisplay(double fps, double jitterMs, std::uint64_t seed)
        : frame_(fps > 0 ? 1.0 / fps : 0), jitter_(jitterMs / 1000.0), random_(seed) {}
    bool on() const { return frame_ > 0; }
    // The time the next frame is drawn at, seconds after the first tick began.
    double nextFrame() {
        const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53; // [0, 1)
        now_ += std::max(1e-4, frame_ + (2 * unit - 1) * jitter_);
        return now_;
    }

  private:
    double frame_;
    double jitter_;
    std::mt19937_64 random_;
    double now_ = 0;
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
        if (o.displayFps < 0) throw UsageError("--display-fps must be above 0");
        if (o.displayJitterMs < 0) throw UsageError("--display-jitter must be 0 or more");
        if (o.displayJitterMs > 0 && o.displayFps <= 0)
            throw UsageError("--display-jitter needs --display-fps");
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
        // Without --prefs a run keeps what it stores in memory: the player's own store is the
        // game's, never a test's.
        if (o.prefsFile.empty())
            prefs.openInMemory();
        else
            prefs.open(o.prefsFile);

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

        const float dt = static_cast<float>(o.dt);
        auto sample = [&](long frame) {
            std::string line = "{\"frame\":" + std::to_string(frame) +
                               ",\"time\":" + json::number(Time::time()) + ",\"values\":{";
            for (std::size_t i = 0; i < watches.size(); ++i)
                line +=
                    (i ? "," : "") + json::quote(watches[i].spec()) + ":" + watches[i].sample(engine.scene());
            out << line << "}}\n";
            checkWritten(out, "the output");
        };
        TickLoop ticks(o.dt);
        SimulatedDisplay display(o.displayFps, o.displayJitterMs, o.seed);
        const auto& timed = script.timed();
        std::size_t nextTimed = 0;
        for (bool done = false; !done;) {
            // What the display's next frame sees: the script's timed lines made by then go in as
            // the window's events do, and the ticks due run. Without a display, one tick.
            int due = 1;
            if (display.on()) {
                const double now = display.nextFrame();
                for (; nextTimed < timed.size() && timed[nextTimed].first <= now; ++nextTimed)
                    ticks.add(timed[nextTimed].first + ticks.skipped(), timed[nextTimed].second);
                due = ticks.due(now, Time::maximumDeltaTime);
                Time::countDrawnFrame();
            } else {
                for (;
                     nextTimed < timed.size() && ticks.tickAt(timed[nextTimed].first) <= ticks.ticksRun() + 1;
                     ++nextTimed)
                    ticks.add(timed[nextTimed].first, timed[nextTimed].second);
            }
            for (int i = 0; i < due && !done; ++i) {
                const long frame = ticks.ticksRun() + 1;
                HttpClient::instance().waitUntilIdle();
                InputFrame in = script.frame(frame);
                in.add(ticks.next());
                engine.frame(dt, in);
                done = frame == o.frames || Application::quitRequested();
                if (frame % o.every == 0 || done) sample(frame);
            }
        }
        out.flush();
        checkWritten(out, "the output");
        // Objects may come later in a run, so a path that names nothing is no error; one that
        // never named anything is most likely misspelled.
        for (const Watch& w : watches)
            if (w.namesObject() && !w.everFound())
                err << "linerunner run: warning: --watch " << w.spec() << ": no object " << w.objectPath()
                    << " in the whole run\n";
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
