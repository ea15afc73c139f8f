// The scene's tag and type indexes: creation order kept through holes, refills and compaction.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/sequence_list.h"

namespace lr::test {
namespace {

struct Item {
    std::uint64_t seq;
    std::uint64_t sequence() const { return seq; }
};

std::vector<std::uint64_t> order(const SequenceList<Item>& list) {
    std::vector<std::uint64_t> out;
    list.forEach([&](Item* i) { out.push_back(i->seq); });
    return out;
}

TEST(SequenceList, KeepsCreationOrderThroughHolesRefillsAndCompaction) {
    std::vector<Item> items;
    for (std::uint64_t s = 1; s <= 100; ++s)
        items.push_back({s * 3}); // sparse sequences, as ids of mixed objects and components are
    SequenceList<Item> list;
    for (std::size_t i = 0; i < items.size(); i += 2)
        list.insert(&items[i]);
    for (std::size_t i = 1; i < items.size(); i += 2)
        list.insert(&items[i]); // older than the newest: goes in its place
    list.insert(&items[10]);    // already there: no copy
    EXPECT_EQ(list.size(), 100u);

    for (std::size_t i = 0; i < 80; ++i)
        if (i % 4 != 0) list.erase(&items[i]); // 60 holes: compacts on the way
    list.erase(&items[99]);                    // the newest: dropped outright
    Item stranger{6};                          // same sequence as items[1], another item
    list.erase(&stranger);
    list.insert(&items[5]); // refills where it was

    std::vector<std::uint64_t> want;
    for (std::size_t i = 0; i < 99; ++i)
        if (i >= 80 || i % 4 == 0 || i == 5) want.push_back(items[i].seq);
    EXPECT_EQ(order(list), want);
    EXPECT_EQ(list.size(), want.size());
}

} // namespace
} // namespace lr::test
