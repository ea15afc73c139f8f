// Widgets keep their shape on a window of any shape, and anchors follow the window's edges.
#include <gtest/gtest.h>

#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

// A 100 x 100 badge in the top-right corner, a 200 x 50 label in the middle and a backdrop
// that fills the screen.
constexpr const char* kHud = R"(name: hud
objects:
  - name: Canvas
    components: [{type: Canvas}]
    children:
      - {name: Backdrop, components: [{type: Image, anchor: Stretch}]}
      - {name: Badge, components: [{type: Image, anchor: TopRight, offset: [-10, 10, 0], size: [100, 100, 0]}]}
      - {name: Label, components: [{type: Text, text: hi, size: [200, 50, 0]}]}
)";

class UiLayout : public EngineFixture {
  protected:
    UiPlacement placed(const std::string& path, int width, int height) {
        for (const UiPlacement& p : layoutUi(scene(), width, height))
            if (p.element->gameObject().path() == path) return p;
        ADD_FAILURE() << path;
        return {};
    }
};

TEST_F(UiLayout, WidgetsScaleEvenlyAndAnchorsFollowTheWindowsEdges) {
    engine->setScene(loadSceneText(kHud));
    struct Case {
        int width, height;
        float unit; // pixels per reference unit
    };
    for (const Case& c : {Case{1280, 720, 1}, Case{640, 360, 0.5f}, Case{2560, 720, 1}, Case{1280, 1440, 1},
                          Case{720, 1280, 0.5625f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const UiPlacement badge = placed("/Canvas/Badge", c.width, c.height);
        EXPECT_FLOAT_EQ(badge.w, 100 * c.unit);
        EXPECT_FLOAT_EQ(badge.h, 100 * c.unit) << "square on every shape";
        EXPECT_FLOAT_EQ(badge.x + badge.w, c.width - 10 * c.unit) << "held to the right edge";
        EXPECT_FLOAT_EQ(badge.y, 10 * c.unit);
        const UiPlacement label = placed("/Canvas/Label", c.width, c.height);
        EXPECT_FLOAT_EQ(label.x + label.w / 2, c.width / 2.0f);
        EXPECT_FLOAT_EQ(label.y + label.h / 2, c.height / 2.0f);
        EXPECT_FLOAT_EQ(label.w / label.h, 4);
        const UiPlacement backdrop = placed("/Canvas/Backdrop", c.width, c.height);
        EXPECT_FLOAT_EQ(backdrop.w, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(backdrop.h, static_cast<float>(c.height));
    }
}

} // namespace
} // namespace lr::test
