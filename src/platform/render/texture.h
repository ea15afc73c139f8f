#pragma once
// An image from the scene's assets (PNG), or a picture fetched at run time.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace lr {

struct TextureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Texture {
  public:
    // The largest image read: 16 M pixels (4096 x 4096, or any shape of that area), which decode
    // to 64 MiB; the largest PNG file or buffer: 32 MiB. Both are checked before any pixel buffer
    // is made, with the size worked out in 64 bits.
    static constexpr long long kMaxPixels = 4096LL * 4096LL;
    static constexpr std::size_t kMaxPngBytes = std::size_t{32} << 20;

    std::string name;
    int width = 0;
    int height = 0;
    // Pixels set directly (a picture decoded elsewhere, a test). An image read from a PNG leaves
    // this empty until pixels() is first called; read pixels() rather than this.
    mutable std::vector<unsigned char> rgba;
    unsigned long version = 0; // bumped when the pixels change (renderers re-upload)

    // width * height * 4 bytes, rows from the top. A PNG is decoded on the first call - when a
    // renderer first draws the image - so a headless run never holds pixels it does not draw.
    const std::vector<unsigned char>& pixels() const;

    // Both read the whole image once, so a damaged PNG is reported when the scene loads, then
    // keep only the encoded bytes. They throw TextureError naming the image for a damaged PNG,
    // one beyond the limits, or (loadPng) a path that is no plain file.
    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);
    static std::shared_ptr<Texture> fromPngBytes(const std::string& bytes, std::string name);

  private:
    mutable std::string png_; // the encoded image, until pixels() decodes it
};

} // namespace lr
