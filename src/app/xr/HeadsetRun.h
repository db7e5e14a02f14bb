#pragma once
// A run in a headset: the frame loop waits on the runtime's frames, simulated time follows their
// predicted display times (fixed logic steps catch up by an accumulator, at most four a frame), the
// tracking poses the rig, and every frame the scene is gathered once and drawn for each eye into
// its swapchain image. Session states are printed as they come and become the application's focus;
// STOPPING, EXITING, a lost session or instance end the run. Output lines:
//   XR: runtime <name> <version> / XR: system <name> / XR: session <STATE> / XR: <N> frames submitted
#include "app/sim/SessionRecorder.h"
#include "app/xr/TrackedRig.h"
#include "platform/render/Camera.h"
#include "platform/xr/Headset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace tavrel {

class Graphics;
class Runtime;

class HeadsetRun {
public:
    // The line a run prints when the loader finds no runtime.
    static constexpr const char* kNoRuntimeLine =
        "XR: no OpenXR runtime (set XR_RUNTIME_JSON or install one)";

    // Opens the headset on `graphics`' context (a window's: GLX, else headless EGL) and prints the
    // runtime and system lines. nullptr with `error` (one line); `noRuntime` when there is none.
    static std::unique_ptr<HeadsetRun> Open(Graphics& graphics, std::ostream& out, std::string& error,
                                            bool& noRuntime);
    ~HeadsetRun();

    // What the frame's input phase does: the tracked poses onto the rig (and into the recording).
    void InputPhase(Runtime& runtime);
    // Keeps the session for `file`: a scenario of the rig's tracked poses and the focus changes at
    // the headset's frame rate, which replays headless frame for frame.
    void Record(std::filesystem::path file) { recordTo_ = std::move(file); }
    // Writes the recording, when there is one; false with `error` when it cannot be written.
    bool FinishRecording(Runtime& runtime, std::string& error);
    // Runs frames until `seconds` of display time, the session's end or the application's quit.
    void Run(Runtime& runtime, double seconds);
    // The one line a failed run ends with, or "" (an OpenXR call failed mid-run).
    const std::string& failure() const { return failure_; }
    std::int64_t framesSubmitted() const { return submitted_; }
    xr::Headset& headset() { return *headset_; }
    int eyeWidth(int eye) const { return headset_->eyeWidth(eye); }
    int eyeHeight(int eye) const { return headset_->eyeHeight(eye); }
    // The size and RGB rows, top first, of what was last submitted to `eye` (0 left, 1 right).
    void ReadSubmitted(int eye, int& width, int& height, std::vector<std::uint8_t>& rgb);

private:
    HeadsetRun(Graphics& graphics, std::unique_ptr<xr::Headset> headset, std::ostream& out);
    // Handles the runtime's events; false once the run is over.
    bool HandleEvents(Runtime& runtime);
    void RenderEyes(Runtime& runtime, bool& submitted);
    void Mirror();

    Graphics& graphics_;
    std::unique_ptr<xr::Headset> headset_;
    std::ostream& out_;
    xr::SessionFocus focus_;
    TrackedRig rig_;
    Camera defaultCamera_; // its settings stand in when the scene has no camera
    xr::HeadsetFrame frame_;
    std::vector<xr::SessionState> entered_;
    std::int64_t firstDisplayTime_ = -1;
    std::int64_t submitted_ = 0;
    bool stopping_ = false;
    bool exitRequested_ = false;
    std::string failure_;
    std::optional<std::filesystem::path> recordTo_;
    std::optional<SessionRecorder> recorder_; // made on the first frame, at the headset's rate
};

} // namespace tavrel
