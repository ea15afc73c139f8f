// The process watch against the real process list, with processes the test starts under
// chosen names (copies of sleep), and against a stand-in list for the failures.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include "game/online/process_watch.h"
#include "platform/core/log.h"
#include "platform/os/processes.h"
#include "platform/prefs/temp_folder.h"
#include "support/engine_fixture.h"

// Checks a process watch in two ways: against live processes started under chosen names, and
// against a process folder the test fills itself. The fixture clears the log and creates the watch
// component only on first use, so a test can start processes or redirect the list first. Stepping
// the engine then drives the scan, and the log history and the component's found flag show the
// result. The list root and the log are shared static state, hence the clearing in set-up and the
// reset in teardown.
extern char** environ;

namespace lr::test {
namespace {

using game::readtest;

// A process that runs for a while under the name given (its executable's name).
class NamedProcess {
  public:
    NamedProcess(const TempFolder& folder, const std::string& name) {
        const auto exe = folder.path / name;
        // Without copy options this throws if the name already exists, so one folder can hold each
        // name once. "Chrome" and "chrome" are separate files only where file names are
        // case-sensitive.
        std::filesystem::copy_file("/bin/sleep", exe);
        std::string path = exe.string(), seconds = "60";
        char* argv[] = {path.data(), seconds.data(), nullptr};
        // posix_spawn returns an error number and may leave the pid unspecified, so a failure is
        // stored as 0, which running() and the destructor both test.
        if (posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
    }
    ~NamedProcess() {
        // kill() with pid 0 would signal the test's own process group, so a failed start must stop
        // here.
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        // Reaping the killed child keeps a zombie with its name out of later scans.
        waitpid(pid_, nullptr, 0);
    }
    // Tells whether the start succeeded; it does not ask whether the process has ended since.
    bool running() const { return pid_ > 0; }

  private:
    pid_t pid_ = 0;
};

class ProcessWatch : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Log::clearHistory();
    }
    void TearDown() override {
        Processes::reset();
        EngineFixture::TearDown();
    }
    // The pointer is cached and not owned: the object belongs to the scene, so after a scene
    // change watcher must be set to null before the next call.
    readtest& watch() {
        if (!watcher) watcher = &scene().createObject("Watch").addComponent<readtest>();
        return *watcher;
    }
    // Compares the whole text, so "Chrome" does not count an entry reading "chrome.exe".
    static int count(LogLevel level, const std::string& text) {
        return static_cast<int>(
            std::count_if(Log::history().begin(), Log::history().end(),
                          [&](const LogEntry& e) { return e.level == level && e.text == text; }));
    }
    static int warnings() {
        return static_cast<int>(
            std::count_if(Log::history().begin(), Log::history().end(),
                          [](const LogEntry& e) { return e.level == LogLevel::Warning; }));
    }

