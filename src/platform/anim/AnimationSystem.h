#pragma once
// Poses animated components once per frame, in the animation phase (after tweens, before
// LateUpdate). Only components that have something to play are on its list, so idle clip players
// cost nothing per frame.
#include "platform/core/SceneSystem.h"

#include <cstdint>
#include <vector>

namespace tavrel {

class Object;
class Scene;

// What the animation phase drives: ClipPlayer and Animator.
class Animated {
public:
    // Advances by `deltaTime` and applies the pose; `frame` is the frame count, so work started in
    // this frame can hold its first pose. Returns false when nothing is left to play.
    virtual bool Animate(float deltaTime, std::int64_t frame) = 0;
    // Named in the error line when Animate throws.
    virtual const Object* AnimatedObject() const = 0;

protected:
    ~Animated() = default;
};

class AnimationSystem final : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene);

    // Joins the per-frame list; safe to call from inside the phase (takes effect next frame).
    void Add(Animated& animated);
    // Leaves the list at once; safe to call from inside the phase.
    void Remove(Animated& animated);
    bool Contains(const Animated& animated) const;
    std::size_t activeCount() const;

    void OnAnimate() override;

private:
    Scene& scene_;
    std::vector<Animated*> active_;
    std::size_t walking_ = 0; // entries the running phase covers; later ones wait for next frame
    bool inPhase_ = false;
};

} // namespace tavrel
