// Screenshots of the main menu and its settings panel in each of the five languages, drawn on
// SDL's offscreen driver by the real player. They are kept under the build folder
// (screenshots/) for people to look at; the test checks that each language draws a menu of its
// own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "platform/prefs/temp_folder.h"
#include "platform/render/texture.h"
#include "support/run_process.h"

namespace lr::test {

namespace fs = std::filesystem;

TEST(MenuScreenshots, EachLanguageDrawsItsOwnMenuAndSettingsPanel) {
    if (!getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Mesa's GL drivers lose a few allocations of their own when a window closes; a sanitizer
    // build's leak check in the child would fail on them.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    const fs::path out = fs::path(LR_ARTEFACT_DIR) / "screenshots";
    fs::create_directories(out);
    TempFolder dir;
    std::ofstream(dir.path / "settings.txt") << "30 call /Canvas/Main/Settings OpenPanel.Switch\n";
    const std::pair<int, const char*> languages[] = {
        {6, "english"}, {2, "thai"}, {3, "vietnamese"}, {4, "chinese"}, {5, "indonesian"}};
    std::map<std::string, std::vector<unsigned char>> pixels;
    for (auto [index, name] : languages) {
        const std::string prefs = (dir.path / (std::string(name) + ".sqlite3")).string();
        ASSERT_EQ(runLinerunner({"prefs", "set", "language", "int", std::to_string(index), "--prefs", prefs})
                      .exitCode,
                  0);
        runLinerunner({"prefs", "set", "qua", "int", "6", "--prefs", prefs});
        for (const char* view : {"menu", "settings"}) {
            const fs::path shot = out / (std::string(view) + "-" + name + ".png");
            std::vector<std::string> args{"play",         "--scene",     "menu",    "--frames", "60",
                                          "--screenshot", shot.string(), "--prefs", prefs};
            if (std::string(view) == "settings")
                args.insert(args.end(), {"--input", (dir.path / "settings.txt").string()});
            ProcessResult r = runLinerunner(args);
            if (r.err.find("this build has neither") != std::string::npos)
                GTEST_SKIP() << "built without the desktop player";
            ASSERT_EQ(r.exitCode, 0) << r.err;
            auto picture = Texture::loadPng(shot);
            ASSERT_TRUE(picture) << shot;
            EXPECT_EQ(picture->width, 1280);
            pixels[std::string(view) + name] = picture->pixels();
        }
    }
    for (auto a = pixels.begin(); a != pixels.end(); ++a)
        for (auto b = std::next(a); b != pixels.end(); ++b)
            EXPECT_NE(a->second, b->second) << a->first << " and " << b->first;
}

} // namespace lr::test
