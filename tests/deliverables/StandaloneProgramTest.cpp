// The standalone program as a user meets it: it starts, shows its window,
// draws something, and exits cleanly when the window is closed. A PNG of the
// window is left in the test artefacts.
#include <gtest/gtest.h>

#include "support/GuiHarness.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"
#include "support/X11Windows.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <functional>

namespace
{
// The program, started through a shell that prints its own process id and then becomes the
// program, so the test knows the id of the program's windows: several tests run programs on
// one server at once, and each must find its own window.
struct Program
{
    bool start()
    {
        if (! process.start (juce::StringArray { "/bin/sh", "-c", "echo $$; exec \"$0\"", OMBRIX_STANDALONE_BINARY },
                             juce::ChildProcess::wantStdOut))
            return false;
        juce::String line;
        char c = 0;
        while (process.readProcessOutput (&c, 1) == 1 && c != '\n')
            line += c;
        processId = line.getIntValue();
        return processId > 0;
    }

    juce::ChildProcess process;
    int processId = 0;
};

unsigned long waitForWindow (OMBRIX::Testing::X11Display& display, const Program& program, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        if (auto window = display.findViewableWindow ("OMBRIX", program.processId))
            return window;
        juce::Thread::sleep (100);
    }
    return 0;
}

// What the window shows once it shows what the test waits for: on a loaded machine the first
// frame can take a while, and until then the window reads black. Windows of tests running beside
// this one may lie over it between a raise and a look, so it keeps its own contents, is raised
// above them before each look, and is looked at again until the picture is ready or time is up.
juce::Image captureWhen (OMBRIX::Testing::X11Display& display, unsigned long window, int timeoutMs,
                         const std::function<bool (const juce::Image&)>& ready)
{
    display.keepContents (window);
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    juce::Image shot;
    do
    {
        display.raise (window);
        juce::Thread::sleep (250);
        shot = display.capture (window);
        if (shot.isValid() && ready (shot))
            break;
    } while (juce::Time::getMillisecondCounter() < deadline);
    return shot;
}

bool painted (const juce::Image& shot)
{
    return shot.getPixelAt (shot.getWidth() / 2, shot.getHeight() / 2).getARGB() != 0xff000000;
}

TEST (StandaloneProgram, ShowsItsWindowAndExitsCleanlyWhenClosed)
{
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen()) << "no X display: run the tests under xvfb-run";

    Program program;
    ASSERT_TRUE (program.start());

    const auto window = waitForWindow (display, program, 30000);
    ASSERT_NE (window, 0u) << "the standalone window did not appear";

    const auto shot = captureWhen (display, window, 20000, painted);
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
    ASSERT_TRUE (program.process.waitForProcessToFinish (20000)) << "the program did not exit after its window was closed";
    EXPECT_EQ (program.process.getExitCode(), 0u);
}

