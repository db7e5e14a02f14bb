/*
 * Does nothing until a Graphics is attached, and leaves the window alone without a main camera.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Graphics.h"

namespace tavrel {

void RenderSystem::OnRender() {
    if (!graphics_) return;
    graphics_->RenderCameraTargets(scene_);
    Camera* main = Camera::main();
    if (main) graphics_->Present(scene_, *main);
}

} // namespace tavrel
