/*
 * Makes a cube from a box collider and a mesh renderer, on a given or a newly created object; a
 * null material leaves the renderer's own in place.
 */
#include "platform/scene/primitives.h"

#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"

namespace lr {

void addPrimitiveCube(GameObject& object, std::shared_ptr<Material> material) {
    object.addComponent<BoxCollider>();
    auto& r = object.addComponent<MeshRenderer>();
    if (material) r.setSharedMaterial(std::move(material));
}

GameObject& createPrimitiveCube(Scene& scene, const char* name) {
    GameObject& go = scene.createObject(name);
    addPrimitiveCube(go);
    return go;
}

}  // namespace lr