// Points the program's settings, its own and the wrapper's window settings (kept below the
// home folder), at a folder of the test's own while it lives.
struct ScopedConfigHome
{
    explicit ScopedConfigHome (const juce::File& folder)
        : previousConfig (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})),
          previousHome (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
    {
        ::setenv ("XDG_CONFIG_HOME", folder.getChildFile (".config").getFullPathName().toRawUTF8(), 1);
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedConfigHome()
    {
        ::setenv ("XDG_CONFIG_HOME", previousConfig.toRawUTF8(), 1);
        ::setenv ("HOME", previousHome.toRawUTF8(), 1);
    }
    juce::String previousConfig, previousHome;
};

// Starts the program, waits for its window to show what the test waits for, captures it, closes it.
juce::Image runAndCapture (OMBRIX::Testing::X11Display& display, const juce::String& artefactName,
                           const std::function<bool (const juce::Image&)>& ready)
{
    Program program;
    if (! program.start())
        return {};
    const auto window = waitForWindow (display, program, 30000);
    if (window == 0)
    {
        program.process.kill();
        return {};
    }
    const auto shot = captureWhen (display, window, 20000, ready);
    const auto png = OMBRIX::Testing::testArtifactFolder().getChildFile (artefactName);
    png.deleteFile();
    juce::FileOutputStream out (png);
    if (out.openedOk())
        juce::PNGImageFormat().writeImageToStream (shot, out);
    display.requestClose (window);
    EXPECT_TRUE (program.process.waitForProcessToFinish (20000)) << "the program did not exit after its window was closed";
    return shot;
}

juce::Colour themeBackground (const char* key)
{
    return OMBRIX::UI::findThemeByKey (key)->basePalette.background;
}

TEST (StandaloneProgram, OpensInProAtItsLogicalSizeAndReopensWithTheStoredScaleAndTheme)
{
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen()) << "no X display: run the tests under xvfb-run";
    OMBRIX::Testing::ScopedTestFolder config;
    const ScopedConfigHome home (config.get());
    {
        // The welcome card's veil would lie over the page this test reads.
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (config.get().getChildFile (".config/OMBRIX/OMBRIX.ui"), options);
        settings.setValue ("onboarding.enabled.v1", false);
        ASSERT_TRUE (settings.save());
    }

    // The window is the editor plus the wrapper's frame: a title bar above it and a 1 px border.
    // The frame's size is what the window has beyond the editor's scaled size.
    struct Frame
    {
        int width = 0, height = 0;
    };
    const auto frameOf = [] (const juce::Image& shot, float scale)
    {
        return Frame { shot.getWidth() - juce::roundToInt (1340.0f * scale), shot.getHeight() - juce::roundToInt (832.0f * scale) };
    };
    const auto plausible = [] (Frame frame)
    { return frame.width >= 0 && frame.width <= 4 && frame.height >= 0 && frame.height <= 40; };
    // Base colour 1 of the theme in the Synth page's top margin, between the header and its
    // frames (the wrapper's border is even on both sides; the rest of its height is the title).
    const auto pageMargin = [] (const juce::Image& shot, Frame frame, float scale)
    {
        return shot.getPixelAt (frame.width / 2 + juce::roundToInt (600.0f * scale), frame.height - frame.width / 2 + juce::roundToInt (50.0f * scale))
            .withAlpha ((juce::uint8) 255);
    };
    const auto showsPage = [&] (float scale, const char* themeKey)
    {
        return [&, scale, themeKey] (const juce::Image& shot)
        {
            const auto frame = frameOf (shot, scale);
            return plausible (frame) && pageMargin (shot, frame, scale) == themeBackground (themeKey);
        };
    };

    const auto first = runAndCapture (display, "standalone-first-run.png", showsPage (1.0f, "ombrix.pro"));
    ASSERT_TRUE (first.isValid()) << "the standalone window did not appear";
    const auto frame = frameOf (first, 1.0f);
    EXPECT_TRUE (plausible (frame)) << "window " << first.getWidth() << " x " << first.getHeight();
    EXPECT_EQ (pageMargin (first, frame, 1.0f).toDisplayString (false), themeBackground ("ombrix.pro").toDisplayString (false));

    // What the settings file holds after the first run: a scale, but no theme chosen.
    const auto settingsFile = config.get().getChildFile (".config/OMBRIX/OMBRIX.ui");
    ASSERT_TRUE (settingsFile.existsAsFile());
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile settings (settingsFile, options);
        EXPECT_DOUBLE_EQ (settings.getDoubleValue ("uiScaleGlobal"), 1.0);
        EXPECT_FALSE (settings.containsKey ("uiThemeKey"));
        settings.setValue ("uiScaleGlobal", 1.25);
        settings.setValue ("uiThemeKey", "ombrix.cobalt");
        settings.setValue ("onboarding.enabled.v1", false);
        ASSERT_TRUE (settings.save());
    }

    const auto second = runAndCapture (display, "standalone-second-run.png", showsPage (1.25f, "ombrix.cobalt"));
    ASSERT_TRUE (second.isValid()) << "the standalone window did not appear the second time";
    EXPECT_EQ (second.getWidth(), 1675 + frame.width);
    EXPECT_EQ (second.getHeight(), 1040 + frame.height);
    EXPECT_EQ (pageMargin (second, frame, 1.25f).toDisplayString (false), themeBackground ("ombrix.cobalt").toDisplayString (false));
}

TEST (StandaloneProgram, AFreshProgramGreetsWithTheWelcomeCard)
{
    OMBRIX::Testing::X11Display display;
    ASSERT_TRUE (display.isOpen()) << "no X display: run the tests under xvfb-run";
    OMBRIX::Testing::ScopedTestFolder config;
    const ScopedConfigHome home (config.get());

    Program program;
    ASSERT_TRUE (program.start());
    const auto window = waitForWindow (display, program, 30000);
    ASSERT_NE (window, 0u) << "the standalone window did not appear";
    display.keepContents (window);

    // The card fades in over a few frames: look until the page lies under the veil and the
    // card's orange accent bar shows at its top edge (the card is 650 x 430 at 345, 201).
    const auto background = themeBackground ("ombrix.pro");
    const auto veiled = [] (juce::uint8 channel)
    { return (juce::uint8) juce::roundToInt (channel * 0.12f); };
    const juce::Colour expectedVeil (veiled (background.getRed()), veiled (background.getGreen()), veiled (background.getBlue()));
    juce::Image shot;
    bool greeted = false;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000u;
    while (! greeted && juce::Time::getMillisecondCounter() < deadline)
    {
        display.raise (window);
        juce::Thread::sleep (250);
        shot = display.capture (window);
        if (! shot.isValid() || shot.getWidth() < 1340 || shot.getHeight() < 832)
            continue;
        const int left = (shot.getWidth() - 1340) / 2;
        const int top = shot.getHeight() - 832 - left;
        const auto margin = shot.getPixelAt (left + 600, top + 50).withAlpha ((juce::uint8) 255);
        const auto accent = shot.getPixelAt (left + 670, top + 203);
        greeted = OMBRIX::Testing::coloursMatch (margin, expectedVeil, 3) && accent.getRed() > 180 && accent.getBlue() < 80;
    }
    if (shot.isValid())
    {
        const auto png = OMBRIX::Testing::testArtifactFolder().getChildFile ("standalone-welcome.png");
        png.deleteFile();
        juce::FileOutputStream out (png);
        if (out.openedOk())
            juce::PNGImageFormat().writeImageToStream (shot, out);
    }
    EXPECT_TRUE (greeted) << "no welcome card over the page";

    display.requestClose (window);
    ASSERT_TRUE (program.process.waitForProcessToFinish (20000));
    const auto settings = config.get().getChildFile (".config/OMBRIX/OMBRIX.ui").loadFileAsString();
    EXPECT_FALSE (settings.contains ("onboarding.welcome.v1")) << "closing the program is not seeing the card";
}
} // namespace
