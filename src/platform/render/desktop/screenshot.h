#pragma once
#include <filesystem>

#include "platform/render/desktop/renderer.h"

namespace lr {

// Writes the picture as an RGBA PNG; throws RenderError when the file cannot be written.
void writePng(const Picture& picture, const std::filesystem::path& file);

} // namespace lr
