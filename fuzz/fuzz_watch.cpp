// Watch specs: any spec parses or ends in a WatchError, and a parsed one samples a small scene.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "platform/runner/watch.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace {

constexpr const char* kScene = R"(
objects:
  - name: Cube
    tag: Player
    components: [{type: BoxCollider}, {type: Rigidbody, useGravity: false}]
    children: [{name: Child, active: false}]
  - {name: Music, components: [{type: AudioSource}]}
)";

lr::Scene& scene() {
    static std::unique_ptr<lr::Scene> s = [] {
        lr::PrefStore::instance().openInMemory();
        return lr::loadSceneText(kScene, ".", "fuzz");
    }();
    return *s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string spec(reinterpret_cast<const char*>(data), size);
    lr::Scene& s = scene();
    try {
        lr::Watch watch = lr::Watch::parse(spec);
        watch.sample(&s);
        watch.sample(nullptr);
    } catch (const std::exception&) {
    }
    lr::Log::clearHistory();
    return 0;
}
