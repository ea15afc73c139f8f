#pragma once
// Where the scene's UI widgets fall in a window, in the order they are drawn: canvases by
// sorting order (then scene order), each walked depth first, an object's widgets before its
// children's. The canvas's 1280 x 720 reference rectangle is scaled evenly until it fits the
// window, then widened (or heightened) to fill it: widgets keep their shape, and anchors follow
// the window's edges.
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_element.h"

namespace lr {

class Scene;
class UIElement;
class Button;

struct UiPlacement {
    const UIElement* element = nullptr;
    float x = 0, y = 0, w = 0, h = 0; // window pixels, origin top left
    float alpha = 1;                  // the canvas groups' alpha above it
};

struct UiScale {
    float x = 1, y = 1; // window pixels per reference unit, the same both ways
};
UiScale uiScale(int width, int height);
// The canvas's rectangle in reference units on a window of that size.
UiRect uiScreen(int width, int height);

// Widgets on active objects under active canvases.
std::vector<UiPlacement> layoutUi(const Scene& scene, int width, int height);

// The button a press at (x, y) window pixels goes to: the topmost widget under the point that
// takes presses (pictures, raw images, sliders, buttons; labels let presses through) decides,
// and the press goes to the button on it or above it when that button accepts presses. A
// picture over a button keeps the press from it, as a panel over a menu would.
Button* buttonAt(const Scene& scene, int width, int height, float x, float y);

} // namespace lr
