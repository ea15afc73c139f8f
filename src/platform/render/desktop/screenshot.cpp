/*
 * Hands a picture to libpng's simplified API as 8-bit RGBA and turns a failed write into an
 * exception that carries libpng's own message.
 */
#include "platform/render/desktop/screenshot.h"

#include <png.h>

#include "platform/render/desktop/render_error.h"

namespace lr {

void writePng(const Picture& picture, const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed.
    if (!png_image_write_to_file(&image, file.c_str(), 0, picture.rgba.data(), 0, nullptr))
        throw RenderError("cannot write the screenshot " + file.string() + ": " + image.message);
}

} // namespace lr
