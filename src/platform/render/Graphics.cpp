/*
 * Ties one GL context to everything drawn with it. Capture draws and reads back at once,
 * StartCapture and TakeCapture split that into two steps through a queue per owner, and Present
 * draws to the window. Each drawing path makes the context current first, because another one may
 * have been made current in between. The off-screen paths end by binding framebuffer 0 again.
 */
#include "platform/render/Graphics.h"

#include "platform/core/GameObject.h"
#include "platform/render/PngFile.h"

#include <epoxy/gl.h>

#include <stdexcept>

namespace tavrel {

namespace {
constexpr int kDefaultTargetWidth = 640;
constexpr int kDefaultTargetHeight = 360;

// A driver that offers a context but cannot compile the shaders or make buffers is as unusable as
// none: report it in the same one-line way.
std::unique_ptr<FrameRenderer> StartRenderer(std::string& error) {
    try {
        return std::make_unique<FrameRenderer>();
    } catch (const std::exception& failure) {
        error = std::string("the GL driver cannot draw: ") + failure.what();
        return nullptr;
    }
}
} // namespace

Graphics::Graphics(std::unique_ptr<GlContext> context, Window* window)
    : context_(std::move(context)), window_(window) {}

Graphics::~Graphics() {
    // GL objects can only be deleted in their own context. After this body the members go in
    // reverse order of declaration, so capture_ is still destroyed before context_, which is
    // declared first.
    context_->MakeCurrent();
    readbacks_.clear();
    targets_.clear();
    renderer_.reset();
}

std::unique_ptr<Graphics> Graphics::CreateHeadless(std::string& error) {
    auto context = CreateHeadlessContext(error);
    if (!context) return nullptr;
    std::unique_ptr<Graphics> graphics(new Graphics(std::move(context), nullptr));
    graphics->renderer_ = StartRenderer(error);
    // Returning here destroys the half-built Graphics; its destructor copes with a renderer_ that
    // is still null.
    if (!graphics->renderer_) return nullptr;
    return graphics;
}

std::unique_ptr<Graphics> Graphics::CreateWindowed(const std::string& title, int width, int height,
                                                   std::string& error) {
    auto window = Window::Open(title, width, height, error);
    if (!window) return nullptr;
    // The window doubles as the GL context: context_ takes ownership and window_ keeps this plain
    // pointer, which must be fetched before the move.
    Window* raw = window.get();
    std::unique_ptr<Graphics> graphics(new Graphics(std::move(window), raw));
    graphics->renderer_ = StartRenderer(error);
    if (!graphics->renderer_) return nullptr;
    return graphics;
}

void Graphics::Capture(const Scene& scene, const Camera& camera, int width, int height,
                       std::span<std::uint8_t> rgb) {
    context_->MakeCurrent();
    capture_.Resize(width, height, samples_);
    capture_.BindForDrawing();
    renderer_->Render(scene, camera, width, height);
    // The target may be multisampled, so its samples are resolved before the pixels are read.
    capture_.Resolve();
    capture_.ReadRgb(rgb);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Graphics::StartCapture(const void* owner, const Scene& scene, const Camera& camera, int width,
                            int height, std::int64_t tag) {
    context_->MakeCurrent();
    // The owner's address serves only as a key and is never dereferenced. Its queue is made on
    // first use and stays until ReleaseCaptures or the destructor, so an owner should release it
    // before its address can be reused.
    std::unique_ptr<AsyncReadback>& readback = readbacks_[owner];
    if (!readback) readback = std::make_unique<AsyncReadback>();
    readback->Begin(width, height, samples_);
    renderer_->Render(scene, camera, width, height);
    readback->Queue(tag);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::optional<AsyncReadback::Taken> Graphics::TakeCapture(const void* owner, std::vector<std::uint8_t>& rgb,
                                                          bool wait) {
    const auto found = readbacks_.find(owner);
    // An owner with nothing queued gets nullopt even when `wait` is set, and the context is left
    // alone.
    if (found == readbacks_.end() || found->second->inFlight() == 0) return std::nullopt;
    context_->MakeCurrent();
    return found->second->Take(rgb, wait);
}

int Graphics::CapturesInFlight(const void* owner) const {
    const auto found = readbacks_.find(owner);
    return found == readbacks_.end() ? 0 : found->second->inFlight();
}

void Graphics::ReleaseCaptures(const void* owner) {
    const auto found = readbacks_.find(owner);
    if (found == readbacks_.end()) return;
    context_->MakeCurrent();
    readbacks_.erase(found);
}

bool Graphics::Screenshot(const Scene& scene, const Camera& camera, int width, int height,
                          const std::filesystem::path& file, std::string& error) {
    // Widening before multiplying keeps large sizes from overflowing int; 640 x 360 needs 691200
    // bytes. The buffer is kept as a member so that repeated screenshots can reuse it.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    Capture(scene, camera, width, height, pixels_);
    return WritePng(file, width, height, pixels_, error);
}

void Graphics::Present(const Scene& scene, const Camera& camera) {
    // Without a window this does nothing, and no frame is counted in frameTiming_.
    if (!window_) return;
    context_->MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The size is asked for on each frame, so the drawing follows a resized window.
    renderer_->Render(scene, camera, window_->drawableWidth(), window_->drawableHeight());
    window_->Present();
    frameTiming_.Shown();
}

void Graphics::RenderCameraTargets(const Scene& scene) {
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) {
        if (!camera->enabled() || !camera->rendersOffscreen()) continue;
        int width = camera->targetWidth, height = camera->targetHeight;
        // One unusable dimension replaces both: a camera asking for 1024 x 0 in a headless run
        // gets 640 x 360.
        if (width <= 0 || height <= 0) {
            width = window_ ? window_->drawableWidth() : kDefaultTargetWidth;
            height = window_ ? window_->drawableHeight() : kDefaultTargetHeight;
        }
        context_->MakeCurrent();
        // Targets are keyed by name, so cameras that share a targetTexture draw into the same
        // target one after the other.
        auto found = targets_.find(camera->targetTexture);
        if (found == targets_.end())
            found = targets_.emplace(camera->targetTexture, std::make_unique<RenderTarget>()).first;
        RenderTarget& target = *found->second;
        target.Resize(width, height, samples_);
        target.BindForDrawing();
        renderer_->Render(scene, *camera, width, height);
        target.Resolve();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget* Graphics::FindTarget(const std::string& name) {
    auto found = targets_.find(name);
    // The pointer stays owned by targets_ and is valid until this Graphics is destroyed, since
    // entries are not removed earlier.
    return found == targets_.end() ? nullptr : found->second.get();
}

} // namespace tavrel
