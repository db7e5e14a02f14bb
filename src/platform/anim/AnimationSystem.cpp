#include "platform/anim/AnimationSystem.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"

#include <algorithm>

namespace tavrel {

AnimationSystem::AnimationSystem(Scene& scene) : scene_(scene) {
    active_.reserve(64);
}

void AnimationSystem::Add(Animated& animated) {
    if (!Contains(animated)) active_.push_back(&animated);
}

void AnimationSystem::Remove(Animated& animated) {
    const auto found = std::find(active_.begin(), active_.end(), &animated);
    if (found == active_.end()) return;
    // While the phase walks the list, a hole keeps the indexes of the others.
    if (inPhase_)
        *found = nullptr;
    else
        active_.erase(found);
}

bool AnimationSystem::Contains(const Animated& animated) const {
    return std::find(active_.begin(), active_.end(), &animated) != active_.end();
}

std::size_t AnimationSystem::activeCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](auto* a) { return a; }));
}

void AnimationSystem::OnAnimate() {
    const Clock& clock = scene_.runtime().clock();
    const float deltaTime = clock.deltaTime();
    const std::int64_t frame = clock.frameCount();
    inPhase_ = true;
    walking_ = active_.size();
    // Posing can activate objects and so run their OnEnable, which may add or remove entries.
    for (std::size_t i = 0; i < walking_; ++i) {
        Animated* animated = active_[i];
        if (!animated) continue;
        bool more = false;
        Guarded(animated->AnimatedObject(), "OnAnimate", [&] { more = animated->Animate(deltaTime, frame); });
        if (!more && active_[i] == animated) active_[i] = nullptr;
    }
    inPhase_ = false;
    std::erase(active_, nullptr);
}

} // namespace tavrel