    TempFolder folder;
    readtest* watcher = nullptr;
};

// One test starts every name, one after the other: tests run side by side, and a chrome that
// another test started would be seen here too.
TEST_F(ProcessWatch, OnlyTheExactNameChromeCountsAndEndsTheWatchAfterTheWholeScan) {
    {
        NamedProcess upper(folder, "Chrome"), windows(folder, "chrome.exe");
        ASSERT_TRUE(upper.running() && windows.running());
        watch();
        step();
        EXPECT_TRUE(watch().found);
        EXPECT_GE(count(LogLevel::Info, "Chrome"), 1);
        EXPECT_GE(count(LogLevel::Info, "chrome.exe"), 1);
        step(30); // half a second of game time
        EXPECT_FALSE(watch().found);
        EXPECT_EQ(0, count(LogLevel::Warning, "Found Google Chrome!"));
        // The watch has ended by now, so ten more frames must leave this count as it is.
        const int scans = count(LogLevel::Info, "Chrome");
        step(10);
        EXPECT_EQ(scans, count(LogLevel::Info, "Chrome")); // stopped for good
    }
    engine->setScene(std::make_unique<Scene>("again", 0));
    // The old component went with its scene; null makes watch() add a new one to the scene called
    // "again".
    watcher = nullptr;
    Log::clearHistory();
    NamedProcess chrome(folder, "chrome"), later(folder, "later"); // listed after chrome
    ASSERT_TRUE(chrome.running() && later.running());
    watch();
    step();
    EXPECT_FALSE(watch().found);
    EXPECT_EQ(1, count(LogLevel::Warning, "Found Google Chrome!"));
    // The scan went on after the find.
    const auto& log = Log::history();
    auto at = [&](const std::string& text) {
        return std::find_if(log.begin(), log.end(), [&](const LogEntry& e) { return e.text == text; });
    };
    EXPECT_LT(at("Found Google Chrome!"), at("later"));
    // program still holds the last name scanned, which shows the loop ran to the end of the list.
    EXPECT_EQ(log.back().text, watch().program);
    step(40);
    EXPECT_EQ(1, count(LogLevel::Warning, "Found Google Chrome!"));
}

TEST_F(ProcessWatch, StoppedGameTimeNeverEndsTheWatch) {
    watch();
    step();
    Time::setTimeScale(0);
    // At 60 frames a second this is two seconds of frames, four times the half second that ends
    // the watch when game time runs.
    step(120);
    // The machine may have a real chrome running, which ends the watch with a warning instead, so
    // either outcome passes.
    EXPECT_TRUE(watch().found || count(LogLevel::Warning, "Found Google Chrome!") > 0);
}

TEST_F(ProcessWatch, AnUnreadableListIsLoggedAndTheGameGoesOn) {
    Processes::setRoot(folder.path / "missing");
    watch();
    step(3);
    EXPECT_FALSE(watch().found);
    // One warning over three frames: a failed scan is not tried again.
    EXPECT_EQ(1, warnings());
    watch().showlist();
    ASSERT_FALSE(Log::history().empty());
    EXPECT_EQ(0u, Log::history().back().text.rfind("Exception caught cannot read the process list at ", 0))
        << Log::history().back().text;
}

TEST_F(ProcessWatch, ShowlistDescribesEachProcessAndSkipsOneThatEnded) {
    // The length is passed separately because a command line holds zero bytes. A null cmdline
    // creates no file, while an empty one creates an empty file.
    auto process = [&](const std::string& id, const std::string& name, const char* cmdline, std::size_t n) {
        std::filesystem::create_directories(folder.path / id);
        std::ofstream(folder.path / id / "comm") << name << "\n";
        if (cmdline)
            std::ofstream(folder.path / id / "cmdline", std::ios::binary)
                .write(cmdline, static_cast<std::streamsize>(n));
    };
    process("20", "beta", nullptr, 0); // ended: its command line is gone
    // 13 bytes: "alpha" is 5, "--fast" is 6, and each is followed by a zero. The inner zero shows
    // as a space and the last one is dropped.
    process("7", "alpha", "alpha\0--fast\0", 13);
    process("31", "gamma", "", 0);
    std::filesystem::create_directories(folder.path / "self"); // not a process folder
    Processes::setRoot(folder.path);
    watch().showlist();
    std::vector<std::string> lines;
    for (const LogEntry& e : Log::history())
        lines.push_back(e.text);
    // The lines come in numeric order 7, 20, 31; sorting the folder names as text would put 7
    // last.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("Process 7 (alpha): alpha --fast", lines[0]);
    EXPECT_EQ(0u,
              lines[1].rfind("Mini exception when trying to list the name process 20 (beta) has ended", 0))
        << lines[1];
    EXPECT_EQ("Process 31 (gamma)", lines[2]);
}

TEST_F(ProcessWatch, ShowlistOnTheRealListNamesTheTestsOwnProcess) {
    watch().showlist();
    // The " (" closes the number, so pid 12 does not match a line for process 123.
    const std::string self = "Process " + std::to_string(::getpid()) + " (";
    EXPECT_TRUE(std::any_of(Log::history().begin(), Log::history().end(),
                            [&](const LogEntry& e) { return e.text.rfind(self, 0) == 0; }));
}

} // namespace
} // namespace lr::test
