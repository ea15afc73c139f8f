#pragma once
// The level-select carousel: four levels, each with a marker the camera glides to, a
// background colour the camera's clear colour blends towards and a preview song that fades in
// while the level is selected. Choosing a level loads its scene in the background and swaps
// the selection view for the loading view.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {
class AudioSource;
class Camera;
} // namespace lr

namespace lr::game {

class mapcontroller : public Behaviour {
    LR_COMPONENT(mapcontroller, Behaviour)

  public:
    Ref<Transform> cam; // moved to the selected marker
    float lerpTime = 0; // glide rate of the camera
    Ref<GameObject> loading, loadcam, selectcam;
    Ref<Camera> _selectcam; // whose clear colour is blended
    Ref<GameObject> canvas;
    bool loaded = false; // choosing a level loads nothing (the views still switch)
    Ref<Transform> lvl1, lvl2, lvl3, lvl4;
    Ref<AudioSource> as1, as2, as3, as4;
    int scene1 = 0, scene2 = 0, scene3 = 0, scene4 = 0;
    int level = 0;  // 1 .. 4 after every frame step
    int smooth = 0; // colour blend rate
    Color col1{0, 0, 0, 0}, col2{0, 0, 0, 0}, col3{0, 0, 0, 0}, col4{0, 0, 0, 0};

    void Update() override;
    void plus();
    void minus();
    void selectthislevel();
};

} // namespace lr::game
