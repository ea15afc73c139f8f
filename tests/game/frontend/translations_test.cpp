// Every text a player reads comes in every language of the language menu: the project's tables
// give each one (content/texts/), found as it stands or through a pattern with its values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/application.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/process_state.h"
#include "platform/scene/project.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_error.h"
#include "platform/scene/text_tables.h"
#include "platform/ui/shown_text.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
namespace {

// A word of two letters or more ("1280 x 720" and "<" are no words).
bool hasWords(const std::string& s) {
    auto letter = [](unsigned char c) { return std::isalpha(c) || c >= 0x80; };
    for (std::size_t i = 0; i + 1 < s.size(); ++i)
        if (letter(s[i]) && letter(s[i + 1])) return true;
    return false;
}

// The texts of every label in the scene, shown or not.
void collectTexts(const Scene& scene, std::set<std::string>& out) {
    for (const Text* t : scene.findObjectsOfType<Text>(true))
        if (hasWords(t->text)) out.insert(t->text);
}

TEST(Translations, EveryTextOfEverySceneHasAnEntryInEveryLanguage) {
    ProcessState::reset(1);
    ProcessState::prefs().openInMemory();
    auto project = Project::load(LR_CONTENT_DIR);
    const TextTables& tables = *project->texts();
    ASSERT_EQ(tables.languages(), (std::vector<int>{2, 3, 4, 5}));
    // The labels as the scene files write them, then as the game has set them a second in.
    std::set<std::string> texts;
    for (int i = 0; i < project->count(); ++i) {
        ProcessState::reset(1);
        Engine engine(project);
        engine.loadNow(i);
        collectTexts(*engine.scene(), texts);
        for (int f = 0; f < 60; ++f)
            engine.frame(1.0f / 60.0f, {});
        if (engine.scene()) collectTexts(*engine.scene(), texts);
    }
    // The game's name, and what the machine itself reports, read the same in every language.
    texts.erase("linerunner");
    texts.erase(SystemInfo::deviceModel());
    EXPECT_GT(texts.size(), 100u);
    for (int language : tables.languages())
        for (const std::string& text : texts)
            EXPECT_TRUE(tables.has(text, language))
                << "language " << language << " has no entry for \"" << text << "\"";
    ProcessState::prefs().close();
}

TEST(Translations, TextsAreShownInTheStoredLanguageWithTheirValues) {
    TextTables tables;
    tables.setKey("language");
    tables.add(2, "Retry", "ลองอีกครั้ง");
    tables.add(2, "Best {}%", "ดีที่สุด {}%");
    tables.add(4, "{} of {} crowns", "{2} 个皇冠中的 {1} 个");
    struct Case {
        int language;
        std::string text, shown;
    } cases[] = {
        {2, "Retry", "ลองอีกครั้ง"},
        {2, "Best 61%", "ดีที่สุด 61%"},
        {2, "Best %", "ดีที่สุด %"},                   // an empty value is a value
        {2, "Best 61", "Best 61"},                 // does not fit the pattern
        {2, "Retry ", "Retry "},                   // exact means exact
        {4, "2 of 3 crowns", "3 个皇冠中的 2 个"}, // values by number, in the language's order
        {3, "Retry", "Retry"},                     // no table: English
        {0, "Retry", "Retry"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables.translate(c.text, c.language), c.shown) << c.text;

    // What a label shows follows the store, and nothing is read before the store opens.
    auto shared = std::make_shared<TextTables>(tables);
    TextTables::setCurrent(shared);
    ProcessState::prefs().close();
    EXPECT_EQ(shownText("Retry"), "Retry");
    ProcessState::prefs().openInMemory();
    ProcessState::prefs().setInt("language", 2);
    EXPECT_EQ(shownText("Retry"), "ลองอีกครั้ง");
    ProcessState::prefs().setInt("language", 6);
    EXPECT_EQ(shownText("Retry"), "Retry");
    ProcessState::prefs().close();
    TextTables::setCurrent(nullptr);
}

TEST(Translations, ABadTableNamesItsFileAndLine) {
    const auto dir = std::filesystem::temp_directory_path() / ("lr-texts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "thai.yaml") << "language: 2\ntexts:\n  \"Retry\": [no]\n";
    std::ofstream(dir / "project.yaml") << "languages:\n  key: language\n  tables: [thai.yaml]\nscenes: []\n";
    try {
        Project::load(dir);
        ADD_FAILURE() << "a list as a text was taken";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("thai.yaml:3"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace lr::test
