// The filter page's response graph on a real processor: the first result is
// drawn without morphing, nodes sit on the curves and are hit within 15 px,
// a node drag is one gesture pair that sweeps the cutoff, a graph deleted
// mid-drag leaves the host balanced, the pill switches the analyser, the
// highlighted node's readout names it, a moving spectrum repaints only the
// part of the plot it reaches, and the graph steps every 22 ms of the
// editor's clock.
#include "support/GestureCounter.h"
#include "ui/filters/AdvancedFilterGraph.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Testing::GuiHarness;
using OMBRIX::Testing::RepaintRecorder;
using OMBRIX::UI::AdvancedFilterGraph;

using OMBRIX::Testing::GestureCounter;

class FilterGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        processor->prepareToPlay (44100.0, 512);
        set ("FILTER2_CUTOFF", 20000.0f);
        showGraph (nullptr);
    }

    /** A new graph on the desktop, writing through the Note DNA service (null for none). */
    void showGraph (OMBRIX::UI::NoteDnaInteractionService* noteDna)
    {
        graph = std::make_unique<AdvancedFilterGraph> (OMBRIX::UI::filterGraphSourcesOf (*processor, noteDna), processor->parameters, clock);
        graph->setSize (700, 300);
        harness.show (*graph);
    }

    void TearDown() override
    {
        graph.reset();
        processor->releaseResources();
        processor.reset();
    }

    void set (const char* id, float plainValue)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    }

    float value (const char* id) { return processor->parameters.getRawParameterValue (id)->load(); }

    /** Activates the graph and waits until the base curves are drawn and settled. */
    void activateAndSettle()
    {
        graph->setActive (true);
        ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                            { return graph->hasBaseResult(); }));
        GuiHarness::pump (300);
    }

    GuiHarness harness;
    std::unique_ptr<TarnwickAudioProcessor> processor;
    /** Kept awake, as a sounding editor's clock is: these cases are about what the graph does while active. */
    OMBRIX::UI::ActivityClock clock { { []
                                        { return true; },
                                        {},
                                        {} } };
    std::unique_ptr<AdvancedFilterGraph> graph;
};
} // namespace

TEST_F (FilterGraphTest, TheFirstResultIsDrawnAtOnceWithTheNodesOnTheCurves)
{
    set ("FILTER1_CUTOFF", 1000.0f);
    GuiHarness::save (GuiHarness::snapshot (*graph), "filter-graph-empty.png");
    EXPECT_FALSE (graph->hasBaseResult());
    EXPECT_EQ (graph->hitTestNode (graph->getNodePosition (1)), 0) << "no node before the first result";

    graph->setActive (true);
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return graph->hasBaseResult(); }));
    // Not morphed from the cleared curves: the first result is taken whole.
    const auto& shown = graph->getShownBase();
    EXPECT_LT (shown.curves[0][255], -20.0f);
    EXPECT_NEAR (shown.marker1, 1000.0f, 0.01f);

    const auto node1 = graph->getNodePosition (1);
    EXPECT_NEAR (node1.x, OMBRIX::UI::FilterGraphGeometry (700, 300).frequencyToX (1000.0f), 0.01f);
    EXPECT_EQ (graph->hitTestNode (node1 + juce::Point<float> (0.0f, 15.0f)), 1);
    EXPECT_EQ (graph->hitTestNode (node1 + juce::Point<float> (0.0f, 15.1f)), 0);

    GuiHarness::pump (300);
    GuiHarness::save (GuiHarness::snapshot (*graph), "filter-graph.png");
}

TEST_F (FilterGraphTest, AFullWidthDragSweepsTheCutoffInOneGesturePair)
{
    set ("FILTER1_CUTOFF", 20.0f);
    set ("FILTER1_RESONANCE", 0.0f);
    activateAndSettle();
    GestureCounter cutoff (*processor->parameters.getParameter ("FILTER1_CUTOFF"));
    GestureCounter resonance (*processor->parameters.getParameter ("FILTER1_RESONANCE"));

    const auto start = graph->getNodePosition (1);
    const auto plotWidth = OMBRIX::UI::FilterGraphGeometry (700, 300).getPlotWidth();
    harness.drag (*graph, start, start + juce::Point<float> (plotWidth, 0.0f), 12);

    EXPECT_NEAR (value ("FILTER1_CUTOFF"), 20000.0f, 1.0f);
    EXPECT_NEAR (value ("FILTER1_RESONANCE"), 0.0f, 1.0e-3f) << "a level drag leaves the resonance";
    EXPECT_EQ (cutoff.begins, 1);
    EXPECT_EQ (cutoff.ends, 1);
    EXPECT_EQ (resonance.begins, 1);
    EXPECT_EQ (resonance.ends, 1);
    EXPECT_EQ (graph->getDragNode(), 0);
}

