#pragma once
// A label that says what another label says: a panel's heading repeats the menu button that
// opened it, so it follows that button's language without a second entry in the menu's tables.
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

class TextMirror : public Behaviour {
    LR_COMPONENT(TextMirror, Behaviour)

  public:
    Ref<Text> source;
    Ref<Text> target;

    // After the frame steps, so a label changed this frame is copied in the same frame; and as
    // soon as the label comes on, so a panel opened this frame never shows a stale heading.
    void LateUpdate() override;
    void onLiveChanged(bool live) override;

  private:
    void copy();
};

} // namespace lr::game
