/*
 * Runs frames: Step sets the clock, paces the frame, takes the scene through its phases and ends
 * in EndOfFrame, where queued destroys, scene loads and a quit take effect. RunFrame derives the
 * time from the frame count and RunFrameAt takes it from the caller, leaving baseTime_ and
 * baseFrame_ set so that the two can be mixed. Load requests wait for the frame's end, so they do
 * not replace a scene whose phases are still running.
 */
#include "platform/core/Runtime.h"

#include "platform/core/ErrorGuard.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavrel {

namespace {
// A displayed frame that comes late runs up to this many frames (only the last drawn), so simulated
// time keeps with the wall clock down to a quarter of the frame rate.
constexpr int kMaxFramesPerShown = 4;
// Runtimes alive on this thread, oldest first, and the one inside a frame or a scene change now.
thread_local std::vector<Runtime*> g_live;
thread_local Runtime* g_running = nullptr;

// Puts back the previous runtime, not null, so a SetScene inside EndOfFrame leaves Current()
// answering with the runtime whose frame is still being finished.
class RunningScope {
public:
    explicit RunningScope(Runtime* runtime) : previous_(std::exchange(g_running, runtime)) {}
    ~RunningScope() { g_running = previous_; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;

private:
    Runtime* previous_;
};
} // namespace

Runtime::Runtime(double fps) : fps_(fps) {
    if (!(fps > 0)) throw std::invalid_argument("fps must be positive");
    context_.clock().Mutable().deltaTime = static_cast<float>(1.0 / fps_);
    g_live.push_back(this);
}

Runtime::~Runtime() {
    {
        RunningScope running(this);
        scene_.reset();
    }
    std::erase(g_live, this);
}

Runtime* Runtime::Current() {
    if (g_running) return g_running;
    return g_live.empty() ? nullptr : g_live.back();
}

bool IsValidSceneName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

Scene& Runtime::scene() const {
    if (!scene_) throw std::logic_error("no scene is loaded");
    return *scene_;
}

void Runtime::SetScene(std::unique_ptr<Scene> scene) {
    RunningScope running(this);
    scene_.reset(); // the old scene ends before the new one wakes
    scene_ = std::move(scene);
    if (!scene_) return;
    scene_->AttachRuntime(*this);
    context_.clock().Mutable().fixedDeltaTime = scene_->settings().fixedDeltaTime;
    fixedSteps_.Reset(clock().time(), scene_->settings().fixedDeltaTime, fixedSteps_.maxStepsPerFrame());
    scene_->Begin();
}

bool Runtime::RequestSceneLoad(const std::string& name) {
    if (!IsValidSceneName(name)) {
        Debug::LogError("LoadScene: '" + name + "' is not a scene name ([A-Za-z0-9_-]+)");
        return false;
    }
    pendingScene_ = name;
    return true;
}

void Runtime::SetFocus(bool hasFocus) {
    focused_ = hasFocus;
    if (scene_) scene_->BroadcastFocus(hasFocus);
}

void Runtime::set_fps(double fps) {
    if (!(fps > 0)) throw std::invalid_argument("fps must be positive");
    baseTime_ = clock().time();
    baseFrame_ = frameIndex_;
    fps_ = fps;
}

void Runtime::RunFrame() {
    // Time from the frame count, not from a running sum, so long runs do not drift.
    Step(baseTime_ + static_cast<double>(frameIndex_ - baseFrame_) / fps_, 1.0 / fps_);
}

void Runtime::RunFrameAt(double time) {
    const double previous = clock().time();
    // The first frame may take any time; a later one is held at the previous time or after it, so
    // the clock does not run backwards. At 72 fps, RunFrameAt(5.0) makes a following RunFrame run
    // at 5.0 + 1/72.
    const double at = frameIndex_ == 0 ? time : std::max(time, previous);
    Step(at, frameIndex_ == 0 ? 1.0 / fps_ : at - previous);
    // A later RunFrame goes on from here at its own rate.
    baseTime_ = at + 1.0 / fps_;
    baseFrame_ = frameIndex_;
}

void Runtime::Step(double frameTime, double deltaTime) {
    if (quit_) return;
    RunningScope running(this);
    auto& time = context_.clock().Mutable();
    time.time = frameTime;
    time.deltaTime = static_cast<float>(deltaTime);
    time.frameCount = frameIndex_;
    ++frameIndex_;
    const bool rendered = realtime_ ? PaceRealtime() : (Pace(time.time), true);

    if (frameStart_) Guarded(nullptr, "frame start", frameStart_);
    // The check comes after the hook because the hook may set a scene. Without one, EndOfFrame
    // still runs, so a requested load or quit takes effect.
    if (!scene_) {
        EndOfFrame();
        return;
    }
    // This reference is used until the last phase. A scene change from inside a phase has to go
    // through RequestSceneLoad; SetScene called there would destroy the scene under it.
    Scene& scene = *scene_;

    for (int ran = 0; fixedSteps_.NextStepDue(time.time, ran); ++ran) {
        time.inFixedStep = true;
        scene.RunFixedUpdate();
        scene.RunSystemsFixedStep();
        scene.scheduler().RunFixedStepWaiters();
        time.inFixedStep = false;
    }

    if (inputHook_) Guarded(nullptr, "input", inputHook_);
    // Starts come after the fixed steps, so a component whose Start was pending gets its first
    // Update in this frame but its first FixedUpdate no earlier than the next.
    scene.RunStarts();
    scene.RunUpdate();
    scene.scheduler().RunFrameWaiters(time.time);
    scene.scheduler().RunTaskContinuations(time.time);
    context_.mainThread().Drain(
        [](const std::function<void()>& work) { Guarded(nullptr, "completion", work); });
    scene.RunTweens();
    scene.RunAnimate();
    scene.RunLateUpdate();
    if (rendered) scene.RunRender();
    EndOfFrame();
}

void Runtime::Pace(double frameTime) {
    // With no outside work the anchor is dropped, so the next request starts a fresh one. With an
    // anchor at simulated 10.0, the frame for 10.5 waits until half a second of wall time has
    // passed since then, unless the work ends sooner.
    if (context_.outsideWorkInFlight() == 0) {
        paced_ = false;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!paced_) {
        paced_ = true;
        paceSimTime_ = frameTime;
        paceWallTime_ = now;
        return;
    }
    const auto due = paceWallTime_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(frameTime - paceSimTime_));
    if (due > now)
        context_.WaitWhileOutsideWork(due); // the work ending early lets the run go on at full speed
}

