/*
 * Chooses a font face for each script and words the result for the log. Where fontconfig exists,
 * discoverFonts() loads its configuration and has find() search for each row of kWanted: sorted()
 * lists the candidates, covers() tests their language and fileOf() takes out what is needed to
 * open the face. An Emscripten build returns fixed paths instead. The rows of kWanted are indexed
 * by FontFace, as the entries of FontChoice are, so their order must follow that enum.
 */
#include "platform/render/desktop/font_discovery.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <initializer_list>
#include <memory>

namespace lr {
namespace {

struct Wanted {
    const char* script;
    std::initializer_list<const char*> families;  // by preference
    std::initializer_list<const char*> languages; // the first a face covers whole wins
};

// Vietnamese has the most of the Latin letters the game shows; a face without it still serves
// English and Indonesian.
const Wanted kWanted[kFontFaces] = {
    {"Latin", {"Noto Sans", "DejaVu Sans"}, {"vi", "en"}},
    {"Thai", {"Noto Sans Thai", "Noto Sans Thai UI", "Waree"}, {"th"}},
    {"Chinese", {"Noto Sans CJK SC", "WenQuanYi Micro Hei"}, {"zh-cn"}},
};

#ifndef __EMSCRIPTEN__
// The free function is a template argument, so the deleter holds no state and the pointer stays
// the size of a raw one.
template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Config = std::unique_ptr<FcConfig, Freer<FcConfig, FcConfigDestroy>>;
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using FontSet = std::unique_ptr<FcFontSet, Freer<FcFontSet, FcFontSetDestroy>>;
using LangSet = std::unique_ptr<FcLangSet, Freer<FcLangSet, FcLangSetDestroy>>;

const FcChar8* chars(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Only an exact match counts: for "zh-cn", a face that lists Chinese for another territory alone
// is refused. The language set still belongs to the pattern and must not be freed here.
bool covers(FcPattern* font, const char* language) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, chars(language)) == FcLangEqual;
}

// A face without a file, or one known to be a bitmap, gives none; a missing index or family falls
// back to 0 or an empty name. The strings are copied, so the result outlives the pattern.
std::optional<FontFile> fileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) return std::nullopt;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    return FontFile{reinterpret_cast<const char*>(file), index,
                    family ? reinterpret_cast<const char*>(family) : ""};
}

// The installed faces in fontconfig's order for the families and the language: the families
// first, then the faces nearest them.
FontSet sorted(FcConfig* config, const Wanted& wanted, const char* language) {
    Pattern pattern(FcPatternCreate());
    for (const char* family : wanted.families)
        FcPatternAddString(pattern.get(), FC_FAMILY, chars(family));
    LangSet langs(FcLangSetCreate());
    FcLangSetAdd(langs.get(), chars(language));
    FcPatternAddLangSet(pattern.get(), FC_LANG, langs.get());
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig expects both substitutions before a sort: the first applies the user's rules, the
    // second fills in what the pattern leaves open.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off; otherwise faces that add no new characters to those before them
    // would be left out, and find() could not consider them.
    return FontSet(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
}

// Language outranks family: the whole list is searched for the first language before the second is
// tried. For Latin, a face far down that covers "vi" beats a preferred one that covers only "en".
std::optional<FontFile> find(FcConfig* config, const Wanted& wanted) {
    for (const char* language : wanted.languages) {
        FontSet fonts = sorted(config, wanted, language);
        if (!fonts) continue;
        for (int i = 0; i < fonts->nfont; ++i)
            if (covers(fonts->fonts[i], language))
                if (std::optional<FontFile> file = fileOf(fonts->fonts[i])) return file;
    }
    return std::nullopt;
}

#endif

} // namespace

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: its faces are packed with its content (cmake/web/deps.cmake), the
// Latin and Thai ones at the paths Debian gives them, the CJK one cut down to the game's texts.
FontChoice discoverFonts() {
    FontChoice choice;
    choice.face[static_cast<int>(FontFace::Latin)] =
        FontFile{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, "Noto Sans"};
    choice.face[static_cast<int>(FontFace::Thai)] =
        FontFile{"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", 0, "Noto Sans Thai"};
    choice.face[static_cast<int>(FontFace::Cjk)] =
        FontFile{"/fonts/NotoSansCJKsc-Regular-subset.otf", 0, "Noto Sans CJK SC"};
    return choice;
}
#else
FontChoice discoverFonts() {
    FontChoice choice;
    Config config(FcInitLoadConfigAndFonts());
    // Without a configuration every face stays empty, and describeMissing() then names all the
    // scripts.
    if (!config) return choice;
    for (int f = 0; f < kFontFaces; ++f)
        choice.face[f] = find(config.get(), kWanted[f]);
    return choice;
}
#endif

const char* scriptName(FontFace face) { return kWanted[static_cast<int>(face)].script; }

std::string describeFaces(const FontChoice& choice) {
    std::string line = "fonts:";
    // The line ends in a colon only before the first face, which picks the separator: "fonts:
    // Latin in ... (...); Thai in ... (...)".
    for (int f = 0; f < kFontFaces; ++f)
        if (const std::optional<FontFile>& face = choice.face[f])
            line += std::string(line.back() == ':' ? " " : "; ") + kWanted[f].script + " in " + face->family +
                    " (" + face->file + ")";
    return line;
}

std::string describeMissing(const FontChoice& choice) {
    std::string scripts;
    for (int f = 0; f < kFontFaces; ++f)
        if (!choice.face[f]) scripts += std::string(scripts.empty() ? "" : ", ") + kWanted[f].script;
    if (scripts.empty()) return "";
    return "no installed font draws " + scripts + " text: it shows as boxes";
}

} // namespace lr
