// Files written to break the loader (loops through aliases, aliases that multiply, nesting
// without end, keys that are not names, a folder for a file, very many objects) end in one
// clear error, at once; what the same features do in honest files still works.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/prefs/temp_folder.h"
#include "platform/scene/project.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/transform.h"
#include "support/engine_fixture.h"

namespace lr::test {

namespace {

// Turns both outcomes into a string, so a test can expect "(loaded)" as it would a message.
// Exceptions other than SceneError pass through.
std::string loadError(const std::string& yaml) {
    try {
        loadSceneText(yaml, ".", "bad");
    } catch (const SceneError& e) {
        return e.what();
    }
    return "(loaded)";
}

// Nine lists of nine aliases each to the list before: 9^9 nodes if expanded.
std::string laughs() {
    // Each further list multiplies by nine: a1 stands for 81 x's, a2 for 729. The text stays short
    // while the expanded size passes a million long before a9.
    std::string yaml = "a0: &a0 [x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i <= 9; ++i) {
        // An alias may only name an anchor written earlier, so the lists are built upwards from
        // a0.
        std::string prev = "*a" + std::to_string(i - 1);
        yaml += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
        for (int j = 0; j < 9; ++j)
            yaml += (j ? ", " : "") + prev;
        yaml += "]\n";
    }
    return yaml + "objects: *a9\n";
}

// Each generation an object whose child is the generation before, by alias: a few bytes a line,
// and a hierarchy as deep as the lines are many.
std::string generations(int count) {
    // Each generation adds two levels, a map and its `children` list, so the 256 allowed are used
    // up after fewer than 130 generations. `count` must be at least 1, since the last line names
    // g(count - 1).
    std::string yaml = "g0: &g0 {name: A}\n";
    for (int i = 1; i < count; ++i)
        yaml += "g" + std::to_string(i) + ": &g" + std::to_string(i) + " {name: A, children: [*g" +
                std::to_string(i - 1) + "]}\n";
    return yaml + "objects: [*g" + std::to_string(count - 1) + "]\n";
}

// One file that must be refused. `what` is both the printed form and, with its punctuation
// replaced, the test's name, so no two may come out alike.
struct Hostile {
    const char* what;
    std::string yaml;
    std::string expected; // the whole message, or a part of it
    friend void PrintTo(const Hostile& h, std::ostream* os) { *os << h.what; }
};

class HostileFiles : public ::testing::TestWithParam<Hostile> {};

} // namespace

TEST_P(HostileFiles, EndInOneClearError) {
    const Hostile& c = GetParam();
    std::string msg = loadError(c.yaml);
    EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
}

