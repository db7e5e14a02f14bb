/*
 * Runs the application at the pace of a headset. Run polls session events, begins a frame, steps
 * the runtime to that frame's display time, draws both eyes and ends the frame, with a copy to the
 * window if there is one. frame_ is the shared state: BeginFrame fills it, then InputPhase poses
 * the rig from it and RenderEyes takes the eye views from it. Most endings go through
 * exitRequested_, which stops logic and drawing while the session winds down.
 */
#include "app/xr/HeadsetRun.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

#include <epoxy/gl.h>

#include <chrono>
#include <thread>

namespace tavrel {

namespace {
// Logic steps one displayed frame may run: a runtime that stalls slows the scene down for that frame
// rather than making it race to catch up.
constexpr int kMaxFixedStepsPerFrame = 4;
// How long a session may take to become READY (or to stop once asked) before the run gives up.
constexpr auto kSessionPatience = std::chrono::seconds(10);
} // namespace

HeadsetRun::HeadsetRun(Graphics& graphics, std::unique_ptr<xr::Headset> headset, std::ostream& out)
    : graphics_(graphics), headset_(std::move(headset)), out_(out) {}

// Frees the headset here, while the GL context is known to be current, rather than in the member
// destruction that follows. graphics_ is a reference and has to outlive this object.
HeadsetRun::~HeadsetRun() {
    graphics_.MakeCurrent();
    headset_.reset();
}

// The context is made current before the headset opens on it. On failure `error` and `noRuntime`
// are as xr::Headset::Open left them.
std::unique_ptr<HeadsetRun> HeadsetRun::Open(Graphics& graphics, std::ostream& out, std::string& error,
                                             bool& noRuntime) {
    graphics.MakeCurrent();
    xr::Headset::Settings settings;
    settings.graphics =
        graphics.window() ? xr::Headset::Graphics::WindowGlx : xr::Headset::Graphics::HeadlessEgl;
    auto headset = xr::Headset::Open(settings, error, noRuntime);
    if (!headset) return nullptr;
    out << "XR: runtime " << headset->runtimeName() << " " << headset->runtimeVersion() << "\n";
    out << "XR: system " << headset->systemName() << "\n";
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<HeadsetRun>(new HeadsetRun(graphics, std::move(headset), out));
}

// The rig is posed before the recorder samples, so a recording holds this frame's poses and not
// the last one's.
void HeadsetRun::InputPhase(Runtime& runtime) {
    if (runtime.hasScene()) rig_.Apply(runtime.scene(), *headset_, frame_);
    if (!recordTo_) return;
    // The period is in nanoseconds: 20,000,000 gives 50 fps. Until a positive period is known
    // nothing is recorded, as the recorder needs its rate when it is made.
    if (!recorder_ && frame_.displayPeriod > 0)
        recorder_.emplace(1e9 / static_cast<double>(frame_.displayPeriod));
    if (recorder_) recorder_->Sample(runtime);
}

bool HeadsetRun::FinishRecording(Runtime& runtime, std::string& error) {
    if (!recordTo_) return true;
    if (!recorder_) recorder_.emplace(runtime.fps()); // no frame came: an empty session
    return recorder_->Write(runtime, *recordTo_, error);
}

bool HeadsetRun::HandleEvents(Runtime& runtime) {
    entered_.clear();
    headset_->PollEvents(entered_);
    for (xr::SessionState state : entered_) {
        out_ << "XR: session " << xr::SessionStateName(state) << "\n";
        // The runtime hears of focus only when the new state yields a value.
        if (auto focus = focus_.Enter(state)) runtime.SetFocus(*focus);
        if (state == xr::SessionState::STOPPING) stopping_ = true;
    }
    if (headset_->instanceLost()) {
        out_ << "XR: instance lost\n";
        if (auto focus = focus_.InstanceLost()) runtime.SetFocus(*focus);
    }
    // A stopped session is over for this run: the session ended it, or this run asked.
    return !headset_->over() && !(stopping_ && !headset_->running());
}

void HeadsetRun::Run(Runtime& runtime, double seconds) {
    runtime.set_maxFixedStepsPerFrame(kMaxFixedStepsPerFrame);
    // Restarted on each running frame below, so the patience covers one unbroken stretch without a
    // running session.
    auto waitingSince = std::chrono::steady_clock::now();
    try {
        while (!runtime.quit()) {
            if (!HandleEvents(runtime)) break;
            if (!headset_->running()) {
                if (std::chrono::steady_clock::now() - waitingSince > kSessionPatience) {
                    failure_ = "the OpenXR session did not start within 10 s";
                    break;
                }
                // Without a running session no frame wait paces the loop, so this keeps the
                // polling from using a whole core.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            waitingSince = std::chrono::steady_clock::now();
            headset_->BeginFrame(frame_);
            // The first frame's display time is the zero of simulated time; a negative value means
            // no frame has come yet.
            if (firstDisplayTime_ < 0) firstDisplayTime_ = frame_.displayTime;
            // Subtracted as integers before the conversion, so large clock values lose no
            // precision: 5,020,000,000 after 5,000,000,000 gives 0.02 s.
            const double time = static_cast<double>(frame_.displayTime - firstDisplayTime_) * 1e-9;
            // The small slack lets a frame that falls exactly on `seconds` still run.
            if (time > seconds + 1e-9 && !exitRequested_) {
                // The run's length is up: the session goes through STOPPING like any other ending.
                exitRequested_ = true;
                headset_->RequestExit();
            }
            if (!exitRequested_) runtime.RunFrameAt(time);
            bool submitted = false;
            if (frame_.shouldRender && frame_.viewsValid && !exitRequested_) RenderEyes(runtime, submitted);
            // OpenXR wants every begun frame ended, so this also runs when nothing was drawn, with
            // `submitted` false.
            headset_->EndFrame(frame_, submitted);
            if (submitted) ++submitted_;
            if (graphics_.window()) Mirror();
            if (runtime.quit() && !exitRequested_) {
                exitRequested_ = true;
                headset_->RequestExit();
            }
        }
        // Whatever ended the run, the runtime hears the last states (IDLE, EXITING).
        if (headset_->running() || stopping_) HandleEvents(runtime);
    } catch (const std::exception& error) {
        failure_ = error.what();
    }
}

// `submitted` turns true after both eyes are drawn; without a scene it stays false and the frame
// ends empty.
void HeadsetRun::RenderEyes(Runtime& runtime, bool& submitted) {
    if (!runtime.hasScene()) return;
    Scene& scene = runtime.scene();
    // Without a camera in the scene the eyes still see it, with a camera's defaults.
    const Camera* main = Camera::main();
    const Camera& camera = main ? *main : defaultCamera_;
    graphics_.MakeCurrent();
    graphics_.RenderCameraTargets(scene);
    FrameRenderer& renderer = graphics_.renderer();
    renderer.Gather(scene);
    for (int eye = 0; eye < 2; ++eye) {
        xr::Pose world;
        // With no rig head to hang the eyes on, the tracked pose is used as the world pose, which
        // puts the tracking origin at the scene's origin.
        if (!rig_.EyeInWorld(frame_, eye, world)) {
            world = frame_.eyes[static_cast<std::size_t>(eye)].pose;
        }
        const xr::FieldOfView& fov = frame_.eyes[static_cast<std::size_t>(eye)].fov;
        headset_->AcquireEye(eye);
        RenderView view;
        view.view = RenderView::ViewMatrix(world.position, world.rotation);
        // The four angles are passed separately because an eye's view is usually lopsided, for
        // instance wider to the outside than towards the nose.
        view.projection = RenderView::Frustum(fov.angleLeft, fov.angleRight, fov.angleUp, fov.angleDown,
                                              camera.near, camera.far);
        view.width = headset_->eyeWidth(eye);
        view.height = headset_->eyeHeight(eye);
        view.clearColor = camera.clearColor;
        renderer.Submit(view);
        headset_->ReleaseEye(eye);
    }
    // Unbinds the eye's framebuffer, so later drawing goes to the default one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    submitted = true;
}

void HeadsetRun::ReadSubmitted(int eye, int& width, int& height, std::vector<std::uint8_t>& rgb) {
    width = headset_->eyeWidth(eye);
    height = headset_->eyeHeight(eye);
    // The buffer is sized before the read, three bytes a pixel: 1000 by 1000 takes 3,000,000. The
    // casts keep the product out of int range limits.
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    graphics_.MakeCurrent();
    headset_->ReadSubmittedRgb(eye, rgb);
}

// Needs a window, which Run checks. Events are pumped before the test for a submitted frame, so
// the window responds even while there is nothing to show.
void HeadsetRun::Mirror() {
    Window* window = graphics_.window();
    if (!window->PumpEvents() && !exitRequested_) {
        exitRequested_ = true;
        headset_->RequestExit();
    }
    if (submitted_ == 0) return;
    graphics_.MakeCurrent();
    headset_->BlitSubmitted(0, window->drawableWidth(), window->drawableHeight());
    window->Present();
}

} // namespace tavrel
