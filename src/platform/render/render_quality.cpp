#include "platform/render/render_quality.h"

#include <algorithm>
#include <array>

namespace lr {

RenderQuality renderQualityFor(int level) {
    static constexpr std::array<RenderQuality, 6> levels{{
        {0.5f, 0.5f, 0, false, false, 3, 4, true, false}, // Very Low
        {0.75f, 0.5f, 0, false, true, 3, 4, true, false}, // Low
        // Medium: drawn straight to the window when nothing is done to it, held at full size.
        {1.0f, 1.0f, 0, true, true, 3, 4, true, false},
        {1.0f, 0.625f, 2, true, true, 9, 4, false, false}, // High
        {1.0f, 0.75f, 4, true, true, 9, 2, false, true},   // Very High
        {1.0f, 0.75f, 4, true, true, 13, 2, false, true},  // Ultra
    }};
    return levels[static_cast<size_t>(std::clamp(level, 0, 5))];
}

} // namespace lr
