/*
 * Copies one label's text to another, after each frame's updates and at the moment the component
 * goes live.
 */
#include "game/frontend/text_mirror.h"

#include "platform/scene/type_builder.h"

namespace lr::game {

LR_DEFINE_COMPONENT(TextMirror)

void TextMirror::describe(TypeBuilder<TextMirror>& t) {
    t.field(LR_FIELD(source))
        .means("Label whose text is repeated")
        .field(LR_FIELD(target))
        .means("Label that repeats it (this object's own label when unset)");
}

void TextMirror::LateUpdate() { copy(); }

void TextMirror::onLiveChanged(bool live) {
    if (live) copy();
}

void TextMirror::copy() {
    Text* from = source.get();
    Text* to = target ? target.get() : gameObject().getComponent<Text>();
    // Does nothing if either label is missing or both are the same one.
    if (from && to && to != from) to->text = from->text;
}

} // namespace lr::game