// Two expected positions follow from counting. In the row of 10000 brackets, column 257 is the
// first bracket past the 256 allowed. In the deep anchor, `b: ` and 100 brackets put *a at column
// 104, and the depth is 1 for the outer map, 100 for the brackets and 200 for the anchor, 301 in
// all, though neither line alone is too deep.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFiles,
    ::testing::Values(Hostile{"list aliasing itself", "objects: &a [*a]\n",
                              "bad:1:14: expected an alias outside the node it names, got *a inside &a"},
                      Hostile{"children aliasing their object",
                              "objects:\n  - &o {name: A, children: [*o]}\n", "*o inside &o"},
                      Hostile{"map aliasing itself", "objects:\n  - &m {name: A, tag: *m}\n", "*m inside &m"},
                      Hostile{"alias to nothing", "objects: *none\n",
                              "bad:1:10: expected an alias to an anchor written before it"},
                      Hostile{"aliases that multiply", laughs(),
                              "expected aliases that add at most 1000000 nodes in all"},
                      Hostile{"list as an object's key", "objects:\n  - {[k]: 1, name: A}\n",
                              "bad:2:6: expected a map key that is text, got a list"},
                      Hostile{"map as a settings key", "settings: {{a: 1}: 1}\n",
                              "bad:1:12: expected a map key that is text, got a map"},
                      Hostile{"list as an assets key", "assets:\n  ? [materials]\n  : {}\n",
                              "bad:2:5: expected a map key that is text"},
                      Hostile{"list as a component's key",
                              "objects:\n  - name: A\n    components:\n      - {type: Rigidbody, [m]: 1}\n",
                              "bad:4:27: expected a map key that is text, got a list"},
                      Hostile{"nesting without end", std::string(10000, '[') + std::string(10000, ']'),
                              "bad:1:257: expected lists and maps nested at most 256 deep"},
                      Hostile{"an alias nesting a deep anchor deeper",
                              "a: &a " + std::string(200, '[') + std::string(200, ']') +
                                  "\nb: " + std::string(100, '[') + "*a" + std::string(100, ']') + "\n",
                              "bad:2:104: expected lists and maps nested at most 256 deep, aliases expanded, "
                              "got *a nesting 301 deep"},
                      Hostile{"generations of objects by alias", generations(7000),
                              "expected lists and maps nested at most 256 deep, aliases expanded"},
                      Hostile{"a key twice, far apart in a large map",
                              [] {
                                  std::string y = "assets:\n  materials:\n";
                                  for (int i = 0; i < 40; ++i)
                                      y += "    m" + std::to_string(i) + ": {}\n";
                                  return y + "    m3: {}\n";
                              }(),
                              "bad:43:5: expected each key once in a map, got 'm3' a second time"}),
    [](const auto& info) {
        // The same replacement as for any parameterized name: "alias to nothing" becomes
        // "alias_to_nothing".
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Aliases used without loops or excess have to work: B takes its position and its components from
// the anchors inside A.
TEST(SceneFileAliases, RepeatPartsOfAFileAsWrittenThere) {
    auto scene = loadSceneText("objects:\n"
                               "  - name: A\n    position: &p [1, 2, 3]\n"
                               "    components: &c\n      - {type: Rigidbody, mass: 4}\n"
                               "  - name: B\n    position: *p\n    components: *c\n");
    GameObject* b = scene->find("/B");
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 2);
    // A's own count is the measure, so the test does not depend on what an object holds besides
    // the Rigidbody.
    EXPECT_EQ(b->components().size(), scene->find("/A")->components().size());
}

TEST(SceneFileScalars, ReadAsTheirFieldKindOrFailNamingTheValue) {
    struct Case {
        const char* field;
        const char* value;
        const char* expected; // empty: accepted
    };
    // A plain `inf` is text and fails as not a number, while `.inf` and `.nan` are YAML's own
    // spellings, read as numbers and then refused as not finite. 3.4e38 is finite but far outside
    // the range of a speed. The last case leaves nothing after the colon.
    const Case cases[] = {
        {"mass", "1e1", ""},
        {"mass", ".5", ""},
        {"mass", "-.5", "a finite number from 0 to 1000000 (a mass), got '-.5'"},
        {"mass", ".nan", "a finite number from 0 to 1000000 (a mass), got '.nan'"},
        {"mass", ".inf", "(a mass), got '.inf'"},
        {"velocity", "[0, 3.4e38, 0]", "a finite number from -100000 to 100000 (a speed), got '3.4e38'"},
        {"drag", "-.inf", "a finite number from -1000000000 to 1000000000, got '-.inf'"},
        {"mass", "+2", ""},
        {"mass", "12kg", "a number"},
        {"mass", "inf", "a number"},
        {"mass", "[1]", "a number, got a list"},
        {"isKinematic", "yes", ""},
        {"isKinematic", "off", ""},
        {"isKinematic", "1", "true or false"},
        {"mass", "", "a number, got nothing"},
    };
    for (const Case& c : cases) {
        std::string yaml = std::string("objects:\n  - name: A\n    components:\n      - {type: Rigidbody, ") +
                           c.field + ": " + c.value + "}\n";
        std::string msg = loadError(yaml);
        // An empty string is found in every message, so accepted values need a branch of their own
        // that compares with "(loaded)" exactly.
        if (*c.expected == 0)
            EXPECT_EQ(msg, "(loaded)") << c.field << ": " << c.value;
        else
            EXPECT_NE(msg.find(c.expected), std::string::npos) << c.value << " -> " << msg;
    }
}

