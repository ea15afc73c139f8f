// The bundled game against a served copy of content/online/, through the runner: a new player
// passes the version screen to the menu and finds the news, a fan-art picture and its credit;
// with the server stopped the menu still comes, with warnings in the log and nothing on it.
#include <gtest/gtest.h>

#include "online_fixture.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

class BundledMenu : public OnlineFixture {
  protected:
    // The network counts as up whatever the machine's routes, so only the server decides.
    ProcessResult run(const std::string& base, const std::string& scene, const std::string& frames) {
        std::ofstream(folder.path / "online.txt") << "1 reachability on\n";
        return runLinerunner({"run",
                              "--project",
                              LR_CONTENT_DIR,
                              "--scene",
                              scene,
                              "--frames",
                              frames,
                              "--every",
                              frames,
                              "--input",
                              (folder.path / "online.txt").string(),
                              "--online-base",
                              base,
                              "--prefs",
                              (folder.path / "prefs.sqlite3").string(),
                              "--log",
                              (folder.path / "log.jsonl").string(),
                              "--watch",
                              "scene",
                              "--watch",
                              "/Canvas/News:Text.text",
                              "--watch",
                              "/Canvas/Credit:Text.text",
                              "--watch",
                              "/Canvas/Fanart:RawImage.texture",
                              "--watch",
                              "/Canvas/Connectivity:Text.text"});
    }
    std::string log() {
        std::ifstream in(folder.path / "log.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    TempFolder folder;
};

TEST_F(BundledMenu, TheVersionScreenLeadsToTheMenuWithItsOnlineContent) {
    const ProcessResult r = run(server.base(), "version", "20");
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\"scene\":\"menu\",\"/Canvas/News:Text.text\":\"" +
                                            publishedFile("menu.txt") + "\""))
        << r.out;
    const bool first =
        r.out.find("\"/Canvas/Credit:Text.text\":\"By : "
                   "Bramlow\",\"/Canvas/Fanart:RawImage.texture\":\"fanart1.png\"") != std::string::npos;
    const bool second =
        r.out.find("\"/Canvas/Credit:Text.text\":\"By : "
                   "Quillard\",\"/Canvas/Fanart:RawImage.texture\":\"fanart2.jpg\"") != std::string::npos;
    EXPECT_TRUE(first || second) << r.out;
    EXPECT_NE(std::string::npos, r.out.find("\"/Canvas/Connectivity:Text.text\":\"\"")) << r.out;
    EXPECT_EQ(std::string::npos, log().find("\"level\":\"warning\"")) << log();
}

TEST_F(BundledMenu, WithTheServerStoppedTheMenuComesWithNothingButWarnings) {
    const ProcessResult r = run(HttpServer::refusingBase(), "menu", "10");
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_NE(std::string::npos, r.out.find("\"scene\":\"menu\",\"/Canvas/News:Text.text\":\"\"")) << r.out;
    // The picture that failed to arrive leaves the menu's waiting frame in place.
    EXPECT_NE(std::string::npos, r.out.find("\"/Canvas/Fanart:RawImage.texture\":\"waiting\"")) << r.out;
    EXPECT_NE(std::string::npos,
              log().find("\"level\":\"warning\",\"text\":\"web request to 'http://127.0.0.1:"))
        << log();
}

// No way online: the menu shows none of its online widgets; only a game that has a base and no
// network says so, once, in the notice line.
TEST_F(BundledMenu, WithNoWayOnlineTheOnlineWidgetsStayAway) {
    struct Case {
        std::string base, reachability, notice;
    } cases[] = {
        {"", "on", ""},
        {server.base(), "off", "Please check your internet connection"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder.path / "net.txt") << "1 reachability " << c.reachability << "\n";
        std::vector<std::string> args = {"run",
                                         "--project",
                                         LR_CONTENT_DIR,
                                         "--scene",
                                         "menu",
                                         "--frames",
                                         "30",
                                         "--every",
                                         "30",
                                         "--input",
                                         (folder.path / "net.txt").string(),
                                         "--online-base",
                                         c.base,
                                         "--watch",
                                         "/Canvas/Connectivity:Text.text"};
        for (const char* widget : {"/Canvas/Fanart", "/Canvas/Credit", "/Canvas/AnotherPicture",
                                   "/Canvas/News", "/Canvas/Community"})
            args.insert(args.end(), {"--watch", std::string(widget) + ".active"});
        const ProcessResult r = runLinerunner(args);
        ASSERT_EQ(0, r.exitCode) << r.err;
        EXPECT_NE(std::string::npos, r.out.find("\"/Canvas/Connectivity:Text.text\":\"" + c.notice + "\""))
            << r.out;
        EXPECT_EQ(std::string::npos, r.out.find(".active\":true")) << r.out;
        if (c.base.empty()) {
            EXPECT_EQ(0, server.requests());
        }
    }
}

} // namespace
} // namespace lr::test
