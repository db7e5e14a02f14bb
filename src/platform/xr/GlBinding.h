#pragma once
// What xrCreateSession needs to share the GL context current on this thread: its EGL objects
// (headless, XR_MNDX_egl_enable) or its GLX ones (under an X server, the Xlib binding).
#include <memory>

namespace tavrel::xr {

class GlBinding {
public:
    // Throws std::runtime_error when no such context is current.
    explicit GlBinding(bool headlessEgl);
    ~GlBinding();
    GlBinding(const GlBinding&) = delete;
    GlBinding& operator=(const GlBinding&) = delete;

    // The binding structure, to chain into XrSessionCreateInfo::next.
    const void* chain() const { return chain_; }

private:
    struct Structures;
    std::unique_ptr<Structures> structures_;
    const void* chain_ = nullptr;
};

} // namespace tavrel::xr
