#pragma once
// A recorded stretch of poses for a rig, as one scenario step:
//   { "at": 0, "track": "@Rig", "parts": { "CenterEyeAnchor": [[0, x, y, z, rx, ry, rz], [5, ...]], ... } }
// Each part is a path below the track's object ("." for the object itself); each entry is a frame number
// counted from the step's own frame, then the local position (metres) and local rotation (Euler degrees) the
// part takes from that frame on. A part holds its last pose, so a still hand costs nothing.
#include "platform/core/Ref.h"
#include "platform/math/Math.h"
#include "platform/reflect/ValueType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavrel {

class GameObject;
class Scene;
struct LoadError;

// Checks a track step's "parts"; errors are reported under `pointer`.
void ValidateTrackStep(const Json& step, const std::string& file, const std::string& pointer,
                       std::vector<LoadError>& errors);
// The number of frames a track step spans (its last entry's frame).
std::int64_t TrackFrames(const Json& step);

class PoseTrackPlayer {
public:
    // Throws std::invalid_argument when the track's object or one of its parts is missing.
    PoseTrackPlayer(GameObject& root, const Json& parts);
    // Poses every part for the next frame; false once every entry has been applied.
    bool Advance();

private:
    struct Lane {
        Ref<GameObject> part;
        const Json* entries;
        std::size_t next = 0;
    };
    std::vector<Lane> lanes_;
    std::int64_t frame_ = 0;
};

} // namespace tavrel
