#pragma once
// Draws the object's mesh (the unit cube) with a material. Reading `material()` gives the
// renderer its own instance (a copy of the shared one) that it may change alone.
#include <memory>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

class MeshRenderer : public Component {
    LR_COMPONENT(MeshRenderer, Component)

  public:
    MeshRenderer();
    bool enabled = true;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material; made from the shared one on first use.
    Material& material();
    bool hasOwnMaterial() const { return own_; }

    // The runner watches these.
    Color color() const { return material_ ? material_->color : Color::white(); }
    void setColor(Color c) { material().color = c; }

    void copyExtraTo(Component& copy) const override;
    std::shared_ptr<Material> sharedMaterialValue() const { return material_; }

  private:
    bool own_ = false; // beside `enabled`, so the two share a word
    std::shared_ptr<Material> material_;
};

} // namespace lr
