#pragma once
// Finds the faces labels are drawn with through fontconfig, by family and language rather than by
// path: for each script the families the game is drawn with by preference (Noto), then the light
// ones the package depends on, then any installed face that covers the script's language.
#include <optional>
#include <string>

#include "platform/render/desktop/text_raster.h"

namespace lr {

struct FontFile {
    std::string file;
    long index = 0; // face in a collection
    std::string family;
};

struct FontChoice {
    std::optional<FontFile> face[kFontFaces];
};

// What the current fontconfig configuration (FONTCONFIG_FILE and the rest) offers, read afresh.
FontChoice discoverFonts();

// The script a face draws, as the log names it: "Latin", "Thai", "Chinese".
const char* scriptName(FontFace face);

// One line naming the face each script is drawn with, and one naming the scripts no face draws
// (empty when every script has a face).
std::string describeFaces(const FontChoice& choice);
std::string describeMissing(const FontChoice& choice);

} // namespace lr
