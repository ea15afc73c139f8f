/*
 * Reads PNG images through libpng's simplified interface and keeps them encoded until their pixels
 * are wanted. A file's bytes are gathered up to the limit and handed to fromPngBytes, which
 * decodes them once as a check and stores only the encoded form. pixels() decodes that again on
 * its first call and writes mutable members though it is const, so a first call must not overlap
 * another on the same texture.
 */
#include "platform/render/texture.h"

#include <png.h>

#include <fstream>

namespace lr {
namespace {

struct Header {
    int width = 0;
    int height = 0;
};

// Reads the PNG's header and checks its size against the limits; the image is ready to decode.
Header readHeader(png_image& image, const std::string& bytes, const std::string& name) {
    if (bytes.size() > Texture::kMaxPngBytes)
        throw TextureError(name + ": the PNG image is larger than " +
                           std::to_string(Texture::kMaxPngBytes >> 20) + " MiB");
    // libpng wants the structure zeroed and its version set before a read begins.
    image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw TextureError(name + ": not a PNG image (" + image.message + ")");
    const long long pixels = static_cast<long long>(image.width) * static_cast<long long>(image.height);
    if (pixels > Texture::kMaxPixels) {
        // A read that has begun holds libpng's own memory, so leaving before the decode must
        // release it.
        png_image_free(&image);
        throw TextureError(name + ": the PNG image is " + std::to_string(image.width) + " x " +
                           std::to_string(image.height) + " pixels, more than the " +
                           std::to_string(Texture::kMaxPixels) + " an image may have");
    }
    // Asking for RGBA makes libpng convert whatever the file holds, so a pixel is four bytes in
    // every case.
    image.format = PNG_FORMAT_RGBA;
    return {static_cast<int>(image.width), static_cast<int>(image.height)};
}

std::vector<unsigned char> decode(const std::string& bytes, const std::string& name, Header& h) {
    png_image image;
    h = readHeader(image, bytes, name);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(h.width) * static_cast<std::size_t>(h.height) *
                                    4);
    // A row stride of 0 means rows packed without gaps from the top, which is what the buffer's
    // size allows for.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        // The message lives inside image, so it is copied before the image is freed.
        std::string why = image.message;
        png_image_free(&image);
        throw TextureError(name + ": damaged PNG image (" + why + ")");
    }
    return rgba;
}

} // namespace

const std::vector<unsigned char>& Texture::pixels() const {
    if (!png_.empty()) {
        // A filled png_ also marks the pixels as not yet decoded; clearing it makes later calls
        // return rgba at once. If decode throws, both members stay as they were.
        Header h;
        rgba = decode(png_, name, h);
        png_ = {};
    }
    return rgba;
}

std::shared_ptr<Texture> Texture::fromPngBytes(const std::string& bytes, std::string name) {
    Header h;
    decode(bytes, name, h); // the whole image, once, so damage shows now; the pixels are let go
    auto tex = std::make_shared<Texture>();
    tex->name = std::move(name);
    tex->width = h.width;
    tex->height = h.height;
    tex->png_ = bytes;
    return tex;
}

std::shared_ptr<Texture> Texture::loadPng(const std::filesystem::path& file) {
    // A device or pipe may never end (/dev/zero): only a plain file is read, and only up to the limit.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec))
        throw TextureError(file.string() + ": not a plain file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw TextureError(file.string() + ": cannot open image");
    std::string bytes;
    char chunk[1 << 16];
    // The last chunk usually comes up short and fails the stream, so the loop goes by gcount():
    // those bytes are still added, and the next read gives 0 and ends it.
    while (in.read(chunk, sizeof chunk), in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked after each 64 KiB chunk, so no more than one chunk past the limit is ever held.
        if (bytes.size() > kMaxPngBytes)
            throw TextureError(file.string() + ": the PNG image is larger than " +
                               std::to_string(kMaxPngBytes >> 20) + " MiB");
    }
    return fromPngBytes(bytes, file.stem().string());
}

} // namespace lr
