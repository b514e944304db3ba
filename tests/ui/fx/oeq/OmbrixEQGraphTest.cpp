// The EQ graph as the panel feeds it and a player drags it: what it draws for each state (recorded
// and saved as oeq-graph.png), where the handles sit, how bands colour the curve, that unchanged
// input neither rebuilds nor repaints, and handle drags writing the lane parameters in one gesture
// pair through the window's peer.
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/OeqResponseEvaluation.h"
#include "ui/fx/oeq/OmbrixEQGraph.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX;

namespace
{
using namespace Vavavovuz;
using namespace OMBRIX::DSP;
using OMBRIX::Testing::GraphicsRecorder;
using OMBRIX::Testing::GuiHarness;

/** The default bands with audible gains on the bells and shelves; band 6 off. */
OeqAnalyzerSettings shapedSettings()
{
    // Band index k takes gains[k], so band 1 gets +6 dB, band 2 gets -4 dB and band 6 stays at 0.
    // The gains must be in place before the settings are built from the bands.
    auto bands = makeDefaultOeqSettings();
    const float gains[] { 6, -4, 3, -6, 5, 0 };
    for (size_t k = 0; k < 6; ++k)
        bands.bands[k].gainDb = gains[k];
    return buildOeqBaseSettings (bands, 48000.0);
}

/** Counts the gestures and value changes of one parameter. */
struct GestureCounter : juce::AudioProcessorParameter::Listener
{
    // The counter listens from construction to destruction, so the parameter has to outlive it. In
    // these tests the parameters belong to the fixture's processor, which lasts longer than a
    // counter local to a test body.
    explicit GestureCounter (juce::AudioProcessorParameter* p) : parameter (p) { parameter->addListener (this); }
    ~GestureCounter() override { parameter->removeListener (this); }
    void parameterValueChanged (int, float) override { ++changes; }
    // The conditional yields the chosen counter itself, so the increment lands on begins or on
    // ends. Equal counts at the end show that each gesture opened was also closed.
    void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
    juce::AudioProcessorParameter* parameter;
    int begins = 0, ends = 0, changes = 0;
};

class OmbrixEQGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        // The lane number 2 has to match the "vavavovuz_2_oeq_" prefix in parameter() below, or
        // the tests would watch parameters the graph does not write. The callback logs each band
        // the graph reports as selected.
        graph = std::make_unique<OmbrixEQGraph> (processor->parameters, 2, [this] (int band)
                                                 { selected.push_back (band); });
        // The same size that the expanded panel gives its graph.
        graph->setSize (1032, 238);
    }

    juce::RangedAudioParameter& parameter (const juce::String& suffix)
    {
        // getParameter returns null for an unknown ID and the result is dereferenced, so the
        // suffix must name an existing parameter such as "b3_freq".
        return *processor->parameters.getParameter ("vavavovuz_2_oeq_" + suffix);
    }
    float value (const juce::String& suffix)
    {
        auto& p = parameter (suffix);
        // getValue is normalised to 0..1. Converting it back lets the tests compare in Hz, dB or
        // Q.
        return p.convertFrom0to1 (p.getValue());
    }
    void setValue (const juce::String& suffix, float v)
    {
        auto& p = parameter (suffix);
        // This notifies listeners without opening a gesture, so a GestureCounter sees a value
        // change but no begin or end.
        p.setValueNotifyingHost (p.convertTo0to1 (v));
    }
    std::unique_ptr<GraphicsRecorder> record (const juce::String& savedAs = {})
    {
        // The image starts transparent and receives the drawing as well, so one paint serves both
        // the recorded calls and the saved picture.
        juce::Image image (juce::Image::ARGB, graph->getWidth(), graph->getHeight(), true);
        auto recorder = std::make_unique<GraphicsRecorder> (image);
        {
            // Calling paint directly records what the graph itself draws and leaves out any child
            // components. The inner scope ends the Graphics before the image is saved.
            juce::Graphics g (*recorder);
            graph->paint (g);
        }
        if (savedAs.isNotEmpty())
            GuiHarness::save (image, savedAs);
        return recorder;
    }

    GuiHarness gui;
    // Members are destroyed in reverse order, so the graph goes before the processor whose
    // parameters it was given, and the harness goes last.
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<OmbrixEQGraph> graph;
    std::vector<int> selected;
};

