// Object names are interned: equal names share one string, and each reads as its own text
// whatever happens to the others that held it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/object_name.h"

namespace lr::test {

TEST(ObjectName, EqualTextsShareOneStringAndEachKeepsItsOwnText) {
    ObjectName a = "Tail";
    ObjectName b = std::string("Tail");
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(a, b);

    b = "Debris"; // renaming one leaves the other as it was
    EXPECT_EQ(a, "Tail");
    EXPECT_EQ(b, "Debris");
    EXPECT_NE(a, b);

    // A copy outlives the name it was copied from, and the last holder gone, the text can be
    // interned afresh.
    auto first = std::make_unique<ObjectName>("Only Once");
    ObjectName copy = *first;
    first.reset();
    EXPECT_EQ(copy, "Only Once");
    copy = ObjectName();
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(ObjectName("Only Once"), "Only Once");

    EXPECT_EQ("/" + a + "(Clone)", "/Tail(Clone)");
    const std::string& asString = a;
    EXPECT_EQ(asString, "Tail");
    EXPECT_EQ(ObjectName(""), ObjectName());
}

} // namespace lr::test
