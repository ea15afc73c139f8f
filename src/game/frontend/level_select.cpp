/*
 * Drives a four-place carousel from one number, `level`. The buttons only change that number or
 * act on it; Update brings it back into 1 to 4 and then moves the background colour, the song
 * volumes and the camera a little towards the chosen place. Choosing a level starts its scene
 * loading and switches the views in the same call.
 */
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
    t.field(LR_FIELD(cam))
        .means("Camera moved to the chosen level's marker")
        .field(LR_FIELD(lerpTime))
        .means("How fast the camera glides")
        .field(LR_FIELD(loading))
        .means("Loading view, shown when a level is chosen")
        .field(LR_FIELD(loadcam))
        .means("Loading camera, switched on when a level is chosen")
        .field(LR_FIELD(selectcam))
        .means("Selection camera, switched off when a level is chosen")
        .field(LR_FIELD(_selectcam))
        .means("Camera whose background blends to the chosen level's colour")
        .field(LR_FIELD(canvas))
        .means("The selection buttons, hidden when a level is chosen")
        .field(LR_FIELD(loaded))
        .means("When on, choosing a level switches the views but loads nothing")
        .field(LR_FIELD(lvl1))
        .means("Marker of level 1")
        .field(LR_FIELD(lvl2))
        .means("Marker of level 2")
        .field(LR_FIELD(lvl3))
        .means("Marker of level 3")
        .field(LR_FIELD(lvl4))
        .means("Marker of level 4")
        .field(LR_FIELD(as1))
        .means("Preview song of level 1")
        .field(LR_FIELD(as2))
        .means("Preview song of level 2")
        .field(LR_FIELD(as3))
        .means("Preview song of level 3")
        .field(LR_FIELD(as4))
        .means("Preview song of level 4")
        .field(LR_FIELD(scene1))
        .means("Scene index of level 1")
        .field(LR_FIELD(scene2))
        .means("Scene index of level 2")
        .field(LR_FIELD(scene3))
        .means("Scene index of level 3")
        .field(LR_FIELD(scene4))
        .means("Scene index of level 4")
        .field(LR_FIELD(level))
        .means("The chosen level, 1 to 4")
        .field(LR_FIELD(smooth))
        .means("How fast the background colour blends")
        .field(LR_FIELD(col1))
        .means("Background colour of level 1")
        .field(LR_FIELD(col2))
        .means("Background colour of level 2")
        .field(LR_FIELD(col3))
        .means("Background colour of level 3")
        .field(LR_FIELD(col4))
        .means("Background colour of level 4")
        .op("plus", &mapcontroller::plus)
        .op("minus", &mapcontroller::minus)
        .op("selectthislevel", &mapcontroller::selectthislevel);
}

// plus and minus do not check the range, so this has to come before `level` is used as an index.
// At level 4, plus makes it 5 and the next step sets it back to 4, so the carousel stops at its
// ends and does not wrap round.
void mapcontroller::Update() {
    if (level >= 5)
        level = 4;
    else if (level <= 0)
        level = 1;
    const float dt = Time::deltaTime();
    // Gathered afresh on every step, so a place whose colour, song or marker is replaced at run
    // time takes effect on the next one.
    const Color colours[4] = {col1, col2, col3, col4};
    const Ref<AudioSource>* songs[4] = {&as1, &as2, &as3, &as4};
    const Ref<Transform>* markers[4] = {&lvl1, &lvl2, &lvl3, &lvl4};
    const int n = level - 1;

    if (_selectcam) _selectcam->backgroundColor = lerp(_selectcam->backgroundColor, colours[n], dt * smooth);
    // Each song moves by half the volume range a second: the chosen one up, the others down,
    // within 0 to 1. A full fade takes two seconds, and during a change the old and new songs
    // overlap. A place without a song is passed over.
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
    // The range is tested here too, because `level` may stand at 0 or 5 between a button press and
    // the next Update. In that case, as with `loaded` on, the views below still switch but no
    // scene is loaded.
    if (!loaded && level >= 1 && level <= 4) SceneManager::LoadSceneAsync(scenes[level - 1]);
    // The loading camera goes on before the selection camera goes off, so there is no point
    // between the two calls with both switched off here.
    if (loadcam) loadcam->SetActive(true);
    if (selectcam) selectcam->SetActive(false);
    if (canvas) canvas->SetActive(false);
    if (loading) loading->SetActive(true);
}

} // namespace lr::game
