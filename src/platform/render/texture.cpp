#include "platform/render/texture.h"

#include <png.h>

#include <fstream>
#include <sstream>

namespace lr {

std::shared_ptr<Texture> Texture::fromPngBytes(const std::string& bytes, std::string name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw TextureError(name + ": not a PNG image (" + image.message + ")");
    image.format = PNG_FORMAT_RGBA;
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = static_cast<int>(image.width);
    tex->height = static_cast<int>(image.height);
    tex->rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, tex->rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw TextureError(tex->name + ": damaged PNG image (" + why + ")");
    }
    return tex;
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file) {
    // A device or pipe may never end (/dev/zero): only a plain file is read whole.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw TextureError(file.string() + ": not a plain file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TextureError(file.string() + ": cannot open image");
    std::stringstream ss;
    ss << in.rdbuf();
    return fromPngBytes(ss.str(), file.stem().string());
}

}  // namespace lr
