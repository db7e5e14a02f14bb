/*
 * Binds clip data to live objects once, then poses them for a requested time. The BoundClip
 * constructor resolves each path, checks the keys and sorts them; a curve that fails is logged and
 * dropped, and the others still play. Apply samples each remaining curve through Sample and writes
 * the result to its Transform, GameObject or Renderer. Sample relies on the constructor for keys
 * that are present and in time order.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace tavrel {

namespace {
const char* PropertyName(ClipProperty property) {
    switch (property) {
    case ClipProperty::localPosition:
        return "localPosition";
    case ClipProperty::localRotation:
        return "localRotation";
    case ClipProperty::localScale:
        return "localScale";
    case ClipProperty::active:
        return "active";
    case ClipProperty::color:
        return "color";
    case ClipProperty::alpha:
        return "alpha";
    }
    return "?";
}

// The default covers the three-axis properties, so a new property of another width needs its own
// case.
std::size_t KeyWidth(ClipProperty property) {
    switch (property) {
    case ClipProperty::active:
    case ClipProperty::alpha:
        return 1;
    case ClipProperty::color:
        return 4;
    default:
        return 3;
    }
}

bool IsMaterialProperty(ClipProperty property) {
    return property == ClipProperty::color || property == ClipProperty::alpha;
}
} // namespace

BoundClip::BoundClip(const AnimationClipData& clip, Transform& root, const Object& owner)
    : name_(clip.name), length_(clip.length > 0 ? clip.length : 0) {
    curves_.reserve(clip.curves.size());
    for (const AnimationCurveData& data : clip.curves) {
        const std::string where = owner.Describe() + ": clip \"" + clip.name + "\" curve \"" + data.path +
                                  "\" " + PropertyName(data.property);
        Transform* target = data.path.empty() ? &root : root.Find(data.path);
        if (!target) {
            Debug::LogError(where + ": no such child");
            continue;
        }
        // Sample reads the first and last key unchecked, so an empty curve must not get through.
        if (data.keys.empty()) {
            Debug::LogError(where + ": has no keys");
            continue;
        }
        Renderer* renderer = target->gameObject().GetComponent<Renderer>();
        if (IsMaterialProperty(data.property) && !renderer) {
            Debug::LogError(where + ": the object has no Renderer");
            continue;
        }
        const std::size_t width = KeyWidth(data.property);
        Curve curve{Ref<Transform>(target), Ref<Renderer>(renderer), data.property, {}};
        curve.keys.reserve(data.keys.size());
        bool valid = true;
        for (const Keyframe& key : data.keys) {
            // One bad key drops the whole curve: a color key of three values logs "a key needs 4
            // value(s), has 3".
            if (key.value.size() != width) {
                Debug::LogError(where + ": a key needs " + std::to_string(width) + " value(s), has " +
                                std::to_string(key.value.size()));
                valid = false;
                break;
            }
            // Unused components stay 0, so Sample can blend all four whatever the width.
            Vector4 value{0, 0, 0, 0};
            for (std::size_t i = 0; i < width; ++i)
                value[static_cast<glm::length_t>(i)] = key.value[i];
            curve.keys.push_back({key.time, value});
        }
        if (!valid) continue;
        // Stable, so keys of equal time keep their order in the data and make a jump: in
        // mid-curve, the value runs up to the first of them and continues from the last.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        curves_.push_back(std::move(curve));
    }
}

// With keys 10 at 0 s and 20 at 2 s, 0.5 s gives f = 0.25 and the value 12.5, or 10 with step.
// Times outside the keys return the end values early, which also ensures that the search finds a
// key on both sides.
Vector4 BoundClip::Sample(const std::vector<Key>& keys, float seconds, bool step) {
    if (seconds <= keys.front().time) return keys.front().value;
    if (seconds >= keys.back().time) return keys.back().value;
    // First key later than `seconds`; the one before it is at or before.
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (step) return a.value;
    const float span = b.time - a.time;
    const float f = span > 0 ? (seconds - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * f;
}

void BoundClip::Apply(float seconds) const {
    for (const Curve& curve : curves_) {
        Transform* target = curve.target.get();
        if (!target) continue; // the child was destroyed; the rest of the clip still plays
        // active is stepped because a blend from 0 to 1 would be nonzero, and so count as on,
        // right after the first key.
        const Vector4 value = Sample(curve.keys, seconds, curve.property == ClipProperty::active);
        const Vector3 xyz{value.x, value.y, value.z};
        switch (curve.property) {
        case ClipProperty::localPosition:
            target->set_localPosition(xyz);
            break;
        case ClipProperty::localRotation:
            // The angles were blended axis by axis, not by the shortest turn: halfway from 350 to
            // 10 degrees is 180.
            target->set_localEulerAngles(xyz);
            break;
        case ClipProperty::localScale:
            target->set_localScale(xyz);
            break;
        case ClipProperty::color:
            if (Renderer* renderer = curve.renderer.get()) renderer->set_color(value);
            break;
        case ClipProperty::alpha:
            if (Renderer* renderer = curve.renderer.get()) {
                // Starts from the present colour so that only alpha changes; a color curve later
                // in the clip would overwrite it.
                Color color = renderer->color();
                color.w = value.x;
                renderer->set_color(color);
            }
            break;
        case ClipProperty::active: {
            const bool active = value.x != 0;
            // Called only on a change, so repeated sampling does not activate the object again and
            // again.
            if (target->gameObject().activeSelf() != active) target->gameObject().SetActive(active);
            break;
        }
        }
    }
}

TAVREL_REGISTER(AnimationClip) {
    // These are the spellings PropertyName prints, so a logged curve can be found in the data by
    // the same word.
    registry.Enum<ClipProperty>("ClipProperty", {{"localPosition", ClipProperty::localPosition},
                                                 {"localRotation", ClipProperty::localRotation},
                                                 {"localScale", ClipProperty::localScale},
                                                 {"active", ClipProperty::active},
                                                 {"color", ClipProperty::color},
                                                 {"alpha", ClipProperty::alpha}});
    registry.Record<Keyframe>("Keyframe").TAVREL_FIELD(time).TAVREL_FIELD(value);
    registry.Record<AnimationCurveData>("AnimationCurve")
        .TAVREL_FIELD(path)
        .TAVREL_FIELD(property)
        .TAVREL_FIELD(keys);
    registry.Record<AnimationClipData>("AnimationClip")
        .TAVREL_FIELD(name)
        .TAVREL_FIELD(length)
        .TAVREL_FIELD(curves);
}

} // namespace tavrel