TEST_F (OmbrixEQGraphTest, DrawsTheBaseCurveTheBandsTheirLabelsAndEachStatusBadge)
{
    const auto k = OMBRIX::UI::OeqColourSet::of ({});
    // This first state has base settings but no effective ones, no bypass and the analyser off, so
    // the axis labels must appear without a status badge.
    graph->setBaseSettings (buildOeqBaseSettings (makeDefaultOeqSettings(), 48000.0));
    {
        const auto r = record();
        const auto& rec = *r;
        EXPECT_TRUE (rec.drewText ("10k"));
        EXPECT_TRUE (rec.drewText ("20k"));
        EXPECT_TRUE (rec.drewText ("Hz")) << "room for the unit at 1032 px";
        EXPECT_TRUE (rec.drewText ("+12"));
        EXPECT_FALSE (rec.drewText ("BYPASSED"));
        EXPECT_FALSE (rec.drewText ("ANALYZERIDLE"));
    }
    EXPECT_EQ (k[54], juce::Colour (0x9ec2c5c9)) << "the dashed base curve's colour";

    const auto shaped = shapedSettings();
    graph->setEffectiveSettings (&shaped);
    record ("oeq-graph.png");
    // Handles are checked against the layout's own frequency mapping instead of fixed pixels, so
    // the test holds for other plot widths. Band 6, which is off, is not checked.
    for (const auto& [band, hz] : { std::pair { 0, 80.0 }, { 1, 250.0 }, { 2, 1000.0 }, { 3, 4000.0 }, { 4, 8000.0 } })
        EXPECT_NEAR (graph->getBandHandlePosition (band).x, graph->getPlotLayout().frequencyToX (hz), 0.01) << band;
    // Two paints have run by now, the first with the base curve alone, yet a single glow has been
    // rendered.
    EXPECT_EQ (graph->getGlowRenderCount(), 1) << "the glow under the coloured curve";

    graph->setBypassed (true);
    {
        const auto r = record();
        const auto& rec = *r;
        ASSERT_TRUE (rec.drewText ("BYPASSED"));
        EXPECT_EQ (rec.coloursOfText ("BYPASSED").front(), juce::Colour (0xffe8ac3c));
        EXPECT_FALSE (rec.fillsWithin (graph->getPlotLayout().area().expanded (1)).empty());
        bool dimmed = false;
        // The dimming is found by its exact ARGB value, so its alpha of 0x8c (140 of 255, about 55
        // %) is part of what is checked.
        for (const auto& fill : rec.getFills())
            dimmed = dimmed || fill.colour == juce::Colour (0x8c080b0c);
        EXPECT_TRUE (dimmed) << "the plot dimmed under the badge";
    }
    // The bypass is cleared first, so that the idle badge is tested without the bypass badge
    // competing for the plot.
    graph->setBypassed (false);
    graph->setAnalyserEnabled (true);
    EXPECT_TRUE (record()->drewText ("ANALYZERIDLE")) << "analyser on, no frame";
    // A frame that is present but not fresh has to read the same as no frame at all.
    OeqAnalyzerFrame stale;
    stale.fresh = false;
    graph->setAnalysisFrame (&stale);
    EXPECT_TRUE (record()->drewText ("ANALYZERIDLE")) << "analyser on, frame too old";

    graph->setChannelMode (1);
    EXPECT_TRUE (record()->drewText ("MIDCHANNELRESPONSE"));
    // Compact mode shortens the badge texts. The analyser is still on with its stale frame and the
    // mode is still 1, so both short forms appear in a single paint.
    graph->setCompact (true);
    graph->setSize (208, 147);
    {
        const auto r = record();
        const auto& rec = *r;
        EXPECT_TRUE (rec.drewText ("MID"));
        EXPECT_TRUE (rec.drewText ("IDLE"));
        EXPECT_FALSE (rec.drewText ("ANALYZERIDLE"));
    }
    graph->setChannelMode (2);
    EXPECT_TRUE (record()->drewText ("SIDE"));
}

