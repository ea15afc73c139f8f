// The menu's panel headings follow the language as the buttons that open them do, and the
// settings panel's about button opens the about panel.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/temp_folder.h"
#include "support/run_process.h"
#include "support/trace.h"

namespace lr::test {

// Runs the real scenes with a language stored beforehand and compares the heading texts in the
// trace. Each test first writes the language number to a preferences file in its own temporary
// folder, then passes the same file to the scene run, which is how the choice reaches the labels.
// Panels are opened by a timed input script, and the checks read frames chosen around those calls.
TEST(MenuLabels, PanelHeadingsSayWhatTheirButtonsSayInTheChosenLanguage) {
    TempFolder dir;
    const std::string prefs = (dir.path / "prefs.sqlite3").string();
    // Language 3 is Vietnamese. The store must be written before the scene starts, so a failure
    // here ends the test.
    ASSERT_EQ(runLinerunner({"prefs", "set", "language", "int", "3", "--prefs", prefs}).exitCode, 0);
    // The settings open at frame 10, about at 20 and quit at 27, so frame 15 sees the settings
    // before about and frame 25 sees about open. The stream is a temporary, so the file is closed
    // before the run reads it.
    std::ofstream(dir.path / "about.txt") << "10 call /Canvas/Main/Settings OpenPanel.Switch\n"
                                          << "20 call /Canvas/SettingsPanel/AboutButton OpenPanel.Switch\n"
                                          << "27 call /Canvas/Main/Quit OpenPanel.Switch\n";
    const TracedRun run = runScene(
        {.scene = "menu",
         .input = (dir.path / "about.txt").string(),
         .prefs = prefs,
         .frames = 30,
         .every = 1,
         .watches = {"/Canvas/SettingsPanel/Heading:Text.text", "/Canvas/QuitDialog/Heading:Text.text",
                     "/Canvas/AboutPanel/Heading:Text.text", "/Canvas/AboutPanel.active"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Trace& t = run.trace;
    // Raw trace values keep their quotation marks, hence the escaped ones in the expected text.
    EXPECT_EQ(t.raw(15, "/Canvas/SettingsPanel/Heading:Text.text"), "\"CÀI ĐẶT\"");
    EXPECT_EQ(t.raw(15, "/Canvas/AboutPanel.active"), "false");
    EXPECT_EQ(t.raw(25, "/Canvas/AboutPanel.active"), "true");
    EXPECT_EQ(t.raw(25, "/Canvas/AboutPanel/Heading:Text.text"), "\"Trong khoảng\"");
    // A dialog opened this frame already carries the translated heading.
    EXPECT_EQ(t.raw(27, "/Canvas/QuitDialog/Heading:Text.text"), "\"Thoát khỏi trò chơi\"");
}

} // namespace lr::test

namespace lr::test {

// Language 4 is Chinese. No input is needed, as the heading is read straight from the scene at
// frame 3.
TEST(MenuLabels, TheLevelSelectHeadingIsTheMenusJourneyInTheChosenLanguage) {
    TempFolder dir;
    const std::string prefs = (dir.path / "prefs.sqlite3").string();
    ASSERT_EQ(runLinerunner({"prefs", "set", "language", "int", "4", "--prefs", prefs}).exitCode, 0);
    const TracedRun run = runScene({.scene = "select",
                                    .prefs = prefs,
                                    .frames = 3,
                                    .every = 1,
                                    .watches = {"/Canvas/Select/Title:Text.text"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.trace.raw(3, "/Canvas/Select/Title:Text.text"), "\"旅程\"");
}

} // namespace lr::test
