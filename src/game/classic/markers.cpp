/*
 * Steps the static turn counters of Control and Control1 from trigger and focus events, plays
 * marker animations, and sets the time scale from the application's focus. The tab and guide
 * markers share one path: playPerfect on contact, then checkPress, which reads Control::change and
 * may start the coroutine that removes the marker. The components do not call each other; the
 * counters are what joins them to the lines.
 */
#include "game/classic/markers.h"

#include "game/classic/control.h"
#include "game/classic/control1.h"
#include "game/level/main_line.h"
#include "game/vocabulary/keys.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/application.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(autoline)
LR_DEFINE_COMPONENT(autoplayforcontrolone)
LR_DEFINE_COMPONENT(TutorialMarker)
LR_DEFINE_COMPONENT(tab)
LR_DEFINE_COMPONENT(guide)
LR_DEFINE_COMPONENT(Runbackgroundcheck)

void autoline::describe(TypeBuilder<autoline>&) {}

void autoline::Start() {
    // Switching off the renderer alone hides the marker while its trigger goes on working.
    if (auto* r = gameObject().getComponent<MeshRenderer>()) r->enabled = false;
}

void autoline::OnTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (!o.compareTag(tags::Player)) return;
    Log::info("auto!!");
    ++Control1::loopCount;
    if (auto* line = o.getComponent<MainLine>()) line->TurnBlock();
    ++Control::loopCount;
}

void autoplayforcontrolone::describe(TypeBuilder<autoplayforcontrolone>&) {}

void autoplayforcontrolone::OnTriggerEnter(Collider&) {
    ++Control1::loopCount;
    Log::info("auto");
}

void TutorialMarker::describe(TypeBuilder<TutorialMarker>& t) {
    t.field(LR_FIELD(anim)).means("The marker's animator; it has a state \"perfect\"");
}

void TutorialMarker::playPerfect() {
    if (anim) anim->Play("perfect");
}

void TutorialMarker::checkPress() {
    if (!Control::change) return;
    playPerfect();
    StartCoroutine(DestoryOBJ());
}

// The wait leaves the animation time to be seen. Destroying the object takes this component with
// it, so no step that needs either may follow that call.
Routine TutorialMarker::DestoryOBJ() {
    co_await WaitForSeconds{1};
    scene().destroy(gameObject());
}

void tab::describe(TypeBuilder<tab>&) {}

void tab::OnTriggerEnter(Collider&) {
    playPerfect();
    checkPress();
}

void guide::describe(TypeBuilder<guide>&) {}

void guide::OnCollisionEnter(Collision& other) {
    if (other.gameObject.compareTag(tags::Player)) {
        Log::info("perfect");
        playPerfect();
    }
    checkPress();
}

void Runbackgroundcheck::describe(TypeBuilder<Runbackgroundcheck>& t) {
    t.field(LR_FIELD(Focus)).means("The application had focus in the latest frame");
}

void Runbackgroundcheck::Update() {
    // Runs every frame, so a time scale set elsewhere is replaced by 1 or 0 at the next Update.
    Focus = Application::isFocused();
    if (Focus) {
        Time::setTimeScale(1);
    } else {
        Time::setTimeScale(0);
        ++Control::loopCount;
        ++Control1::loopCount;
    }
}

} // namespace lr::game
