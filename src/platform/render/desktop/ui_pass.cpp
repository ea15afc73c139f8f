/*
 * Draws a frame's UI elements as blended quads in list order, with one program for textured quads
 * and one for plain fills. Pictures and labels get their GL textures from two caches, filled on
 * first use and marked as used when looked up. After the last element a sweep deletes the entries
 * that were not marked and clears the marks for the next frame. Everything here, destruction
 * included, needs the GL context to be current.
 */
#include "platform/render/desktop/ui_pass.h"

#include <cmath>

namespace lr {
namespace {

// Makes the quad from gl_VertexID alone: ids 0 to 3 give the corners (0,0), (1,0), (0,1) and
// (1,1), a triangle strip. Pixel y grows downwards, so it is flipped: y = 0 lands at clip +1, and
// the picture's first row is at the top.
const char* kVertex = R"(#version 300 es
uniform vec4 uRect;    // x, y, w, h in pixels, origin top left
uniform vec2 uScreen;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1));
    vUv = corner;
    vec2 p = uRect.xy + uRect.zw * corner;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Label bitmaps are white with coverage in alpha, so this product gives the text its colour and
// soft edges.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * uColor; }
)";

// A plain rectangle: its colour, with no picture to read.
const char* kFill = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

GLuint upload(int width, int height, const unsigned char* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Holds all that shapes a label's bitmap, such as "14/200/1/800x600/Hi". Colour is left out
// because it is applied when drawing, so a recoloured label keeps its texture; a resized window
// makes new keys.
std::string labelKey(const DrawUi& e, int size, int wrap, TextRoom room) {
    return std::to_string(size) + "/" + std::to_string(wrap) + "/" + std::to_string(e.align) + "/" +
           std::to_string(room.width) + "x" + std::to_string(room.height) + "/" + e.text;
}

} // namespace

// The vertex array stays empty, but core profiles refuse to draw without one bound.
UiPass::UiPass() : program_("ui", kVertex, kFragment), fill_("ui fill", kVertex, kFill) {
    glGenVertexArrays(1, &vao_);
}

UiPass::~UiPass() {
    for (auto& [key, t] : images_)
        glDeleteTextures(1, &t.id);
    for (auto& [key, t] : labels_)
        glDeleteTextures(1, &t.id);
    glDeleteVertexArrays(1, &vao_);
}

const UiPass::CachedTexture* UiPass::imageTexture(const std::shared_ptr<const Texture>& image) {
    // The size check keeps glTexImage2D from reading past the end of the pixels.
    if (!image || image->width <= 0 || image->height <= 0 ||
        image->pixels().size() < static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
        return nullptr;
    CachedTexture& t = images_[image.get()];
    // A texture freed and another made at the same address must not reuse the old pixels.
    if (t.id && (t.source.expired() || t.source.lock() != image || t.version != image->version)) {
        glDeleteTextures(1, &t.id);
        t.id = 0;
    }
    if (!t.id) {
        t.id = upload(image->width, image->height, image->pixels().data());
        t.width = image->width, t.height = image->height, t.version = image->version, t.source = image;
    }
    t.used = true;
    return &t;
}

// A label shows at most a window's worth of its text: that much is drawn, whatever its length.
const UiPass::CachedTexture* UiPass::textTexture(const DrawUi& label, TextRoom room) {
    const int size = static_cast<int>(std::lround(label.fontSize));
    // A width that rounds to 0 turns wrapping off.
    const int wrap = static_cast<int>(std::lround(label.w));
    if (label.text.empty() || size <= 0) return nullptr;
    CachedTexture& t = labels_[labelKey(label, size, wrap, room)];
    if (!t.id) {
        TextBitmap bitmap = text_.render(label.text, size, wrap, label.align, room);
        // The entry stays with id 0 and unmarked, so the sweep removes it; glDeleteTextures
        // ignores 0.
        if (bitmap.width == 0) return nullptr;
        t.id = upload(bitmap.width, bitmap.height, bitmap.rgba.data());
        t.width = bitmap.width, t.height = bitmap.height;
    }
    t.used = true;
    return &t;
}

// A quad of the picture `texture` tinted by `color`, or of `color` alone where there is none.
void UiPass::quad(float x, float y, float w, float h, Color color, GLuint texture, RenderCounts& counts) {
    GlProgram& p = texture ? program_ : fill_;
    if (&p != current_) {
        p.use();
        current_ = &p;
    }
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(p.uniform("uRect"), x, y, w, h);
    glUniform4f(p.uniform("uColor"), color.r, color.g, color.b, color.a);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    counts.draw(2);
}

void UiPass::draw(const std::vector<DrawUi>& ui, int width, int height, RenderCounts& counts) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: at source alpha 0.5 over 1
    // it gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    // Both programs learn the window's size; the pictured one is left in use.
    for (GlProgram* p : {&fill_, &program_}) {
        p->use();
        glUniform2f(p->uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    }
    glUniform1i(program_.uniform("uTexture"), 0);
    // Set afresh each frame, as quad() skips the switch when this matches, and other passes may
    // have changed the program since.
    current_ = &program_;
    for (const DrawUi& e : ui) {
        // A hidden element is not marked as used, so its texture goes at the end of the frame and
        // is made again when it reappears.
        if (e.color.a <= 0) continue;
        if (e.kind == DrawUi::Rect) {
            quad(e.x, e.y, e.w, e.h, e.color, 0, counts);
        } else if (e.kind == DrawUi::Image) {
            // Without a usable picture the quad falls back to a plain fill in the tint colour.
            const CachedTexture* t = imageTexture(e.image);
            quad(e.x, e.y, e.w, e.h, e.color, t ? t->id : 0, counts);
        } else if (const CachedTexture* t = textTexture(e, {width, height})) {
            const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
            const float x = e.align == 1 ? e.x + (e.w - w) / 2 : e.align == 2 ? e.x + e.w - w : e.x;
            // Whole pixels keep linear filtering from blurring the glyphs: a 41 px label centred
            // in a 100 px box at x = 10 starts at 39.5, rounded to 40.
            quad(std::round(x), std::round(e.y + (e.h - h) / 2), w, h, e.color, t->id, counts);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    dropUnused();
}

void UiPass::dropUnused() {
    const auto sweep = [](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (!it->second.used) {
                glDeleteTextures(1, &it->second.id);
                it = cache.erase(it);
            } else {
                it->second.used = false;
                ++it;
            }
        }
    };
    sweep(images_);
    sweep(labels_);
}

} // namespace lr
