#pragma once
// The frame loop. One frame, in order: fixed steps while the accumulated time allows (FixedUpdate,
// physics, fixed-step routines) -> input -> pending Starts -> Update -> frame and seconds routines ->
// task continuations and main-thread work -> tweens -> animation -> LateUpdate -> render -> end of
// frame (destroys, scene load, quit). Headless runs advance a simulated clock by 1/fps per frame.
#include "platform/core/FixedStepClock.h"
#include "platform/core/RuntimeContext.h"
#include "platform/core/Scene.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavrel {

class Runtime {
public:
    using SceneLoader = std::function<std::unique_ptr<Scene>(const std::string& name)>;
    using FrameHook = std::function<void()>;

    explicit Runtime(double fps = 72.0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime running a frame or changing its scene on this thread, else the newest one alive on
    // it; nullptr when none. Components reach theirs through their scene; this is for the few static
    // lookups the application names (the main camera, the game controller).
    static Runtime* Current();

    // This runtime's clock, input, main-thread queue and services.
    RuntimeContext& context() { return context_; }
    const Clock& clock() const { return context_.clock(); }
    InputState& input() { return context_.input(); }

    // Makes `scene` current and runs its Awake / OnEnable.
    void SetScene(std::unique_ptr<Scene> scene);
    Scene& scene() const;
    bool hasScene() const { return scene_ != nullptr; }
    void SetSceneLoader(SceneLoader loader) { loader_ = std::move(loader); }
    // Replaces the scene at the end of the frame. Names are [A-Za-z0-9_-]+; others are refused.
    bool RequestSceneLoad(const std::string& name);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool quit() const { return quit_; }

    // Delivered at once to every active component that listens.
    void SetFocus(bool hasFocus);
    bool hasFocus() const { return focused_; }

    // Runs at the start of every frame, before the fixed steps (scenario steps).
    void SetFrameStartHook(FrameHook hook) { frameStart_ = std::move(hook); }
    // Runs in the input phase (the simulated rig, the desktop window).
    void SetInputHook(FrameHook hook) { inputHook_ = std::move(hook); }

    // Simulated time runs ahead of the wall clock as fast as frames allow, except while outside work
    // (a request, a socket or capture worker) is in flight: then a frame does not start before its
    // time on the wall clock, so an answer lands in the frame it arrives in. With realtime every
    // frame is paced to the wall clock (a window, frame streaming), and when displayed frames come
    // late each takes up to four frames of 1/fps, only the last of them rendered, so simulated time
    // keeps up with the wall clock.
    void set_realtime(bool realtime) { realtime_ = realtime; }
    bool realtime() const { return realtime_; }

    double fps() const { return fps_; }
    void set_fps(double fps);
    // One frame of 1/fps.
    void RunFrame();
    // One frame at `time` (seconds since the run began, after the previous frame's): for a clock
    // someone else keeps, a headset's predicted display times. The frame lasts from the previous one.
    void RunFrameAt(double time);
    // Most fixed steps one frame runs (0: every one due). Frames that come later than that many
    // steps drop the rest, so logic slows down for a frame rather than falling further behind.
    void set_maxFixedStepsPerFrame(int steps) { fixedSteps_.set_maxStepsPerFrame(steps); }
    // Runs frames until `seconds` of simulated time have passed or a quit.
    void RunFor(double seconds);

private:
    void Step(double time, double deltaTime);
    void EndOfFrame();
    void Pace(double frameTime);
    // Realtime: waits for the wall clock; false for a catch-up frame that is not rendered.
    bool PaceRealtime();

    RuntimeContext context_; // outlives the scene: components release sounds and requests last
    double fps_;
    std::unique_ptr<Scene> scene_;
    SceneLoader loader_;
    std::string pendingScene_;
    FrameHook frameStart_, inputHook_;
    std::int64_t frameIndex_ = 0;
    FixedStepClock fixedSteps_; // of the current scene, from the time it began
    double baseTime_ = 0;       // time at which the current fps took effect
    std::int64_t baseFrame_ = 0;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool focused_ = true;
    bool realtime_ = false;
    bool paced_ = false; // the pair below anchors simulated to wall time while pacing lasts
    double paceSimTime_ = 0;
    std::chrono::steady_clock::time_point paceWallTime_;
    FixedStepClock wallFrames_; // realtime: frames of 1/fps due by the wall clock since pacing began
    int stepsLeft_ = 0;         // frames still to run before the current displayed one is rendered
};

// Scene names in code ("Structure_01") are file names in the scenes folder: [A-Za-z0-9_-]+ only,
// so a name can never reach outside that folder.
bool IsValidSceneName(std::string_view name);

} // namespace tavrel
