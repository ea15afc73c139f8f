#pragma once
// User-interface widgets live under a Canvas. Each widget's rectangle is placed in its parent's
// rectangle (the canvas's is the screen: 1280 x 720 reference units, widened or heightened to the
// window's shape): an anchor point in the parent, an offset from it and a size; anchor Stretch
// fills the parent.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };
enum class TextAlign { Left, Center, Right };

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0; // reference units, origin top left
};

class Canvas : public Component {
    LR_COMPONENT(Canvas, Component)

  public:
    int sortingOrder = 0;
    static constexpr float referenceWidth = 1280, referenceHeight = 720;
};

// The placement every widget shares.
class UIElement : public Component {
    LR_COMPONENT(UIElement, Component)

  public:
    Anchor anchor = Anchor::Center;
    Vector3 offset{};         // from the anchor point, reference units (x right, y down); the
                              // transform's local position adds to it
    Vector3 size{160, 40, 0}; // width, height (ignored by Stretch)

    // The rectangle in canvas reference units, through the parents' rectangles, on the
    // reference screen or on a screen of another shape (`screen`, in reference units).
    UiRect rect() const;
    UiRect rect(const UiRect& screen) const;
    // Visible: its object active, and the alpha of the canvas groups above it.
    float effectiveAlpha() const;
};

class CanvasGroup : public Component {
    LR_COMPONENT(CanvasGroup, Component)

  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Text : public UIElement {
    LR_COMPONENT(Text, UIElement)

  public:
    std::string text;
    float fontSize = 28;
    Color color = Color::white();
    TextAlign alignment = TextAlign::Center;
};

class RawImage : public UIElement {
    LR_COMPONENT(RawImage, UIElement)

  public:
    Color color = Color::white();
    std::shared_ptr<Texture> texture;
};

// A picture for buttons and panels: a coloured rectangle, or a picture when one is set.
class Image : public UIElement {
    LR_COMPONENT(Image, UIElement)

  public:
    Color color = Color::white();
    std::shared_ptr<Texture> sprite;
};

class Slider : public UIElement {
    LR_COMPONENT(Slider, UIElement)

  public:
    float minValue = 0;
    float maxValue = 1;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
    Color fillColor = Color::white();

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;

  private:
    float value_ = 0;
};

// A button calls the operations bound to it, in order, when pressed. A binding is
// "/Object/Path:Component.Operation" with optional arguments after spaces.
class Button : public UIElement {
    LR_COMPONENT(Button, UIElement)

  public:
    bool interactable = true;
    std::vector<std::string> onClick;

    // What a press does: every binding, in order. Bad bindings are logged and skipped.
    void Press();
    bool acceptsPress() const;
};

} // namespace lr
