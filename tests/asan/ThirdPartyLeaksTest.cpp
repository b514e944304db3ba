// What the leak checker must not count against us, and only that:
// - JUCE 7.0.5's Linux OpenGL context asks X for its visual (XGetVisualInfo) when it attaches and
//   never frees the answer: 640 bytes for every context the performance page opens.
// - Mesa's driver keeps what it allocates reachable from its own data until the process ends, but a
//   closed GL context may let the driver be unloaded first, and the checker then finds those blocks
//   unreachable, in "<unknown module>". The driver is opened here once, never to be unloaded, before
//   any test opens a context.
// - Mesa's software driver also leaves blocks of its own behind when a process has opened and
//   closed many contexts (a drawable-sized buffer among them), reachable from nothing of ours and
//   allocated where no frame of ours is on the stack.
#include <gtest/gtest.h>

#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:juce::OpenGLContext::CachedImage::CachedImage\n"
           "leak:swrast_dri.so\n";
}

namespace
{
constexpr const char* kMesaDriver = "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so";

const bool mesaDriverResident = []
{ return dlopen (kMesaDriver, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr; }();
} // namespace

TEST (ThirdPartyLeaks, MesasDriverStaysLoadedForTheWholeRun)
{
    EXPECT_TRUE (mesaDriverResident);
    EXPECT_NE (dlopen (kMesaDriver, RTLD_NOW | RTLD_NOLOAD), nullptr);
}
