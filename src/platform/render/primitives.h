#pragma once
// The primitive unit cube: a box collider of size 1 and a mesh renderer.
#include <memory>

namespace lr {

class GameObject;
class Material;

void addPrimitiveCube(GameObject& object, std::shared_ptr<Material> material = nullptr);
GameObject& createPrimitiveCube(class Scene& scene, const char* name = "Cube");

} // namespace lr
