/*
 * Small independent components that the menu's buttons and scene start call into. Each one acts on
 * the objects it has been given and skips those left empty, and they share no state with one
 * another. Only the quit dialog's closing takes time, so it runs as a coroutine.
 */
#include "game/frontend/menu_dialogs.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/runtime/application.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(jormenu)
LR_DEFINE_COMPONENT(textbox)
LR_DEFINE_COMPONENT(quit)
LR_DEFINE_COMPONENT(buttonanim)

std::string textbox::Username;

void jormenu::describe(TypeBuilder<jormenu>& t) {
    t.field(LR_FIELD(anim))
        .means("The menu's animator")
        .field(LR_FIELD(levelbutton))
        .means("Button that leads to the level select");
}

void jormenu::Start() {
    // Starts the intro without waiting for it, so the level button appears in the same call.
    if (anim) anim->Play("play1");
    if (levelbutton) levelbutton->SetActive(true);
}

void textbox::describe(TypeBuilder<textbox>& t) {
    t.field(LR_FIELD(text))
        .means("Label with the quit question")
        .field(LR_FIELD(obj))
        .means("The quit dialog")
        .staticValue("Username", &textbox::Username)
        .op("quitbutton", &textbox::quitbutton);
}

void textbox::Start() {
    if (text) text->text = "Are you sure to quit?" + Username;
}

// Returns at once; the dialog is hidden later by the coroutine.
void textbox::quitbutton() { StartCoroutine(WaitAndPrint()); }

// The dialog stays up while its closing animation plays.
Routine textbox::WaitAndPrint() {
    co_await WaitForSeconds{0.4f};
    // Reached 0.4 seconds after the button press, so `obj` is tested at that moment and not when
    // the press came in.
    if (obj) obj->SetActive(false);
}

void quit::describe(TypeBuilder<quit>& t) { t.op("quitbutton", &quit::quitbutton); }

void quit::quitbutton() {
    Application::Quit();
    Log::info("Quited!");
}

void buttonanim::describe(TypeBuilder<buttonanim>& t) {
    t.field(LR_FIELD(anim))
        .means("Animator the button plays")
        .field(LR_FIELD(anim1))
        .means("First animator state")
        .field(LR_FIELD(anim2))
        .means("Second animator state")
        .op("Animbutton", &buttonanim::Animbutton);
}

void buttonanim::Animbutton() {
    if (!anim) return;
    anim->Play(anim1);
    anim->Play(anim2);
}

} // namespace lr::game
