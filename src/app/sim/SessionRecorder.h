#pragma once
// Writes a live session as a scenario that replays it headless: one track step with the rig's
// poses, a key step whenever a key goes down or up, axis and focus steps when they change, and at
// the end expectations for where head and hands are and for what a user would check (the current
// bed and the slider of each of its movements). Sampled in the input phase, after the rig moved.
#include "platform/reflect/ValueType.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavrel {

class Runtime;
class Scene;

class SessionRecorder {
public:
    explicit SessionRecorder(double fps) : fps_(fps) {}

    // Takes this frame's rig poses, keys, axes and focus.
    void Sample(Runtime& runtime);
    // The session so far as a "tavrel-scenario/1" document, ending with expectations read from the
    // scene now (after the last recorded frame ran).
    Json Finish(Runtime& runtime) const;
    // Finish, written to `file`; false with `error` when it cannot be written.
    bool Write(Runtime& runtime, const std::filesystem::path& file, std::string& error) const;

private:
    using Pose = std::array<double, 6>;
    struct Lane {
        std::string part;
        Json entries = Json::array();
        std::optional<Pose> last;
    };
    void SampleRig(Scene& scene, double now);

    double fps_;
    std::int64_t frame_ = 0; // frames since the track began
    std::optional<double> trackStart_;
    std::string rigPath_;
    std::vector<Lane> lanes_;
    Json steps_ = Json::array();
    std::vector<bool> held_;
    float horizontal_ = 0, vertical_ = 0;
    bool focused_ = true;
    double lastTime_ = 0;
};

} // namespace tavrel
