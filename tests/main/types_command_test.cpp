// docs/scene-types.md is what `linerunner types` prints: the list level authors read must
// name every type and field the build really has.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace lr::test {

// The schema a YAML editor completes scene files from names every component and its fields.
TEST(TypesCommand, TheJsonSchemaNamesEveryComponentAndItsFields) {
    auto r = runLinerunner({"types", "--json-schema"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.rfind("{\n  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\"", 0), 0u);
    for (const char* part :
         {"{\"const\":\"MainLine\"}", "\"tailDelayToBroke\":{\"description\":", "{\"const\":\"Checkpoint\"}",
          "\"TriggerTypes\":{\"description\":", "\"enum\":[\"Camera\",\"Jump\",\"Speed\",\"Fog\""})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '{'), std::count(r.out.begin(), r.out.end(), '}'));
}

} // namespace lr::test
