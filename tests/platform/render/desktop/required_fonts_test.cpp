// The game with only the fonts its package requires: DejaVu Sans draws the Latin languages
// (English, Vietnamese, Indonesian) and Waree draws Thai, found through fontconfig by family and
// language; Chinese, whose fonts the package only recommends, falls back to the Latin face, and
// the log says once which faces are used and which script cannot be drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/frontend/menu_texts.h"
#include "platform/core/log.h"
#include "platform/render/desktop/text_raster.h"

namespace lr {
namespace {

// Points fontconfig at a private configuration that lists two font directories, then checks what
// TextRaster draws, logs and throws under it. The fixture writes that file into a per-process
// folder and sets FONTCONFIG_FILE, which has to happen before a test constructs its raster. One
// test draws the menu texts of five languages with a single raster and then reads the log history,
// which is shared state and so is cleared during setup. The other swaps in a configuration with no
// directories and expects the constructor to throw.
class RequiredFontsOnly : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("linerunner-fonts-" + std::to_string(static_cast<long>(::getpid())));
        std::filesystem::create_directories(folder_);
        // A failed assertion here leaves SetUp early: GoogleTest skips the test body but still
        // runs TearDown, so the folder is removed.
        for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/tlwg"})
            ASSERT_TRUE(std::filesystem::exists(dir)) << dir << " is missing: run scripts/setup.sh";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the variable names it.
        std::ofstream(folder_ / "fonts.conf")
            << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
               "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
               "  <dir>/usr/share/fonts/truetype/tlwg</dir>\n"
               "  <cachedir>"
            << (folder_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
        ::setenv("FONTCONFIG_FILE", (folder_ / "fonts.conf").c_str(), 1);
        Log::clearHistory();
    }
    void TearDown() override {
        ::unsetenv("FONTCONFIG_FILE");
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

// The result of menuTexts is dereferenced unchecked, so `lan` must have a table; the views own
// nothing and rely on those texts staying alive.
std::vector<std::string_view> textsOf(int lan) {
    const game::MenuTexts& t = *game::menuTexts(lan);
    return {t.journey, t.settings, t.quality,    t.language,   t.quit,     t.ays,     t.yes,
            t.no,      t.first,    t.quatextbox, t.guidelines, t.autoplay, t.discord, t.about};
}

TEST_F(RequiredFontsOnly, EveryLanguageButChineseDrawsWhole) {
    TextRaster raster;
    struct Case {
        int lan;
        const char* name;
        bool drawn;
    };
    for (const Case& c : {Case{2, "Thai", true}, Case{3, "Vietnamese", true}, Case{5, "Indonesian", true},
                          Case{6, "English", true}, Case{4, "Chinese", false}}) {
        bool whole = true;
        for (std::string_view text : textsOf(c.lan)) {
            if (text.empty()) continue;
            // One missing glyph settles the language, and && then skips further lookups; the
            // render check below still runs for each text that isn't empty, Chinese included.
            whole = whole && raster.missingGlyphs(std::string(text)).empty();
            EXPECT_GT(raster.render(std::string(text), 24, 0, 1).width, 0) << c.name << ": " << text;
        }
        EXPECT_EQ(whole, c.drawn) << c.name;
    }

    std::vector<std::string> warnings, infos;
    // Anything that isn't a warning counts as info, so an unexpected error entry would break the
    // count below.
    for (const LogEntry& e : Log::history())
        (e.level == LogLevel::Warning ? warnings : infos).push_back(e.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "no installed font draws Chinese text: it shows as boxes");
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("Latin in DejaVu Sans (/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)"),
              std::string::npos)
        << infos[0];
    EXPECT_NE(infos[0].find("Thai in Waree (/usr/share/fonts/truetype/tlwg/Waree.ttf)"), std::string::npos)
        << infos[0];
}

TEST_F(RequiredFontsOnly, NoLatinFaceAtAllIsAClearError) {
    // Opening the file again truncates it, so the path already in FONTCONFIG_FILE now leads to a
    // configuration without fonts.
    std::ofstream(folder_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>"
                                          << (folder_ / "cache").string() << "</cachedir></fontconfig>\n";
    try {
        TextRaster raster;
        FAIL() << "a raster without fonts";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "no font for Latin text found (install fonts-dejavu-core)");
    }
}

} // namespace
} // namespace lr
