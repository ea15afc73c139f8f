// Every text of the menus' language tables draws with the fonts the game finds: no character
// falls back to a missing-glyph box, Thai marks and Vietnamese stacked accents included; and so
// does every text of the game's tables.
#include <gtest/gtest.h>

#include <string>

#include "game/frontend/menu_texts.h"
#include "platform/render/desktop/text_raster.h"
#include "platform/scene/project.h"
#include "platform/scene/text_tables.h"

namespace lr::test {

TEST(MenuGlyphs, EveryTextOfTheLanguageTablesHasItsGlyphs) {
    TextRaster raster;
    auto texts = game::everyMenuText();
    ASSERT_GT(texts.size(), 100u);
    for (std::string_view text : texts) {
        const std::string s(text);
        std::u32string missing = raster.missingGlyphs(s);
        std::string codes;
        for (char32_t c : missing)
            codes += " U+" + std::to_string(static_cast<unsigned>(c));
        EXPECT_TRUE(missing.empty()) << "\"" << s << "\" lacks" << codes;
        TextBitmap drawn = raster.render(s, 24, 0, 1);
        EXPECT_GT(drawn.width, 0) << s;
    }
}

// The game's own text tables (content/texts/), every text in every language.
TEST(MenuGlyphs, EveryTextOfTheGamesTablesHasItsGlyphs) {
    TextRaster raster;
    auto project = Project::load(LR_CONTENT_DIR);
    const TextTables& tables = *project->texts();
    ASSERT_FALSE(tables.languages().empty());
    for (int language : tables.languages())
        for (const std::string& english : tables.englishTexts()) {
            const std::string shown = tables.translate(english, language);
            EXPECT_EQ(raster.missingGlyphs(shown), U"") << "language " << language << ": \"" << shown << "\"";
        }
}

TEST(MenuGlyphs, ACharacterNoFontHasIsReported) {
    TextRaster raster;
    EXPECT_EQ(raster.missingGlyphs("ok \U0010FFFD"), U"\U0010FFFD");
    EXPECT_EQ(raster.missingGlyphs("Ngôn Ngữ ภาษา 语言"), U"");
}

} // namespace lr::test
