/*
 * Turns a HandJoint into its text name through a table indexed by the enum's numeric value, with
 * "?" for values outside the table.
 */
#include "platform/xr/HandJoints.h"

namespace tavrel::xr {

const char* HandJointName(HandJoint joint) {
    // Entry order must match HandJoint's numbers: IndexTip is 10, so its name is the eleventh
    // entry. A surplus name fails to compile, but a missing one leaves a null pointer at the end.
    // Being static, the table outlives the call, so callers may keep the returned pointer.
    static constexpr const char* kNames[kHandJointCount] = {"Palm",
                                                            "Wrist",
                                                            "ThumbMetacarpal",
                                                            "ThumbProximal",
                                                            "ThumbDistal",
                                                            "ThumbTip",
                                                            "IndexMetacarpal",
                                                            "IndexProximal",
                                                            "IndexIntermediate",
                                                            "IndexDistal",
                                                            "IndexTip",
                                                            "MiddleMetacarpal",
                                                            "MiddleProximal",
                                                            "MiddleIntermediate",
                                                            "MiddleDistal",
                                                            "MiddleTip",
                                                            "RingMetacarpal",
                                                            "RingProximal",
                                                            "RingIntermediate",
                                                            "RingDistal",
                                                            "RingTip",
                                                            "LittleMetacarpal",
                                                            "LittleProximal",
                                                            "LittleIntermediate",
                                                            "LittleDistal",
                                                            "LittleTip"};
    const auto index = static_cast<std::size_t>(joint);
    // The index is unsigned, so one comparison covers both ends: 25 gives "LittleTip", 26 gives
    // "?", and a negative number cast to HandJoint becomes huge and gives "?" too.
    return index < kHandJointCount ? kNames[index] : "?";
}

} // namespace tavrel::xr
