/*
 * Turns a frame's window events into rig movement, fingertip markers, overlay text and
 * screenshots, then passes the finished frame to the recorder. InputPhase is the entry point and
 * its order matters: events go to HeadsetFocus and RigDriver first, the driver poses the rig, and
 * DrawHand and UpdateOverlay then read the driver's results for that same frame. The window part
 * is skipped without a window, while recording goes on either way. Markers and overlay are created
 * on first use and held through Ref, so they are tested before reuse and made again when gone.
 */
#include "app/sim/DesktopSession.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/FingerTip.h"
#include "platform/canvas/TextLabel.h"
#include "platform/canvas/UIRect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Graphics.h"
#include "session/ProgressManager.h"

#include <cmath>
#include <iomanip>
#include <sstream>

namespace tavrel {

namespace {

constexpr float kOverlayDistance = 0.3f; // metres in front of the eye: nearer than anything in a scene
constexpr float kOverlayScale = 0.0004f; // metres per canvas unit
const char* const kKeys =
    "right drag: look   W A S D: walk   Q E: down/up   R: recentre\n"
    "mouse: right hand   wheel: reach   click: poke what is under the cursor   Space: pinch\n"
    "Shift: left hand   T: palm to face   F1: overlay   F12: screenshot\n"
    "H: headset off/on in a training session";

} // namespace

DesktopSession::DesktopSession(Runtime& runtime, Graphics* graphics,
                               std::optional<std::filesystem::path> record)
    : runtime_(runtime), graphics_(graphics), record_(std::move(record)) {
    // recorder_ exists exactly when record_ holds a path, which lets Finish dereference *record_
    // after testing recorder_ alone.
    if (record_) recorder_.emplace(runtime.fps());
    InputState& input = runtime.input();
    // Both lambdas hold a reference to the runtime's input, so the Runtime must outlive this
    // object.
    driver_.SetSinks([&input](KeyCode key, bool held) { input.SetKeyHeld(key, held); },
                     [&input](std::string_view axis, float value) { input.SetAxis(axis, value); });
    if (graphics_ && graphics_->window()) {
        const float width = static_cast<float>(graphics_->window()->drawableWidth());
        const float height = static_cast<float>(graphics_->window()->drawableHeight());
        // The driver needs the view's shape to send its ray through the cursor: 1920 by 1080 gives
        // about 1.78. A zero size keeps the driver's own value and avoids a division by zero.
        if (width > 0 && height > 0) driver_.settings().aspect = width / height;
    }
}

void DesktopSession::InputPhase() {
    if (graphics_ && graphics_->window()) {
        events_.clear();
        // PumpEvents stands first in the condition so that the window is still pumped after
        // closing; closed_ makes the quit request go out once.
        if (!graphics_->window()->PumpEvents(&events_) && !closed_) {
            closed_ = true;
            runtime_.RequestQuit();
        }
        // Asked once for the batch, so the events of a frame are all judged by the same answer.
        const bool session = SessionRunning();
        for (const DesktopEvent& event : events_) {
            // An empty result leaves the focus alone. The driver gets the event in either case, so
            // H also reaches the input as an ordinary key.
            if (const auto focus = headset_.Handle(event, session)) runtime_.SetFocus(*focus);
            driver_.Queue(event);
        }
        if (runtime_.hasScene()) {
            // Driver and camera must share one angle, because the driver builds its ray from it;
            // with two different angles the ray would miss what is drawn under the cursor, more so
            // towards the edges.
            driver_.settings().fieldOfView = kDesktopFieldOfView;
            if (Camera* camera = Camera::main()) camera->fieldOfView = kDesktopFieldOfView;
            driver_.Apply(runtime_.scene(), static_cast<float>(1.0 / runtime_.fps()));
            DrawHand();
            UpdateOverlay();
            // Comes after the markers and the overlay are updated, so the picture is taken of this
            // frame's state.
            if (driver_.TakeScreenshotRequest()) TakeScreenshot();
        }
    }
    // Sampled once the rig has its pose for the frame, and outside the window test so that a
    // headless run is recorded too.
    if (recorder_) recorder_->Sample(runtime_);
}

void DesktopSession::UpdateOverlay() {
    Scene& scene = runtime_.scene();
    GameObject* head = scene.FindByName("CenterEyeAnchor", true);
    if (!head) return;
    if (!overlay_.get()) {
        // A canvas riding on the head reads as a screen overlay; it carries no collider, so no ray or
        // trigger in the scene can meet it.
        GameObject& overlay = scene.CreateGameObject("SimulatorOverlay", head);
        overlay.AddComponent<Canvas>().scale = kOverlayScale;
        // Half the view's height at the overlay's distance: 0.3 * tan(32.5 degrees) is about 0.191
        // m for the 65 degree view.
        const float halfHeight =
            kOverlayDistance * std::tan(driver_.settings().fieldOfView * 0.5f * 3.14159265f / 180);
        const float halfWidth = halfHeight * driver_.settings().aspect;
        overlay.transform().set_localPosition({-halfWidth + 0.01f, halfHeight - 0.01f, kOverlayDistance});
        auto& rect = overlay.AddComponent<UIRect>();
        rect.pivot = {0, 1};
        // Metres divided by the scale give canvas units: half of 0.191 m becomes about 239. The
        // panel spans 90 percent of the view's width and a quarter of its height.
        rect.size = {1.8f * halfWidth / kOverlayScale, 0.5f * halfHeight / kOverlayScale};
        auto& label = overlay.AddComponent<TextLabel>();
        label.fontSize = 36;
        label.alignment = TextAlignment::left;
        label.color = {1, 1, 0.6f, 1};
        overlay_ = Ref<GameObject>(&overlay);
        overlayText_ = Ref<TextLabel>(&label);
    }
    GameObject* pointed = driver_.pointedAt();
    // Refreshed ahead of the visibility test, so pointedAt() stays current while the overlay is
    // hidden.
    pointedAt_ = pointed ? pointed->path() : std::string();
    overlay_->SetActive(driver_.overlayVisible());
    if (!driver_.overlayVisible()) return;
    std::ostringstream text;
    // Relies on InputPhase having checked graphics_ before calling.
    const double fps = graphics_->frameTiming().recentFps();
    text << std::fixed << std::setprecision(2) << "t " << runtime_.clock().time() << " s   "
         << std::setprecision(0);
    if (fps > 0)
        text << fps << " fps   ";
    else
        text << "-- fps   ";
    text << (driver_.leftHandActive() ? "left" : "right") << " hand"
         << (driver_.pinching() ? " pinching" : "") << (record_ ? "   recording" : "") << "\npointing at "
         << (pointedAt_.empty() ? "nothing" : pointedAt_)
         << (driver_.buttonInReach() ? "   (click presses it)" : "") << "\n";
    if (SessionRunning())
        text << "training session: headset " << (headset_.headsetOn() ? "on" : "off (H puts it on)")
             << (headset_.ignoredWindowFocus() ? "; window focus changes are ignored" : "") << "\n";
    text << kKeys;
    overlayText_->SetText(text.str());
}

bool DesktopSession::SessionRunning() {
    if (!runtime_.hasScene()) return false;
    // Looked up once per scene (a new scene may take the old one's address, never its name too with
    // a different answer): the walk over a large scene is not for every frame.
    Scene& scene = runtime_.scene();
    if (&scene != sessionScene_ || scene.name() != sessionSceneName_) {
        sessionScene_ = &scene;
        sessionSceneName_ = scene.name();
        // A negative answer is cached as well, so a scene without a ProgressManager is not
        // searched again each frame.
        sessionRunning_ = scene.FindObjectOfType<ProgressManager>() != nullptr;
    }
    return sessionRunning_;
}

GameObject& DesktopSession::Marker(const char* name, MeshKind mesh, const Vector3& size, const Color& color) {
    GameObject& marker = runtime_.scene().CreateGameObject(name);
    Renderer& renderer = marker.AddComponent<Renderer>();
    renderer.mesh = mesh;
    renderer.size = size;
    renderer.set_color(color);
    return marker;
}

// Puts the markers on the active hand's fingertips. Without the right index finger nothing is
// created or moved, even while the left hand is active.
void DesktopSession::DrawHand() {
    Scene& scene = runtime_.scene();
    GameObject* rightIndex = scene.FindByName("Finger2", true);
    if (!rightIndex) return;
    // The four markers are made together, so testing one stands for the whole set.
    if (!indexTip_.get()) {
        // Drawn objects of their own, with no collider: nothing in the scene can touch or hit them.
        indexTip_ = Ref<GameObject>(
            &Marker("SimulatorIndexTip", MeshKind::sphere, Vector3(0.016f), {1, 0.8f, 0.6f, 1}));
        thumbTip_ = Ref<GameObject>(
            &Marker("SimulatorThumbTip", MeshKind::sphere, Vector3(0.013f), {1, 0.8f, 0.6f, 1}));
        ray_ =
            Ref<GameObject>(&Marker("SimulatorRay", MeshKind::box, {0.002f, 0.002f, 0.12f}, {1, 1, 1, 0.6f}));
        cursor_ =
            Ref<GameObject>(&Marker("SimulatorCursor", MeshKind::sphere, Vector3(0.008f), {1, 1, 1, 1}));
    }
    const bool left = driver_.leftHandActive();
    GameObject* index = left ? scene.FindByName("Finger4", true) : rightIndex;
    GameObject* thumb = scene.FindByName(left ? "Finger3" : "Finger1", true);
    // The right index tip draws itself through its FingerTip, which keeps it on a pressed face.
    auto* tip = rightIndex->GetComponent<FingerTip>();
    // Emptied while the left hand is active, or the right FingerTip would go on placing the marker
    // that the next line moves to the left index.
    if (tip) tip->drawn = left ? Ref<Transform>() : Ref<Transform>(&indexTip_->transform());
    if (index && (left || !tip)) indexTip_->transform().set_position(index->transform().position());
    if (thumb) thumbTip_->transform().set_position(thumb->transform().position());
    const Vector3 direction = driver_.rayDirection();
    const Vector3 from = index ? index->transform().position() : driver_.rayOrigin();
    ray_->transform().set_rotation(math::LookRotation(direction, math::kUp));
    // The offset is just over half the box's 0.12 m length, which leaves a small gap between the
    // fingertip and the start of the ray.
    ray_->transform().set_position(from + direction * 0.07f);
    GameObject* pointed = driver_.pointedAt();
    cursor_->SetActive(pointed != nullptr);
    // The driver keeps its old point when the ray meets nothing, so the point is read just while
    // something is pointed at.
    if (pointed) cursor_->transform().set_position(driver_.pointedPoint());
    if (auto* renderer = cursor_->GetComponent<Renderer>())
        renderer->set_color(driver_.buttonInReach() ? Color{0.3f, 1, 0.4f, 1} : Color{1, 1, 1, 1});
}

void DesktopSession::TakeScreenshot() {
    Camera* camera = Camera::main();
    if (!camera) return;
    std::ostringstream name;
    // The counter goes up even when the write fails. The first name is tavrel-001.png; the width
    // is a minimum, so the thousandth is tavrel-1000.png.
    name << "tavrel-" << std::setw(3) << std::setfill('0') << ++screenshots_ << ".png";
    std::string error;
    Window& window = *graphics_->window();
    if (graphics_->Screenshot(runtime_.scene(), *camera, window.drawableWidth(), window.drawableHeight(),
                              name.str(), error))
        Debug::Log("Screenshot written to " + name.str());
    else
        Debug::LogError(error);
}

// A session without a recording has nothing to write and counts as a success.
bool DesktopSession::Finish(std::string& error) {
    if (!recorder_) return true;
    return recorder_->Write(runtime_, *record_, error);
}

} // namespace tavrel
