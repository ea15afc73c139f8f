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

// Every field a scene file can set says what it means: a new field brings its `.means(...)`.
TEST(TypesCommand, EveryFieldSaysWhatItMeans) {
    auto r = runLinerunner({"types"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream lines(r.out);
    std::string type, line, bare;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0) type = line.substr(3);
        bool fieldRow = line.rfind("| `", 0) == 0;
        if (fieldRow && line.ends_with("|  |"))
            bare += "\n  " + type + " " + line.substr(2, line.find(" |") - 2);
    }
    EXPECT_EQ(bare, "") << "fields without a meaning (add .means(\"...\") after each in describe):" << bare;
}

} // namespace lr::test
