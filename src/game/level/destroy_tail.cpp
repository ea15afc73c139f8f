/*
 * Shrinks a tail segment to nothing and destroys it, once a delay counted from its start has run
 * out. Start copies the line's speed and schedules StartDestroy, which sets the flag Update waits
 * for; later speed changes do not affect the segment.
 */
#include "game/level/destroy_tail.h"

#include "game/level/main_line.h"
#include "game/vocabulary/keys.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(DestroyTail)

void DestroyTail::describe(TypeBuilder<DestroyTail>& t) {
    t.field(LR_FIELD(Delay))
        .means("Seconds from the segment's start to the beginning of its breaking")
        .field(LR_FIELD(speed))
        .means("The line's speed, copied when the segment starts")
        .field(LR_FIELD(DestroyScale))
        .means("The segment is breaking away")
        .op("StartDestroy", &DestroyTail::StartDestroy);
}

void DestroyTail::Start() {
    if (MainLine* line = scene().findObjectOfType<MainLine>()) speed = line->speed;
    Invoke(steps::StartDestroy, Delay);
}

void DestroyTail::StartDestroy() { DestroyScale = true; }

void DestroyTail::Update() {
    if (!DestroyScale) return;
    Transform& self = transform();
    const float step = speed * Time::deltaTime();
    // Moving the centre by half of what the length loses keeps the front fixed: with a step of
    // 0.2, a length of 1 becomes 0.8 and the centre moves 0.1, so the front stays 0.5 from the old
    // centre.
    if (self.localScale().z > 0) {
        // The front end stays; the back end catches up at the line's speed.
        self.translate(Vector3::forward() * (0.5f * step));
        Vector3 s = self.localScale();
        s.z -= step;
        self.setLocalScale(s);
    }
    // Read again after shrinking, so a step that overshoots below zero removes the segment in the
    // same frame.
    if (self.localScale().z <= 0) scene().destroy(gameObject());
}

} // namespace lr::game
