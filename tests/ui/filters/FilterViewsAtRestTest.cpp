// The FILTER CORE page and the Synth page's filter columns at rest, on a
// clock stepped by hand: the analyser lays its silent frame and stops its
// worker when the editor comes to rest, nothing repaints over 3 s, and the
// next note switches it on again at the first frame; automation at rest moves
// the change count, which wakes the page and the column that show the
// parameter, and a hidden column follows nothing.
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/filters/FilterPanel.h"

#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/filters/FilterCoreLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class FilterViewsAtRest : public EditorTest
{
protected:
    void TearDown() override
    {
        page.reset();
        sliders.clear();
        column.reset();
        EditorTest::TearDown();
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    /** Steps the clock while the message loop runs, so that the response workers' results arrive. */
    void runWithMessages (double ms)
    {
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            stepped.run (ActivityClock::kTickMs);
            GuiHarness::pump (2);
        }
    }

    SteppedActivityClock stepped;
    std::unique_ptr<AdvancedFilterPanel> page;
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    std::unique_ptr<FilterPanel> column;
};
} // namespace

TEST_F (FilterViewsAtRest, TheAnalyserLaysItsSilentFrameAtRestAndTheNextNoteSwitchesItOnAgain)
{
    page = std::make_unique<AdvancedFilterPanel> (filterGraphSourcesOf (*processor), openEditor(), processor->parameters, stepped.clock);
    gui.show (*page);
    auto& graph = page->getGraph();
    auto& analyser = processor->getFilterAnalyzer();
    graph.setActive (true);
    for (int i = 0; i < 200 && ! graph.hasBaseResult(); ++i)
        runWithMessages (ActivityClock::kTickMs);
    ASSERT_TRUE (graph.hasBaseResult());

    gui.click (graph, graph.getPillBounds().getCentre().toFloat());
    ASSERT_TRUE (graph.isAnalyserEnabled());
    EXPECT_TRUE (analyser.isActive());

    // Nothing sounds: at rest the worker stops and the spectrum shows its floor, once.
    auto& recorder = RepaintRecorder::install (*page);
    runWithMessages (SteppedActivityClock::kUntilRestMs);
    ASSERT_TRUE (stepped.clock.isAtRest());
    EXPECT_FALSE (analyser.isActive());
    EXPECT_TRUE (graph.isAnalyserEnabled()) << "the switch stays as the player set it";
    for (const auto level : graph.getAnalyserLevels())
        EXPECT_EQ (level, -90.0f);
    EXPECT_EQ (graph.getTrailCount(), 0);

    recorder.clear();
    runWithMessages (3000);
    EXPECT_TRUE (recorder.getAreas().empty()) << recorder.getAreas().size();
    EXPECT_FALSE (analyser.isActive());

    stepped.sounding = true;
    stepped.run (ActivityClock::kTickMs);
    EXPECT_TRUE (analyser.isActive()) << "the first frame after the note";
    page.reset();
    EXPECT_FALSE (analyser.isActive());
}

TEST_F (FilterViewsAtRest, AutomationWakesThePageAndTheColumnThatShowTheParameterAndAHiddenColumnFollowsNothing)
{
    page = std::make_unique<AdvancedFilterPanel> (filterGraphSourcesOf (*processor), openEditor(), processor->parameters, stepped.clock);
    gui.show (*page);
    const juce::String p = "FILTER1_";
    column = std::make_unique<FilterPanel> (filterGraphSourcesOf (*processor), *editor, processor->parameters, sliders, comboBoxes, buttons,
                                            FilterPanel::ParameterIds { p + "TYPE", p + "CUTOFF", p + "RESONANCE", p + "ENV_AMOUNT", "KEYTRACK", p + "DRIVE",
                                                                        p + "CHARACTER" },
                                            stepped.clock);
    column->setSize (200, 400);
    gui.show (*column);
    auto& display = column->getDisplay();
    stepped.run (SteppedActivityClock::kUntilRestMs);
    ASSERT_TRUE (stepped.clock.isAtRest());

    // At rest nothing polls: a value that changed without the change count moving is not seen.
    auto& recorder = RepaintRecorder::install (*page);
    const auto rebuilds = display.getNumRebuilds();
    set ("FILTER_ROUTING", 1.0f);
    set ("FILTER1_CUTOFF", 800.0f);
    stepped.run (1000);
    EXPECT_TRUE (recorder.getAreas().empty());
    EXPECT_EQ (display.getNumRebuilds(), rebuilds);

    // Host automation moves the processor's change count: both views follow within two of their frames.
    stepped.changes += 2;
    stepped.run (2 * FilterPanel::kTimerIntervalMs);
    EXPECT_GT (display.getNumRebuilds(), rebuilds);
    const auto routing = FilterCoreLayout::routingColumn.expanded (2);
    EXPECT_TRUE (std::any_of (recorder.getAreas().begin(), recorder.getAreas().end(), [routing] (auto area)
                              { return area == routing; }));

    // A hidden column follows nothing, however awake the clock.
    column->setVisible (false);
    const auto hidden = display.getNumRebuilds();
    set ("FILTER1_CUTOFF", 300.0f);
    stepped.changes += 1;
    stepped.run (500);
    EXPECT_EQ (display.getNumRebuilds(), hidden);
}
