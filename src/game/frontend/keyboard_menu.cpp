#include "game/frontend/keyboard_menu.h"

#include <limits>

#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(KeyboardMenu)

void KeyboardMenu::describe(TypeBuilder<KeyboardMenu>& t) {
    t.field(LR_FIELD(first))
        .means("Button highlighted when the menu opens; empty takes the first button")
        .field(LR_FIELD(back))
        .means("Button Escape presses")
        .field(LR_FIELD(left))
        .means("Button Left presses, when set; otherwise Left moves the highlight")
        .field(LR_FIELD(right))
        .means("Button Right presses, when set; otherwise Right moves the highlight")
        .field(LR_FIELD(highlight))
        .means("Colour of the highlighted button");
}

namespace {
struct Centre {
    float x, y;
};
Centre centreOf(const Button& b) {
    UiRect r = b.rect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}
void pressIfLive(Button* b) {
    if (b && b->acceptsPress()) b->Press();
}
bool isUnder(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}
} // namespace

std::vector<Button*> KeyboardMenu::buttons() const {
    std::vector<Button*> out;
    for (Button* b : scene().findObjectsOfType<Button>())
        if (b->acceptsPress() && isUnder(b->gameObject(), gameObject())) out.push_back(b);
    return out;
}

void KeyboardMenu::Start() { focusFirst(); }

void KeyboardMenu::focusFirst() { focus(first && first->acceptsPress() ? first.get() : firstAvailable()); }

void KeyboardMenu::onLiveChanged(bool live) {
    if (live && started()) focusFirst();
}

// A panel kept up at no opacity (a level's die panel while the offer to go on shows over it).
bool KeyboardMenu::visible() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>(); g && g->alpha <= 0) return false;
    return true;
}

Button* KeyboardMenu::firstAvailable() const {
    auto all = buttons();
    return all.empty() ? nullptr : all.front();
}

// The highlight is the button's own picture tinted; the colour it had comes back when the
// highlight moves on.
void KeyboardMenu::focus(Button* button) {
    if (focused_.get() == button) return;
    if (Button* old = focused_.get())
        if (auto* image = old->gameObject().getComponent<Image>()) image->color = focusedColour_;
    focused_ = button;
    if (!button) return;
    if (auto* image = button->gameObject().getComponent<Image>()) {
        focusedColour_ = image->color;
        image->color = highlight;
    }
}

// The nearest button whose centre lies in the direction asked; distance across the direction
// counts double, so Down goes to the button below rather than one far to the side.
void KeyboardMenu::move(float dx, float dy) {
    Button* from = focused_.get();
    if (!from || !from->acceptsPress()) {
        focus(firstAvailable());
        return;
    }
    Centre c = centreOf(*from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons()) {
        if (b == from) continue;
        Centre o = centreOf(*b);
        float along = (o.x - c.x) * dx + (o.y - c.y) * dy;
        if (along <= 0.5f) continue;
        float across = std::abs((o.x - c.x) * dy) + std::abs((o.y - c.y) * dx);
        float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) focus(best);
}

void KeyboardMenu::Update() {
    if (focused_ && !focused_->acceptsPress()) focus(nullptr); // its panel closed
    if (!visible()) return;
    if (Input::UseKeyDown(Key::Up)) move(0, -1);
    if (Input::UseKeyDown(Key::Down)) move(0, 1);
    if (Input::UseKeyDown(Key::Left)) left ? pressIfLive(left.get()) : move(-1, 0);
    if (Input::UseKeyDown(Key::Right)) right ? pressIfLive(right.get()) : move(1, 0);
    if (Input::UseKeyDown(Key::Enter)) {
        if (!focused_) focus(firstAvailable());
        pressIfLive(focused_.get());
    }
    if (back && Input::UseKeyDown(Key::Escape)) pressIfLive(back.get());
}

} // namespace lr::game
