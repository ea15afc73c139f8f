#pragma once
// The kinds of asset a scene file declares under `assets:` (materials, clips, images), each
// registered by the layer that owns it, as component types are: the loader reads the section,
// hands every entry to its kind, and fields of the kind's field kind name the entries.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/field_value.h"
#include "platform/scene/type_info.h"
#include "platform/scene/yaml_document.h"

namespace lr {

class SceneReader;

struct AssetKind {
    std::string section; // the key under `assets:`: "materials"
    FieldKind field;     // fields of this kind name these assets
    std::string noun;    // "a material", for messages
    FieldValue none;     // the field value when a field names nothing
    // Reads one entry; `where` is its place for messages ("assets.materials.stone").
    std::function<FieldValue(const SceneReader&, YamlNode entry, const std::string& name,
                             const std::string& where)>
        read;
    // Does ahead of time what the asset would do when first used (a clip decodes its samples, an
    // image its pixels), so that a scene loaded in the background never does it in a frame. Null
    // when there is nothing to do. It may throw; the asset then fails again when used.
    std::function<void(const FieldValue&)> warm = {};
};

class AssetKinds {
  public:
    static bool add(AssetKind kind); // returns true, for registering from a static initialiser
    static const AssetKind* bySection(std::string_view section);
    static const AssetKind* byField(FieldKind field);
    // The sections in name order, the last joined by `lastJoin`: "clips, images or materials".
    static std::string sectionList(const char* lastJoin);

  private:
    static std::vector<AssetKind>& all();
};

} // namespace lr
