#pragma once
// Draws a scene every frame once a run has a window: the cameras with target textures into their
// targets, then the main camera into the window. Headless runs never attach one, so their frames
// cost nothing to draw.
#include "platform/core/SceneSystem.h"

namespace tavrel {

class Graphics;
class Scene;

class RenderSystem final : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene) : scene_(scene) {}
    void Attach(Graphics* graphics) { graphics_ = graphics; }
    void OnRender() override;

private:
    Scene& scene_;
    Graphics* graphics_ = nullptr;
};

} // namespace tavrel
