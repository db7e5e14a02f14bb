/*
 * Runs a button that counts as pressed while touching_ is not empty. FixedUpdate sweeps the tagged
 * fingertips against the PokeFace and adds or removes their keys, while Press and Release do the
 * same with a reserved key, so fingers and code share one hold: onPress fires on the first key,
 * onRelease when the last is lifted. Methods that can change the state read it beforehand and pass
 * it to Changed, which notifies only on a difference. OnEnable fills blocked_ with tips already
 * inside, and FixedUpdate frees them once they leave.
 */
#include "platform/canvas/PokeButton.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/FingerTip.h"
#include "platform/canvas/PokeFace.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

namespace {
// No FingerTip has address 0, so this key cannot clash with KeyOf.
constexpr std::uint64_t kCodePress = 0;

std::uint64_t KeyOf(const FingerTip& tip) {
    return reinterpret_cast<std::uintptr_t>(&tip);
}
} // namespace

PokeState PokeButton::state() const {
    if (isPressed()) return PokeState::Select;
    return hovered_ ? PokeState::Hover : PokeState::Normal;
}

void PokeButton::Changed(PokeState before) {
    const PokeState now = state();
    // A pressed button reports Select whether hovered or not, so hover changes during a press send
    // nothing.
    if (now != before) whenStateChanged.Invoke(now);
}

void PokeButton::SetHover(bool hovered) {
    const PokeState before = state();
    hovered_ = hovered;
    Changed(before);
}

void PokeButton::Press() {
    if (std::find(touching_.begin(), touching_.end(), kCodePress) != touching_.end()) return;
    // Read before the push: a code press that joins a finger already holding the button must not
    // fire onPress again.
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

void PokeButton::FixedUpdate() {
    const auto* tips = gameObject().scene().FindSystem<FingerTips>();
    if (!tips) return;
    const std::optional<PokeFace> face = PokeFace::Of(gameObject(), pressNormal);
    // Turning interactable off only bars new presses; one already held runs on until its tip
    // leaves.
    const bool interactable = face && CanvasGroup::EffectiveInteractable(gameObject());
    for (FingerTip* tip : tips->all()) {
        if (!tip->gameObject().CompareTag(touchTag)) continue;
        const std::uint64_t key = KeyOf(*tip);
        const Vector3 at = tip->position();
        const float radius = tip->radius();
        if (std::find(blocked_.begin(), blocked_.end(), key) != blocked_.end()) {
            if (!InsideVolume(at, radius)) std::erase(blocked_, key);
            // Skips the press test even in the step that unblocks the tip, so the movement that
            // took it out cannot count as a press.
            continue;
        }
        const auto pressing = std::find(touching_.begin(), touching_.end(), key);
        const PokeState before = state();
        if (pressing == touching_.end()) {
            if (!interactable || !face->CrossedFromFront(tip->lastPosition(), at, radius)) continue;
            const bool first = touching_.empty();
            touching_.push_back(key);
            tip->PressedOn(gameObject(), pressNormal);
            if (first) onPress.Invoke();
            Changed(before);
        } else if (!face || !face->HoldsPress(at, radius)) {
            // A face that no longer exists, for instance because its box was disabled, also ends
            // the press.
            touching_.erase(pressing);
            tip->ReleasedFrom(gameObject());
            if (touching_.empty()) onRelease.Invoke();
            Changed(before);
        }
    }
}

void PokeButton::Update() {
    if (isPressed()) whileHeld.Invoke();
}

bool PokeButton::InsideVolume(const Vector3& point, float margin) const {
    for (Collider* volume : gameObject().GetComponents<Collider>()) {
        if (!volume->isTrigger || !volume->enabled()) continue;
        const Vector3 local = transform().InverseTransformPoint(point) - volume->center;
        // The margin is in world units while `local` is not: at scale 0.01 a margin of 0.01
        // becomes 1 local unit. The floor keeps a zero scale from dividing by zero.
        const Vector3 scale = glm::max(glm::abs(transform().lossyScale()), Vector3(1e-6f));
        const Vector3 localMargin = Vector3(margin) / scale;
        if (auto* box = dynamic_cast<BoxCollider*>(volume)) {
            const Vector3 half = glm::abs(box->size) * 0.5f + localMargin;
            if (glm::all(glm::lessThanEqual(glm::abs(local), half))) return true;
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(volume)) {
            // A sphere takes the largest axis scale, so scale (1, 2, 1) doubles the radius in
            // every direction.
            const float largest = std::max({scale.x, scale.y, scale.z});
            if (glm::length(local * scale) <= std::abs(sphere->radius) * largest + margin) return true;
        }
    }
    return false;
}

void PokeButton::OnEnable() {
    blocked_.clear();
    if (const auto* tips = gameObject().scene().FindSystem<FingerTips>())
        for (FingerTip* tip : tips->all())
            if (tip->gameObject().CompareTag(touchTag) && InsideVolume(tip->position(), tip->radius()))
                blocked_.push_back(KeyOf(*tip));
}

void PokeButton::OnDisable() {
    const PokeState before = state();
    // Listeners of whenStateChanged still hear of a dropped press, since the state was read before
    // the lists are emptied.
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
        .Summary("Fingertip button: pressed by a fingertip crossing its face from the front")
        .TAVREL_FIELD(onPress)
        .TAVREL_FIELD(onRelease)
        .TAVREL_FIELD(whileHeld)
        .TAVREL_FIELD(touchTag)
        .TAVREL_FIELD(pressNormal)
        .Property("isPressed", &PokeButton::isPressed)
        .Property("isHovered", &PokeButton::isHovered)
        .Property("state", &PokeButton::state)
        .Method("SetHover", &PokeButton::SetHover)
        .Method("Press", &PokeButton::Press)
        .Method("Release", &PokeButton::Release);
}

} // namespace tavrel
