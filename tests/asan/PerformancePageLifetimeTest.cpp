// The performance page's lifetime under AddressSanitizer: a hundred editors
// opened on the page and closed again, each going while a macro ring is
// dragged, while the space bar holds a snipe, or while a wheel step still
// has the macro's gesture to close. Nothing may leak or be used after it is
// freed, every host gesture the page opened is closed, and no window stays.
// The hundred run as eight cases of twelve or thirteen, side by side.
#include <gtest/gtest.h>

#include "processor/TarnwickAudioProcessor.h"
#include "processor/UiSettings.h"
#include "support/CycleShares.h"
#include "support/GestureCounter.h"
#include "support/GuiHarness.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/performance/PerformancePageLayout.h"
#include "ui/performance/PerformancePagePanel.h"

#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::CycleShare;
using OMBRIX::Testing::cycleShareName;
using OMBRIX::Testing::cycleShares;
using OMBRIX::Testing::GestureCounter;
using OMBRIX::Testing::GuiHarness;

class PerformancePageLifetime : public ::testing::TestWithParam<CycleShare>
{
};

TEST_P (PerformancePageLifetime, EditorsClosedMidDragAndMidSnipe)
{
    getUiSettingsFile().clear();
    getUiSettingsFile().setValue ("onboarding.enabled.v1", false);
    auto processor = std::make_unique<TarnwickAudioProcessor>();
    auto first = std::make_unique<GestureCounter> (*processor->parameters.getParameter ("MACRO1"));
    auto fourth = std::make_unique<GestureCounter> (*processor->parameters.getParameter ("MACRO4"));
    int snipes = 0;
    GuiHarness gui;
    const auto windowsBefore = GuiHarness::desktopWindows().size();

    for (const int cycle : GetParam())
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        gui.show (*editor, { 20, 20 });
        // The press the last editor went with is let go over this one, as the pointer's release
        // would be: until then JUCE holds the button down, and this cycle's press would be taken
        // for a drag of that one and never reach the page.
        gui.mouseUp (*editor, { 1.0f, 1.0f });
        auto& shell = dynamic_cast<TarnwickAudioProcessorEditor&> (*editor);
        shell.showPerformancePage();
        auto* page = shell.getPerformancePage();
        ASSERT_NE (page, nullptr);
        ASSERT_TRUE (page->isActive());
        page->tick();
        GuiHarness::pump (5);

        const auto w = (float) page->getWidth(), h = (float) page->getHeight();
        switch (cycle % 3)
        {
            case 0:
            {
                // Mid-drag on the first ring: its gesture is open when the editor goes.
                const auto ring = OMBRIX::UI::Performance::macroRingCentre (0, w, h);
                gui.mouseDown (*page, ring);
                gui.mouseDrag (*page, ring.translated (0, -24));
                break;
            }
            case 1:
                // Mid-snipe: the space bar holds the focused rung until a tick of the page's clock finds
                // the key up, which X never sees pressed; the editor mostly goes first.
                gui.keyPress (*page, juce::KeyPress (juce::KeyPress::spaceKey, {}, ' '));
                snipes += page->getCamera().isSnipeActive() ? 1 : 0;
                break;
            default:
            {
                const auto ring = OMBRIX::UI::Performance::macroRingCentre (3, w, h);
                gui.wheel (*page, ring, 1.0f);
                gui.mouseDown (*page, ring);
                break;
            }
        }
        if (cycle % 10 == 9)
            shell.exitPerformanceMode();
        editor.reset();
        GuiHarness::pump (5);
        EXPECT_EQ (first->begins, first->ends) << "cycle " << cycle;
        EXPECT_EQ (fourth->begins, fourth->ends) << "cycle " << cycle;
    }
    EXPECT_GT (first->begins, 0);
    EXPECT_GT (snipes, 0);
    GuiHarness::pump (50);
    EXPECT_EQ (GuiHarness::desktopWindows().size(), windowsBefore);
    first.reset(); // they listen to the processor's parameters
    fourth.reset();
    processor.reset();
    getUiSettingsFile().clear();
}

INSTANTIATE_TEST_SUITE_P (AHundred, PerformancePageLifetime, ::testing::ValuesIn (cycleShares (100, 8)), cycleShareName);
} // namespace
