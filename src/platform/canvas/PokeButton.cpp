#include "platform/canvas/PokeButton.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

namespace {
constexpr std::uint64_t kCodePress = 0;

// By address: a fingertip may not have joined the physics world yet when a button appears (scene
// start), so its physics id could still change; a destroyed collider ends its contacts first.
std::uint64_t KeyOf(const Collider& collider) {
    return reinterpret_cast<std::uintptr_t>(&collider);
}
} // namespace

PokeState PokeButton::state() const {
    if (isPressed()) return PokeState::Select;
    return hovered_ ? PokeState::Hover : PokeState::Normal;
}

void PokeButton::Changed(PokeState before) {
    const PokeState now = state();
    if (now != before) whenStateChanged.Invoke(now);
}

void PokeButton::SetHover(bool hovered) {
    const PokeState before = state();
    hovered_ = hovered;
    Changed(before);
}

bool PokeButton::Accepts(const Collider& other) const {
    return other.gameObject().CompareTag(touchTag) && CanvasGroup::EffectiveInteractable(gameObject());
}

void PokeButton::Press() {
    if (std::find(touching_.begin(), touching_.end(), kCodePress) != touching_.end()) return;
    const bool first = touching_.empty();
    const PokeState before = state();
    touching_.push_back(kCodePress);
    if (first) onPress.Invoke();
    Changed(before);
}

void PokeButton::Release() {
    const auto it = std::find(touching_.begin(), touching_.end(), kCodePress);
    if (it == touching_.end()) return;
    const PokeState before = state();
    touching_.erase(it);
    if (touching_.empty()) onRelease.Invoke();
    Changed(before);
}

void PokeButton::OnTriggerEnter(Collider& other) {
    if (!isActiveAndEnabled() || !Accepts(other)) return;
    const std::uint64_t key = KeyOf(other);
    if (std::find(blocked_.begin(), blocked_.end(), key) != blocked_.end()) return;
    if (std::find(touching_.begin(), touching_.end(), key) != touching_.end()) return;
    const bool first = touching_.empty();
    const PokeState before = state();
    touching_.push_back(key);
    if (first) onPress.Invoke();
    Changed(before);
}

void PokeButton::OnTriggerExit(Collider& other) {
    std::erase(blocked_, KeyOf(other));
    const auto it = std::find(touching_.begin(), touching_.end(), KeyOf(other));
    if (it == touching_.end()) return;
    const PokeState before = state();
    touching_.erase(it);
    if (touching_.empty()) onRelease.Invoke();
    Changed(before);
}

void PokeButton::Update() {
    if (isPressed()) whileHeld.Invoke();
}

bool PokeButton::InsideVolume(const Vector3& point, float margin) const {
    for (Collider* volume : gameObject().GetComponents<Collider>()) {
        if (!volume->isTrigger || !volume->enabled()) continue;
        const Vector3 local = transform().InverseTransformPoint(point) - volume->center;
        const Vector3 scale = glm::max(glm::abs(transform().lossyScale()), Vector3(1e-6f));
        const Vector3 localMargin = Vector3(margin) / scale;
        if (auto* box = dynamic_cast<BoxCollider*>(volume)) {
            const Vector3 half = glm::abs(box->size) * 0.5f + localMargin;
            if (glm::all(glm::lessThanEqual(glm::abs(local), half))) return true;
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(volume)) {
            const float largest = std::max({scale.x, scale.y, scale.z});
            if (glm::length(local * scale) <= std::abs(sphere->radius) * largest + margin) return true;
        }
    }
    return false;
}

void PokeButton::OnEnable() {
    blocked_.clear();
    std::vector<Collider*> colliders;
    for (auto& root : gameObject().scene().roots())
        root->GetComponentsInChildren<Collider>(colliders);
    for (Collider* tip : colliders) {
        if (!tip->enabled() || !tip->gameObject().CompareTag(touchTag)) continue;
        float radius = 0;
        if (auto* sphere = dynamic_cast<SphereCollider*>(tip)) {
            const Vector3 s = glm::abs(tip->transform().lossyScale());
            radius = std::abs(sphere->radius) * std::max({s.x, s.y, s.z});
        }
        if (InsideVolume(tip->transform().TransformPoint(tip->center), radius))
            blocked_.push_back(KeyOf(*tip));
    }
}

void PokeButton::OnDisable() {
    const PokeState before = state();
    touching_.clear();
    blocked_.clear();
    hovered_ = false;
    Changed(before);
}

TAVREL_REGISTER(PokeButton) {
    registry.Enum<PokeState>(
        "PokeState",
        {{"Normal", PokeState::Normal}, {"Hover", PokeState::Hover}, {"Select", PokeState::Select}});
    registry.Component<PokeButton>("PokeButton")
        .Summary("Fingertip button: pressed while a UITouchCollider is inside its trigger volume")
        .TAVREL_FIELD(onPress)
        .TAVREL_FIELD(onRelease)
        .TAVREL_FIELD(whileHeld)
        .TAVREL_FIELD(touchTag)
        .Property("isPressed", &PokeButton::isPressed)
        .Property("isHovered", &PokeButton::isHovered)
        .Property("state", &PokeButton::state)
        .Method("SetHover", &PokeButton::SetHover)
        .Method("Press", &PokeButton::Press)
        .Method("Release", &PokeButton::Release);
}

} // namespace tavrel
