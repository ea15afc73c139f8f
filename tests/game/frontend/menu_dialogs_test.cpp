// The menu intro, the quit dialog and the two-state animation button.
#include "frontend_fixture.h"
#include "game/frontend/menu_dialogs.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/runtime/application.h"
#include "platform/ui/ui_element.h"

namespace lr::test {

using MenuDialogsTest = FrontendFixture;

// Checks small menu components by calling their button methods directly and reading what they
// leave on the objects wired to them. A step comes first where a component has start-up work, such
// as writing the question or playing the intro. The dialog's closing is timed by counting frames
// of a sixtieth of a second.
TEST_F(MenuDialogsTest, TheQuitDialogAsksItsQuestionAndClosesAfterFourTenths) {
    GameObject& dialog = scene().createObject("Dialog");
    Text& question = scene().createObject("Question", &dialog).addComponent<Text>();
    auto& box = add<game::textbox>();
    box.text = &question;
    box.obj = &dialog;
    step();
    EXPECT_EQ(question.text, "Are you sure to quit?");
    box.quitbutton();
    step(23); // 0.383 s
    EXPECT_TRUE(dialog.activeSelf());
    // 25 frames make 0.417 s, just past the 0.4 s delay, so the two checks bracket the moment of
    // closing.
    step(2);
    EXPECT_FALSE(dialog.activeSelf());
}

TEST_F(MenuDialogsTest, TheConfirmingButtonQuitsThenLogs) {
    add<game::quit>().quitbutton();
    EXPECT_TRUE(Application::quitRequested());
    ASSERT_FALSE(Log::history().empty());
    EXPECT_EQ(Log::history().back().text, "Quited!");
}

TEST_F(MenuDialogsTest, TheIntroPlaysItsStateAndShowsTheLevelButton) {
    GameObject& menu = scene().createObject("Menu");
    Animator& anim = menu.addComponent<Animator>();
    anim.setStates({"play1 scale 0=1,1,1 1=2,2,2", "open scale 0=1,1,1", "spin scale 0=1,1,1"});
    GameObject& button = scene().createObject("Levels");
    button.SetActive(false);
    auto& intro = add<game::jormenu>();
    intro.anim = &anim;
    intro.levelbutton = &button;
    // Shares the intro's animator; play1 after the step shows that this component leaves the state
    // alone until its button is pressed.
    auto& twoStates = add<game::buttonanim>();
    twoStates.anim = &anim;
    twoStates.anim1 = "open";
    twoStates.anim2 = "spin";
    step();
    EXPECT_EQ(anim.currentState(), "play1");
    EXPECT_TRUE(button.activeSelf());
    // The first press goes to anim2, not anim1.
    twoStates.Animbutton();
    EXPECT_EQ(anim.currentState(), "spin");
}

} // namespace lr::test
