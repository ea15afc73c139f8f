// Mesa (llvmpipe's LLVM, its EGL and GL drivers) keeps a few allocations for the life of the
// process and loses them when SDL unloads the GL library with the last GL window. One hidden
// window stays open for the whole test run so the library stays loaded, and the leak checker
// can tell those allocations apart from ours and pass over them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/app/desktop/window.h"

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libLLVM\nleak:libEGL_mesa\nleak:libgallium\nleak:_dri.so\nleak:libGLX_mesa\n";
}

namespace {

lr::Window* keptOpen = nullptr; // never closed: see above

class GlLibraryGuard : public ::testing::Environment {
  public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        lr::WindowOptions o;
        o.width = 1, o.height = 1, o.hidden = true, o.vSyncCount = 0;
        keptOpen = new lr::Window(o);
    }
};

const auto* const guard = ::testing::AddGlobalTestEnvironment(new GlLibraryGuard);

} // namespace