bool Runtime::PaceRealtime() {
    // Frames left from the last count run without sleeping. With three due, stepsLeft_ starts at 2
    // and the calls return false, false and true, so the third is the one rendered.
    if (stepsLeft_ > 0) return --stepsLeft_ == 0;
    if (!paced_) {
        paced_ = true;
        paceWallTime_ = std::chrono::steady_clock::now();
        wallFrames_.Reset(0, 1.0 / fps_, kMaxFramesPerShown);
        return true;
    }
    const auto wall = [this] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - paceWallTime_).count();
    };
    int due = 0;
    while (wallFrames_.NextStepDue(wall(), due))
        ++due;
    if (due == 0) {
        std::this_thread::sleep_until(paceWallTime_ +
                                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                          std::chrono::duration<double>(wallFrames_.nextStepEnd())));
        while (wallFrames_.NextStepDue(wall(), due))
            ++due;
        due = std::max(due, 1);
    }
    stepsLeft_ = due - 1;
    return stepsLeft_ == 0;
}

void Runtime::EndOfFrame() {
    if (scene_) scene_->FlushDestroyed();
    context_.input().EndFrame();
    if (!pendingScene_.empty()) {
        // Emptied before loading, so a load requested by the new scene's Awake survives until the
        // next frame ends. A loader that throws a std::exception or returns null leaves the
        // current scene running.
        const std::string name = std::exchange(pendingScene_, {});
        if (!loader_) {
            Debug::LogError("LoadScene(" + name + "): this run has no scene loader");
        } else {
            std::unique_ptr<Scene> next;
            try {
                next = loader_(name);
            } catch (const std::exception& error) {
                Debug::LogError("LoadScene(" + name + ") failed: " + error.what());
            }
            if (next) SetScene(std::move(next));
        }
    }
    if (quitRequested_) quit_ = true;
}

void Runtime::RunFor(double seconds) {
    // Rounds to the nearest frame: at 72 fps, 0.01 s gives 0.72 and so one frame, 0.005 s gives
    // 0.36 and so none.
    const auto frames = static_cast<std::int64_t>(seconds * fps_ + 0.5);
    for (std::int64_t i = 0; i < frames && !quit_; ++i)
        RunFrame();
}

} // namespace tavrel
