#pragma once
// Turns UTF-8 labels into pictures with SDL2_ttf (shaped by HarfBuzz). Text falls back by
// script across three faces that fontconfig finds (font_discovery.h): one for Latin (English,
// Vietnamese and the rest), one for Thai and one for Chinese. Lines break at '\n' and wrap at spaces (and
// between CJK characters) to fit a width.
#include <map>
#include <string>
#include <vector>

struct _TTF_Font;

namespace lr {

enum class FontFace { Latin, Thai, Cjk };
inline constexpr int kFontFaces = 3;

// White pixels whose alpha is the glyphs' coverage, rows from the top; tinted when drawn.
struct TextBitmap {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// The most of a label's picture that can show, in pixels (the window it is drawn in).
struct TextRoom {
    int width = 4096, height = 4096;
};

// The face a character is drawn with; combining marks stay with the face before them.
FontFace faceFor(char32_t c, FontFace previous);

class TextRaster {
  public:
    // Throws RenderError when the Latin face cannot be opened; a missing Thai or CJK face only
    // means those characters are drawn with the Latin face.
    TextRaster();
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // `pixelSize` is the font's size in pixels; lines longer than `wrapWidth` (when above 0) wrap.
    // `align`: 0 left, 1 centre, 2 right, for lines of different lengths. Only what fits in
    // `room` is laid out and drawn: the first lines that fill its height (the last one may be
    // cut off), each cut at its width. The picture is never larger than the room and a line,
    // and the time and memory it takes follow the room, not the text's length.
    TextBitmap render(const std::string& utf8, int pixelSize, int wrapWidth, int align, TextRoom room = {});
    // The characters of `utf8` that the face render() would draw them with has no glyph for
    // (each once, in order of appearance); empty when every character shows.
    std::u32string missingGlyphs(const std::string& utf8);

  private:
    struct Faces {
        _TTF_Font* face[kFontFaces] = {};
    };
    Faces& facesFor(int pixelSize);
    _TTF_Font* open(FontFace face, int pixelSize);

    std::string files_[kFontFaces];
    long indices_[kFontFaces] = {};
    std::map<int, Faces> sizes_;
};

} // namespace lr
