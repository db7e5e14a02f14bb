/*
 * Works out world position, rotation and scale on demand by walking up the parents. Only local
 * values are stored, so moving an ancestor needs no update below it, and a read costs time in
 * proportion to depth. The world setters convert through the parent and write local values. The
 * hierarchy itself belongs to GameObject and Scene, which parent, child lookup and SetParent go
 * through.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

namespace tavrel {

Transform* Transform::parent() const {
    GameObject* parentObject = gameObject().parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

// Each level applies scale, then rotation, then translation. A local (1,0,0) under an unrotated
// parent at (5,0,0) with scale 2 gives 5 + 2 * 1, so (7,0,0).
Vector3 Transform::position() const {
    Vector3 result = localPosition_;
    for (const Transform* p = parent(); p; p = p->parent())
        result = p->localPosition_ + p->localRotation_ * (p->localScale_ * result);
    return result;
}

Quaternion Transform::rotation() const {
    Quaternion result = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent())
        result = p->localRotation_ * result;
    return result;
}

// Multiplies axis by axis and ignores rotation, so below a rotated parent with uneven scale it
// only approximates the real size.
Vector3 Transform::lossyScale() const {
    Vector3 result = localScale_;
    for (const Transform* p = parent(); p; p = p->parent())
        result *= p->localScale_;
    return result;
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const glm::mat4 toWorld = localToWorldMatrix();
    if (glm::determinant(toWorld) != 0) return Vector3(glm::inverse(toWorld) * glm::vec4(world, 1.0f));
    // Flattened to zero on some axis the matrix has no inverse; undo each level instead, leaving a
    // zero-scale axis as it is, so a child placed in world space gets finite local values.
    const Transform* p = parent();
    // The levels are undone from the root down, each in reverse order: translation, rotation,
    // scale. With no rotation, local position (1,0,0) and scale (2,0,1), an inParent of (5,3,0)
    // becomes (4,3,0) and then (2,3,0).
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vector3 local = glm::inverse(localRotation_) * (inParent - localPosition_);
    for (glm::length_t i = 0; i < 3; ++i)
        if (localScale_[i] != 0) local[i] /= localScale_[i];
    return local;
}

void Transform::set_position(const Vector3& position) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(position) : position;
}

void Transform::set_rotation(const Quaternion& rotation) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Starts at newParent itself, so passing this transform is refused too, and it runs before
    // anything changes, so a throw leaves the hierarchy as it was.
    for (Transform* p = newParent; p; p = p->parent())
        if (p == this) throw std::invalid_argument("SetParent: an object cannot become its own descendant");
    // Read before Reparent, because afterwards parent() leads up the new chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    gameObject().scene().Reparent(gameObject(), newParent ? &newParent->gameObject() : nullptr);
    if (worldPositionStays) {
        set_position(worldPosition);
        set_rotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1, 1, 1);
        // Under a parent flattened to zero on an axis no local scale gives the old size back; keep
        // the world value there rather than dividing by zero.
        for (glm::length_t i = 0; i < 3; ++i)
            localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : worldScale[i];
    }
}

std::size_t Transform::childCount() const {
    return gameObject().children().size();
}

Transform& Transform::GetChild(std::size_t index) const {
    auto& children = gameObject().children();
    if (index >= children.size()) throw std::out_of_range("Transform::GetChild: index out of range");
    return children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = &gameObject();
    // "A/B" looks up A and then B below it. An empty path returns this transform itself, and a
    // trailing slash is ignored.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        if (!current) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return &current->transform();
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    set_rotation(math::LookRotation(direction, worldUp));
}

void Transform::Rotate(const Vector3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; normalizing keeps rounding
    // errors from building up over repeated calls.
    localRotation_ = glm::normalize(localRotation_ * math::FromEuler(eulerDegrees));
}

} // namespace tavrel
