#pragma once
// A menu with one button bound to a counter, for the button tests of the headless and the
// desktop suites (each includes it once).
#include <string>

#include "platform/scene/type_builder.h"
#include "platform/ui/button_clicks.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"

namespace lr {

// What a button in these scenes is bound to.
class PressCounter : public Behaviour {
    LR_COMPONENT(PressCounter, Behaviour)

  public:
    int presses = 0;
    void Count() { ++presses; }
};
LR_DEFINE_COMPONENT(PressCounter)
void PressCounter::describe(TypeBuilder<PressCounter>& t) {
    t.field("presses", &PressCounter::presses).op("Count", &PressCounter::Count);
}

namespace test {

// A 400 x 200 button in the middle of the 1280 x 720 canvas, drawn at 640 x 360 pixels, so
// it covers pixels 220..420 by 130..230. `over` is put after it (drawn on top).
inline std::string menu(const std::string& buttonFields = "", const std::string& over = "") {
    return "name: menu\n"
           "objects:\n"
           "  - {name: Target, components: [{type: PressCounter}]}\n"
           "  - name: Canvas\n"
           "    components: [{type: Canvas}]\n"
           "    children:\n"
           "      - name: Play\n"
           "        components:\n"
           "          - {type: Image, size: [400, 200, 0]}\n"
           "          - {type: Button, size: [400, 200, 0], onClick: [\"/Target:PressCounter.Count\"]" +
           buttonFields +
           "}\n"
           "        children:\n"
           "          - {name: Caption, components: [{type: Text, text: Play, anchor: Stretch}]}\n" +
           over;
}

class ButtonPress : public EngineFixture {
  protected:
    static constexpr int kWidth = 640, kHeight = 360;
    int pressAt(float x, float y) {
        if (Button* b = buttonAt(scene(), kWidth, kHeight, x, y)) b->Press();
        return scene().find("/Target")->getComponent<PressCounter>()->presses;
    }
};

} // namespace test
} // namespace lr
