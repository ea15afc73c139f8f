/*
 * Manages the material a renderer draws with: one it may share with others, or a copy of its own,
 * with own_ telling which.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/scene/type_builder.h"

namespace lr {

LR_DEFINE_COMPONENT(MeshRenderer)

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field(LR_FIELD(enabled))
        .means("Whether the mesh is drawn")
        .property("material", &MeshRenderer::sharedMaterialValue, &MeshRenderer::setSharedMaterial)
        .means("The material the mesh is drawn with")
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
        .means("Colour of the material");
}

MeshRenderer::MeshRenderer() : material_(Material::makeDefault()) {}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    // A null material is replaced by a fresh default, so material_ can be dereferenced afterwards.
    // Clearing own_ makes the next material() call copy again, so a colour change does not reach
    // the material passed in.
    material_ = m ? std::move(m) : Material::makeDefault();
    own_ = false;
}

Material& MeshRenderer::material() {
    if (!own_) {
        material_ = material_->clone();
        own_ = true;
    }
    return *material_;
}

void MeshRenderer::copyExtraTo(Component& copy) const {
    // A clone starts from the same look; an own instance is copied, not shared.
    auto& r = static_cast<MeshRenderer&>(copy);
    r.material_ = own_ ? material_->clone() : material_;
    r.own_ = own_;
}

} // namespace lr
