// The editor's tooltips: a control's tip shows whole and reads on its ground
// in every theme; and the window that looks for tips,
// with the desktop's pointer polling it starts, lives only while the editor
// is awake, so an editor at rest takes no timer round for tooltips, and
// while a note keeps it awake, only while the pointer is at work or a tip
// shows.
#include "processor/ProcessorTimer.h"
#include "processor/UiSettings.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ProcessorFixture.h"
#include "ui/editor/EditorTooltips.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

class EditorTooltipsTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        getUiSettingsFile().clear();
        getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
        editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor);
        gui.show (*editor);
    }

    void TearDown() override
    {
        editor.reset();
        getUiSettingsFile().clear();
        ProcessorFixture::TearDown();
    }

    /** The editor's children called "tooltip": JUCE's window, while it lives. */
    int tooltipWindowsInEditor() const
    {
        int found = 0;
        for (auto* child : editor->getChildren())
            found += child->getName() == "tooltip" ? 1 : 0;
        return found;
    }

    /** The first control on the screen with a tip, that a pointer at its centre lands on. */
    juce::Component* controlWithTip() const
    {
        juce::Component* found = nullptr;
        std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
        {
            if (found != nullptr || ! c.isShowing())
                return;
            if (auto* client = dynamic_cast<juce::TooltipClient*> (&c); client != nullptr && client->getTooltip().isNotEmpty())
            {
                const auto centre = editor->getLocalPoint (&c, c.getLocalBounds().getCentre());
                if (editor->getComponentAt (centre) == &c)
                {
                    found = &c;
                    return;
                }
            }
            for (auto* child : c.getChildren())
                walk (*child);
        };
        walk (*editor);
        return found;
    }

    GuiHarness gui;
    std::unique_ptr<TarnwickAudioProcessorEditor> editor;
};

TEST_F (EditorTooltipsTest, TheWindowLivesWhileTheEditorIsAwakeAndGoesWhenItSettles)
{
    auto& clock = editor->getActivityClock();
    processor->getProcessorTimer().onTick = nullptr;
    auto nowMs = juce::Time::getMillisecondCounterHiRes() + 1000.0;
    clock.setTimeSource ([&nowMs]
                         { return nowMs; });

    EXPECT_NE (editor->getTooltips().getWindow(), nullptr) << "an editor opens awake";
    EXPECT_EQ (tooltipWindowsInEditor(), 1);

    for (int i = 0; i < 200 && ! clock.isAtRest(); ++i)
    {
        nowMs += ActivityClock::kTickMs;
        clock.tick();
    }
    ASSERT_TRUE (clock.isAtRest());
    EXPECT_EQ (editor->getTooltips().getWindow(), nullptr) << "a window kept at rest polls the pointer 8 times a second";
    EXPECT_EQ (tooltipWindowsInEditor(), 0);

    // The pointer's first move wakes the editor, and the window is there before the tip's delay runs.
    clock.noteActivity();
    EXPECT_NE (editor->getTooltips().getWindow(), nullptr);
    EXPECT_EQ (tooltipWindowsInEditor(), 1);
}

TEST_F (EditorTooltipsTest, WhileANoteKeepsTheEditorAwakeTheWindowGoesWithAStillPointerUnlessATipShows)
{
    auto& clock = editor->getActivityClock();
    processor->getProcessorTimer().onTick = nullptr;
    auto nowMs = juce::Time::getMillisecondCounterHiRes() + 1000.0;
    clock.setTimeSource ([&nowMs]
                         { return nowMs; });
    // The ticks of a note that sounds throughout.
    const auto sound = [&] (double ms)
    {
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            nowMs += ActivityClock::kTickMs;
            clock.noteActivity();
            clock.tick();
        }
    };
    const auto tip = [this]
    { return editor->getTooltips().getWindow() != nullptr && editor->getTooltips().getWindow()->isVisible(); };

    clock.notePointer();
    sound (ActivityClock::kSettleDelayMs - 200.0);
    EXPECT_NE (editor->getTooltips().getWindow(), nullptr) << "the pointer moved less than the settling delay ago";
    sound (400.0);
    ASSERT_FALSE (clock.isAtRest());
    EXPECT_EQ (editor->getTooltips().getWindow(), nullptr) << "a window kept for the note polls a pointer that rests on nothing";
    EXPECT_EQ (tooltipWindowsInEditor(), 0);

    // The pointer's next move brings the window back well inside the tip's delay.
    clock.notePointer();
    sound (EditorTooltips::kReviewMs + ActivityClock::kTickMs);
    ASSERT_NE (editor->getTooltips().getWindow(), nullptr);
    EXPECT_EQ (tooltipWindowsInEditor(), 1);

    // A tip that shows stays up while the note sounds, however long the pointer rests.
    auto* control = controlWithTip();
    ASSERT_NE (control, nullptr);
    editor->getTooltips().getWindow()->displayTip (control->getScreenBounds().getCentre(),
                                                   dynamic_cast<juce::TooltipClient*> (control)->getTooltip());
    ASSERT_TRUE (tip());
    sound (3.0 * ActivityClock::kSettleDelayMs);
    EXPECT_TRUE (tip());
}

TEST_F (EditorTooltipsTest, AControlsTipShowsWholeAndReadableInEveryTheme)
{
    // The hover itself is JUCE's: the window reads the display's own pointer, which the tests running
    // beside this one move, so the tip is shown as the window shows it once the pointer has rested.
    auto* control = controlWithTip();
    ASSERT_NE (control, nullptr) << "no control on the first page carries a tip";
    const auto tip = dynamic_cast<juce::TooltipClient*> (control)->getTooltip();
    auto* window = editor->getTooltips().getWindow();
    ASSERT_NE (window, nullptr);
    window->displayTip (control->getScreenBounds().getCentre(), tip);
    ASSERT_TRUE (window->isVisible());
    EXPECT_EQ (window->getParentComponent(), editor.get()) << "inside the editor's window, as a plug-in's must be";
    EXPECT_TRUE (editor->getLocalBounds().contains (window->getBounds()));
    const auto underTip = window->getBounds().getCentre();
    EXPECT_NE (editor->getComponentAt (underTip), window) << "a click on a shown tip belongs to what lies beneath it";

    for (const auto& theme : getThemeRegistry())
    {
        editor->applyTheme (theme.key, false);
        juce::Image image (juce::Image::ARGB, window->getWidth(), window->getHeight(), true);
        GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            window->paintEntireComponent (g, true);
        }
        juce::String drawn;
        float lowest = 21.0f, smallest = 100.0f;
        for (const auto& run : recorder.textRuns())
        {
            drawn << run.text;
            lowest = juce::jmin (lowest, run.contrast);
            smallest = juce::jmin (smallest, run.pixelHeight);
        }
        EXPECT_EQ (drawn.removeCharacters (" \n"), tip.removeCharacters (" \n")) << theme.key;
        EXPECT_GE (lowest, 4.5f) << theme.key << ": the tip \"" << tip << "\"";
        EXPECT_GE (smallest, 9.0f) << theme.key;
    }
}
} // namespace