TEST_F (OmbrixEQGraphTest, HandlesOfBandsWithoutGainSitOnTheCurveAndUnusableFrequenciesAtTheEdges)
{
    auto s = shapedSettings();
    // The type changes after the settings were built, so the filter sections stay as they were.
    // The expected level below is computed from these same settings and therefore still describes
    // the drawn curve.
    s.bands[0].type = OeqBandType::LowPass;
    // NaN compares false with every number, so an ordinary range check would let it through. The
    // graph has to place it explicitly, here at the left edge, while 40 kHz lies beyond the axis
    // and goes to the right edge.
    s.bands[1].frequencyHz = NAN;
    s.bands[2].frequencyHz = 40000.0f;
    graph->setEffectiveSettings (&s);
    const auto layout = graph->getPlotLayout();
    EXPECT_NEAR (graph->getBandHandlePosition (0).y, layout.levelToY (responseMagnitudeDb (s, 80.0, -160)), 0.01) << "not at its gain";
    EXPECT_FLOAT_EQ (graph->getBandHandlePosition (1).x, layout.x);
    EXPECT_FLOAT_EQ (graph->getBandHandlePosition (2).x, layout.x + layout.width);

    // At 600 px the component is narrower than its own plot, which keeps its minimum width instead
    // of shrinking along.
    graph->setSize (600, 238);
    EXPECT_FLOAT_EQ (graph->getPlotLayout().width, 788.0f) << "the plot never narrows below 788 px";
}

TEST_F (OmbrixEQGraphTest, ABandColoursTheCurveByHowMuchItMovesItAndOnlyNoticeableChangesAreReported)
{
    int reports = 0;
    graph->onCurveColoursChanged = [&reports]
    { ++reports; };

    // One band of constant gain: 2.5 dB is full influence, 1.25 dB half.
    for (const auto& [db, expected] : { std::pair { 2.5, 1.0f }, { 1.25, 0.5f }, { 10.0, 1.0f }, { 2.5, 1.0f } })
    {
        auto s = makeEmptyOeqAnalyzerSettings();
        s.bands[0].enabled = true;
        s.bands[0].current.enabled = true;
        s.bands[0].current.stageCount = 1;
        // With the other four coefficients at zero the section is a plain gain, equal at all
        // frequencies: 2.5 dB gives 10^(2.5/20), about 1.334, and 1.25 dB about 1.155.
        s.bands[0].current.sections[0] = { std::pow (10.0, db / 20.0), 0, 0, 0, 0 };
        graph->setEffectiveSettings (&s);
        graph->updateCurvesIfDirty();
        // The gain is the same along the whole curve, so point 100 stands for the others.
        EXPECT_NEAR (graph->getPointInfluence()[100], expected, 1e-5) << db << " dB";
    }
    EXPECT_EQ (reports, 3) << "the first colouring, 1.25 dB, and back to full influence; 2.5 dB after 10 dB colours alike";

    reports = 0;
    // Marking the curves dirty forces a rebuild although nothing changed, which separates
    // rebuilding from reporting.
    graph->markCurvesDirty();
    graph->updateCurvesIfDirty();
    EXPECT_EQ (reports, 0) << "a rebuild of the same curve reports nothing";
}

TEST_F (OmbrixEQGraphTest, UnchangedInputNeitherRebuildsNorRepaints)
{
    gui.show (*graph);
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (*graph);
    const auto base = buildOeqBaseSettings (makeDefaultOeqSettings(), 48000.0);
    auto effective = shapedSettings();
    graph->setBaseSettings (base);
    graph->setEffectiveSettings (&effective);
    // The first build happens here, before the count is read and the recorded repaints are
    // cleared, so the loop below starts from a settled graph.
    graph->updateCurvesIfDirty();
    const auto rebuilds = graph->getCurveRebuildCount();
    repaints.clear();

    for (int tick = 0; tick < 100; ++tick)
    {
        // The sequence number differs on each tick while the filters stay equal, so comparing it
        // as part of the settings would cause 100 rebuilds.
        effective.sequence++; // the module republishes the same filters
        graph->setBaseSettings (base);
        graph->setEffectiveSettings (&effective);
        graph->setAnalysisFrame (nullptr);
        graph->setBypassed (false);
        graph->setChannelMode (0);
        graph->setAnalyserEnabled (false);
    }
    // Repaints may arrive through the message loop, so it gets time to run before their absence is
    // checked.
    GuiHarness::pump (50);
    EXPECT_EQ (graph->getCurveRebuildCount(), rebuilds);
    EXPECT_TRUE (repaints.getAreas().empty()) << repaints.getAreas().size() << " repaints";

    // A factor of 1.01 is under 0.1 dB, and the sequence number is left alone, so the change must
    // be noticed in the coefficients themselves.
    effective.bands[2].current.sections[0].b0 *= 1.01;
    graph->setEffectiveSettings (&effective);
    EXPECT_TRUE (graph->areCurvesDirty());
    EXPECT_FALSE (repaints.getAreas().empty());
}

