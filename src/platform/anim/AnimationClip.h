#pragma once
// Clip data as scene files hold it, and a clip bound to the transforms it moves. Curves address
// transforms by a path relative to the animated object ("" is the object itself), so a prefab's clips
// keep working wherever the prefab is placed.
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace tavrel {

class Transform;
class Object;
class Renderer;

// The transform property a curve drives.
enum class ClipProperty {
    localPosition = 0,
    localRotation = 1, // Euler angles in degrees, interpolated per component
    localScale = 2,
    active = 3, // the object's own active flag; value[0] != 0 means active; steps, no blending
    color = 4,  // the material colour of the object's Renderer, r g b a
    alpha = 5,  // only the opacity of that colour, so a fade keeps whatever tint the object has
};

// One key: a time in seconds from the clip's start and a value (three numbers; four for `color`;
// one for `active` and `alpha`).
struct Keyframe {
    float time = 0;
    std::vector<float> value;
};

struct AnimationCurveData {
    std::string path; // child path from the animated object, "" for itself
    ClipProperty property = ClipProperty::localPosition;
    std::vector<Keyframe> keys; // sorted by time when bound
};

struct AnimationClipData {
    std::string name;
    float length = 1; // seconds; normalised time 1 is this far in
    std::vector<AnimationCurveData> curves;
};

// A clip resolved against an object: each curve's keys in a flat form and a weak handle to the
// transform it drives. Binding allocates; posing does not.
class BoundClip {
public:
    // Resolves `clip` under `root`; a curve whose path or keys are wrong is reported once to the log
    // (naming `owner`) and left out.
    BoundClip(const AnimationClipData& clip, Transform& root, const Object& owner);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // Poses every bound transform at `seconds` from the start, clamped to the clip's keys.
    void Apply(float seconds) const;

private:
    struct Key {
        float time;
        Vector4 value;
    };
    struct Curve {
        Ref<Transform> target;
        Ref<Renderer> renderer; // for the material properties
        ClipProperty property;
        std::vector<Key> keys;
    };
    static Vector4 Sample(const std::vector<Key>& keys, float seconds, bool step);

    std::string name_;
    float length_;
    std::vector<Curve> curves_;
};

} // namespace tavrel
