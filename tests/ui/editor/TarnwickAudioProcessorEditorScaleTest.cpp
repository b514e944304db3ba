// The UI scale: clamping, window size, where it is stored and read back,
// the fit to the monitor and the user's choice switching the fit off.
#include "ui/editor/EditorTestFixture.h"

#include "ui/editor/masterstrip/MasterReactorPanel.h"

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

class EditorScale : public EditorTest
{
};

// The displays as JUCE knows them, with every user area replaced for one test.
struct ScopedUserArea
{
    explicit ScopedUserArea (juce::Rectangle<int> area)
    {
        for (auto& display : displays().displays)
            display.userArea = area;
    }
    ~ScopedUserArea() { displays().refresh(); }
    static juce::Displays& displays() { return const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays()); }
};

TEST_F (EditorScale, ScaleIsClampedSizesTheWindowAndIsStoredTwice)
{
    auto& e = openEditor();
    const struct
    {
        float requested;
        bool closeColumnFirst;
        float applied;
        int width, height;
    } cases[] = {
        { 0.3f, true, 0.5f, 585, 416 },
        { 1.25f, false, 1.25f, 1675, 1040 },
        { 2.5f, false, 2.0f, 2680, 1664 },
        { 2.5f, true, 2.0f, 2340, 1664 },
        { 0.3f, false, 0.5f, 670, 416 },
    };
    for (const auto& c : cases)
    {
        if (c.closeColumnFirst == e.isMacroPanelOpen())
        {
            e.toggleMacroPanel();
            while (e.isTimerRunning())
                e.timerCallback();
        }
        e.applyUiScale (c.requested);
        EXPECT_FLOAT_EQ (e.getUiScale(), c.applied) << c.requested;
        EXPECT_EQ (e.getWidth(), c.width) << c.requested;
        EXPECT_EQ (e.getHeight(), c.height) << c.requested;
        EXPECT_FLOAT_EQ (e.getMasterReactor()->uiScale, c.applied);
        EXPECT_FLOAT_EQ ((float) (double) state().getProperty ("uiScale"), c.applied);
        EXPECT_FLOAT_EQ ((float) getUiSettingsFile().getDoubleValue ("uiScaleGlobal"), c.applied);
        EXPECT_EQ (e.getContentComponent().getTransform(), juce::AffineTransform::scale (c.applied));
    }
}

TEST_F (EditorScale, StartupScaleComesFromTheGlobalSettingThenTheProject)
{
    const struct
    {
        const char* global; // nullptr: absent
        double project;     // 0: absent
        float expected;
    } cases[] = {
        { "1.25", 0.75, 1.25f },
        { "0", 0.75, 0.75f },
        { "-1", 0.75, 0.75f },
        { "not a number", 1.5, 1.5f },
        { "0", 0.0, 1.0f },
        { nullptr, 1.5, 1.0f }, // absent reads as 1.0, which is above 0
        { "9", 0.0, 2.0f },
    };
    for (const auto& c : cases)
    {
        getUiSettingsFile().clear();
        if (c.global != nullptr)
            getUiSettingsFile().setValue ("uiScaleGlobal", c.global);
        state().removeProperty ("uiScale", nullptr);
        if (c.project > 0.0)
            state().setProperty ("uiScale", c.project, nullptr);
        auto& e = openEditor();
        EXPECT_FLOAT_EQ (e.getUiScale(), c.expected) << (c.global != nullptr ? c.global : "absent") << " / " << c.project;
        editor.reset();
    }
}

TEST_F (EditorScale, ScaleToMonitorFitsTheDisplayUnderTheWindow)
{
    auto& e = openEditor();
    e.fitScaleToMonitor(); // not on the screen yet: no peer, nothing changes
    EXPECT_FLOAT_EQ (e.getUiScale(), 1.0f);

    gui.show (e);
    {
        ScopedUserArea area ({ 0, 0, 1920, 1040 });
        e.getMasterReactor()->onScaleToMonitorChanged (true);
    }
    EXPECT_FLOAT_EQ (e.getUiScale(), 1.15f);
    EXPECT_EQ (e.getWidth(), 1541);
    EXPECT_TRUE (e.isScaleToMonitor());
    EXPECT_TRUE (e.getMasterReactor()->scaleToMonitor);
    EXPECT_TRUE (getUiSettingsFile().getBoolValue ("uiScaleToMonitor"));

    // The display as the server reports it (1920 x 1080 under the test run: 1.2).
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (e.getPeer()->getBounds());
    ASSERT_NE (display, nullptr);
    e.fitScaleToMonitor();
    EXPECT_FLOAT_EQ (e.getUiScale(), OMBRIX::UI::EditorLayout::fitScaleToArea (display->userArea, true));

    // A scale the user picks switches the fit off first, and that is stored.
    e.getMasterReactor()->onUiScaleChosen (0.75f);
    EXPECT_FALSE (e.isScaleToMonitor());
    EXPECT_FALSE (e.getMasterReactor()->scaleToMonitor);
    EXPECT_FALSE (getUiSettingsFile().getBoolValue ("uiScaleToMonitor", true));
    EXPECT_FLOAT_EQ (e.getUiScale(), 0.75f);
}

TEST_F (EditorScale, StoredFitRunsOnceTheWindowIsShownAndNotAfterTheEditorIsGone)
{
    getUiSettingsFile().setValue ("uiScaleToMonitor", true);
    {
        ScopedUserArea area ({ 0, 0, 1920, 1040 });
        auto& e = openEditor();
        EXPECT_TRUE (e.getMasterReactor()->scaleToMonitor);
        EXPECT_FLOAT_EQ (e.getUiScale(), 1.0f); // the fit waits for the message loop
        gui.show (e);
        EXPECT_FLOAT_EQ (e.getUiScale(), 1.15f);
    }
    editor.reset();
    // An editor deleted before its deferred fit runs leaves nothing behind to run.
    openEditor();
    editor.reset();
    GuiHarness::pump (20);
}
} // namespace
