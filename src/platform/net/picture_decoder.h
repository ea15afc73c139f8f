#pragma once
// Pictures that come over the network: PNG or JPEG, told apart by their first bytes. The size
// the header claims is checked against a pixel budget before any pixel is decoded, so a small
// file that claims to be enormous costs nothing.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/texture.h"

namespace lr {

struct PictureError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Decodes `bytes` into an RGBA texture called `name`. Throws PictureError when the bytes are
// neither PNG nor JPEG, are damaged or cut short, or claim more than `maxPixels` pixels.
std::shared_ptr<Texture> decodePicture(const std::string& bytes, std::string name, long long maxPixels);

} // namespace lr
