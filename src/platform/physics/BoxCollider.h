#pragma once
#include "platform/physics/Collider.h"

namespace tavrel {

// A box of `size` around `center`, in the object's local axes.
class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};

protected:
    Vector3 ShapeDimensions(const Vector3& lossyScale) const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& dimensions) const override;
};

} // namespace tavrel
