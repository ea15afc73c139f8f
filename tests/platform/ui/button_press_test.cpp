/*
 * Checks which points of a 640 x 360 view reach the menu's button, and what keeps a press from it.
 * Each test loads the menu scene and presses through pressAt, which returns the counter's running
 * total, so an unchanged number means that no button was pressed. Loading the menu again starts
 * the total from 0.
 */
#include <gtest/gtest.h>

#include "platform/ui/button_scene.h"

namespace lr::test {
namespace {

TEST_F(ButtonPress, PressInsideAButtonCallsItsOperation) {
    load(menu());
    EXPECT_EQ(pressAt(320, 180), 1); // on the caption, which lets the press through
    // One pixel inside the top-left corner at (220, 130).
    EXPECT_EQ(pressAt(221, 131), 2);
    EXPECT_EQ(pressAt(219, 180), 2); // just outside
    EXPECT_EQ(pressAt(320, 231), 2);
}

TEST_F(ButtonPress, WhatCoversOrDisablesAButtonDecidesWhetherItIsPressed) {
    // The six-space indent makes each of these a sibling of Play, listed after it.
    const std::string panel =
        "      - {name: Panel, components: [{type: Image, color: [0, 0, 0, 0.5], anchor: Stretch}]}\n";
    const std::string label =
        "      - {name: Title, components: [{type: Text, text: Title, anchor: Stretch}]}\n";
    const std::string passThrough =
        "      - name: Overlay\n"
        "        components: [{type: CanvasGroup, blocksRaycasts: false}, {type: Image, anchor: Stretch}]\n";
    struct Case {
        const char* what;
        std::string buttonFields, over;
        int presses;
    };
    const Case cases[] = {
        {"a panel drawn over it", "", panel, 0},
        {"a label drawn over it", "", label, 1},
        {"an overlay that lets presses through", "", passThrough, 1},
        {"not interactable", ", interactable: false", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(menu(c.buttonFields, c.over));
        EXPECT_EQ(pressAt(320, 180), c.presses);
    }
}

TEST_F(ButtonPress, HiddenButtonsAndCanvasesTakeNoPress) {
    load(menu());
    scene().find("/Canvas/Play")->SetActive(false);
    EXPECT_EQ(pressAt(320, 180), 0);
    // A fresh menu has its button active again, so only the canvas can stop the second press.
    load(menu());
    scene().find("/Canvas")->SetActive(false);
    EXPECT_EQ(pressAt(320, 180), 0);
}

} // namespace
} // namespace lr::test
