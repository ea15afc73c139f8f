// A label's picture holds what its room can show: a text of any length makes a picture no larger
// than the room (and a line), while a text that fits is drawn whole, as it always was.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/desktop/text_raster.h"

namespace lr {
namespace {

constexpr TextRoom kWindow{1280, 720};

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string s;
    s.reserve(bytes + piece.size());
    while (s.size() < bytes)
        s += piece;
    return s;
}

TEST(TextRoom, ALongTextMakesAPictureNoLargerThanItsRoom) {
    TextRaster raster;
    const int line = raster.render("Ag", 28, 0, 0).height;
    ASSERT_GT(line, 0);
    struct Case {
        const char* what;
        std::string text;
        int wrap;
    };
    const Case cases[] = {
        {"a megabyte of words, wrapped", repeated("many words of menu text ", 1 << 20), 600},
        {"a megabyte on one line", repeated("many words of menu text ", 1 << 20), 0},
        {"500 KB of one-letter lines", repeated("x\n", 500 * 1024), 600},
        {"a megabyte with no space", repeated("w", 1 << 20), 600},
        {"a megabyte of Chinese", repeated("中文菜单", 1 << 20), 600},
        {"a megabyte of zero-width spaces", repeated("\u200B", 1 << 20), 600},
        {"a megabyte of combining marks", "e" + repeated("\u0301", 1 << 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextBitmap b = raster.render(c.text, 28, c.wrap, 1, kWindow);
        EXPECT_LE(b.width, kWindow.width);
        EXPECT_LE(b.height, kWindow.height + 2 * line);
        EXPECT_EQ(b.rgba.size(), static_cast<std::size_t>(b.width) * static_cast<std::size_t>(b.height) * 4);
    }
}

TEST(TextRoom, ATextThatFitsIsDrawnWholeAsWithoutARoom) {
    TextRaster raster;
    for (const std::string& text :
         {std::string("Play"), std::string("Ngôn Ngữ\nภาษา 语言"), repeated("word ", 400)}) {
        const TextBitmap free = raster.render(text, 28, 600, 1);
        const TextBitmap roomy = raster.render(text, 28, 600, 1, kWindow);
        EXPECT_EQ(roomy.width, free.width) << text;
        EXPECT_EQ(roomy.height, free.height) << text;
        EXPECT_EQ(roomy.rgba, free.rgba) << text;
    }
    // Lines past the room's height are left out; the ones that show are as they were.
    const TextBitmap one = raster.render("line", 28, 0, 0);
    const TextBitmap cut = raster.render(repeated("line\n", 100 * 5), 28, 0, 0, {200, 3 * one.height});
    EXPECT_EQ(cut.height, 4 * one.height);
}

} // namespace
} // namespace lr
