// The device services screen through the runner: its watch logs the processes, and its buttons
// list them and do the test file round trip under a data folder of the test's own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"

namespace lr::test {
namespace {

TEST(ServicesScene, TheButtonsListTheProcessesAndPrintTheTestFile) {
    TempFolder data, folder;
    std::filesystem::create_directories(data.path / "linerunner" / "drive_c" / "temp");
    std::ofstream(folder.path / "input.txt")
        << "2 call /Services save.Save\n3 call /Services save.createcube\n"
        << "4 call /Services readtest.showlist\n";
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", data.path.c_str(), 1);
    const ProcessResult r =
        runLinerunner({"run", "--project", LR_CONTENT_DIR, "--scene", "services", "--frames", "40", "--every",
                       "40", "--input", (folder.path / "input.txt").string(), "--watch",
                       "/Services:readtest.found", "--log", (folder.path / "log.jsonl").string()});
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
    ASSERT_EQ(0, r.exitCode) << r.err;
    EXPECT_EQ("Bramlow\nis\nHandsome!\n", r.err); // the game's standard output
    EXPECT_NE(std::string::npos, r.out.find("\"/Services:readtest.found\":false")) << r.out;
    std::ifstream in(folder.path / "log.jsonl");
    const std::string log((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(std::string::npos, log.find("{\"frame\":4,\"level\":\"info\",\"text\":\"Process 1 ("))
        << log.substr(0, 400);
    std::ifstream file(data.path / "linerunner" / "drive_c" / "temp" / "test.kq5level");
    EXPECT_EQ("Bramlow\nis\nHandsome!\n", std::string((std::istreambuf_iterator<char>(file)), {}));
}

} // namespace
} // namespace lr::test
