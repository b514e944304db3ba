// The standalone program as a user meets it: it starts, shows its window,
// draws something, and exits cleanly when the window is closed. A PNG of the
// window is left in the test artefacts.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "support/X11Windows.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
unsigned long waitForWindow (OMBRIX::Testing::X11Display& display, const juce::String& title, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        if (auto window = display.findViewableWindow (title))
            return window;
        juce::Thread::sleep (100);
    }
    return 0;
}

TEST (StandaloneProgram, ShowsItsWindowAndExitsCleanlyWhenClosed)
{
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen()) << "no X display: run the tests under xvfb-run";

    juce::ChildProcess program;
    ASSERT_TRUE (program.start (juce::StringArray { OMBRIX_STANDALONE_BINARY }, 0));

    const auto window = waitForWindow (display, "OMBRIX", 30000);
    ASSERT_NE (window, 0u) << "the standalone window did not appear";

    juce::Thread::sleep (1500); // let it paint
    const auto shot = display.capture (window);
    ASSERT_TRUE (shot.isValid());
    EXPECT_GE (shot.getWidth(), 400);
    EXPECT_GE (shot.getHeight(), 300);

    const auto png = OMBRIX::Testing::testArtifactFolder().getChildFile ("standalone-window.png");
    png.deleteFile();
    {
        juce::FileOutputStream out (png);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (shot, out));
    }

    // Something was drawn: the window is not a single flat colour.
    const auto corner = shot.getPixelAt (2, 2);
    bool varied = false;
    for (int y = 0; y < shot.getHeight() && ! varied; y += 7)
        for (int x = 0; x < shot.getWidth() && ! varied; x += 7)
            varied = shot.getPixelAt (x, y) != corner;
    EXPECT_TRUE (varied);

    display.requestClose (window);
    ASSERT_TRUE (program.waitForProcessToFinish (20000)) << "the program did not exit after its window was closed";
    EXPECT_EQ (program.getExitCode(), 0u);
}
} // namespace