TEST_F (FilterGraphTest, DeletingTheGraphMidDragEndsItsGestures)
{
    set ("FILTER1_CUTOFF", 1000.0f);
    activateAndSettle();
    GestureCounter cutoff (*processor->parameters.getParameter ("FILTER1_CUTOFF"));
    GestureCounter resonance (*processor->parameters.getParameter ("FILTER1_RESONANCE"));

    const auto start = graph->getNodePosition (1);
    harness.mouseDown (*graph, start);
    harness.mouseDrag (*graph, start + juce::Point<float> (40.0f, -20.0f));
    ASSERT_EQ (graph->getDragNode(), 1);
    ASSERT_EQ (cutoff.begins, 1);

    graph.reset();
    EXPECT_EQ (cutoff.ends, 1);
    EXPECT_EQ (resonance.begins, 1);
    EXPECT_EQ (resonance.ends, 1);
}

TEST_F (FilterGraphTest, ThePillSwitchesTheAnalyserOnlyWhileActive)
{
    activateAndSettle();
    const auto pill = graph->getPillBounds();
    EXPECT_EQ (pill, juce::Rectangle<int> (700 - 132, 5, 107, 17));

    harness.click (*graph, pill.getCentre().toFloat());
    EXPECT_TRUE (graph->isAnalyserEnabled());
    EXPECT_TRUE (processor->getFilterAnalyzer().isActive());

    graph->setActive (false);
    EXPECT_FALSE (processor->getFilterAnalyzer().isActive()) << "a hidden graph watches nothing";

    graph->setActive (true);
    EXPECT_TRUE (processor->getFilterAnalyzer().isActive());
    EXPECT_EQ (graph->getTrailCount(), 0);

    harness.click (*graph, pill.getCentre().toFloat());
    EXPECT_FALSE (processor->getFilterAnalyzer().isActive());
}

TEST_F (FilterGraphTest, HoveringANodeShowsItsReadout)
{
    set ("FILTER1_CUTOFF", 1000.0f);
    activateAndSettle();
    harness.mouseMove (*graph, graph->getNodePosition (1));
    EXPECT_EQ (graph->getHoverNode(), 1);
    EXPECT_EQ (graph->getReadoutTitle (1), "FILTER A");
    EXPECT_EQ (graph->getReadoutValueLine (1), "CUTOFF  1 kHz");
    GuiHarness::pump (200);
    GuiHarness::save (GuiHarness::snapshot (*graph), "filter-graph-hover.png");
}

TEST_F (FilterGraphTest, ARouteOnACutoffShowsTheLiveOverlayUntilItIsRemoved)
{
    set ("FILTER1_CUTOFF", 1000.0f);
    set ("FILTER2_CUTOFF", 300.0f);
    set ("MACRO1", 0.5f);
    activateAndSettle();
    auto publish = [this]
    {
        processor->refreshEngineSettings();
        const DisplayPublisher::BlockSources blockSources { processor->getSynth(), processor->getEngineSettings(), processor->getGlobalLfos(),
                                                            processor->getPerformance().modWheelSourceValue,
                                                            *processor->getFxRack().getFxEngine() };
        processor->getDisplayPublisher().publishBlock (blockSources);
    };

    publish();
    GuiHarness::pump (200);
    EXPECT_FALSE (graph->isLiveOverlayShown()) << "no route, no overlay";

    const auto slot = processor->getModulationRoutes().setModulationRoute (16, 11, -1, {}, {}); // Macro 1 on filter 2's cutoff
    ASSERT_GE (slot, 0);
    set (("MOD" + juce::String (slot + 1) + "_DEPTH").toRawUTF8(), 1.0f);
    publish();
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return graph->isLiveOverlayShown(); }));

    processor->getModulationRoutes().clearModulationRoute (slot);
    publish();
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return ! graph->isLiveOverlayShown(); }))
        << "the overlay glides back and goes";
}

