#pragma once
// The drawing service of a run that shows or captures pictures: one GL context (headless or a
// window's), the frame renderer, the off-screen targets of cameras with a `targetTexture`, and
// capture into caller-owned memory. Runs that draw nothing never create one.
#include "platform/core/Scene.h"
#include "platform/render/AsyncReadback.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/FrameTiming.h"
#include "platform/render/GlContext.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Window.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace tavrel {

class Graphics {
public:
    // nullptr with a one-line `error` naming what is missing.
    static std::unique_ptr<Graphics> CreateHeadless(std::string& error);
    static std::unique_ptr<Graphics> CreateWindowed(const std::string& title, int width, int height,
                                                    std::string& error);
    ~Graphics();

    Window* window() const { return window_; }
    // Makes this service's GL context current (before drawing or creating GL objects).
    void MakeCurrent() { context_->MakeCurrent(); }
    FrameRenderer& renderer() { return *renderer_; }
    // Multisampling of captures and screenshots (0: none).
    void set_samples(int samples) { samples_ = samples; }

    // Renders `camera` into an off-screen target of `width` x `height` and reads RGB rows, top
    // first, into `rgb` (width * height * 3 bytes). After the first call at a size it allocates
    // nothing.
    void Capture(const Scene& scene, const Camera& camera, int width, int height,
                 std::span<std::uint8_t> rgb);
    // The same capture without waiting for the pixels: the frame is drawn and its read queued in
    // `owner`'s queue (each capturing component has its own), and a later TakeCapture hands it out
    // with `tag` once it is back. See AsyncReadback.
    void StartCapture(const void* owner, const Scene& scene, const Camera& camera, int width, int height,
                      std::int64_t tag);
    // The oldest of `owner`'s captures that is back, into `rgb`; nothing while none is.
    std::optional<AsyncReadback::Taken> TakeCapture(const void* owner, std::vector<std::uint8_t>& rgb,
                                                    bool wait = false);
    int CapturesInFlight(const void* owner) const;
    // Drops `owner`'s queue and its buffers.
    void ReleaseCaptures(const void* owner);
    // Capture written as a PNG file; false with `error` when the file cannot be written.
    bool Screenshot(const Scene& scene, const Camera& camera, int width, int height,
                    const std::filesystem::path& file, std::string& error);
    // Draws `camera` into the window and shows the frame.
    void Present(const Scene& scene, const Camera& camera);
    // When the window's frames were shown.
    FrameTiming& frameTiming() { return frameTiming_; }
    // Every enabled camera with a target texture draws into its named target (sized by its
    // targetWidth / targetHeight, else the window's or 640 x 360).
    void RenderCameraTargets(const Scene& scene);
    // nullptr until a camera has drawn into a target of that name.
    RenderTarget* FindTarget(const std::string& name);

private:
    explicit Graphics(std::unique_ptr<GlContext> context, Window* window);

    std::unique_ptr<GlContext> context_;
    Window* window_;
    std::unique_ptr<FrameRenderer> renderer_;
    RenderTarget capture_;
    std::map<const void*, std::unique_ptr<AsyncReadback>> readbacks_;
    std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> targets_;
    std::vector<std::uint8_t> pixels_;
    int samples_ = 4;
    FrameTiming frameTiming_;
};

} // namespace tavrel
