// Web requests as timed routines await them: the frame never waits, and the routine goes on in
// the first frame after the request completes, on game time or not.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/online_base.h"
#include "platform/net/web_request.h"
#include "platform/scene/type_builder.h"
#include "support/engine_fixture.h"
#include "support/http_server.h"

namespace lr::test {

class Fetcher : public Behaviour {
    LR_COMPONENT(Fetcher, Behaviour)
  public:
    std::optional<WebRequest> request;
    long sentFrame = 0, resumedFrame = 0;
    std::string body;

    void fetch(const std::string& address) {
        request = WebRequest::Get(address);
        StartCoroutine(run());
    }

  private:
    Routine run() {
        sentFrame = Time::frameCount();
        co_await request->SendWebRequest();
        resumedFrame = Time::frameCount();
        body = request->text();
    }
};
LR_DEFINE_COMPONENT(Fetcher)
void Fetcher::describe(TypeBuilder<Fetcher>&) {}

namespace {

class WebRequests : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        OnlineBase::set(server.base());
        fetcher = &scene().createObject("Fetcher").addComponent<Fetcher>();
        step();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        OnlineBase::set("");
    }
    HttpServer server;
    Fetcher* fetcher = nullptr;
};

TEST_F(WebRequests, TheRoutineGoesOnInTheFirstFrameAfterTheRequestCompletes) {
    HttpAnswer slow = HttpAnswer::text("hello");
    slow.delayMs = 100;
    server.serve("/hello.txt", slow);
    Time::setTimeScale(0); // a request does not wait on game time
    fetcher->fetch("hello.txt");
    long seenDone = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!seenDone && std::chrono::steady_clock::now() < deadline) {
        step();
        if (fetcher->request->isDone()) seenDone = Time::frameCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_NE(0, seenDone);
    // Done after frame seenDone: that frame resumed it if the request ended before its routine
    // step, else the next one does.
    if (fetcher->resumedFrame == 0) step();
    EXPECT_GE(fetcher->resumedFrame, seenDone);
    EXPECT_LE(fetcher->resumedFrame, seenDone + 1);
    EXPECT_GT(fetcher->resumedFrame, fetcher->sentFrame + 1); // the frames in between ran on
    EXPECT_EQ("hello", fetcher->body);
    EXPECT_EQ(200, fetcher->request->responseCode());
}

// Leaving the scene with a request in flight lets the worker drop it; later requests still run.
TEST_F(WebRequests, ARequestOutlivedByItsRoutineIsDropped) {
    server.serve("/never", HttpAnswer::silent());
    server.serve("/hello.txt", HttpAnswer::text("hello"));
    fetcher->fetch("never");
    step(3);
    engine->setScene(std::make_unique<Scene>("next", 0));
    fetcher = &scene().createObject("Fetcher").addComponent<Fetcher>();
    step();
    fetcher->fetch("hello.txt");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher->body.empty() && std::chrono::steady_clock::now() < deadline)
        step();
    EXPECT_EQ("hello", fetcher->body);
}

class WebBodies : public WebRequests {
  protected:
    // Fetches `path` and waits for its routine to go on after the request ended.
    const WebRequest& fetched(const std::string& path) {
        fetcher->resumedFrame = 0;
        fetcher->fetch(path);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (fetcher->resumedFrame == 0 && std::chrono::steady_clock::now() < deadline)
            step();
        EXPECT_NE(fetcher->resumedFrame, 0) << path;
        return *fetcher->request;
    }
};

// A redirect to where a cloud machine keeps its own secrets is not followed.
TEST_F(WebBodies, ARedirectToALinkLocalAddressIsRefused) {
    for (const char* to : {"http://169.254.169.254/latest/meta-data/", "http://[fe80::1]/",
                           "http://[::ffff:169.254.169.254]/"}) {
        server.serve("/away", HttpAnswer::redirect(to));
        const WebRequest& r = fetched("away");
        EXPECT_TRUE(r.failed()) << to;
        EXPECT_NE(std::string::npos, r.error().find("link-local")) << to << ": " << r.error();
        EXPECT_EQ("", r.text());
    }
    server.serve("/away", HttpAnswer::redirect(server.url("/hello.txt")));
    server.serve("/hello.txt", HttpAnswer::text("hello"));
    EXPECT_EQ("hello", fetched("away").text()); // other redirects are followed as before
}

// Whatever bytes a server sends, the game sees UTF-8: a bad sequence reads as U+FFFD.
TEST_F(WebBodies, FetchedTextIsValidUtf8) {
    server.serve("/bad.txt", HttpAnswer::text("caf\xE9 \xF0\x9F\x98 ok \xC3\xA9"));
    EXPECT_EQ("caf\xEF\xBF\xBD \xEF\xBF\xBD ok \xC3\xA9", fetched("bad.txt").text());
}

TEST(OnlineBaseAddresses, PathsGoUnderTheBaseAndWholeAddressesStayAsTheyAre) {
    struct Case {
        const char* base;
        const char* address;
        const char* resolved; // null: refused
    };
    const Case cases[] = {
        {"https://example.org/game", "version.txt", "https://example.org/game/version.txt"},
        {"https://example.org/game/", "/version.txt", "https://example.org/game/version.txt"},
        {"https://example.org/game", "http://other.example/a.png", "http://other.example/a.png"},
        {"", "https://other.example/a.png", "https://other.example/a.png"},
        {"", "version.txt", nullptr},
        {"https://example.org", "file:///etc/passwd", nullptr},
        {"https://example.org", "", nullptr},
        {"https://example.org", "a b.txt", nullptr},
    };
    for (const Case& c : cases) {
        OnlineBase::set(c.base);
        auto got = OnlineBase::resolve(c.address);
        if (c.resolved)
            EXPECT_EQ(std::optional<std::string>(c.resolved), got) << c.address;
        else
            EXPECT_EQ(std::nullopt, got) << c.address;
    }
    EXPECT_THROW(OnlineBase::set("ftp://example.org"), std::invalid_argument);
    OnlineBase::set("");
}

} // namespace
} // namespace lr::test
