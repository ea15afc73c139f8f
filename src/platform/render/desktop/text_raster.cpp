#include "platform/render/desktop/text_raster.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/desktop/font_discovery.h"
#include "platform/render/desktop/render_error.h"

namespace lr {
namespace {

constexpr int kMaxPixelSize = 512;

// The OpenType script each face shapes.
const char* const kScripts[kFontFaces] = {"Latn", "Thai", "Hani"};

bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Decodes one character at `i` and moves past it; a broken sequence reads as U+FFFD.
char32_t nextChar(const std::string& s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

struct Run {
    FontFace face;
    std::string text;
};

// A piece of a line that wrapping keeps whole: a word, a run of spaces, or one CJK character.
struct Unit {
    std::vector<Run> runs;
    bool space = false;
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
    std::size_t bytes = 0;
};

void appendTo(std::vector<Run>& runs, FontFace face, const std::string& text) {
    if (!runs.empty() && runs.back().face == face)
        runs.back().text += text;
    else
        runs.push_back({face, text});
}

} // namespace

FontFace faceFor(char32_t c, FontFace previous) {
    if (isCombining(c)) return previous;
    if (c >= 0x0E00 && c <= 0x0E7F) return FontFace::Thai;
    if (isCjk(c)) return FontFace::Cjk;
    return FontFace::Latin;
}

TextRaster::TextRaster() {
    if (TTF_Init() != 0) throw RenderError(std::string("cannot start SDL2_ttf: ") + TTF_GetError());
    const FontChoice fonts = discoverFonts();
    for (int f = 0; f < kFontFaces; ++f)
        if (fonts.face[f]) files_[f] = fonts.face[f]->file, indices_[f] = fonts.face[f]->index;
    if (files_[0].empty()) {
        TTF_Quit();
        throw RenderError("no font for Latin text found (install fonts-dejavu-core)");
    }
    Log::info(describeFaces(fonts));
    if (const std::string missing = describeMissing(fonts); !missing.empty()) Log::warning(missing);
}

TextRaster::~TextRaster() {
    for (auto& [size, faces] : sizes_)
        for (_TTF_Font* f : faces.face)
            if (f) TTF_CloseFont(f);
    TTF_Quit();
}

_TTF_Font* TextRaster::open(FontFace face, int pixelSize) {
    const int f = static_cast<int>(face);
    if (files_[f].empty()) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(files_[f].c_str(), pixelSize, indices_[f]);
    if (!font) {
        Log::warning("cannot open font " + files_[f] + ": " + TTF_GetError());
        files_[f].clear();
        return nullptr;
    }
    TTF_SetFontScriptName(font, kScripts[f]);
    return font;
}

TextRaster::Faces& TextRaster::facesFor(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    Faces faces;
    for (int f = 0; f < kFontFaces; ++f)
        faces.face[f] = open(static_cast<FontFace>(f), pixelSize);
    if (!faces.face[0])
        throw RenderError("cannot open the Latin font at " + std::to_string(pixelSize) + " px");
    return sizes_.emplace(pixelSize, faces).first->second;
}

TextBitmap TextRaster::render(const std::string& utf8, int pixelSize, int wrapWidth, int align,
                              TextRoom room) {
    TextBitmap out;
    if (utf8.empty()) return out;
    Faces& faces = facesFor(std::clamp(pixelSize, 1, kMaxPixelSize));
    const auto fontOf = [&](FontFace f) {
        TTF_Font* font = faces.face[static_cast<int>(f)];
        return font ? font : faces.face[0];
    };
    const auto widthOf = [&](const Run& r) {
        int w = 0;
        TTF_SizeUTF8(fontOf(r.face), r.text.c_str(), &w, nullptr);
        return w;
    };
    // Only what can show is laid out: lines until the room's height is filled (the last may be
    // cut), each line until the room's width is filled. The rest of the text is never shaped,
    // so a text of any length costs what its room costs.
    const int roomWidth = std::max(1, room.width), roomHeight = std::max(1, room.height);
    // Text wraps within the room at the widest: a wider box could not show more.
    if (wrapWidth > roomWidth) wrapWidth = roomWidth;
    const int lineHeight = std::max(1, TTF_FontAscent(faces.face[0]) - TTF_FontDescent(faces.face[0]));
    const std::size_t maxLines = static_cast<std::size_t>(roomHeight / lineHeight) + 1;

    // Cuts a run to the characters that fit in `room` pixels.
    const auto fitRun = [&](Run& r, int room) {
        int extent = 0, count = 0;
        TTF_MeasureUTF8(fontOf(r.face), r.text.c_str(), std::max(0, room), &extent, &count);
        std::size_t at = 0;
        for (int c = 0; c < count && at < r.text.size(); ++c)
            nextChar(r.text, at);
        r.text.resize(at);
    };

    // A word longer than this is laid out in pieces, so that no one piece is shaped whole; a
    // line holds at most kMaxLineBytes (a window's width of the smallest legible characters, a
    // few times over). Past 30 combining marks in a row the rest are dropped, as stream-safe
    // Unicode text never has more: stacked that high they are one smudge anyway.
    constexpr std::size_t kMaxUnitBytes = 256, kMaxLineBytes = 4 * 1024;
    constexpr int kMaxMarksInRow = 30;
    int marksInRow = 0;
    std::vector<Line> lines(1);
    bool full = false;     // the room holds no more lines
    bool lineDone = false; // the line is as wide as the room: the rest of it is skipped
    const auto newLine = [&] {
        if (lines.size() == maxLines) {
            full = true;
            return;
        }
        lines.emplace_back();
        lineDone = false;
    };
    const auto place = [&](Unit& u) {
        if (full || lineDone) return;
        for (const Run& r : u.runs)
            u.width += widthOf(r);
        if (wrapWidth > 0 && !lines.back().runs.empty() && !u.space &&
            lines.back().width + u.width > wrapWidth) {
            newLine();
            if (full) return;
        }
        Line& target = lines.back();
        if (u.space && target.runs.empty() && lines.size() > 1) return; // no leading space on a wrapped line
        if (target.width + u.width > roomWidth) {
            int room = roomWidth - target.width;
            for (Run& r : u.runs) {
                if (room <= 0) break;
                Run cut = r;
                fitRun(cut, room);
                const int w = widthOf(cut);
                appendTo(target.runs, cut.face, cut.text);
                target.width += w;
                room -= w;
            }
            // Wrapped text goes on at the next line; unwrapped text at the next '\n'.
            if (wrapWidth > 0)
                target.width = std::max(target.width, roomWidth);
            else
                lineDone = true;
            return;
        }
        for (const Run& r : u.runs) {
            appendTo(target.runs, r.face, r.text);
            target.bytes += r.text.size();
        }
        target.width += u.width;
        // Characters that take no room (zero-width spaces, marks) still cost shaping: a line
        // holds so many bytes at most.
        if (target.bytes >= kMaxLineBytes) {
            if (wrapWidth > 0)
                newLine();
            else
                lineDone = true;
        }
    };

    Unit unit;
    std::size_t unitBytes = 0;
    const auto finishUnit = [&] {
        if (!unit.runs.empty()) place(unit);
        unit = Unit{};
        unitBytes = 0;
    };
    FontFace face = FontFace::Latin;
    for (size_t i = 0; i < utf8.size() && !full;) {
        if (lineDone) {
            // Skip to the next line break without decoding what lies between.
            const std::size_t lf = utf8.find('\n', i);
            if (lf == std::string::npos) break;
            i = lf;
            unit = Unit{};
            unitBytes = 0;
        }
        const size_t start = i;
        const char32_t c = nextChar(utf8, i);
        if (c == '\n') {
            finishUnit();
            newLine();
            continue;
        }
        marksInRow = isCombining(c) ? marksInRow + 1 : 0;
        if (marksInRow > kMaxMarksInRow) continue;
        face = faceFor(c, face);
        if (face == FontFace::Latin && c > 0x7F && !TTF_GlyphIsProvided32(faces.face[0], c) &&
            faces.face[2] && TTF_GlyphIsProvided32(faces.face[2], c))
            face = FontFace::Cjk;
        const bool space = c == ' ' || c == '\t';
        const bool own = face == FontFace::Cjk && !isCombining(c);
        const std::string piece =
            c == '\t' ? std::string(" ")
                      : (c == 0xFFFD ? std::string("\xEF\xBF\xBD") : utf8.substr(start, i - start));
        if (unit.runs.empty() || unit.space != space || own ||
            (unit.runs.back().face == FontFace::Cjk && !isCombining(c)) ||
            (unitBytes >= kMaxUnitBytes && !isCombining(c))) {
            finishUnit();
            if (full || lineDone) continue;
            unit.space = space;
        }
        appendTo(unit.runs, face, piece);
        unitBytes += piece.size();
    }
    finishUnit();

    // Trailing spaces do not count towards a line's width.
    for (Line& line : lines) {
        while (!line.runs.empty() && !line.runs.back().text.empty() && line.runs.back().text.back() == ' ') {
            line.runs.back().text.pop_back();
            if (line.runs.back().text.empty()) line.runs.pop_back();
        }
        line.width = 0;
        for (const Run& r : line.runs)
            line.width += widthOf(r);
    }

    struct Metrics {
        int ascent, height;
    };
    std::vector<Metrics> metrics;
    for (const Line& line : lines) {
        int ascent = TTF_FontAscent(faces.face[0]), descent = -TTF_FontDescent(faces.face[0]);
        for (const Run& r : line.runs) {
            ascent = std::max(ascent, TTF_FontAscent(fontOf(r.face)));
            descent = std::max(descent, -TTF_FontDescent(fontOf(r.face)));
        }
        metrics.push_back({ascent, ascent + descent});
        out.width = std::max(out.width, line.width);
        out.height += ascent + descent;
    }
    out.width = std::min(out.width, roomWidth);
    if (out.width == 0 || out.height == 0) return {};
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
    for (size_t p = 3; p < out.rgba.size(); p += 4)
        out.rgba[p] = 0;

    int top = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        int x = align == 1 ? (out.width - line.width) / 2 : align == 2 ? out.width - line.width : 0;
        for (const Run& r : line.runs) {
            TTF_Font* font = fontOf(r.face);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, r.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!glyphs) continue;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!rgba) continue;
            const int y0 = top + metrics[l].ascent - TTF_FontAscent(font);
            const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
            for (int y = 0; y < rgba->h; ++y) {
                const int ty = y0 + y;
                if (ty < 0 || ty >= out.height) continue;
                for (int px = 0; px < rgba->w; ++px) {
                    const int tx = x + px;
                    if (tx < 0 || tx >= out.width) continue;
                    unsigned char& a = out.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(out.width) +
                                                 static_cast<size_t>(tx)) *
                                                    4 +
                                                3];
                    a = std::max(a, pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch) +
                                           static_cast<size_t>(px) * 4 + 3]);
                }
            }
            x += widthOf(r);
            SDL_FreeSurface(rgba);
        }
        top += metrics[l].height;
    }
    return out;
}

std::u32string TextRaster::missingGlyphs(const std::string& utf8) {
    Faces& faces = facesFor(24);
    std::u32string missing;
    FontFace face = FontFace::Latin;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = nextChar(utf8, i);
        if (c == '\n') continue;
        face = faceFor(c, face);
        if (face == FontFace::Latin && c > 0x7F && !TTF_GlyphIsProvided32(faces.face[0], c) &&
            faces.face[2] && TTF_GlyphIsProvided32(faces.face[2], c))
            face = FontFace::Cjk;
        _TTF_Font* font =
            faces.face[static_cast<int>(face)] ? faces.face[static_cast<int>(face)] : faces.face[0];
        if ((c == 0xFFFD || !TTF_GlyphIsProvided32(font, c)) && missing.find(c) == std::u32string::npos)
            missing += c;
    }
    return missing;
}

} // namespace lr
