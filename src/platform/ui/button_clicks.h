#pragma once
// Buttons click as players expect: the pointer goes down on a button and comes up on the same
// button. Firing on the way down would also hand the line that frame's tap, so a Start button
// would start the run and turn it at once.
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/ui/ui_element.h"

namespace lr {

class Scene;

class ButtonClicks {
  public:
    // Feeds one frame of input on a `width` x `height` pixel surface; presses the button when
    // a click on it completes. True when the pointer went down on a button this frame: that
    // press is the button's, and the game should not also take it as a tap.
    bool feed(const Scene* scene, const InputFrame& in, int width, int height);

  private:
    Ref<Button> armed_;
};

} // namespace lr
