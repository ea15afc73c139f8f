// The version screen through the headless runner, as a level author or CI runs it: the same
// bundled scene against a served copy of content/online/, a stopped server and no network.
#include <gtest/gtest.h>

#include "online_fixture.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

// Runs the version scene in a separate linerunner process and judges it by its exit code, its
// output and the log file it writes. Set-up writes a small project whose online base is the test
// server, and run() adds each test's own options to a common command line. The watched values are
// the current scene, the number of requests and whether Continue is active, which together tell
// how the version check ended.
class VersionRun : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        std::ofstream(folder.path / "menu.yaml") << "name: menu\nobjects: []\n";
        // The base goes into the project file because a setting made inside the test process would
        // not reach the child process.
        std::ofstream(folder.path / "project.yaml")
            << "onlineBase: " << server.base()
            << "\nscenes:\n  - {name: start}\n  - {name: firstrun}\n  - {name: cube}\n"
            << "  - {name: version, file: " << LR_CONTENT_DIR << "/scenes/version.yaml}\n"
            << "  - {name: results}\n  - {name: menu, file: menu.yaml}\n";
    }
    // Eight frames reported every eighth frame give the state at the end of the run. The options
    // in extra come last, after the common ones.
    ProcessResult run(std::vector<std::string> extra) {
        std::vector<std::string> args{"run",
                                      "--project",
                                      folder.path.string(),
                                      "--scene",
                                      "version",
                                      "--frames",
                                      "8",
                                      "--every",
                                      "8",
                                      "--watch",
                                      "scene",
                                      "--watch",
                                      "requests",
                                      "--watch",
                                      "/Canvas/Continue.active",
                                      "--log",
                                      (folder.path / "log.jsonl").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runLinerunner(args);
    }
    // Reads what the latest run left, so call it before starting another; a missing file gives an
    // empty string.
    std::string log() { return publishedFileAt(folder.path / "log.jsonl"); }
    static std::string publishedFileAt(const std::filesystem::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder folder;
};

TEST_F(VersionRun, ACurrentBuildGoesOnToTheMenuTheSameWayEveryRun) {
    const ProcessResult a = run({});
    ASSERT_EQ(0, a.exitCode) << a.err;
    // Two requests, one for the service and one for the version. Continue is null rather than
    // false because the menu scene has no such object.
    EXPECT_NE(std::string::npos,
              a.out.find("\"values\":{\"scene\":\"menu\",\"requests\":2,\"/Canvas/Continue.active\":null}}"))
        << a.out;
    EXPECT_NE(std::string::npos, log().find("Cur Version: 1.0Latest Version: 1.0"));
    // The whole output must match character for character, so varying answer times from the server
    // may not show in it.
    EXPECT_EQ(a.out, run({}).out);
}

TEST_F(VersionRun, AStoppedServerLeavesContinueAndAWarning) {
    const ProcessResult r = run({"--online-base", HttpServer::refusingBase()});
    ASSERT_EQ(0, r.exitCode) << r.err;
    // The refused attempt counts as a request, and the scene stays on version with Continue
    // offered.
    EXPECT_NE(std::string::npos,
              r.out.find("\"scene\":\"version\",\"requests\":1,\"/Canvas/Continue.active\":true"))
        << r.out;
    // The search text stops at the colon because the port is not fixed.
    EXPECT_NE(std::string::npos,
              log().find("\"level\":\"warning\",\"text\":\"web request to 'http://127.0.0.1:"))
        << log();
}

TEST_F(VersionRun, TheReachabilityEventKeepsTheCheckOffline) {
    // The event is given for frame 1 and has to take effect before the start step looks at the
    // network, or a request would go out.
    std::ofstream(folder.path / "offline.txt") << "1 reachability off\n";
    const ProcessResult r = run({"--input", (folder.path / "offline.txt").string()});
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_NE(std::string::npos,
              r.out.find("\"scene\":\"version\",\"requests\":0,\"/Canvas/Continue.active\":true"))
        << r.out;
    // The runner's own count was 0 above; the server confirms that nothing reached it.
    EXPECT_EQ(0, server.requests());
}

TEST_F(VersionRun, ABadBaseIsAUsageError) {
    const ProcessResult r = run({"--online-base", "file:///etc"});
    // Code 2 sets a wrong argument apart from a refused connection, which still exits with 0.
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.err.find("not an http or https address")) << r.err;
}

} // namespace
} // namespace lr::test
