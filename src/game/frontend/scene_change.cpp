/*
 * Gates the start of the game on a stored first-run flag and moves between scenes. At start the
 * gate reads the flag into a static and, by its value, waits and loads one of two scenes. Both
 * buttons that pass the first-run screen end in passFirstRun, which sets the static and the stored
 * flag together, so the next start takes the other branch. The third component loads its own
 * scene, at once or after a wait.
 */
#include "game/frontend/scene_change.h"

#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(firstcheck)
LR_DEFINE_COMPONENT(check)
LR_DEFINE_COMPONENT(gotoscene)

int firstcheck::check = 0;

// Changes only the flag: a wait already begun by firstcheck::Start still loads the scene it was
// started for.
void passFirstRun() {
    firstcheck::check = 1;
    PlayerPrefs::SetInt(keys::first, firstcheck::check);
}

void firstcheck::describe(TypeBuilder<firstcheck>& t) {
    t.field(LR_FIELD(reset))
        .means("When true, the first-run flag is removed at start (the first-run screen shows again)")
        .field(LR_FIELD(scene))
        .means("Scene loaded while the first-run screen has not been passed")
        .field(LR_FIELD(scene1))
        .means("Scene loaded once it has")
        .field(LR_FIELD(wait))
        .means("Seconds to wait before loading")
        .staticValue("check", &firstcheck::check)
        .means("Shared first-run flag: 0 not passed, 1 passed")
        .op("checkfirst", &firstcheck::checkfirst);
}

void firstcheck::Start() {
    // The delete has to come before the read, so that the read falls back to 0 and the first-run
    // scene is chosen.
    if (reset) PlayerPrefs::DeleteKey(keys::first);
    // Inside this class `check` is the static int, which hides the component class of the same
    // name.
    check = PlayerPrefs::GetInt(keys::first, 0);
    if (check == 0) StartCoroutine(WaitAndPrint());
    if (check == 1) StartCoroutine(WaitAndPrintt());
}

void firstcheck::checkfirst() { passFirstRun(); }

Routine firstcheck::WaitAndPrint() {
    co_await WaitForSeconds{static_cast<float>(wait)};
    SceneManager::LoadScene(scene);
}

Routine firstcheck::WaitAndPrintt() {
    co_await WaitForSeconds{static_cast<float>(wait)};
    SceneManager::LoadScene(scene1);
}

void check::describe(TypeBuilder<check>& t) { t.op("checkfirst", &check::checkfirst); }

void check::checkfirst() { passFirstRun(); }

void gotoscene::describe(TypeBuilder<gotoscene>& t) {
    t.field(LR_FIELD(scene))
        .means("Scene loaded by the button")
        .field(LR_FIELD(wait))
        .means("Seconds to wait after the press")
        .field("auto", &gotoscene::autoLoad)
        .means("Load the scene as soon as this starts")
        .op("goscene", &gotoscene::goscene);
}

void gotoscene::Start() {
    if (autoLoad) SceneManager::LoadScene(scene);
}

// A paused scene's clock stands still, so a wait on it would never end: from a pause panel the
// button leaves at once, and the next scene runs at the normal pace.
void gotoscene::goscene() {
    if (Time::timeScale() == 0) {
        Time::setTimeScale(1);
        SceneManager::LoadScene(scene);
        return;
    }
    StartCoroutine(WaitAndPrint());
}

Routine gotoscene::WaitAndPrint() {
    co_await WaitForSeconds{wait};
    SceneManager::LoadSceneAsync(scene);
}

} // namespace lr::game
