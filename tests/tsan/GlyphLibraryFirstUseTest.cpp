// The glyph table's first use from two threads at once (the message thread and
// the OpenGL page's render thread both draw glyphs): built once, race-free.
// Built with ThreadSanitizer, which reports any unguarded first-use write.
#include <gtest/gtest.h>

#include "ui/lookandfeel/GlyphLibrary.h"

#include <atomic>
#include <thread>

namespace
{
using namespace OMBRIX::UI;

TEST (GlyphLibraryFirstUse, TwoThreadsAskingAtOnceGetOneTable)
{
    std::atomic<bool> go { false };
    const juce::Path* seen[2] {};
    float width[2] {};
    const auto ask = [&] (int i)
    {
        while (! go.load())
            std::this_thread::yield();
        seen[i] = &getGlyphPath (14);
        width[i] = seen[i]->getBounds().getWidth();
    };
    std::thread a (ask, 0), b (ask, 1);
    go = true;
    a.join();
    b.join();
    EXPECT_EQ (seen[0], seen[1]);
    EXPECT_GT (width[0], 0.0f);
    EXPECT_EQ (width[0], width[1]);
}
} // namespace
