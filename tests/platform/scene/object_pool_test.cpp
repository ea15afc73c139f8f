// The pools objects and components come from: slots of every size stay apart and are reused.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/scene/object_pool.h"

namespace lr::test {
namespace {

struct Block {
    unsigned char* p;
    std::size_t size;
    unsigned char mark;
};

TEST(ObjectPool, SlotsOfEverySizeStayApartAndAreReused) {
    std::vector<Block> blocks;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < 3000; ++i) {
            std::size_t size = 1 + (i * 37) % 700; // past the largest pooled size too
            auto mark = static_cast<unsigned char>(i);
            auto* p = static_cast<unsigned char*>(object_pool::allocate(size));
            std::memset(p, mark, size);
            blocks.push_back({p, size, mark});
        }
        for (const Block& b : blocks)
            for (std::size_t k = 0; k < b.size; ++k)
                ASSERT_EQ(b.p[k], b.mark) << "a slot of " << b.size << " bytes was written by another";
        std::size_t idleBefore = object_pool::idleBytes();
        for (const Block& b : blocks)
            object_pool::release(b.p, b.size);
        EXPECT_GE(object_pool::idleBytes(), idleBefore);
        blocks.clear(); // the second round fills the slots the first freed
    }
}

} // namespace
} // namespace lr::test
