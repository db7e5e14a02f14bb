#pragma once
// A current OpenGL 3.3 core context: headless (EGL without any surface, drawing only into
// framebuffer objects) or the one of a desktop window. Creating one is the only place the runtime
// touches the GL driver, so runs that draw nothing never load it.
#include <memory>
#include <string>

namespace tavrel {

class GlContext {
public:
    virtual ~GlContext() = default;
    virtual void MakeCurrent() = 0;
    // The size of the default framebuffer; 0 x 0 for a headless context.
    virtual int drawableWidth() const { return 0; }
    virtual int drawableHeight() const { return 0; }
};

// nullptr with `error` set to one line naming what is missing (library, platform, GL version).
std::unique_ptr<GlContext> CreateHeadlessContext(std::string& error);

// Whether a shared library can be loaded, checked before libepoxy would abort the process on
// its first call into a missing driver.
bool LibraryLoads(const char* soname);

} // namespace tavrel
