#pragma once
// An image from the scene's assets (PNG), or a picture fetched at run time.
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
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // width * height * 4, rows from the top
    unsigned long version = 0;        // bumped when the pixels change (renderers re-upload)

    static std::shared_ptr<Texture> loadPng(const std::filesystem::path& file);
    static std::shared_ptr<Texture> fromPngBytes(const std::string& bytes, std::string name);
};

}  // namespace lr
