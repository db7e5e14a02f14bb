/*
 * Checks recorded pose tracks and plays them back onto a hierarchy of objects. ValidateTrackStep
 * must have accepted a step before the other functions read it, since they index entries and
 * convert numbers without testing them. The player resolves the part paths once, into one lane per
 * part, and each Advance call then moves all lanes on by one frame.
 */
#include "app/sim/PoseTrack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneLoader.h"

#include <stdexcept>

namespace tavrel {

namespace {

constexpr std::size_t kEntrySize = 7; // frame, position, rotation

// Walks one child per path segment: "LeftHand/Finger3" looks up LeftHand, then Finger3 below it. A
// missing child ends the walk with null.
GameObject* FindBelow(GameObject& root, const std::string& path) {
    GameObject* object = &root;
    if (path == ".") return object;
    std::size_t start = 0;
    while (object && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        object = object->FindChild(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return object;
}

} // namespace

void ValidateTrackStep(const Json& step, const std::string& file, const std::string& pointer,
                       std::vector<LoadError>& errors) {
    // Returns at once because the loop below needs the object; later faults are collected part by
    // part, each part stopping at its first.
    if (!step.contains("parts") || !step["parts"].is_object() || step["parts"].empty()) {
        errors.push_back(
            {file, pointer + "/parts", "a track needs \"parts\": an object of part paths to poses"});
        return;
    }
    for (auto& [name, entries] : step["parts"].items()) {
        const std::string where = pointer + "/parts/" + name;
        if (name.empty() || !entries.is_array()) {
            errors.push_back({file, where, "expected a list of [frame, x, y, z, rx, ry, rz] entries"});
            continue;
        }
        // Starting at -1 lets frame 0 pass the "greater than the previous" test and rejects
        // negative frames.
        double previous = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Json& entry = entries[i];
            bool numbers = entry.is_array() && entry.size() == kEntrySize;
            for (std::size_t k = 0; numbers && k < kEntrySize; ++k)
                numbers = entry[k].is_number();
            if (!numbers) {
                errors.push_back(
                    {file, where + "/" + std::to_string(i), "expected [frame, x, y, z, rx, ry, rz]"});
                break;
            }
            const double frame = entry[0].get<double>();
            if (!entry[0].is_number_integer() || frame <= previous) {
                errors.push_back({file, where + "/" + std::to_string(i) + "/0",
                                  "frames are whole numbers from 0, each after the one before"});
                break;
            }
            previous = frame;
        }
    }
}

// Frames ascend within a part, so its last entry is its largest: parts ending at 5 and 12 give 12.
// Parts without entries are skipped, and with no entries at all the result is 0.
std::int64_t TrackFrames(const Json& step) {
    std::int64_t last = 0;
    for (auto& [name, entries] : step["parts"].items())
        if (!entries.empty()) last = std::max(last, entries.back()[0].get<std::int64_t>());
    return last;
}

PoseTrackPlayer::PoseTrackPlayer(GameObject& root, const Json& parts) {
    for (auto& [name, entries] : parts.items()) {
        GameObject* part = FindBelow(root, name);
        if (!part) throw std::invalid_argument(root.path() + " has no part " + name);
        // The lane points into the caller's JSON, which must outlive the player and stay
        // unmodified.
        lanes_.push_back({Ref<GameObject>(part), &entries});
    }
}

// With entries at frames 0 and 5, the first call applies the first entry and returns true, the
// next four change nothing, and the sixth applies the second and returns false.
bool PoseTrackPlayer::Advance() {
    bool more = false;
    for (Lane& lane : lanes_) {
        const Json& entries = *lane.entries;
        GameObject* part = lane.part.get();
        while (lane.next < entries.size() && entries[lane.next][0].get<std::int64_t>() <= frame_) {
            const Json& entry = entries[lane.next++];
            // Entries of a part that no longer exists are still consumed; otherwise Advance would
            // keep returning true.
            if (!part) continue;
            Transform& transform = part->transform();
            transform.set_localPosition(
                {entry[1].get<float>(), entry[2].get<float>(), entry[3].get<float>()});
            transform.set_localRotation(
                math::FromEuler({entry[4].get<float>(), entry[5].get<float>(), entry[6].get<float>()}));
        }
        more = more || lane.next < entries.size();
    }
    ++frame_;
    return more;
}

} // namespace tavrel
