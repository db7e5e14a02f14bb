/*
 * Turns OpenXR results into readable names, and failures into exceptions that carry them.
 */
#include "platform/xr/XrApi.h"

#include <openxr/openxr_reflection.h>

#include <stdexcept>

namespace tavrel::xr {

std::string ResultName(XrResult result) {
    switch (result) {
#define TAVREL_XR_RESULT_CASE(name, value)                                                                   \
    case name:                                                                                               \
        return #name;
        // The header's own list expands to the cases, so the names follow the OpenXR headers built
        // against.
        XR_LIST_ENUM_XrResult(TAVREL_XR_RESULT_CASE)
#undef TAVREL_XR_RESULT_CASE
                default : return "XrResult " +
                          std::to_string(static_cast<int>(result));
    }
}

void Check(XrResult result, const char* call) {
    // Only negative results fail; a qualified success such as XR_SESSION_LOSS_PENDING passes.
    if (XR_FAILED(result)) throw std::runtime_error(std::string(call) + " failed: " + ResultName(result));
}

} // namespace tavrel::xr
