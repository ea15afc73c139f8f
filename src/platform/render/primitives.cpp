/*
 * Builds the unit cube, either from code or from the `primitive` key of a scene file. Both ways go
 * through addPrimitiveCube, which adds the collider and the renderer. For a scene file,
 * applyPrimitive looks up the material first and sets the trigger flag last.
 */
#include "platform/render/primitives.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object_keys.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_reader.h"
#include "platform/scene/type_info.h"

namespace lr {

void addPrimitiveCube(GameObject& object, std::shared_ptr<Material> material) {
    object.addComponent<BoxCollider>();
    auto& r = object.addComponent<MeshRenderer>();
    // Without a material the renderer keeps the default one its constructor made.
    if (material) r.setSharedMaterial(std::move(material));
}

GameObject& createPrimitiveCube(Scene& scene, const char* name) {
    GameObject& go = scene.createObject(name);
    addPrimitiveCube(go);
    return go;
}

namespace {

// `primitive: cube` in a scene file, with its `material` (an asset name) and `trigger` (the
// cube's own collider as a trigger zone).
void applyPrimitive(const SceneReader& r, YamlNode object, GameObject& go, const std::string& path) {
    YamlNode v = object.get("primitive");
    std::string prim = r.text(v, path, "primitive", "cube");
    if (prim != "cube") r.fail(v, path, "primitive", "cube", "'" + prim + "'");
    std::shared_ptr<Material> material;
    if (YamlNode m = object.get("material"))
        material = r.asset(m, FieldKind::Material, path, "material").as<std::shared_ptr<Material>>();
    addPrimitiveCube(go, std::move(material));
    // Has to follow addPrimitiveCube, which adds the collider used here; with no `trigger` key the
    // collider's own setting stays.
    if (YamlNode trigger = object.get("trigger"))
        go.getComponent<BoxCollider>()->setIsTrigger(r.boolean(trigger, path, "trigger"));
}

const bool registered =
    ObjectKeys::add({"primitive", "primitive: cube", {"material", "trigger"}, applyPrimitive});

} // namespace
} // namespace lr
