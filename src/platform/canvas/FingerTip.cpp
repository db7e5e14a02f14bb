/*
 * Enabled tips list themselves with the scene's FingerTips system, which records their positions
 * at each fixed step for the next sweep. In LateUpdate a tip works out where it is drawn, held to
 * the face it presses.
 */
#include "platform/canvas/FingerTip.h"

#include "platform/canvas/PokeFace.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

Vector3 FingerTip::position() const {
    return transform().position();
}

Vector3 FingerTip::lastPosition() const {
    return last_ ? *last_ : position();
}

float FingerTip::radius() const {
    const auto* sphere = GetComponent<SphereCollider>();
    if (!sphere) return 0;
    const Vector3 scale = glm::abs(transform().lossyScale());
    // The largest axis scale counts: radius 0.5 at scale (0.02, 0.01, 0.01) gives 0.01.
    return std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z});
}

void FingerTip::PressedOn(const GameObject& button, const Vector3& localNormal) {
    pressed_ = Ref<GameObject>(const_cast<GameObject*>(&button));
    pressedNormal_ = localNormal;
}

void FingerTip::ReleasedFrom(const GameObject& button) {
    // A late release from an earlier button must not free the tip from one pressed since.
    if (pressed_.get() == &button) pressed_.reset();
}

void FingerTip::OnEnable() {
    // Forgets the position from before the tip was disabled, so no sweep spans the gap.
    last_.reset();
    gameObject().scene().System<FingerTips>().tips_.push_back(this);
}

void FingerTip::OnDisable() {
    // The list holds raw pointers, so a tip has to leave it here.
    if (auto* tips = gameObject().scene().FindSystem<FingerTips>()) std::erase(tips->tips_, this);
}

void FingerTip::LateUpdate() {
    // Starts afresh from the tracked position, so without a face to rest on the drawn tip follows
    // the finger.
    drawnPosition_ = position();
    if (const GameObject* button = pressed_.get(); button && button->activeInHierarchy())
        if (const std::optional<PokeFace> face = PokeFace::Of(*button, pressedNormal_))
            drawnPosition_ = face->Limited(drawnPosition_, radius());
    if (Transform* shown = drawn.get()) shown->set_position(drawnPosition_);
}

void FingerTips::OnFixedStep() {
    for (FingerTip* tip : tips_)
        tip->last_ = tip->position();
}

TAVREL_REGISTER(FingerTip) {
    registry.Component<FingerTip>("FingerTip")
        .Summary("The panel-pressing fingertip: its UI layer, its last position and the drawn tip")
        .TAVREL_FIELD(_activeLayer)
        .TAVREL_FIELD(drawn)
        .Property("activeLayer", &FingerTip::activeLayer, &FingerTip::set_activeLayer)
        .Method("set_activeLayer", &FingerTip::set_activeLayer);
}

} // namespace tavrel
