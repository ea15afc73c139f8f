#pragma once
// A material: a main colour and named float and colour properties. Renderers share a material
// from the scene's assets until someone changes theirs: then they get their own instance.
#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"

namespace lr {

class Material {
  public:
    std::string name = "Default";
    Color color = Color::white();
    float emission = 0; // how much the colour glows past the light (bloom picks it up)
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;

    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
    // Every colour and float property blended from `a` towards `b` by t (clamped 0..1).
    void lerp(const Material& a, const Material& b, float t);
    static std::shared_ptr<Material> makeDefault();
};

} // namespace lr
