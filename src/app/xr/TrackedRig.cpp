#include "app/xr/TrackedRig.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace tavrel {

bool TrackedRig::Find(Scene& scene) {
    if (scene_ == &scene && head_.get()) return true;
    scene_ = &scene;
    GameObject* head = scene.FindByName("CenterEyeAnchor", true);
    head_ = Ref<GameObject>(head);
    root_ = Ref<GameObject>(head ? head->parent() : nullptr);
    return head != nullptr;
}

void TrackedRig::Apply(Scene& scene, const xr::HeadsetFrame& frame) {
    if (!Find(scene)) return;
    Transform& head = head_.get()->transform();
    if (root_.get()) {
        head.set_localPosition(frame.head.position);
        head.set_localRotation(frame.head.rotation);
    } else {
        head.set_position(frame.head.position);
        head.set_rotation(frame.head.rotation);
    }
}

bool TrackedRig::EyeInWorld(const xr::HeadsetFrame& frame, int eye, xr::Pose& world) const {
    const GameObject* head = head_.get();
    if (!head) return false;
    const xr::Pose& view = frame.eyes[static_cast<std::size_t>(eye)].pose;
    const Quaternion headInverse = glm::inverse(frame.head.rotation);
    const Vector3 offset = headInverse * (view.position - frame.head.position);
    const Quaternion turn = headInverse * view.rotation;
    const Transform& anchor = head->transform();
    world.position = anchor.position() + anchor.rotation() * offset;
    world.rotation = anchor.rotation() * turn;
    return true;
}

} // namespace tavrel
