#include "showroom/ParentBone.h"

#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace tavrel {

float ParentBone::RangePhase(float phase) const {
    const float bottom = _affectedSliderValue.bottomValue;
    const float top = _affectedSliderValue.topValue;
    if (phase < bottom) return 0;
    if (phase > top) return 1;
    // Guards the division for ranges built in code; scene data cannot hold an empty range.
    if (!(top > bottom)) return 1;
    return std::clamp((phase - bottom) / (top - bottom), 0.0f, 1.0f);
}

void ParentBone::SetBonePosition(float phase) const {
    Transform* bone = _parentBone.get();
    if (!bone) return;
    const float a = RangePhase(phase);
    // Fewer than two borders can only come from code (the loader refuses them); pose nothing then
    // rather than read past the list.
    if (_affectRotation && _borderRotations.size() >= 2)
        bone->set_localEulerAngles(_borderRotations[0] + (_borderRotations[1] - _borderRotations[0]) * a);
    if (_affectPosition && _borderPositions.size() >= 2)
        bone->set_localPosition(_borderPositions[0] + (_borderPositions[1] - _borderPositions[0]) * a);
}

namespace {
void CheckBorders(bool affected, const std::vector<Vector3>& borders, const char* field,
                  ReadContext& context) {
    if (!affected || borders.size() >= 2) return;
    ReadContext::Scope scope(context, field);
    context.Error(std::string(field) + " needs two elements (bottom and top) when it is in use, got " +
                  std::to_string(borders.size()));
}
} // namespace

TAVREL_REGISTER(ParentBone) {
    registry.Record<ParentBone>("ParentBone")
        .TAVREL_FIELD(_parentBone)
        .TAVREL_FIELD(_affectedSliderValue)
        .TAVREL_FIELD(_affectRotation)
        .TAVREL_FIELD(_borderRotations)
        .TAVREL_FIELD(_affectPosition)
        .TAVREL_FIELD(_borderPositions)
        .Validate([](const ParentBone& bone, ReadContext& context) {
            CheckBorders(bone._affectRotation, bone._borderRotations, "_borderRotations", context);
            CheckBorders(bone._affectPosition, bone._borderPositions, "_borderPositions", context);
        });
}

} // namespace tavrel
