// The version screen as the game ships it (content/scenes/version.yaml at build index 3),
// against a server holding the published files.
#include <gtest/gtest.h>

#include "game/online/version_check.h"
#include "online_fixture.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
namespace {

using game::VersionCheck;

// Steps the version scene frame by frame against a local server and reads the outcome from labels,
// active objects, request counts and the log. The service answer is asked for first, and only a
// match leads to the version request. An equal version loads the menu, while a different one shows
// a panel and fetches the change log. With no network or after a failed request the player is
// offered Continue. Served answers, the online base and reachability must be set before open(),
// whose first step already sends a request.
class VersionScreen : public OnlineFixture {
  protected:
    void SetUp() override {
        OnlineFixture::SetUp();
        std::ofstream(folder.path / "menu.yaml") << "name: menu\nobjects: []\n";
        // The order sets the build indexes: version is the fourth entry and so index 3, the number
        // open() loads.
        std::ofstream(folder.path / "project.yaml")
            << "scenes:\n  - {name: start}\n  - {name: firstrun}\n  - {name: cube}\n"
            << "  - {name: version, file: " << LR_CONTENT_DIR << "/scenes/version.yaml}\n"
            << "  - {name: results}\n  - {name: menu, file: menu.yaml}\n";
        project = Project::load(folder.path);
    }
    void open() {
        // Destroys the old engine first; otherwise the new one would be constructed while the old
        // one is still alive.
        engine.reset();
        engine = std::make_unique<Engine>(project);
        engine->loadNow(3);
        step(); // the start step sends the first request
    }
    // Usable only while the version scene is loaded, because the lookup is dereferenced unchecked;
    // the same holds for active() and label(). After a scene change use onMenu().
    VersionCheck& check() { return *scene().find("/Version")->getComponent<VersionCheck>(); }
    bool active(const char* path) { return scene().find(path)->activeSelf(); }
    std::string label(const char* path) { return scene().find(path)->getComponent<Text>()->text; }
    bool onMenu() { return scene().name() == "menu"; }
    TempFolder folder;
    std::shared_ptr<Project> project;
};

TEST_F(VersionScreen, CurrentVersionGoesOnToTheMenu) {
    open();
    ASSERT_TRUE(stepUntil([&] { return onMenu(); }));
    EXPECT_EQ(1, server.requests("/service.txt"));
    EXPECT_EQ(1, server.requests("/version.txt"));
    EXPECT_EQ(0, server.requests("/changelog.txt"));
    // The latest version is still empty at this point, so the line ends after its label.
    EXPECT_EQ(1, infoLines("Cur Version: 1.0Latest Version: ")); // after the service check
    EXPECT_EQ(1, infoLines("Cur Version: 1.0Latest Version: 1.0"));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(VersionScreen, ServiceMismatchShowsTheNoticeAndAsksNothingMore) {
    server.serve("/service.txt", HttpAnswer::text("off"));
    open();
    ASSERT_TRUE(stepUntil([&] { return active("/Canvas/Service"); }));
    // Gives a stray version request half a second to show itself before the count is read.
    step(30);
    EXPECT_EQ(0, server.requests("/version.txt"));
    // No version was fetched, so nothing stands between the label and the exclamation mark.
    EXPECT_EQ("Latest Version: !", label("/Canvas/VersionText"));
    EXPECT_EQ("Loading the change log...", label("/Canvas/NewVersion/Changelog"));
    EXPECT_FALSE(active("/Canvas/Continue"));
    EXPECT_FALSE(onMenu());
}

// Any difference counts, older or newer, and so does a line end the publisher left in the file.
TEST_F(VersionScreen, ADifferentVersionTextShowsThePanelAndTheChangeLog) {
    // The last two differ from "1.0" only by a line end and a space, so they pass only if the text
    // is compared untrimmed.
    for (const char* published : {"1.1", "0.9", "1.0\n", "1.0 "}) {
        // PrintToString writes the newline as an escape, which keeps the trace on one line.
        SCOPED_TRACE(::testing::PrintToString(std::string(published)));
        fresh();
        server.serve("/version.txt", HttpAnswer::text(published));
        open();
        // The change log arrives last, so once it shows, the panel and the version label are
        // settled too.
        ASSERT_TRUE(stepUntil(
            [&] { return label("/Canvas/NewVersion/Changelog") == publishedFile("changelog.txt"); }));
        EXPECT_TRUE(active("/Canvas/NewVersion"));
        EXPECT_EQ(std::string("Latest Version: ") + published + "!", label("/Canvas/VersionText"));
        EXPECT_EQ(publishedFile("changelog.txt"), check().log);
        // The panel waits for the player: half a second of frames does not lead to the menu by
        // itself.
        step(30);
        EXPECT_FALSE(onMenu());
        check().Continue();
        ASSERT_TRUE(stepUntil([&] { return onMenu(); }));
    }
}

TEST_F(VersionScreen, NoNetworkAtStartSendsNothingEvenWhenItComesBack) {
    Application::setReachability(NetworkReachability::NotReachable);
    open();
    EXPECT_TRUE(active("/Canvas/Continue"));
    InputFrame back;
    // The network returns one frame after the start step has already decided to stay offline, and
    // the next second of frames must not change that.
    back.reachable = true;
    engine->frame(1.0f / 60, back);
    step(60);
    EXPECT_EQ(0, server.requests());
    EXPECT_EQ("Playing offline: could not check for updates", label("/Canvas/VersionText"));
    EXPECT_FALSE(onMenu());
}

// A game with no online base is offline by choice: nothing to check, nothing to say, and the
// player goes on to the menu without a press.
TEST_F(VersionScreen, WithNoBaseTheScreenGoesOnByItself) {
    OnlineBase::set("");
    open();
    EXPECT_FALSE(active("/Canvas/Continue"));
    EXPECT_EQ("", label("/Canvas/VersionText"));
    ASSERT_TRUE(stepUntil([&] { return onMenu(); }));
    EXPECT_EQ(0, server.requests());
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

// A request that fails says nothing about the service or the version: the screen offers
// Continue, with the reason in the log, and shows neither notice.
TEST_F(VersionScreen, AFailedRequestLetsThePlayerGoOn) {
    struct Case {
        const char* what;
        const char* path; // the resource that fails
        HttpAnswer answer;
        // Cases that leave this out get false; only the refused connection sets it.
        bool refused = false;
    };
    // Some bodies would pass if only the text were looked at: "on" comes with status 500, so the
    // status alone makes it a failure. "1." is two bytes where three were announced, and taken as
    // complete it would look like a different version. 50u << 20 is 52,428,800 bytes.
    const Case cases[] = {
        {"refused connection", "/service.txt", HttpAnswer::text("on"), true},
        {"a server that never answers", "/service.txt", HttpAnswer::silent()},
        {"not found", "/version.txt", HttpAnswer::text("missing", 404)},
        {"a server error", "/service.txt", HttpAnswer::text("on", 500)},
        {"a 50 MB body", "/version.txt", HttpAnswer::endless(50u << 20, false)},
        {"a 50 MB body announced", "/service.txt", HttpAnswer::endless(50u << 20, true)},
        {"a body cut short", "/version.txt", HttpAnswer::truncated("1.", 3, "text/plain")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        server.serve(c.path, c.answer);
        // Points the game at an address that refuses connections, so the answer served above plays
        // no part in this case.
        if (c.refused) OnlineBase::set(HttpServer::refusingBase());
        open();
        ASSERT_TRUE(stepUntil([&] { return active("/Canvas/Continue"); }));
        EXPECT_FALSE(active("/Canvas/Service"));
        EXPECT_FALSE(active("/Canvas/NewVersion"));
        // Exactly one warning per round: the failed request is not repeated, and earlier rounds
        // must not carry over. The assert also guards the index below.
        ASSERT_EQ(1u, warnings().size());
        EXPECT_NE(std::string::npos, warnings()[0].find("failed")) << warnings()[0];
        // Continue has to be pressed; ten idle frames must not open the menu.
        step(10);
        EXPECT_FALSE(onMenu());
        Button& go = *scene().find("/Canvas/Continue")->getComponent<Button>();
        go.Press();
        ASSERT_TRUE(stepUntil([&] { return onMenu(); }));
    }
}

TEST_F(VersionScreen, ContinueWorksBeforeTheCheckHasFinished) {
    server.serve("/service.txt", HttpAnswer::silent());
    open();
    // The service request is still unanswered here, so leaving the scene must not wait for it.
    check().Continue();
    step(2);
    EXPECT_TRUE(onMenu());
}

TEST_F(VersionScreen, DownloadOpensTheCommunityPageUnderTheBase) {
    open();
    check().Download();
    ASSERT_EQ(1u, Application::openedUrls().size());
    // The page address is built from the online base, here the test server's.
    EXPECT_EQ(server.url("/community.html"), Application::openedUrls()[0]);
}

} // namespace
} // namespace lr::test
