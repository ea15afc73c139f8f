#include "game/frontend/scene_change.h"

#include "game/vocabulary/keys.h"
#include "platform/prefs/pref_store.h"
#include "platform/runtime/engine.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(firstcheck)
LR_DEFINE_COMPONENT(check)
LR_DEFINE_COMPONENT(gotoscene)

int firstcheck::check = 0;

void passFirstRun() {
    firstcheck::check = 1;
    PlayerPrefs::SetInt(keys::first, firstcheck::check);
}

void firstcheck::describe(TypeBuilder<firstcheck>& t) {
    t.field("reset", &firstcheck::reset)
        .field("scene", &firstcheck::scene)
        .field("scene1", &firstcheck::scene1)
        .field("wait", &firstcheck::wait)
        .staticValue("check", &firstcheck::check)
        .op("checkfirst", &firstcheck::checkfirst);
}

void firstcheck::Start() {
    if (reset) PlayerPrefs::DeleteKey(keys::first);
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
    t.field("scene", &gotoscene::scene)
        .field("wait", &gotoscene::wait)
        .field("auto", &gotoscene::autoLoad)
        .op("goscene", &gotoscene::goscene);
}

void gotoscene::Start() {
    if (autoLoad) SceneManager::LoadScene(scene);
}

void gotoscene::goscene() { StartCoroutine(WaitAndPrint()); }

Routine gotoscene::WaitAndPrint() {
    co_await WaitForSeconds{wait};
    SceneManager::LoadSceneAsync(scene);
}

} // namespace lr::game
