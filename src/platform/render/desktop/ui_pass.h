#pragma once
// Draws the UI list over the finished picture: coloured rectangles, pictures and text labels,
// blended, in list order. Keeps a GL texture per picture and per label, and lets go of the
// ones a frame did not use.
#include <map>
#include <memory>
#include <string>

#include "platform/render/desktop/gl_program.h"
#include "platform/render/desktop/render_counts.h"
#include "platform/render/desktop/text_raster.h"
#include "platform/render/draw_list.h"

namespace lr {

class UiPass {
  public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const std::vector<DrawUi>& ui, int width, int height, RenderCounts& counts);

  private:
    struct CachedTexture {
        GLuint id = 0;
        int width = 0, height = 0;
        unsigned long version = 0;
        std::weak_ptr<const Texture> source;
        bool used = false;
    };
    const CachedTexture* imageTexture(const std::shared_ptr<const Texture>& image);
    const CachedTexture* textTexture(const DrawUi& label, TextRoom room);
    void quad(float x, float y, float w, float h, Color color, GLuint texture, RenderCounts& counts);
    void dropUnused();

    GlProgram program_, fill_;
    GlProgram* current_ = nullptr; // the program in use, which the last quad drew with
    GLuint vao_ = 0;
    TextRaster text_;
    std::map<const Texture*, CachedTexture> images_;
    std::map<std::string, CachedTexture> labels_;
};

} // namespace lr
