// `assets: images:` in scene files: PNG files, relative to the scene file.
#include "platform/render/texture.h"
#include "platform/scene/asset_kinds.h"
#include "platform/scene/scene_reader.h"

namespace lr {
namespace {

FieldValue readImage(const SceneReader& r, YamlNode n, const std::string& name, const std::string& where) {
    YamlNode file = n.get("file");
    if (!n.isMap() || !file) r.fail(n, "", where, "{file: PATH}");
    try {
        auto t = Texture::loadPng(r.path(file, where + ".file"));
        // The asset's name in the scene file replaces the file's stem, which loadPng gave it.
        t->name = name;
        return t;
    } catch (const SceneError&) {
        // Passed on unchanged, so the handler below does not report it a second time as an
        // unreadable PNG.
        throw;
    } catch (const std::exception& e) {
        r.fail(file, "", where + ".file", "a readable PNG file", e.what());
    }
}

// Does the deferred decoding ahead of the first draw; a null texture is skipped.
void decodeImage(const FieldValue& v) {
    if (const auto& texture = v.as<std::shared_ptr<Texture>>()) texture->pixels();
}

// Set for its side effect: the kind is registered during static initialisation.
const bool registered = AssetKinds::add(
    {"images", FieldKind::Texture, "an image", std::shared_ptr<Texture>(), readImage, decodeImage});

} // namespace
} // namespace lr