// Every number a scene file gives is finite and in the range of its kind, and the error names the
// file, the line and the column.
TEST(SceneFileScalars, NumbersOutOfTheirKindsRangeAreRefusedWhereTheyStand) {
    struct Case {
        const char* key;
        const char* value;
        const char* expected;
    };
    // The column is that of the bad number, not of its list: in `    position: [0, .nan, 0]` the
    // bracket is at 15 and `.nan` at 19. The last case shows that both ends of the range are
    // allowed.
    const Case cases[] = {
        {"position", "[0, .nan, 0]",
         "bad:3:19: object /A, field position: expected a finite number from -1000000 to 1000000 "
         "(a position), got '.nan'"},
        {"scale", "[1, 1, 3.4e38]",
         "bad:3:19: object /A, field scale: expected a finite number from -10000 to 10000 (a "
         "scale), got '3.4e38'"},
        {"rotation", "[-.inf, 0, 0]",
         "bad:3:16: object /A, field rotation: expected a finite number from -100000 to "
         "100000 (an angle), got '-.inf'"},
        {"position", "[1e6, -1e6, 0.5]", "(loaded)"},
    };
    for (const Case& c : cases) {
        const std::string yaml = std::string("objects:\n  - name: A\n    ") + c.key + ": " + c.value + "\n";
        const std::string msg = loadError(yaml);
        EXPECT_NE(msg.find(c.expected), std::string::npos) << c.key << ": " << msg;
    }
}

TEST(SceneFiles, AFolderNamedAsTheSceneFileSaysSo) {
    TempFolder dir;
    try {
        loadSceneFile(dir.path);
        FAIL() << "loaded a folder";
    } catch (const SceneError& e) {
        EXPECT_EQ(std::string(e.what()),
                  dir.path.string() + ": is a folder, not a scene file (name a .yaml file in it)");
    }
    // Once the folder holds a project.yaml it is a project, and the message changes to point at
    // the option for opening one.
    std::ofstream(dir.path / "project.yaml") << "scenes: []\n";
    int index = 0;
    try {
        Project::forScene(dir.path, &index);
        FAIL() << "took a project folder for a scene file";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("is a project folder, not a scene file (use --project"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SceneFiles, ManyObjectsBesideEachOtherKeepTheirNamesUnique) {
    // Names are checked by index, not by a scan of every object so far: the whole file is built
    // before its last line repeats a name. A child may share a name with a root.
    constexpr int kObjects = 200000;
    std::string yaml = "objects:\n";
    yaml.reserve(kObjects * 16);
    for (int i = 0; i < kObjects; ++i)
        yaml += "  - {name: O" + std::to_string(i) + "}\n";
    yaml += "  - {name: Last, children: [{name: O1}]}\n  - {name: O1}\n";
    EXPECT_EQ(loadError(yaml), "bad:200003:12: field name: expected a name not yet used beside it, got 'O1'");
}

class LoneSceneFile : public EngineFixture {};

TEST_F(LoneSceneFile, GoesByItsDeclaredNameSoItsOwnSceneChangesReloadIt) {
    TempFolder dir;
    // The declared name differs from the file's name, so a lookup by file name would not find the
    // scene.
    std::ofstream(dir.path / "file-name.yaml") << "name: declared\nobjects:\n  - name: A\n";
    // Starts at -1, so the load below works only if forScene sets it.
    int index = -1;
    auto project = Project::forScene(dir.path / "file-name.yaml", &index);
    engine = std::make_unique<Engine>(project);
    engine->loadNow(index);
    EXPECT_EQ(scene().name(), "declared");
    // The new name marks this copy of the scene. Only a scene built again from the file has an
    // object at /A, so finding one proves the reload.
    scene().find("/A")->name = "Renamed";
    SceneManager::LoadScene("declared");
    // The requested scene is looked for only after a step.
    step();
    EXPECT_NE(scene().find("/A"), nullptr) << "the scene was not reloaded";
    // Marked again, so that the load by index is proved on its own and not by the reload before
    // it.
    scene().find("/A")->name = "Renamed";
    SceneManager::LoadScene(0);
    step();
    EXPECT_NE(scene().find("/A"), nullptr);
}

} // namespace lr::test
