#include "platform/render/render_quality.h"

#include <algorithm>
#include <array>

namespace lr {

RenderQuality renderQualityFor(int level) {
    static constexpr std::array<RenderQuality, 6> levels{{
        {0.5f, 0, 3, 4},  // Very Low
        {0.75f, 0, 5, 4}, // Low
        {1.0f, 0, 5, 2},  // Medium
        {1.0f, 2, 9, 2},  // High
        {1.0f, 4, 9, 2},  // Very High
        {1.0f, 4, 13, 2}, // Ultra
    }};
    return levels[static_cast<size_t>(std::clamp(level, 0, 5))];
}

} // namespace lr
