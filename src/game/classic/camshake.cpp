/*
 * Displaces the main camera by a random offset in each frame while a flag is up, then restores it.
 * Start must run first: it records the rest position and the full duration, which Update puts back
 * when the time is spent, so raising the flag again gives a shake of the same length.
 */
#include "game/classic/camshake.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(camshake)

void camshake::describe(TypeBuilder<camshake>& t) {
    t.field(LR_FIELD(power))
        .means("How far the camera jitters, in units")
        .field(LR_FIELD(duration))
        .means("Shake time left, in seconds")
        .field(LR_FIELD(camera))
        .means("The camera shaken; found at start")
        .field(LR_FIELD(slowdownamount))
        .means("How fast the shake time runs down; 0 shakes until stopped")
        .field(LR_FIELD(shouldshake))
        .means("Shake now; raised by the level")
        .field(LR_FIELD(startpos))
        .means("The camera's rest position relative to its parent")
        .field(LR_FIELD(initialduration))
        .means("Shake time restored after each shake");
}

void camshake::Start() {
    Camera* main = Camera::main(scene());
    camera = main ? &main->transform() : nullptr;
    if (camera) startpos = camera->localPosition();
    initialduration = duration;
}

void camshake::Update() {
    if (!shouldshake || !camera) return;
    if (duration > 0) {
        // Each offset is added to the rest position, not to the last jittered one, so the camera
        // cannot drift away.
        camera->setLocalPosition(startpos + Random::insideUnitSphere() * power);
        // With a duration of 1 and a slowdownamount of 2 the shake ends after about 0.5 seconds.
        duration -= Time::deltaTime() * slowdownamount;
    } else {
        shouldshake = false;
        duration = initialduration;
        camera->setLocalPosition(startpos);
    }
}

} // namespace lr::game
