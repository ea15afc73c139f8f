// Keyboard play in a menu: the highlight moves to the nearest button in the arrow's direction,
// Enter presses it, Escape presses the way back, and a carousel's Left and Right step it.
#include "frontend_fixture.h"
#include "game/frontend/keyboard_menu.h"
#include "game/frontend/level_select.h"
#include "platform/ui/ui_element.h"

namespace lr::test {
using game::KeyboardMenu;

class KeyboardMenuTest : public FrontendFixture {
  protected:
    // A button at (x, y) under the menu whose press adds `amount` to the carousel's level.
    Button& button(GameObject& menu, const char* name, float x, float y, const char* op) {
        GameObject& o = scene().createObject(name, &menu);
        o.addComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
        Button& b = o.addComponent<Button>();
        b.offset = {x, y, 0};
        b.onClick = {std::string("/Carousel:mapcontroller.") + op};
        return b;
    }
    void key(Key k) { press(k); }
};

TEST_F(KeyboardMenuTest, ArrowsMoveTheHighlightEnterPressesAndEscapeGoesBack) {
    auto& carousel = add<game::mapcontroller>("Carousel");
    carousel.level = 2;
    GameObject& menu = scene().createObject("Menu");
    Button& top = button(menu, "Top", 0, -100, "plus");
    Button& below = button(menu, "Below", 20, 0, "minus");
    Button& farSide = button(menu, "Far", 400, 10, "plus");
    Button& back = button(menu, "Back", -400, 200, "minus");
    auto& keys = menu.addComponent<KeyboardMenu>();
    keys.back = &back;
    step();
    EXPECT_EQ(keys.focused(), &top); // the first button in scene order
    EXPECT_EQ(top.gameObject().getComponent<Image>()->color, keys.highlight);
    key(Key::Down);
    EXPECT_EQ(keys.focused(), &below) << "the one below, not the one far to the side";
    EXPECT_EQ(top.gameObject().getComponent<Image>()->color, (Color{0.2f, 0.2f, 0.2f, 1}));
    key(Key::Right);
    EXPECT_EQ(keys.focused(), &farSide);
    key(Key::Enter);
    EXPECT_EQ(carousel.level, 3);
    key(Key::Escape);
    EXPECT_EQ(carousel.level, 2);
    farSide.gameObject().SetActive(false); // its panel closed
    step();
    EXPECT_EQ(keys.focused(), nullptr);
    key(Key::Up);
    EXPECT_EQ(keys.focused(), &top);
}

TEST_F(KeyboardMenuTest, ACarouselsLeftAndRightStepItAndOnlyTheMenusOwnButtonsCount) {
    auto& carousel = add<game::mapcontroller>("Carousel");
    carousel.level = 2;
    GameObject& other = scene().createObject("Other");
    button(other, "Elsewhere", 0, -300, "plus");
    GameObject& menu = scene().createObject("Menu");
    Button& prev = button(menu, "Prev", -500, 200, "minus");
    Button& next = button(menu, "Next", 500, 200, "plus");
    Button& play = button(menu, "Play", 0, 200, "plus");
    auto& keys = menu.addComponent<KeyboardMenu>();
    keys.first = &play;
    keys.left = &prev;
    keys.right = &next;
    step();
    EXPECT_EQ(keys.focused(), &play);
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(carousel.level, 4);
    key(Key::Left);
    EXPECT_EQ(carousel.level, 3);
    EXPECT_EQ(keys.focused(), &play);
    key(Key::Up);
    EXPECT_EQ(keys.focused(), &play) << "a button outside the menu is never highlighted";
}

} // namespace lr::test
