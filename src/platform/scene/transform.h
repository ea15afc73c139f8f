#pragma once
// Position, rotation and scale of a game object, local to its parent.
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace lr {

enum class Space { Self, World };

class Transform : public Component {
  public:
    LR_COMPONENT(Transform, Component)

  public:
    Transform() = default;
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vector3 p);
    void setLocalRotation(Quaternion q);
    void setLocalScale(Vector3 s);
    void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void setPosition(Vector3 p);
    void setRotation(Quaternion q);
    void setEulerAngles(Vector3 e) { setRotation(Quaternion::euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    // Moves by `v` along the object's own axes (Self) or the world's.
    void translate(Vector3 v, Space space = Space::Self);
    void rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    Transform* parent() const;
    // Keeps the world position, rotation and scale unless told otherwise.
    void setParent(Transform* parent, bool worldPositionStays = true);

    Vector3 transformPoint(Vector3 local) const;
    Vector3 inverseTransformPoint(Vector3 world) const;

  private:
    friend class Scene;
    friend class GameObject;
    // The transform of a game object, part of it.
    explicit Transform(PartOf p) : Component(p) {}
    void changed();
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
};

} // namespace lr
