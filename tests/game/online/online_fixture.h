#pragma once
// Online components against a real HTTP server on 127.0.0.1: the server serves the files of
// content/online/ under its base, the online base points at it and the network is reachable.
// Requests get short time-outs so a server that never answers costs a test a second or two.
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/net/online_base.h"
#include "platform/prefs/temp_folder.h"
#include "platform/runtime/application.h"
#include "support/engine_fixture.h"
#include "support/http_server.h"

namespace lr::test {

inline std::string publishedFile(const std::string& name) {
    std::ifstream in(std::string(LR_CONTENT_DIR) + "/online/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class OnlineFixture : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        savedLimits = HttpClient::instance().limits();
        HttpLimits quick = savedLimits;
        quick.connectTimeoutMs = 1000;
        quick.totalTimeoutMs = 1500;
        HttpClient::instance().setLimits(quick);
        fresh();
    }
    // Each case of a table starts from the published files, a clear log and the network up.
    void fresh() {
        Log::clearHistory();
        for (const char* text : {"service.txt", "version.txt", "changelog.txt", "menu.txt"})
            server.serve(std::string("/") + text, HttpAnswer::text(publishedFile(text)));
        server.serve("/fanart1.png", HttpAnswer::file(publishedFile("fanart1.png"), "image/png"));
        server.serve("/fanart2.jpg", HttpAnswer::file(publishedFile("fanart2.jpg"), "image/jpeg"));
        OnlineBase::set(server.base());
        Application::setReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        HttpClient::instance().setLimits(savedLimits);
        OnlineBase::set("");
    }

    // Steps frames until `done` holds, giving the network up to thirty seconds of real time: a
    // local request takes milliseconds, but a machine running the sanitized suite beside other
    // builds has been seen to need several seconds for one.
    bool stepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const LogEntry& e : Log::history())
            if (e.level == LogLevel::Warning) out.push_back(e.text);
        return out;
    }
    static int infoLines(const std::string& text) {
        int n = 0;
        for (const LogEntry& e : Log::history())
            n += e.level == LogLevel::Info && e.text == text;
        return n;
    }

    HttpServer server;
    HttpLimits savedLimits;
};

} // namespace lr::test