TEST_F (FilterGraphTest, ANoteDnaDragWritesLocksAndIsFinishedWhenTheGraphGoes)
{
    juce::Component editorStandIn;
    auto service = std::make_unique<OMBRIX::UI::NoteDnaInteractionService> (OMBRIX::UI::noteDnaServiceContextOf (*processor), &editorStandIn);
    showGraph (service.get()); // as the editor hands the graph its service
    service->setPanelOpen (true);
    service->selectNote (60);
    service->toggleWriteArm();

    set ("FILTER1_CUTOFF", 1000.0f);
    activateAndSettle();
    GestureCounter cutoff (*processor->parameters.getParameter ("FILTER1_CUTOFF"));

    const auto start = graph->getNodePosition (1);
    harness.mouseDown (*graph, start);
    harness.mouseDrag (*graph, start + juce::Point<float> (60.0f, 0.0f));
    ASSERT_TRUE (service->writeGesture.isActive()) << "an armed write takes the drag";
    EXPECT_NEAR (value ("FILTER1_CUTOFF"), 1000.0f, 0.5f) << "the parameter itself stays";

    graph.reset();
    EXPECT_FALSE (service->writeGesture.isActive()) << "the open write is finished, not left running";
    EXPECT_EQ (cutoff.begins, 0);
    EXPECT_EQ (cutoff.ends, 0) << "no gesture ends that never began";
    service.reset();
}

TEST_F (FilterGraphTest, TheOpaqueGraphRepaintsOnlyThePlotAMovingSpectrumReachesAndNothingForAStillOne)
{
    // The graph paints its whole area (the backdrop), so it can be opaque in every theme.
    EXPECT_TRUE (graph->isOpaque());
    for (const auto& theme : OMBRIX::UI::getThemeRegistry())
    {
        const auto skin = OMBRIX::UI::getSkinPaletteFor (theme);
        EXPECT_TRUE (skin.graph.background.isOpaque() && skin.graph.backgroundDeep.isOpaque()) << theme.key;
    }

    activateAndSettle();
    harness.click (*graph, graph->getPillBounds().getCentre().toFloat());
    ASSERT_TRUE (graph->isAnalyserEnabled());
    auto& analyser = processor->getFilterAnalyzer();
    juce::AudioBuffer<float> block (2, 512);
    const auto feed = [&] (float level, int blocks)
    {
        juce::Random random (7);
        for (int i = 0; i < blocks; ++i)
        {
            for (int c = 0; c < 2; ++c)
                for (int s = 0; s < block.getNumSamples(); ++s)
                    block.setSample (c, s, level * (2.0f * random.nextFloat() - 1.0f));
            analyser.pushAudio (block);
            GuiHarness::pump (12);
        }
    };

    // Silence settles at the floor; from then on a frame of silence asks for nothing.
    feed (0.0f, 220);
    auto& recorder = RepaintRecorder::install (*graph);
    feed (0.0f, 20);
    EXPECT_TRUE (recorder.getAreas().empty()) << recorder.getAreas().size();

    // A quiet noise moves the spectrum low in the plot: only the plot repaints, and not its top.
    feed (0.01f, 20);
    ASSERT_FALSE (recorder.getAreas().empty());
    const auto plot = OMBRIX::UI::FilterGraphGeometry (graph->getWidth(), graph->getHeight()).getPlot().getSmallestIntegerContainer();
    for (const auto& area : recorder.getAreas())
    {
        EXPECT_TRUE (plot.contains (area)) << area.toString();
        EXPECT_GT (area.getY(), plot.getY() + plot.getHeight() / 4) << area.toString();
    }
}

TEST_F (FilterGraphTest, TheGraphStepsEvery22MillisecondsOfTheClocksFrames)
{
    activateAndSettle();

    // The clock on a time the test steps, its frames 16 ms apart as the editor's heartbeat gives them; the first
    // frame on it takes what the graph caught up on.
    auto nowMs = clock.getWallMs();
    clock.stopTicking();
    clock.setTimeSource ([&nowMs]
                         { return nowMs; });
    const auto frame = [&]
    {
        nowMs += OMBRIX::UI::ActivityClock::kTickMs;
        clock.tick();
    };
    frame();

    // 3520 ms are 160 steps of 22 ms, one more with what the first frame left over. A step of 21 ms takes 167,
    // one on every frame 220, one counted in seconds none.
    const auto before = graph->getStepCount();
    for (int i = 0; i < 220; ++i)
        frame();
    const auto steps = graph->getStepCount() - before;
    EXPECT_GE (steps, 160);
    EXPECT_LE (steps, 161);
}
