/*
 * Turns a scene's widgets into a flat list of pixel rectangles and finds the button a press lands
 * on. uiScale gives the factor from reference units to pixels, uiScreen divides the window by it
 * to get the root rectangle, and layoutUi walks the outermost canvases with both. buttonAt lays
 * the scene out afresh and reads that list backwards, so press order follows drawing order.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>

#include "platform/scene/scene.h"
#include "platform/ui/ui_element.h"

namespace lr {
namespace {

// Starts at the parent, so a canvas does not count itself. layoutUi skips canvases nested in
// another because the outer one's walk already reaches them and they would be listed twice.
bool underCanvas(const GameObject& object) {
    for (const GameObject* p = object.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

void walk(const GameObject& object, UiScale scale, const UiRect& screen, std::vector<UiPlacement>& out) {
    if (!object.activeInHierarchy()) return;
    for (const UIElement* e : object.getComponents<UIElement>()) {
        const UiRect r = e->rect(screen);
        out.push_back({e, r.x * scale.x, r.y * scale.y, r.w * scale.x, r.h * scale.y, e->effectiveAlpha()});
    }
    for (const GameObject* child : object.children())
        walk(*child, scale, screen, out);
}

// One group with blocksRaycasts off, on the object or anywhere above it, lets presses through; a
// group nearer the widget cannot turn them back on.
bool raysStop(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return false;
    return true;
}

bool takesPresses(const UIElement& e) {
    return dynamic_cast<const Image*>(&e) || dynamic_cast<const RawImage*>(&e) ||
           dynamic_cast<const Slider*>(&e) || dynamic_cast<const Button*>(&e);
}

} // namespace

UiScale uiScale(int width, int height) {
    // The smaller ratio keeps the whole reference rectangle visible: 1920 x 720 gives min(1.5, 1)
    // = 1, and uiScreen then widens the root to 1920 x 720 units.
    const float s = std::min(static_cast<float>(width) / Canvas::referenceWidth,
                             static_cast<float>(height) / Canvas::referenceHeight);
    return {s, s};
}

UiRect uiScreen(int width, int height) {
    const UiScale scale = uiScale(width, height);
    // A window with no width or height scales to 0, which must not reach the division below.
    if (scale.x <= 0) return {0, 0, Canvas::referenceWidth, Canvas::referenceHeight};
    return {0, 0, static_cast<float>(width) / scale.x, static_cast<float>(height) / scale.y};
}

std::vector<UiPlacement> layoutUi(const Scene& scene, int width, int height) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.findObjectsOfType<Canvas>())
        if (!underCanvas(c->gameObject())) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiPlacement> out;
    const UiScale scale = uiScale(width, height);
    const UiRect screen = uiScreen(width, height);
    for (const Canvas* c : canvases)
        walk(c->gameObject(), scale, screen, out);
    return out;
}

Button* buttonAt(const Scene& scene, int width, int height, float x, float y) {
    const std::vector<UiPlacement> placed = layoutUi(scene, width, height);
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        const UiPlacement& p = *it;
        // Left and top edges are inside, right and bottom outside, so neighbours sharing an edge
        // do not both claim a point.
        if (x < p.x || y < p.y || x >= p.x + p.w || y >= p.y + p.h) continue;
        if (!takesPresses(*p.element) || !raysStop(p.element->gameObject())) continue;
        for (const GameObject* o = &p.element->gameObject(); o; o = o->parent()) {
            // The nearest button settles the press: if it refuses, the result is null, not a
            // button further up or underneath. A canvas ends the climb only after its own object
            // was tried.
            if (auto* b = o->getComponent<Button>()) return b->acceptsPress() ? b : nullptr;
            if (o->getComponent<Canvas>()) break;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace lr
