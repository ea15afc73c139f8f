#include <gtest/gtest.h>

#include "platform/render/desktop/text_raster.h"

namespace lr {
namespace {

TEST(TextFaces, EachScriptGoesToTheFaceThatHasIt) {
    struct Case {
        char32_t c;
        FontFace previous, face;
    };
    const Case cases[] = {
        {U'A', FontFace::Latin, FontFace::Latin},
        {U'ệ', FontFace::Latin, FontFace::Latin}, // Vietnamese, precomposed
        {U'ก', FontFace::Latin, FontFace::Thai},
        {U'\u0E31', FontFace::Latin, FontFace::Thai}, // a Thai vowel mark is Thai, not a combining mark
        {U'中', FontFace::Latin, FontFace::Cjk},
        {U'。', FontFace::Latin, FontFace::Cjk},
        {U'\u0301', FontFace::Thai, FontFace::Thai}, // a combining accent stays with what it sits on
        {U'\u0301', FontFace::Latin, FontFace::Latin},
        {U' ', FontFace::Cjk, FontFace::Latin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(faceFor(c.c, c.previous), c.face) << static_cast<unsigned>(c.c);
}

} // namespace
} // namespace lr
