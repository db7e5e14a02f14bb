#pragma once
// The OpenXR headers with OpenGL images. Include this instead of <openxr/...>; the window-system
// bindings (EGL, Xlib) live in GlBinding.cpp alone, so X11's macros reach no other file.
#define XR_USE_GRAPHICS_API_OPENGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <string>

namespace tavrel::xr {

// "XR_ERROR_SESSION_LOST" (or the number, for results the headers do not name).
std::string ResultName(XrResult result);

// Throws std::runtime_error "<call> failed: <result name>" when `result` is a failure.
void Check(XrResult result, const char* call);

// An extension function of `instance`; throws when the runtime does not provide it.
template <class Function> Function Lookup(XrInstance instance, const char* name) {
    PFN_xrVoidFunction function = nullptr;
    Check(xrGetInstanceProcAddr(instance, name, &function), name);
    return reinterpret_cast<Function>(function);
}

} // namespace tavrel::xr
