/*
 * Pins how names are spelled: a level's number joins its key with no padding or separator, a
 * toggle is on at exactly 1, and tags that differ only by case stay distinct.
 */
#include <gtest/gtest.h>

#include "game/vocabulary/keys.h"

namespace lr::game {
namespace {

TEST(Vocabulary, LevelKeysAppendPlainDecimal) {
    EXPECT_EQ(levelKey(keys::Percentage, 3), "Percentage3");
    EXPECT_EQ(levelKey(keys::Percentage, 30), "Percentage30");
    EXPECT_EQ(levelKey(keys::Crowns, -2), "Crowns-2");
    EXPECT_EQ(levelKey(keys::Gems, 0), "Gems0");
}

TEST(Vocabulary, ToggleIsOnOnlyAtOne) {
    EXPECT_FALSE(toggleIsOn(0));
    EXPECT_TRUE(toggleIsOn(1));
    EXPECT_FALSE(toggleIsOn(2));
}

TEST(Vocabulary, TagsDifferByCase) {
    EXPECT_NE(tags::Obstacle, tags::obstacle);
    EXPECT_NE(tags::Finish, tags::finish);
}

} // namespace
} // namespace lr::game
