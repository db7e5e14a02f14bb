#pragma once
// The desktop side of a run: the window's keyboard and mouse drive the rig, the driven hand is drawn
// (index and thumb tips and a short ray from the index tip), a dot marks what the cursor points at,
// an overlay in a corner of the view shows the keys, the simulated time, the measured frame rate and
// what the cursor points at (F1 hides it), F12 writes a screenshot, H takes the headset off and puts
// it on in a training session (whose window focus changes are ignored, see HeadsetFocus), and with a
// recording file every frame is kept for a replay. The window shows the main camera with a desktop
// field of view (a headset's 90 degrees is a fish-eye on a monitor); headless runs and the headset
// keep the camera's.
// Runs in the input phase of each frame; the frame's length is always the fixed frame time, so what
// is recorded replays frame for frame.
#include "app/sim/HeadsetFocus.h"
#include "app/sim/RigDriver.h"
#include "app/sim/SessionRecorder.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class Graphics;
class GameObject;
class Runtime;
class Scene;
class TextLabel;

class DesktopSession {
public:
    // `graphics` with a window drives the rig from it; `record` keeps the session for that file.
    DesktopSession(Runtime& runtime, Graphics* graphics, std::optional<std::filesystem::path> record);

    void InputPhase();
    // True once the window has been closed.
    bool windowClosed() const { return closed_; }
    // Writes the recording, when there is one; false with `error` when it cannot be written.
    bool Finish(std::string& error);
    // What the cursor's ray meets first (object path), or "" for nothing.
    const std::string& pointedAt() const { return pointedAt_; }

    static constexpr float kDesktopFieldOfView = 65; // vertical degrees of the window's view

private:
    void UpdateOverlay();
    void DrawHand();
    GameObject& Marker(const char* name, MeshKind mesh, const Vector3& size, const Color& color);
    void TakeScreenshot();
    bool SessionRunning();

    Runtime& runtime_;
    Graphics* graphics_;
    std::optional<std::filesystem::path> record_;
    std::optional<SessionRecorder> recorder_;
    RigDriver driver_;
    HeadsetFocus headset_;
    const Scene* sessionScene_ = nullptr;
    std::string sessionSceneName_;
    bool sessionRunning_ = false;
    std::vector<DesktopEvent> events_;
    Ref<GameObject> overlay_;
    Ref<TextLabel> overlayText_;
    Ref<GameObject> indexTip_, thumbTip_, ray_, cursor_;
    std::string pointedAt_;
    bool closed_ = false;
    int screenshots_ = 0;
};

} // namespace tavrel
