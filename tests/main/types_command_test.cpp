// docs/scene-types.md is what `linerunner types` prints: the list level authors read must
// name every type and field the build really has.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/run_process.h"

namespace lr::test {

TEST(TypesCommand, TheCommittedListIsCurrent) {
    auto r = runLinerunner({"types"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream doc(std::string(LR_TEST_DIR) + "/../docs/scene-types.md");
    std::stringstream committed;
    committed << doc.rdbuf();
    EXPECT_EQ(committed.str(), r.out) << "run `linerunner types > docs/scene-types.md` and commit it";
    EXPECT_NE(r.out.find("## GameEditor"), std::string::npos);
    EXPECT_NE(r.out.find("## Rigidbody"), std::string::npos);
}

}  // namespace lr::test
