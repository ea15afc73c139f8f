// A bad scene file gets one clear message naming file, line, column, object and field.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene.h"
#include "platform/scene/scene_loader.h"

namespace lr::test {

// One bad file and what its message must contain. `what` also becomes the test's name, so it has
// to stay unique once its punctuation is replaced.
struct BadScene {
    const char* what;
    std::string yaml;
    std::string expected; // a part of the message
    friend void PrintTo(const BadScene& b, std::ostream* os) { *os << b.what; }
};

class SceneFileErrors : public ::testing::TestWithParam<BadScene> {};

// The text is loaded under the name "bad", which is why expected positions begin with it. A load
// that does not throw reaches FAIL, and an exception of another type fails the test as well.
TEST_P(SceneFileErrors, NameWhereAndWhat) {
    const BadScene& c = GetParam();
    try {
        loadSceneText(c.yaml, ".", "bad");
        FAIL() << "loaded a bad scene: " << c.what;
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
}

// Lines and columns count from 1 and point at the offending part. In "bad:4:33" column 33 is where
// `heavy` starts, after `mass: `; in "4:23" it is the second `type` key, not the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BadScene{"unknown component", "objects:\n  - name: A\n    components:\n      - {type: Wobble}\n",
                 ":4:"},
        BadScene{"unknown component named",
                 "objects:\n  - name: A\n    components:\n      - {type: Wobble}\n", "Wobble"},
        BadScene{"wrong field type",
                 "objects:\n  - name: A\n    components:\n      - {type: Rigidbody, mass: heavy}\n",
                 "bad:4:33: object /A (Rigidbody), field mass: expected a number"},
        BadScene{"unknown field",
                 "objects:\n  - name: A\n    components:\n      - {type: Rigidbody, masss: 2}\n", "masss"},
        BadScene{"bad vector", "objects:\n  - name: A\n    position: [1, 2]\n", "object /A"},
        BadScene{"dangling reference",
                 "objects:\n  - name: A\n    components:\n      - {type: AudioSource, clip: nosuch}\n",
                 "nosuch"},
        BadScene{"not YAML", "objects: [\n", ":"},
        BadScene{"repeated key",
                 "objects:\n  - name: L\n    components:\n      - {type: Light, type: Point}\n",
                 "4:23: expected each key once in a map, got 'type' a second time"},
        BadScene{"trigger without a cube", "objects:\n  - name: W\n    trigger: true\n",
                 "object /W, field trigger"},
        BadScene{"image that is a device",
                 "assets:\n  images:\n    i: {file: /dev/zero}\nobjects:\n  - name: A\n",
                 "/dev/zero: not a plain file"},
        BadScene{"child path in error",
                 "objects:\n  - name: A\n    children:\n      - name: B\n        scale: x\n", "/A/B"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "unknown field" becomes
        // "unknown_field". The cast matters because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace lr::test
