#include "game/classic/camshake.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(camshake)

void camshake::describe(TypeBuilder<camshake>& t) {
    t.field("power", &camshake::power)
        .field("duration", &camshake::duration)
        .field("camera", &camshake::camera)
        .field("slowdownamount", &camshake::slowdownamount)
        .field("shouldshake", &camshake::shouldshake)
        .field("startpos", &camshake::startpos)
        .field("initialduration", &camshake::initialduration);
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
        camera->setLocalPosition(startpos + Random::insideUnitSphere() * power);
        duration -= Time::deltaTime() * slowdownamount;
    } else {
        shouldshake = false;
        duration = initialduration;
        camera->setLocalPosition(startpos);
    }
}

}  // namespace lr::game
