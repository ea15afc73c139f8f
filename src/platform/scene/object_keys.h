#pragma once
// Object keys that another layer gives meaning to (`primitive: cube`, which the layer owning
// colliders and meshes registers), as component types register. A key's companions are keys
// that mean something only beside it (`material`, `trigger`); alone they are an error.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/yaml_document.h"

namespace lr {

class GameObject;
class SceneReader;

struct ObjectKey {
    std::string key;
    std::string usage; // how the key is written, for messages: "primitive: cube"
    std::vector<std::string> companions;
    // Applied where the key stands among the object's keys; `object` is the object's whole map.
    std::function<void(const SceneReader&, YamlNode object, GameObject&, const std::string& path)> apply;
};

class ObjectKeys {
  public:
    static bool add(ObjectKey key); // returns true, for registering from a static initialiser
    static const ObjectKey* find(std::string_view key);
    // The registered key that `companion` belongs to, or null.
    static const ObjectKey* ownerOf(std::string_view companion);
    static const std::vector<ObjectKey>& all() { return list(); }

  private:
    static std::vector<ObjectKey>& list();
};

} // namespace lr
