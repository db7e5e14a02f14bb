// The window-system headers come first and only here: the OpenXR platform header needs their
// types, and X11's macros (None, Bool, ...) must reach no other file.
#include <epoxy/gl.h>

#include <epoxy/egl.h>
#include <epoxy/glx.h>

#define XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_PLATFORM_EGL
#define XR_USE_PLATFORM_XLIB
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include "platform/xr/GlBinding.h"

#include <cstdint>
#include <stdexcept>

namespace tavrel::xr {

// Both structures are born with their type tag set and the rest zeroed. chain_ points into this
// heap block, so the address handed to the session stays valid for as long as the GlBinding lives.
struct GlBinding::Structures {
    XrGraphicsBindingEGLMNDX egl{XR_TYPE_GRAPHICS_BINDING_EGL_MNDX};
    XrGraphicsBindingOpenGLXlibKHR xlib{XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR};
};

GlBinding::GlBinding(bool headlessEgl) : structures_(std::make_unique<Structures>()) {
    if (headlessEgl) {
        auto& egl = structures_->egl;
        egl.getProcAddress = eglGetProcAddress;
        egl.display = eglGetCurrentDisplay();
        egl.context = eglGetCurrentContext();
        EGLint id = 0, count = 0;
        // A context reports only the id of its configuration, while the binding needs the
        // EGLConfig handle. Choosing by EGL_CONFIG_ID makes EGL ignore other criteria, so at most
        // that one configuration comes back.
        eglQueryContext(egl.display, egl.context, EGL_CONFIG_ID, &id);
        const EGLint wanted[] = {EGL_CONFIG_ID, id, EGL_NONE};
        if (egl.context == EGL_NO_CONTEXT || !eglChooseConfig(egl.display, wanted, &egl.config, 1, &count) ||
            count == 0)
            throw std::runtime_error("no current EGL context to share with the OpenXR runtime");
        chain_ = &egl;
        return;
    }
    auto& xlib = structures_->xlib;
    xlib.xDisplay = glXGetCurrentDisplay();
    xlib.glxContext = glXGetCurrentContext();
    xlib.glxDrawable = glXGetCurrentDrawable();
    if (!xlib.xDisplay || !xlib.glxContext)
        throw std::runtime_error("no current GLX context to share with the OpenXR runtime");
    int id = 0, screen = 0, count = 0;
    // The same id-to-handle lookup as for EGL, but GLX searches one screen at a time, so the
    // context's own screen is asked for first.
    glXQueryContext(xlib.xDisplay, xlib.glxContext, GLX_FBCONFIG_ID, &id);
    glXQueryContext(xlib.xDisplay, xlib.glxContext, GLX_SCREEN, &screen);
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    GLXFBConfig* configs = glXChooseFBConfig(xlib.xDisplay, screen, wanted, &count);
    if (!configs || count == 0) throw std::runtime_error("the GLX context's configuration cannot be found");
    xlib.glxFBConfig = configs[0];
    int visual = 0;
    glXGetFBConfigAttrib(xlib.xDisplay, configs[0], GLX_VISUAL_ID, &visual);
    xlib.visualid = static_cast<std::uint32_t>(visual);
    // The configurations are the display's; only the array is ours.
    XFree(configs);
    // Set last, so chain_ never refers to a structure that is only partly filled.
    chain_ = &xlib;
}

// Defined here because unique_ptr can delete Structures only where the type is complete; in the
// header it is merely declared.
GlBinding::~GlBinding() = default;

} // namespace tavrel::xr
