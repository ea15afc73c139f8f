// What the glitch does to each row of the picture in a tick.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/glitch_rows.h"

namespace lr {
namespace {

constexpr int kRows = 240;

GlitchFrame glitchFrame(float time, float blocks, float flip, float split, int height) {
    GlitchFrame f;
    lr::glitchFrame(time, blocks, flip, split, height, f);
    return f;
}

float shift(const GlitchFrame& f, int row) { return f.rows[static_cast<size_t>(row) * 2]; }
float shown(const GlitchFrame& f, int row) { return f.rows[static_cast<size_t>(row) * 2 + 1]; }

TEST(GlitchRows, NoStrengthShowsEveryRowWhereItIs) {
    const GlitchFrame f = glitchFrame(3.7f, 0, 0, 0, kRows);
    ASSERT_EQ(f.rows.size(), static_cast<size_t>(kRows) * 2);
    EXPECT_EQ(f.split, 0);
    for (int y = 0; y < kRows; ++y) {
        EXPECT_EQ(shift(f, y), 0);
        EXPECT_FLOAT_EQ(shown(f, y), (y + 0.5f) / kRows);
    }
}

// Blocks slide whole (a tenth of the rows each, in 24 blocks of ten), lines jitter by at most
// half a hundredth of the width, and strengths past 1 count as 1.
TEST(GlitchRows, BlocksSlideWholeAndLinesJitterALittle) {
    int sliding = 0;
    for (float time = 0; time < 10; time += 1.0f / 12) {
        const GlitchFrame blocks = glitchFrame(time, 5, 0, 0, kRows);
        for (int b = 0; b < 24; ++b) {
            for (int y = b * 10; y < b * 10 + 10; ++y)
                ASSERT_EQ(shift(blocks, y), shift(blocks, b * 10)) << "row " << y << " at " << time;
            EXPECT_LE(std::abs(shift(blocks, b * 10)), 0.075f);
            sliding += shift(blocks, b * 10) != 0;
        }
        const GlitchFrame flip = glitchFrame(time, 0, 1, 0, kRows);
        for (int y = 0; y < kRows; ++y)
            ASSERT_LE(std::abs(shift(flip, y)), 0.005f);
    }
    // 0.4 of the blocks at full strength, over 120 ticks of 24.
    EXPECT_NEAR(sliding / (120.0 * 24), 0.4, 0.08);
}

TEST(GlitchRows, ThePictureRollsNowAndThenAndColoursSplitByTheTick) {
    int rolled = 0;
    for (float time = 0; time < 100; time += 1.0f / 12) {
        const GlitchFrame f = glitchFrame(time, 0, 1, 1, kRows);
        rolled += std::abs(shown(f, 0) - 0.5f / kRows) > 1e-6f;
        EXPECT_GE(f.split, 0.0075f - 1e-6f);
        EXPECT_LE(f.split, 0.0225f + 1e-6f);
    }
    // A quarter of the ticks at full strength, over 1,200.
    EXPECT_NEAR(rolled / 1200.0, 0.25, 0.05);
}

} // namespace
} // namespace lr
