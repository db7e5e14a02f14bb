#pragma once
// A headset through OpenXR: the instance (OpenGL through EGL for a headless context, through GLX
// under an X server; hand tracking when the runtime offers it), the system, the session and its
// state machine, a stage space (local where there is none) and a view space, one colour swapchain
// per eye, and the frame loop: BeginFrame (wait, begin, locate the views), draw each eye between
// AcquireEye and ReleaseEye, EndFrame with one projection layer of both views.
//
// Poses come in the runtime's axes (+Z forward), relative to the tracking space's origin on the
// floor. Needs the GL context it was opened with current for its whole life.
#include "platform/math/Math.h"
#include "platform/xr/EyeSwapchain.h"
#include "platform/xr/HandJoints.h"
#include "platform/xr/SessionFocus.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tavrel::xr {

struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation = math::Identity();
};

// Angles of a view's edges from its forward axis, radians; left and down are negative.
struct FieldOfView {
    float angleLeft = -0.785f, angleRight = 0.785f, angleUp = 0.785f, angleDown = -0.785f;
};

struct EyeView {
    Pose pose; // in the tracking space
    FieldOfView fov;
};

struct HeadsetFrame {
    std::int64_t displayTime = 0;   // the runtime's clock, nanoseconds: when this frame will be seen
    std::int64_t displayPeriod = 0; // nanoseconds between displayed frames
    bool shouldRender = false;
    bool viewsValid = false;
    Pose head; // the view space in the tracking space
    std::array<EyeView, 2> eyes{};
};

// A controller as the simple profile has it: where it is held, where it points, whether select is
// pressed.
struct ControllerState {
    bool active = false;
    Pose grip, aim;
    bool select = false;
};

class Headset {
public:
    enum class Graphics { HeadlessEgl, WindowGlx };
    struct Settings {
        std::string applicationName = "Tavrel VR";
        Graphics graphics = Graphics::HeadlessEgl;
    };
    // nullptr with a one-line `error` when there is no usable runtime; `noRuntime` is set when the
    // loader found no runtime at all.
    static std::unique_ptr<Headset> Open(const Settings& settings, std::string& error, bool& noRuntime);
    ~Headset();
    Headset(const Headset&) = delete;
    Headset& operator=(const Headset&) = delete;

    const std::string& runtimeName() const { return runtimeName_; }
    const std::string& runtimeVersion() const { return runtimeVersion_; }
    const std::string& systemName() const { return systemName_; }
    bool handTracking() const { return handTrackers_[0] != XR_NULL_HANDLE; }
    bool stageSpace() const { return stage_; }

    // Handles pending events: begins the session when READY, ends it when STOPPING. Each state
    // entered goes to `entered`, in order. Instance loss sets instanceLost().
    void PollEvents(std::vector<SessionState>& entered);
    SessionState state() const { return state_; }
    // Between xrBeginSession and xrEndSession: frames may be waited for.
    bool running() const { return running_; }
    // The session is over (EXITING, LOSS_PENDING or the instance lost): nothing more will come.
    bool over() const { return over_; }
    bool instanceLost() const { return instanceLost_; }
    // Asks the runtime to end the session (it goes through STOPPING).
    void RequestExit();

    // Waits for the runtime's next frame, begins it and locates head and eyes at its display time.
    void BeginFrame(HeadsetFrame& frame);
    // Binds eye `eye`'s (0 left, 1 right) acquired image for drawing.
    void AcquireEye(int eye);
    void ReleaseEye(int eye);
    int eyeWidth(int eye) const { return swapchains_[static_cast<std::size_t>(eye)]->width(); }
    int eyeHeight(int eye) const { return swapchains_[static_cast<std::size_t>(eye)]->height(); }
    // Ends the frame: with `submitted`, one projection layer of the eyes as located; else none.
    void EndFrame(const HeadsetFrame& frame, bool submitted);
    // RGB rows, top first, of what was last submitted to `eye`.
    void ReadSubmittedRgb(int eye, std::span<std::uint8_t> rgb);
    // Copies what was last submitted to `eye` into the default framebuffer of `width` x `height`
    // (a desktop window mirroring the headset).
    void BlitSubmitted(int eye, int width, int height);

    // Joints of hand `hand` (0 left, 1 right) at `time`; false when not tracked (or no tracking).
    bool LocateHand(int hand, std::int64_t time, HandJoints& joints);
    // Controllers at `time` (also when hands are tracked: a runtime may offer both).
    void ReadControllers(std::int64_t time, std::array<ControllerState, 2>& controllers);

private:
    Headset() = default;
    void Create(const Settings& settings);
    void CreateActions();
    void HandleState(SessionState state);
    bool LocatePose(XrSpace space, std::int64_t time, Pose& pose) const;

    XrInstance instance_ = XR_NULL_HANDLE;
    XrSystemId system_ = XR_NULL_SYSTEM_ID;
    XrSession session_ = XR_NULL_HANDLE;
    XrSpace appSpace_ = XR_NULL_HANDLE, viewSpace_ = XR_NULL_HANDLE;
    std::array<std::unique_ptr<EyeSwapchain>, 2> swapchains_;
    std::array<XrHandTrackerEXT, 2> handTrackers_{XR_NULL_HANDLE, XR_NULL_HANDLE};
    PFN_xrLocateHandJointsEXT locateHandJoints_ = nullptr;
    PFN_xrDestroyHandTrackerEXT destroyHandTracker_ = nullptr;
    XrActionSet actionSet_ = XR_NULL_HANDLE;
    XrAction gripAction_ = XR_NULL_HANDLE, aimAction_ = XR_NULL_HANDLE, selectAction_ = XR_NULL_HANDLE;
    std::array<XrPath, 2> handPaths_{};
    std::array<XrSpace, 2> gripSpaces_{XR_NULL_HANDLE, XR_NULL_HANDLE},
        aimSpaces_{XR_NULL_HANDLE, XR_NULL_HANDLE};
    std::string runtimeName_, runtimeVersion_, systemName_;
    SessionState state_ = SessionState::UNKNOWN;
    bool running_ = false, over_ = false, instanceLost_ = false, stage_ = false;
    std::array<XrView, 2> views_{};
    std::array<XrCompositionLayerProjectionView, 2> layerViews_{};
    std::array<XrHandJointLocationEXT, kHandJointCount> jointLocations_{};
};

} // namespace tavrel::xr