TEST_F (OmbrixEQGraphTest, DraggingAHandleMovesFrequencyAndGainOrQInOneGesturePair)
{
    gui.show (*graph);
    const auto layout = graph->getPlotLayout();
    // The starting point is set twice, in the parameters that the drag writes and in the settings
    // that place the handle. Both have to say 200 Hz and 0 dB for the expected end values to hold.
    setValue ("b3_freq", 200.0f);
    setValue ("b3_gain", 0.0f);
    setValue ("b3_type", 4.0f);
    auto bands = makeDefaultOeqSettings();
    bands.bands[2].frequencyHz = 200.0f;
    const auto s = buildOeqBaseSettings (bands, 48000.0);
    graph->setEffectiveSettings (&s);

    // The counters are created after the starting values are set, so those writes are not counted.
    GestureCounter frequency (&parameter ("b3_freq")), gain (&parameter ("b3_gain")), q (&parameter ("b3_q"));
    const auto start = graph->getBandHandlePosition (2);
    // The plot spans three decades and 40 dB. A third of its width takes 200 Hz to 2000 Hz, and
    // five fortieths of its height, about 25 of 203 px, add 5 dB. The offset is negative because y
    // grows downwards.
    gui.drag (*graph, start, start + juce::Point<float> (layout.width / 3.0f, -layout.height / 40.0f * 5.0f));
    // The callback uses zero-based bands, so b3 is reported as 2, and one drag reports it once.
    EXPECT_EQ (selected, std::vector<int> { 2 });
    EXPECT_NEAR (value ("b3_freq"), 2000.0f, 20.0f) << "a third of the plot is a decade";
    EXPECT_NEAR (value ("b3_gain"), 5.0f, 0.1f) << "203/40 px per dB";
    EXPECT_EQ (frequency.begins, 1);
    EXPECT_EQ (frequency.ends, 1);
    EXPECT_EQ (gain.begins, 1);
    EXPECT_EQ (gain.ends, 1);
    EXPECT_EQ (q.begins, 0);
    EXPECT_EQ (graph->getDraggedBand(), -1);

    // Shift, or a type without gain, drags Q: up raises it.
    for (const auto lowPass : { false, true })
    {
        // The type changes in the parameter alone, while the graph keeps the settings it was
        // given. Choosing between gain and Q must therefore follow the parameter.
        setValue ("b3_type", lowPass ? 0.0f : 4.0f);
        setValue ("b3_q", 1.0f);
        // Counts are compared with their values just before the drag, since the counters carry on
        // from the first drag and from the previous pass.
        const auto before = q.begins;
        const auto gainChanges = gain.changes;
        const auto at = graph->getBandHandlePosition (2);
        gui.drag (*graph, at, at - juce::Point<float> (0.0f, 40.0f), 8,
                  lowPass ? juce::ModifierKeys::leftButtonModifier : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));
        EXPECT_GT (value ("b3_q"), 1.5f) << (lowPass ? "low-pass" : "shift");
        EXPECT_EQ (q.begins, before + 1);
        EXPECT_EQ (q.ends, q.begins);
        EXPECT_EQ (gain.changes, gainChanges) << "gain untouched";
    }
}

TEST_F (OmbrixEQGraphTest, AGraphDeletedMidDragEndsItsGestures)
{
    gui.show (*graph);
    const auto s = shapedSettings();
    graph->setEffectiveSettings (&s);
    GestureCounter frequency (&parameter ("b2_freq")), gain (&parameter ("b2_gain"));
    const auto at = graph->getBandHandlePosition (1);
    // No mouse-up follows, so the gestures are still open when the graph goes away.
    gui.mouseDown (*graph, at);
    gui.mouseDrag (*graph, at + juce::Point<float> (20.0f, 0.0f));
    // Without a begun gesture the end counts below would have nothing to close, so the test stops
    // here if the press missed the handle.
    ASSERT_EQ (frequency.begins, 1);
    gui.hide (*graph);
    // The destructor has to end the gestures, because no further mouse event can reach the graph.
    // The counters can still hear it, as the processor is alive.
    graph.reset();
    EXPECT_EQ (frequency.ends, 1);
    // The drag was purely horizontal, yet gain has an ended gesture too: a press on the handle
    // opens both parameters together.
    EXPECT_EQ (gain.ends, 1);
}
} // namespace
