/*
 * Blends two materials into this one, property by property, and makes default materials.
 */
#include "platform/render/material.h"

namespace lr {

void Material::lerp(const Material& a, const Material& b, float t) {
    color = lr::lerp(a.color, b.color, t);
    emission = lr::lerp(a.emission, b.emission, t);
    // Walks the keys of `a` only: one missing from `b` takes a's value, one found only in `b` is
    // not written, and other keys already here stay.
    for (auto& [key, va] : a.floats) {
        auto it = b.floats.find(key);
        floats[key] = it == b.floats.end() ? va : lr::lerp(va, it->second, t);
    }
    for (auto& [key, ca] : a.colors) {
        auto it = b.colors.find(key);
        colors[key] = it == b.colors.end() ? ca : lr::lerp(ca, it->second, t);
    }
}

std::shared_ptr<Material> Material::makeDefault() { return std::make_shared<Material>(); }

} // namespace lr
