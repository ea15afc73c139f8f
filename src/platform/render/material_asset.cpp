// `assets: materials:` in scene files: a colour, an emission and named float and colour properties.
#include "platform/render/material.h"
#include "platform/scene/asset_kinds.h"
#include "platform/scene/scene_reader.h"

namespace lr {
namespace {

// Builds one material from its entry in a scene file. Keys left out keep Material's defaults, so
// an entry with only `emission: 2` gives a white material with that emission.
FieldValue readMaterial(const SceneReader& r, YamlNode n, const std::string& name, const std::string& where) {
    auto m = std::make_shared<Material>();
    m->name = name;
    if (!n.isMap()) r.fail(n, "", where, "a map of color, emission, floats, colors");
    for (auto [k, v] : n.pairs()) {
        std::string_view key = k.scalar();
        // A `floats` or `colors` entry whose value is not a map matches neither of its branches
        // and falls to the last one, so it is reported just as an unknown key is.
        if (key == "color")
            m->color = r.color(v, "", where + ".color");
        else if (key == "emission")
            m->emission = r.number(v, "", where + ".emission");
        else if (key == "floats" && v.isMap())
            for (auto [fk, fv] : v.pairs())
                m->floats[std::string(fk.scalar())] = r.number(fv, "", where + ".floats");
        else if (key == "colors" && v.isMap())
            for (auto [ck, cv] : v.pairs())
                m->colors[std::string(ck.scalar())] = r.color(cv, "", where + ".colors");
        else
            r.fail(k, "", where, "color, emission, floats or colors", "'" + std::string(key) + "'");
    }
    return m;
}

// Initialising this constant is what adds the `materials` kind, with readMaterial as its reader.
const bool registered = AssetKinds::add(
    {"materials", FieldKind::Material, "a material", std::shared_ptr<Material>(), readMaterial});

} // namespace
} // namespace lr
