#pragma once
// A per-scene service with a place in the frame (physics, tweens, animation, rendering). The scene
// creates each kind once, on first use, and calls them in creation order.
namespace tavrel {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnFixedStep() {} // after FixedUpdate: physics step and trigger calls
    virtual void OnTweens() {}    // after task continuations
    virtual void OnAnimate() {}   // after tweens
    virtual void OnRender() {}    // after LateUpdate
    virtual void OnSceneEnd() {}  // before the objects are torn down
};

} // namespace tavrel
