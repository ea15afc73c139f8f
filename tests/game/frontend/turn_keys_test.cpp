// The display settings' own controls: the turn keys the player binds there, the marks on the
// chosen quality step and line skin, and the line's skin in a level and in the preview.
#include <gtest/gtest.h>

#include "game/frontend/keyboard_menu.h"
#include "game/frontend/stored_choice.h"
#include "game/frontend/turn_keys.h"
#include "game/level/line_skin.h"
#include "platform/input/turn_input.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/turn_binding.h"
#include "platform/ui/ui_element.h"
#include "support/engine_fixture.h"

namespace lr::test {
namespace {

class DisplayControls : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        load(R"(objects:
  - name: Menu
    components: [{type: KeyboardMenu}]
    children:
      - name: Keys
        components:
          - {type: Button}
          - {type: TurnKeys, label: /Menu/Keys/Label, menu: /Menu}
        children:
          - {name: Label, components: [{type: Text}]}
      - name: Neon
        components:
          - {type: Button}
          - {type: StoredChoice, key: LineSkin, value: 2, mark: /Menu/Neon/Chosen}
        children:
          - {name: Chosen}
  - name: Preview
    components: [{type: MeshRenderer}, {type: LineSkinPreview, normal: [0.5, 0.5, 0.5, 1]}]
)");
        step();
    }
    game::TurnKeys& keys() { return *scene().find("/Menu/Keys")->getComponent<game::TurnKeys>(); }
    bool menuHears() { return scene().find("/Menu")->getComponent<game::KeyboardMenu>()->enabled(); }
    std::string label() { return scene().find("/Menu/Keys/Label")->getComponent<Text>()->text; }
    void codes(std::vector<int> down) {
        InputFrame in;
        in.codesDown = std::move(down);
        step(1, 1.0f / 60, in);
    }
};

TEST_F(DisplayControls, TheNextTwoKeysBecomeTheTurnKeysWhileTheMenuIsQuiet) {
    EXPECT_EQ(label(), "Turn keys: Space");
    keys().Listen();
    codes({inputCode(Key::Enter)}); // the frame of the press that began it: that Enter is not taken
    EXPECT_FALSE(menuHears());
    EXPECT_EQ(label(), "Press a key or a button...");
    EXPECT_EQ(turnKey(1), inputCode(Key::Space));
    codes({106}); // J
    codes({kGamepadCode + 1});
    EXPECT_EQ(turnKey(1), 106);
    EXPECT_EQ(turnKey(2), kGamepadCode + 1);
    EXPECT_EQ(label(), "Turn keys: key 106 + Gamepad B");
    EXPECT_FALSE(menuHears()) << "the key that ended it is still this frame's";
    step();
    EXPECT_TRUE(menuHears());

    // The same key twice is one turn key; Escape stops listening and keeps what is bound.
    keys().Listen();
    step();
    codes({inputCode(Key::Up)});
    codes({inputCode(Key::Up)});
    EXPECT_EQ(label(), "Turn keys: Up");
    keys().Listen();
    step();
    codes({inputCode(Key::Escape)});
    EXPECT_FALSE(keys().listening());
    EXPECT_EQ(turnKey(1), inputCode(Key::Up));
}

TEST_F(DisplayControls, TheChosenSkinIsMarkedAndShown) {
    auto& preview = *scene().find("/Preview")->getComponent<MeshRenderer>();
    EXPECT_FALSE(scene().find("/Menu/Neon/Chosen")->activeSelf());
    EXPECT_EQ(preview.color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    PrefStore::instance().setInt("LineSkin", 2);
    step();
    EXPECT_TRUE(scene().find("/Menu/Neon/Chosen")->activeSelf());
    EXPECT_EQ(preview.color(), game::lineSkinColour(2));
}

} // namespace
} // namespace lr::test
