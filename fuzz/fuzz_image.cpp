// Images: any bytes decode within the limits or end in a TextureError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        auto texture = lr::Texture::fromPngBytes(bytes, "fuzz");
        if (texture->pixels().size() != static_cast<std::size_t>(texture->width) * texture->height * 4)
            __builtin_trap();
    } catch (const lr::TextureError&) {
    }
    return 0;
}
