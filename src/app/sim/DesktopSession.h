#pragma once
// The desktop side of a run: the window's keyboard and mouse drive the rig, an overlay in a corner
// of the view shows the keys, the simulated time and frame rate and what the cursor points at (F1
// hides it), F12 writes a screenshot, H takes the headset off and puts it on in a training session
// (whose window focus changes are ignored, see HeadsetFocus), and with a recording file every frame
// is kept for a replay.
// Runs in the input phase of each frame; the frame's length is always the fixed frame time, so what
// is recorded replays frame for frame.
#include "app/sim/HeadsetFocus.h"
#include "app/sim/RigDriver.h"
#include "app/sim/SessionRecorder.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class Graphics;
class GameObject;
class Runtime;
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

private:
    void UpdateOverlay();
    void TakeScreenshot();
    bool SessionRunning() const;

    Runtime& runtime_;
    Graphics* graphics_;
    std::optional<std::filesystem::path> record_;
    std::optional<SessionRecorder> recorder_;
    RigDriver driver_;
    HeadsetFocus headset_;
    std::vector<DesktopEvent> events_;
    Ref<GameObject> overlay_;
    Ref<TextLabel> overlayText_;
    std::vector<RaycastHit> hits_;
    std::string pointedAt_;
    bool closed_ = false;
    int screenshots_ = 0;
};

} // namespace tavrel
