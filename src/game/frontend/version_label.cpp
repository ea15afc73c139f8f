/*
 * Writes the build's version line into a label once at start: the target if set, else this
 * object's own Text, and nothing when neither exists.
 */
#include "game/frontend/version_label.h"

#include "platform/core/build_version.h"
#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(VersionLabel)

void VersionLabel::describe(TypeBuilder<VersionLabel>& t) {
    t.field(LR_FIELD(target)).means("Label that shows the version (this object's own label when unset)");
}

void VersionLabel::Start() {
    Text* to = target ? target.get() : gameObject().getComponent<Text>();
    if (to) to->text = versionLine("linerunner");
}

} // namespace lr::game
