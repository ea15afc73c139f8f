#include "game/frontend/level_select.h"

#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/runtime/engine.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(mapcontroller)

void mapcontroller::describe(TypeBuilder<mapcontroller>& t) {
    t.field("cam", &mapcontroller::cam)
        .field("lerpTime", &mapcontroller::lerpTime)
        .field("loading", &mapcontroller::loading)
        .field("loadcam", &mapcontroller::loadcam)
        .field("selectcam", &mapcontroller::selectcam)
        .field("_selectcam", &mapcontroller::_selectcam)
        .field("canvas", &mapcontroller::canvas)
        .field("loaded", &mapcontroller::loaded)
        .field("lvl1", &mapcontroller::lvl1)
        .field("lvl2", &mapcontroller::lvl2)
        .field("lvl3", &mapcontroller::lvl3)
        .field("lvl4", &mapcontroller::lvl4)
        .field("as1", &mapcontroller::as1)
        .field("as2", &mapcontroller::as2)
        .field("as3", &mapcontroller::as3)
        .field("as4", &mapcontroller::as4)
        .field("scene1", &mapcontroller::scene1)
        .field("scene2", &mapcontroller::scene2)
        .field("scene3", &mapcontroller::scene3)
        .field("scene4", &mapcontroller::scene4)
        .field("level", &mapcontroller::level)
        .field("smooth", &mapcontroller::smooth)
        .field("col1", &mapcontroller::col1)
        .field("col2", &mapcontroller::col2)
        .field("col3", &mapcontroller::col3)
        .field("col4", &mapcontroller::col4)
        .op("plus", &mapcontroller::plus)
        .op("minus", &mapcontroller::minus)
        .op("selectthislevel", &mapcontroller::selectthislevel);
}

void mapcontroller::Update() {
    if (level >= 5)
        level = 4;
    else if (level <= 0)
        level = 1;
    const float dt = Time::deltaTime();
    const Color colours[4] = {col1, col2, col3, col4};
    const Ref<AudioSource>* songs[4] = {&as1, &as2, &as3, &as4};
    const Ref<Transform>* markers[4] = {&lvl1, &lvl2, &lvl3, &lvl4};
    const int n = level - 1;

    if (_selectcam) _selectcam->backgroundColor = lerp(_selectcam->backgroundColor, colours[n], dt * smooth);
    for (int i = 0; i < 4; ++i) {
        const Ref<AudioSource>& song = *songs[i];
        if (!song) continue;
        float change = (i == n ? 0.5f : -0.5f) * dt;
        song->setVolume(clamp01(song->volume() + change));
    }
    if (cam && *markers[n])
        cam->setPosition(lerp(transform().position(), (*markers[n])->position(), lerpTime * dt));
}

void mapcontroller::plus() { ++level; }
void mapcontroller::minus() { --level; }

void mapcontroller::selectthislevel() {
    const int scenes[4] = {scene1, scene2, scene3, scene4};
    if (!loaded && level >= 1 && level <= 4) SceneManager::LoadSceneAsync(scenes[level - 1]);
    if (loadcam) loadcam->SetActive(true);
    if (selectcam) selectcam->SetActive(false);
    if (canvas) canvas->SetActive(false);
    if (loading) loading->SetActive(true);
}

} // namespace lr::game
