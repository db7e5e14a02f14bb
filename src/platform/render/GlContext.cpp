/*
 * Opens an OpenGL context that needs no window or display server. CreateHeadlessContext probes the
 * libraries, then the EGL client extensions, then the display, configuration and context, and
 * stops at the first step that fails with its own error text. On success the context is already
 * current and an EglContext owns it; its destructor releases it.
 */
#include "platform/render/GlContext.h"

// epoxy/gl.h must come before epoxy/egl.h.
#include <epoxy/gl.h>

#include <epoxy/egl.h>

#include <cstring>
#include <dlfcn.h>

namespace tavrel {

bool LibraryLoads(const char* soname) {
    // RTLD_LOCAL keeps the probe's symbols out of later lookups, and the handle is closed again
    // because only the answer matters.
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

namespace {

// Matches whole names in a space-separated list. Looking for "EGL_A" in "EGL_AB EGL_A", the first
// hit is followed by 'B' and rejected, so the search resumes one character on and accepts the
// second.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

class EglContext final : public GlContext {
public:
    EglContext(EGLDisplay display, EGLContext context) : display_(display), context_(context) {}
    ~EglContext() override {
        // Unbinds first: EGL only marks a context that is still current for deletion and keeps it
        // alive until it is released.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        // The display stays initialised: EGL hands the same one to the next context, and the
        // driver it loaded stays put instead of being unloaded and loaded again.
    }
    void MakeCurrent() override { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_); }

private:
    EGLDisplay display_;
    EGLContext context_;
};

} // namespace

std::unique_ptr<GlContext> CreateHeadlessContext(std::string& error) {
    if (!LibraryLoads("libEGL.so.1")) {
        error = "no EGL library (libEGL.so.1): install libegl1 and libgl1-mesa-dri";
        return nullptr;
    }
    if (!LibraryLoads("libOpenGL.so.0") && !LibraryLoads("libGL.so.1")) {
        error = "no OpenGL library (libOpenGL.so.0 or libGL.so.1): install libopengl0 or libgl1";
        return nullptr;
    }
    // Asked without a display, this lists client extensions. EGL returns null if it has no such
    // list, which HasExtension treats as empty, so the next check reports the error.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    // The extension form of eglGetPlatformDisplay: libepoxy only resolves the core one when the
    // display (not yet open here) reports EGL 1.5.
    if (!HasExtension(clientExtensions, "EGL_EXT_platform_base")) {
        error = "EGL cannot choose a platform (no EGL_EXT_platform_base): install libegl1";
        return nullptr;
    }
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): install libgl1-mesa-dri";
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error = "EGL could not open the surfaceless display (no GL driver): install libgl1-mesa-dri";
        return nullptr;
    }
    // For failures after eglInitialize: it also terminates the display, which a successful call
    // leaves open.
    auto fail = [&](const char* what) {
        error = what;
        eglTerminate(display);
        return nullptr;
    };
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("EGL has no desktop OpenGL API");
    // The surface type must be given as 0, since EGL otherwise defaults to EGL_WINDOW_BIT and
    // would filter out configurations that cannot draw to windows.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count has to be checked too.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0)
        return fail("EGL offers no OpenGL configuration on the surfaceless display");
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail("the GL driver offers no OpenGL 3.3 core context");
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        eglDestroyContext(display, context);
        return fail("EGL cannot make a context current without a surface");
    }
    return std::make_unique<EglContext>(display, context);
}

} // namespace tavrel
