#include "platform/anim/AnimationClip.h"

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflect.h"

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
    }
    return "?";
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
        if (data.keys.empty()) {
            Debug::LogError(where + ": has no keys");
            continue;
        }
        const std::size_t width = data.property == ClipProperty::active ? 1 : 3;
        Curve curve{Ref<Transform>(target), data.property, {}};
        curve.keys.reserve(data.keys.size());
        bool valid = true;
        for (const Keyframe& key : data.keys) {
            if (key.value.size() != width) {
                Debug::LogError(where + ": a key needs " + std::to_string(width) + " value(s), has " +
                                std::to_string(key.value.size()));
                valid = false;
                break;
            }
            Vector3 value{key.value[0], 0, 0};
            if (width == 3) value = {key.value[0], key.value[1], key.value[2]};
            curve.keys.push_back({key.time, value});
        }
        if (!valid) continue;
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Key& a, const Key& b) { return a.time < b.time; });
        curves_.push_back(std::move(curve));
    }
}

Vector3 BoundClip::Sample(const std::vector<Key>& keys, float seconds, bool step) {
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
        const Vector3 value = Sample(curve.keys, seconds, curve.property == ClipProperty::active);
        switch (curve.property) {
        case ClipProperty::localPosition:
            target->set_localPosition(value);
            break;
        case ClipProperty::localRotation:
            target->set_localEulerAngles(value);
            break;
        case ClipProperty::localScale:
            target->set_localScale(value);
            break;
        case ClipProperty::active: {
            const bool active = value.x != 0;
            if (target->gameObject().activeSelf() != active) target->gameObject().SetActive(active);
            break;
        }
        }
    }
}

TAVREL_REGISTER(AnimationClip) {
    registry.Enum<ClipProperty>("ClipProperty", {{"localPosition", ClipProperty::localPosition},
                                                 {"localRotation", ClipProperty::localRotation},
                                                 {"localScale", ClipProperty::localScale},
                                                 {"active", ClipProperty::active}});
    registry.Record<Keyframe>("Keyframe").Field("time", &Keyframe::time).Field("value", &Keyframe::value);
    registry.Record<AnimationCurveData>("AnimationCurve")
        .Field("path", &AnimationCurveData::path)
        .Field("property", &AnimationCurveData::property)
        .Field("keys", &AnimationCurveData::keys);
    registry.Record<AnimationClipData>("AnimationClip")
        .Field("name", &AnimationClipData::name)
        .Field("length", &AnimationClipData::length)
        .Field("curves", &AnimationClipData::curves);
}

} // namespace tavrel
