// Scene files: any text is read and, when it is a valid scene, built into one. A bad file must
// end in a SceneError, never a crash, a hang or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::unique_ptr<lr::Scene> scene = lr::loadSceneText(text, "/nonexistent", "fuzz");
    } catch (const std::exception&) {
    }
    lr::Log::clearHistory();
    return 0;
}
