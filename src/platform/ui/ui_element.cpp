/*
 * Describes the interface components to the type system and holds their shared behaviour:
 * placement, opacity, slider values and button presses. All of it is worked out on demand by
 * walking up the object tree, with no cached layout, so a change to a parent shows in the next
 * call. Rectangles come from rect and parentRect calling each other until a canvas or the top is
 * reached. Opacity and click acceptance instead look at canvas groups all the way to the root,
 * past any canvas.
 */
#include "platform/ui/ui_element.h"

#include "platform/core/log.h"
#include "platform/core/service_error.h"
#include "platform/scene/operations.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/scene/type_builder.h"

namespace lr {

// The names follow the declaration order of the enum, row by row with Stretch last; a new
// enumerator needs its name at the same position.
template <> struct EnumNames<Anchor> {
    static std::vector<std::string> names() {
        return {"TopLeft", "Top",        "TopRight", "Left",        "Center",
                "Right",   "BottomLeft", "Bottom",   "BottomRight", "Stretch"};
    }
};
template <> struct EnumNames<TextAlign> {
    static std::vector<std::string> names() { return {"Left", "Center", "Right"}; }
};

LR_DEFINE_COMPONENT(Canvas)
LR_DEFINE_COMPONENT(UIElement)
LR_DEFINE_COMPONENT(CanvasGroup)
LR_DEFINE_COMPONENT(Text)
LR_DEFINE_COMPONENT(RawImage)
LR_DEFINE_COMPONENT(Image)
LR_DEFINE_COMPONENT(Slider)
LR_DEFINE_COMPONENT(Button)

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field(LR_FIELD(sortingOrder)).means("Draw order among canvases: a higher number draws on top");
}

void UIElement::describe(TypeBuilder<UIElement>& t) {
    t.field(LR_FIELD(anchor))
        .means("Point of the parent's rectangle the element hangs from, 0..1 on each axis")
        .field(LR_FIELD(offset))
        .means("Shift from the anchor, in reference pixels")
        .field(LR_FIELD(size))
        .means("Width and height in reference pixels");
}

void CanvasGroup::describe(TypeBuilder<CanvasGroup>& t) {
    t.field(LR_FIELD(alpha))
        .means("Opacity of everything below this object, 0 hidden to 1 opaque")
        .field(LR_FIELD(interactable))
        .means("Whether buttons below this object react to clicks")
        .field(LR_FIELD(blocksRaycasts))
        .means("Whether elements below this object catch clicks at all");
}

void Text::describe(TypeBuilder<Text>& t) {
    t.field(LR_FIELD(text))
        .means("The words shown")
        .field(LR_FIELD(fontSize))
        .means("Letter height in reference pixels")
        .field(LR_FIELD(color))
        .means("Colour of the letters")
        .field(LR_FIELD(alignment))
        .means("Where the text sits inside its rectangle");
}

void RawImage::describe(TypeBuilder<RawImage>& t) {
    t.field(LR_FIELD(color))
        .means("Tint multiplied with the picture")
        .field(LR_FIELD(texture))
        .means("The picture shown");
}

void Image::describe(TypeBuilder<Image>& t) {
    t.field(LR_FIELD(color))
        .means("Tint multiplied with the sprite (the fill colour when there is no sprite)")
        .field(LR_FIELD(sprite))
        .means("The picture shown");
}

void Slider::describe(TypeBuilder<Slider>& t) {
    t.field(LR_FIELD(minValue))
        .means("Value at the empty end")
        .field(LR_FIELD(maxValue))
        .means("Value at the full end")
        .property("value", &Slider::value, &Slider::setValue)
        .means("Current value, kept between the two ends")
        .field(LR_FIELD(backgroundColor))
        .means("Colour of the empty track")
        .field(LR_FIELD(fillColor))
        .means("Colour of the filled part");
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field(LR_FIELD(interactable))
        .means("Whether the button reacts to clicks")
        .field(LR_FIELD(onClick))
        .means("Operations run on a click, each \"path:Component.Operation\" with its arguments")
        .op("Press", &Button::Press)
        .means("Runs the click bindings as a click would");
}

namespace {
// Finds the nearest ancestor that is a UI element and skips plain objects between. The canvas test
// comes first, so an ancestor with both components counts as the canvas and gives the whole
// screen.
UiRect parentRect(const GameObject& go, const UiRect& screen) {
    for (GameObject* p = go.parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) break;
        if (auto* e = p->getComponent<UIElement>()) return e->rect(screen);
    }
    return screen;
}
} // namespace

UiRect UIElement::rect() const { return rect({0, 0, Canvas::referenceWidth, Canvas::referenceHeight}); }

UiRect UIElement::rect(const UiRect& screen) const {
    UiRect p = parentRect(gameObject(), screen);
    // The object's own local position moves the widget too (same units and axes as the
    // offset), so animations and components that move transforms move widgets.
    const Vector3 offset = this->offset + gameObject().transform().localPosition();
    // Handled before the grid arithmetic, where its value 9 would land in a fourth row. The offset
    // still shifts the rectangle, but `size` plays no part.
    if (anchor == Anchor::Stretch) return {p.x + offset.x, p.y + offset.y, p.w, p.h};
    // The first nine anchors form a 3 x 3 grid: a % 3 is the column and a / 3 the row, each step
    // worth half the parent. Right is 5, so column 2 and row 1: the right edge at mid-height.
    int a = static_cast<int>(anchor);
    float ax = p.x + p.w * 0.5f * static_cast<float>(a % 3);
    float ay = p.y + p.h * 0.5f * static_cast<float>(a / 3);
    // The widget's own pivot follows its anchor: a top-left widget hangs from its top-left corner.
    float px = size.x * 0.5f * static_cast<float>(a % 3);
    float py = size.y * 0.5f * static_cast<float>(a / 3);
    // A 160 x 40 widget at BottomRight of a 1280 x 720 parent, without offset, has its anchor at
    // (1280, 720) and its pivot at (160, 40), so it starts at (1120, 680).
    return {ax + offset.x - px, ay + offset.y - py, size.x, size.y};
}

// Groups multiply, the object's own included: two at 0.5 give 0.25. Each alpha is clamped first,
// so one above 1 cannot make up for a fainter one.
float UIElement::effectiveAlpha() const {
    float alpha = 1;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>()) alpha *= clamp01(g->alpha);
    return alpha;
}

void Slider::setValue(float v) {
    // The ends may be given in reverse, so they are sorted before clamping.
    value_ = clampf(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero and count as empty. Reversed ends work: from 10 to 0, a
    // value of 7.5 gives -2.5 / -10 = 0.25. The clamp matters when the ends were changed after the
    // value was set.
    return maxValue == minValue ? 0 : clamp01((value_ - minValue) / (maxValue - minValue));
}

// One group on the object or above it that is not interactable, or does not block raycasts, is
// enough to refuse. Press does not ask this itself.
bool Button::acceptsPress() const {
    if (!interactable || !gameObject().activeInHierarchy()) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (!g->interactable || !g->blocksRaycasts) return false;
    return true;
}

void Button::Press() {
    for (const std::string& binding : onClick) {
        // The try sits inside the loop so that a failed binding does not stop those after it.
        // Exceptions other than these two types leave Press and skip the rest.
        try {
            callBinding(scene(), binding);
        } catch (const CallError& e) {
            Log::warning(gameObject().path() + ": button binding failed: " + e.what());
        } catch (const ServiceError& e) {
            Log::warning(gameObject().path() + ": " + binding + ": " + e.what());
        }
    }
}

} // namespace lr
