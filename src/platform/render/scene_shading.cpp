/*
 * Picks the scene shader variant a draw list needs and spells it as preprocessor lines. The lights
 * and the fog settle the variant; its bright flag keeps its default here, for the caller to set
 * before asking for the lines.
 */
#include "platform/render/scene_shading.h"

#include <algorithm>

namespace lr {

SceneShading sceneShadingFor(const DrawList& list) {
    SceneShading s;
    // Lights past the limit count for nothing: with six lights, of which the second and the sixth
    // are point lights, pointLights is 1.
    const size_t shining = std::min<size_t>(list.lights.size(), kMaxSceneLights);
    s.pointLights =
        static_cast<int>(std::count_if(list.lights.begin(), list.lights.begin() + static_cast<long>(shining),
                                       [](const DrawLight& l) { return l.point; }));
    // At no density every surface keeps all of its own colour.
    s.fog = list.fog.enabled && list.fog.density > 0;
    return s;
}

std::string sceneShadingDefines(const SceneShading& shading) {
    return "#define POINT_LIGHTS " + std::to_string(shading.pointLights) + "\n#define FOG " +
           (shading.fog ? "1" : "0") + "\n#define BRIGHT " + (shading.bright ? "1" : "0") +
           "\n#define BRIGHT_SCALE " + std::to_string(kBrightScale) + "\n";
}

} // namespace lr
