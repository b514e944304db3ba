// The Rivoz dynamics visualiser on its own: the layout at the panel's compact size, what the graph
// and the veil draw, the readout formats, the hit tests and every drag through the window's peer
// with the phases it reports, the frame age across the millisecond counter's wrap, that a silent
// module's same frames stop repainting once the meters rest on them, and drags cut short by hiding or
// destroying the view.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/FxModuleFeed.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/DynamicsVisualizerDrawing.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/VavavovuzDynamicsPanel.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using View = DynamicsVisualizer;
using Target = View::DragTarget;
using Phase = View::DragPhase;

/** The owner's side of the drags: every call with its callback, value and phase. */
struct DragRecorder
{
    struct Call
    {
        // Holds the name given to record() for the callback that fired, so a test can tell which
        // of the view's callbacks ran and in what order.
        juce::String callback;
        float value;
        Phase phase;
    };

    // Replaces the view's eight drag callbacks with ones that hold a pointer to this recorder. The
    // recorder must therefore be alive whenever the view can report a drag, including the end
    // reported as the view is destroyed.
    explicit DragRecorder (View& v)
    {
        // Two lambdas in one: record (name) returns the callback to install, which appends to
        // calls. The inner one keeps just the char pointer, so the names have to be string
        // literals.
        const auto record = [this] (const char* name)
        { return [this, name] (float value, Phase phase)
          { calls.push_back ({ name, value, phase }); }; };
        v.onThresholdDrag = record ("threshold");
        v.onCeilingDrag = record ("ceiling");
        v.onUpDownBalanceDrag = record ("balance");
        v.onLowCrossoverDrag = record ("lowCrossover");
        v.onHighCrossoverDrag = record ("highCrossover");
        v.onLowTrimDrag = record ("lowTrim");
        v.onMidTrimDrag = record ("midTrim");
        v.onHighTrimDrag = record ("highTrim");
    }

    // Counts the calls in one phase over all callbacks together. A two-band split drag moves two
    // crossovers and so counts two begins.
    int count (Phase phase) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c.phase == phase ? 1 : 0;
        return n;
    }

    std::vector<Call> calls;
};

// Default settings with a chosen band split: 0 is full band, 1 is two bands, 2 is three bands. The
// multiband flag is derived here so that it can't disagree with bandMode.
DynamicsVisualizerSettings bands (int bandMode)
{
    DynamicsVisualizerSettings s;
    s.bandMode = bandMode;
    s.multiband = bandMode > 0;
    return s;
}

// A frame with something to draw in every part of the view. The output sits 6 dB under the input
// both in the peaks (-6 and -12) and along the spectra, where the input falls from -20 dB at point
// 0 to -58 dB at point 95.
DynamicsTelemetryFrame activeFrame()
{
    DynamicsTelemetryFrame f;
    f.inputPeakDb = -6.0f;
    f.outputPeakDb = -12.0f;
    f.gainReductionDb = -5.0f;
    for (size_t i = 0; i < 96; ++i)
    {
        f.inputSpectrum[i] = -20.0f - 0.4f * (float) i;
        f.outputSpectrum[i] = -26.0f - 0.4f * (float) i;
    }
    f.bandActivity = { 0.8f, 0.5f, 0.3f };
    f.bandGainDb = { -6.0f, -3.0f, -1.0f };
    return f;
}

// Compares without alpha, so a translucent fill of a palette colour still counts as that colour.
bool sameRgb (juce::Colour a, juce::Colour b)
{
    return a.getRed() == b.getRed() && a.getGreen() == b.getGreen() && a.getBlue() == b.getBlue();
}

/** Paints the view into a recorder and returns it for questions. */
struct Painted
{
    // Calls paint() directly, so the view needs no window. The size is held to at least 1 by 1
    // because a JUCE image can't have an empty side.
    explicit Painted (View& v) : image (juce::Image::ARGB, juce::jmax (1, v.getWidth()), juce::jmax (1, v.getHeight()), true), recorder (image)
    {
        juce::Graphics g (recorder);
        v.paint (g);
    }
    // True when at least one fill the recorder reports for the area has the colour, whatever its
    // alpha.
    bool filledIn (juce::Rectangle<float> area, juce::Colour colour) const
    {
        for (const auto& f : recorder.fillsWithin (area))
            if (sameRgb (f.colour, colour))
                return true;
        return false;
    }
    // Declared before the recorder because members are built in declaration order and the recorder
    // is constructed from this image.
    juce::Image image;
    GraphicsRecorder recorder;
};

class DynamicsVisualizerTest : public ::testing::Test
{
protected:
    GuiHarness gui;
};

TEST_F (DynamicsVisualizerTest, TheCompactCardLaysOutItsAreasAndDrawsMarkersCeilingAndBands)
{
    View v;
    v.setSize (300, 200);
    const auto& l = v.getLayout();
    const struct
    {
        const char* name;
        // The expected rectangles are x, y, width and height. They fit together: the input meter
        // ends at 10 + 14 = 24 and the graph starts 3 px later at 27, ends at 27 + 246 = 273, and
        // the output meter starts 3 px later at 276.
        juce::Rectangle<float> actual, expected;
    } areas[] = { { "card", l.cardArea, { 1, 1, 298, 198 } }, { "header", l.headerArea, { 8, 6, 284, 17 } }, { "footer", l.footerArea, { 8, 182, 284, 12 } }, { "input", l.inputMeterArea, { 10, 24, 14, 157 } }, { "output", l.outputMeterArea, { 276, 24, 14, 157 } }, { "graph", l.graphArea, { 27, 26, 246, 153 } } };
    for (const auto& a : areas)
        EXPECT_EQ (a.actual, a.expected) << a.name;
    EXPECT_TRUE (l.bandStripArea.isEmpty()) << "no strip in full band";

    v.pushTelemetryFrame (activeFrame());
    {
        const Painted p (v);
        // No settings were given to this view, so -18 dB here and -1 dB for the ceiling below are
        // the defaults of DynamicsVisualizerSettings.
        const auto xt = v.dbToX (-18.0f);
        bool marker = false;
        // The colour alone would not identify the marker, so the fill must also be centred within
        // half a pixel of the threshold and be narrower than 8 px. A wide fill in the same accent
        // colour is thus not taken for it.
        for (const auto& f : p.recorder.fillsWithin (l.graphArea.expanded (1.0f)))
            marker = marker || (sameRgb (f.colour, DynamicsDrawing::modeAccentColour (0)) && std::abs (f.bounds.getCentreX() - xt) < 0.5f && f.bounds.getWidth() < 8.0f);
        EXPECT_TRUE (marker) << "the threshold band is centred on dbToX(-18)";
        // A strip 4 px high centred on the ceiling line and 2 px wider than the graph at both
        // ends, which leaves slack for the line's thickness and ends.
        const auto ceilingRow = juce::Rectangle<float> (l.graphArea.getX() - 2, v.dbToY (-1.0f) - 2.0f, l.graphArea.getWidth() + 4, 4.0f);
        EXPECT_TRUE (p.filledIn (ceilingRow, DynamicsDrawing::Colours::amber));
        EXPECT_FALSE (p.filledIn (ceilingRow, DynamicsDrawing::Colours::red));
        GuiHarness::save (GuiHarness::snapshot (v), "fx-dynamics.png");
    }

    // Differs from the first frame in ceilingEngaged alone, so the change from amber to red can
    // have no other cause.
    auto limiting = activeFrame();
    limiting.ceilingEngaged = 1;
    v.pushTelemetryFrame (limiting);
    {
        const Painted p (v);
        const auto ceilingRow = juce::Rectangle<float> (l.graphArea.getX() - 2, v.dbToY (-1.0f) - 2.0f, l.graphArea.getWidth() + 4, 4.0f);
        EXPECT_TRUE (v.isLimiting());
        EXPECT_TRUE (p.filledIn (ceilingRow, DynamicsDrawing::Colours::red)) << "red while limiting";
    }

    v.setSettings (bands (2));
    // The plain frame replaces the limiting one. The layout is read afresh from here on, because
    // the new band mode turns the footer into the band strip and makes it 18 px high instead of
    // 12.
    v.pushTelemetryFrame (activeFrame());
    EXPECT_EQ (v.getLayout().footerArea.getHeight(), 18.0f) << "the multiband footer is taller";
    EXPECT_EQ (v.getLayout().bandStripArea, v.getLayout().footerArea);
    const Painted p (v);
    // One colour for each of the three bands. The search reaches 12 px past the graph, so fills
    // that overlap its edge are found too.
    for (auto colour : { 0xff26d9ffu, 0xff31e58fu, 0xff5e8cffu })
        EXPECT_TRUE (p.filledIn (v.getLayout().graphArea.expanded (12.0f), juce::Colour (colour))) << juce::String::toHexString ((int) colour);
    EXPECT_TRUE (p.recorder.drewText ("LOW/MID"));
    EXPECT_TRUE (p.recorder.drewText ("MID/HIGH"));
    GuiHarness::save (GuiHarness::snapshot (v), "fx-dynamics-bands.png");
}

TEST_F (DynamicsVisualizerTest, TheAlbinoSkinTakesThePaletteAndTheExpandedGraphMakesRoomForLabels)
{
    using namespace OMBRIX::UI;
    juce::Component dark, light;
    // The looks go on the holders and the views inherit them as children, which is how a skin
    // reaches a view inside a panel.
    CustomLookAndFeel darkLook { ThemeID::black }, lightLook { ThemeID::albino };
    dark.setLookAndFeel (&darkLook);
    light.setLookAndFeel (&lightLook);
    View onDark, onLight;
    dark.addAndMakeVisible (onDark);
    light.addAndMakeVisible (onLight);
    for (auto* holder : { &dark, &light })
        holder->setSize (300, 200);
    onDark.setBounds (0, 0, 300, 200);
    onLight.setBounds (0, 0, 300, 200);
    onDark.pushTelemetryFrame (activeFrame());
    onLight.pushTelemetryFrame (activeFrame());
    // The holder is captured, not the view, so the view paints as a child under the inherited
    // look.
    const auto lit = GuiHarness::snapshot (light);
    GuiHarness::save (lit, "fx-dynamics-albino.png");
    const auto unlit = GuiHarness::snapshot (dark);
    // At 300 by 200 the graph spans 27 to 273 across and 26 to 179 down, so this pixel lies near
    // its middle.
    EXPECT_NE (lit.getPixelAt (150, 100), unlit.getPixelAt (150, 100)) << "the graph well follows the skin";

    onDark.setSize (600, 400);
    onLight.setSize (600, 400);
    onDark.setExpanded (true);
    onLight.setExpanded (true);
    // The 18 px for the labels come off the graph's left side while its right edge stays, so the
    // light skin's expanded graph is 18 px narrower than the dark one's.
    EXPECT_EQ (onLight.getLayout().graphArea.getX(), onDark.getLayout().graphArea.getX() + 18.0f);
    EXPECT_EQ (onLight.getLayout().graphArea.getRight(), onDark.getLayout().graphArea.getRight());
    // The looks were declared after the holders and are destroyed before them. JUCE requires that
    // no component still uses a look when it goes, so the looks are detached here.
    onLight.setLookAndFeel (nullptr);
    dark.setLookAndFeel (nullptr);
    light.setLookAndFeel (nullptr);
}

TEST_F (DynamicsVisualizerTest, ReadoutsFormatEveryKindOfValue)
{
    using namespace DynamicsDrawing;
    // The cases sit on the edges of the formats: -99 dB already reads as -inf, a trim that rounds
    // to zero loses its sign, and frequencies get two decimals at 1 kHz but one at 12 kHz. In
    // modeCaption the second argument is the band mode: mode 3 shows three bands even for band
    // mode 0, an out-of-range 7 also reads as three bands, and an unknown mode has a caption of
    // its own.
    const struct
    {
        juce::String actual;
        const char* expected;
    } cases[] = {
        { formatDb (-99.0f), "-inf dB" },
        { formatDb (-120.0f), "-inf dB" },
        { formatDb (-18.04f), "-18.0 dB" },
        { formatTrim (0.04f), "0.0" },
        { formatTrim (-0.04f), "0.0" },
        { formatTrim (3.0f), "+3.0" },
        { formatTrim (-3.5f), "-3.5" },
        { formatFrequency (1000.0f), "1.00 kHz" },
        { formatFrequency (12000.0f), "12.0 kHz" },
        { formatFrequency (120.0f), "120 Hz" },
        { formatFrequencyShort (2500.0f), "2.50k" },
        { formatFrequencyShort (120.0f), "120Hz" },
        { modeCaption (3, 0), "UP/DN MB / 3-BAND" },
        { modeCaption (3, 1), "UP/DN MB / 2-BAND" },
        { modeCaption (4, 2), "LIMIT / FULL" },
        { modeCaption (2, 1), "GLUE / 2-BAND" },
        { modeCaption (0, 7), "CLEAN / 3-BAND" },
        { modeCaption (9, 0), "UNKNOWN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.actual, c.expected);

    View v;
    v.setSize (600, 400);
    v.setExpanded (true);
    auto s = bands (0);
    // Uses the -inf edge, so the expanded header is shown to go through the same format as the
    // cases above.
    s.thresholdDb = -99.0f;
    // 33.7 % has to round to 34; cutting off the fraction would give 33.
    s.mix = 0.337f;
    v.setSettings (s);
    const Painted p (v);
    EXPECT_TRUE (p.recorder.drewText ("-inf dB")) << "expanded header";
    EXPECT_TRUE (p.recorder.drewText ("34%"));
}

TEST_F (DynamicsVisualizerTest, FramesAreSmoothedAndAgeAcrossTheCounterWrap)
{
    View v;
    v.setSize (300, 200);
    EXPECT_FALSE (v.isVeiledAt (1000000)) << "no veil before the first frame";

    auto f = activeFrame();
    f.ceilingGainReductionDb = -10.0f;
    v.pushTelemetryFrameAt (f, 1000);
    // One step from the resting -120 dB covers 65 % of the 114 dB up to -6 dB: -120 + 74.1 = -45.9
    // dB.
    EXPECT_NEAR (v.getSmoothedInputDb(), -120.0f + 114.0f * 0.65f, 1e-3f) << "rising input";
    // Both reductions start at 0 dB and move down more slowly than the level rises: 20 % of -5
    // gives -1 dB here, and 15 % of -10 gives -1.5 dB for the ceiling.
    EXPECT_NEAR (v.getSmoothedGainReductionDb(), -5.0f * 0.2f, 1e-4f) << "deepening reduction is slow";
    EXPECT_NEAR (v.getSmoothedCeilingReductionDb(), -10.0f * 0.15f, 1e-4f);
    // Smoothing builds each value on the last, so a NaN let in once would stay in the meter for
    // good.
    f.inputPeakDb = std::numeric_limits<float>::quiet_NaN();
    v.pushTelemetryFrameAt (f, 1000);
    EXPECT_TRUE (std::isfinite (v.getSmoothedInputDb())) << "a NaN level is passed over";

    const struct
    {
        juce::uint32 stamp, now;
        // The veil falls when a frame is more than 500 ms old, so 500 is clear and 501 is veiled.
        // Across the wrap the age must come from unsigned 32-bit subtraction: 0x10 - 0xffffff00 is
        // 0x110, or 272 ms, and 0x200 - 0xffffff00 is 0x300, or 768 ms.
        bool veiled;
    } ages[] = { { 1000, 1500, false }, { 1000, 1501, true }, { 0xffffff00u, 0x00000010u, false }, { 0xffffff00u, 0x00000200u, true } };
    for (const auto& a : ages)
    {
        v.pushTelemetryFrameAt (f, a.stamp);
        EXPECT_EQ (v.isVeiledAt (a.now), a.veiled) << a.stamp << " -> " << a.now;
    }

    // The stamps above were made up, so a frame without one is pushed before the view is painted
    // against the real clock.
    v.pushTelemetryFrame (f);
    EXPECT_FALSE (Painted (v).recorder.drewText ("RIVOZ BYPASSED"));
    v.setBypassed (true);
    // Asked at the last frame's own time the age is zero, which leaves bypass as the one possible
    // reason for the veil.
    EXPECT_TRUE (v.isVeiledAt ((juce::uint32) v.getLastFrameMs())) << "bypass veils at once";
    EXPECT_TRUE (Painted (v).recorder.drewText ("RIVOZ BYPASSED"));
}

TEST_F (DynamicsVisualizerTest, TheSameFramesOfASilentModuleStopRepaintingOnceItsMetersRest)
{
    juce::Component holder;
    holder.setSize (300, 200);
    View v;
    holder.addAndMakeVisible (v);
    v.setSize (300, 200);
    auto& repaints = RepaintRecorder::install (v);
    // Pushes one frame and tells whether it made the view repaint. The record is cleared first so
    // that an earlier frame's repaint is not counted, and the stamp stays at 1000 so that time is
    // not what changes.
    const auto repaintsOf = [&] (const DynamicsTelemetryFrame& f)
    {
        repaints.clear();
        v.pushTelemetryFrameAt (f, 1000);
        return ! repaints.getAreas().empty();
    };
    EXPECT_TRUE (repaintsOf (activeFrame())) << "a new frame";
    DynamicsTelemetryFrame silent; // what a silent module sends, block after block
    int frames = 0;
    // The push happens in the condition, so the loop ends on the first frame that repaints
    // nothing, and frames holds the number that did. The limit of 1000 keeps a view that never
    // comes to rest from hanging the test.
    while (repaintsOf (silent) && frames < 1000)
    {
        ++frames;
        // The view has to compare what it shows, not the whole frame: a check that included this
        // counter would repaint for ever.
        silent.blockCounter = frames; // the count moves, nothing it shows does
    }
    EXPECT_GT (frames, 20) << "the meters fall through a few dozen frames first";
    // The lower bound catches meters that jump to rest, and this upper bound catches ones that
    // creep towards it in steps too small to see.
    EXPECT_LT (frames, 200);
    EXPECT_NEAR (v.getSmoothedInputDb(), -120.0f, 0.1f);
    EXPECT_FALSE (repaintsOf (silent)) << "then the same readings repaint nothing";
    // The meters are at rest, so this one band's activity is the sole difference and must be
    // enough to repaint.
    silent.bandActivity[1] = 0.2f;
    EXPECT_TRUE (repaintsOf (silent)) << "and any reading that changes repaints at once";
}

TEST_F (DynamicsVisualizerTest, HitTestsFavourTheNearerLineWithTheThresholdWinningATie)
{
    View v;
    v.setSize (600, 400);
    const auto& g = v.getLayout().graphArea;
    // The low point is 4 px above the graph's bottom, far from the ceiling line near the top, so
    // that just the threshold can be hit there.
    const auto xt = v.dbToX (-18.0f), yc = v.dbToY (-1.0f), low = g.getBottom() - 4.0f;
    // Both lines can be grabbed from 12 px away but not from 13. Where both are in reach the
    // smaller distance wins: at 8 px from the threshold and 2 px from the ceiling it is the
    // ceiling, and at 5 px from both it is the threshold. A point 1 px left of the graph hits
    // nothing even at the ceiling's exact height.
    const struct
    {
        bool expanded;
        juce::Point<float> p;
        Target expected;
    } cases[] = {
        { false, { xt, yc }, Target::Threshold },
        { false, { xt + 5, yc + 5 }, Target::Threshold },
        { false, { xt + 8, yc + 2 }, Target::Ceiling },
        { false, { xt + 2, yc + 8 }, Target::Threshold },
        { false, { xt + 12, low }, Target::Threshold },
        { false, { xt + 13, low }, Target::None },
        { false, { g.getX() + 5, yc + 12 }, Target::Ceiling },
        { false, { g.getX() + 5, yc + 13 }, Target::None },
        { false, { g.getX() - 1, yc }, Target::None },
    };
    for (const auto& c : cases)
        EXPECT_EQ (v.findDragTarget (c.p), c.expected) << c.p.toString();

    v.setExpanded (true);
    const auto le = v.getLayout().graphArea.getBottom() - 4.0f; // the scales follow the new layout
    const auto xe = v.dbToX (-18.0f);
    EXPECT_EQ (v.findDragTarget ({ xe + 10, le }), Target::Threshold);
    EXPECT_EQ (v.findDragTarget ({ xe + 11, le }), Target::None) << "10 px in the expanded layout";

    v.setExpanded (false);
    v.setSettings (bands (1));
    // Called for its effect and not its result: the strip's cells belong to the current layout,
    // which has to follow the new band mode before bandStripCell() is asked.
    v.getLayout();
    // The six cells are the balance, two crossovers and three trims. With two bands the second
    // crossover's cell and the last cell are empty, and the high trim moves to cell 4; with three
    // bands it is in cell 5.
    const Target strip[] = { Target::UpDownBalance, Target::LowCrossover, Target::None, Target::LowTrim, Target::HighTrim, Target::None };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (v.findDragTarget (v.bandStripCell (i).getCentre()), strip[i]) << "two-band strip cell " << i;
    v.setSettings (bands (2));
    v.getLayout();
    EXPECT_EQ (v.findDragTarget (v.bandStripCell (2).getCentre()), Target::HighCrossover);
    EXPECT_EQ (v.findDragTarget (v.bandStripCell (5).getCentre()), Target::HighTrim);
}

TEST_F (DynamicsVisualizerTest, EachDragThroughThePeerReportsBeginDragAndEnd)
{
    View v;
    v.setSize (900, 520);
    gui.show (v);
    const auto cellCentre = [&v] (int i)
    {
        v.getLayout(); // the strip of the settings just pushed
        return v.bandStripCell (i).getCentre();
    };
    struct Case
    {
        const char* name;
        DynamicsVisualizerSettings settings;
        // A function and not a point, because the start depends on the layout and on the crossover
        // positions, which are known only once the case's settings are in the view.
        std::function<juce::Point<float>()> from;
        juce::Point<float> by;
        const char* callback;
        // The values expected with the first and the last call: what the setting was before the
        // drag, and where it ended.
        float begin, end;
    };
    // The crossovers start at the bottom of their ranges, 60 to 400 Hz and 800 to 8000 Hz, so that
    // one drag can cover a whole range.
    auto startLow = bands (2);
    startLow.lowCrossoverHz = 60.0f;
    auto startHigh = bands (2);
    startHigh.highCrossoverHz = 800.0f;
    // Trims move 6 dB per 100 px. A crossover covers its range in 320 px on the strip and 420 px
    // on the graph, on a logarithmic scale: half the way from 60 to 400 Hz gives their geometric
    // mean, about 155 Hz, and not 230. The last two cases drag far past the range and must stop at
    // its limit.
    const Case cases[] = {
        { "trim 100 px up", bands (2), [&]
          { return cellCentre (3); },
          { 0, -100 },
          "lowTrim",
          0.0f,
          6.0f },
        { "balance 140 px", bands (2), [&]
          { return cellCentre (0); },
          { 140, 0 },
          "balance",
          0.0f,
          1.0f },
        { "low crossover on the strip", startLow, [&]
          { return cellCentre (1); },
          { 320, 0 },
          "lowCrossover",
          60.0f,
          400.0f },
        { "half of it on the strip", startLow, [&]
          { return cellCentre (1); },
          { 160, 0 },
          "lowCrossover",
          60.0f,
          std::sqrt (60.0f * 400.0f) },
        { "high crossover on the strip", startHigh, [&]
          { return cellCentre (2); },
          { 320, 0 },
          "highCrossover",
          800.0f,
          8000.0f },
        { "low crossover on the graph", startLow, [&]
          { return juce::Point<float> (v.crossoverPositions().x1, v.getLayout().graphArea.getCentreY()); },
          { 420, 0 },
          "lowCrossover",
          60.0f,
          400.0f },
        { "half of it on the graph", startLow, [&]
          { return juce::Point<float> (v.crossoverPositions().x1, v.getLayout().graphArea.getCentreY()); },
          { 210, 0 },
          "lowCrossover",
          60.0f,
          std::sqrt (60.0f * 400.0f) },
        { "threshold past 0 dB", bands (0), [&]
          {
              const auto bottom = v.getLayout().graphArea.getBottom() - 4.0f;
              return juce::Point<float> (v.dbToX (-18.0f), bottom);
          },
          { 800, 0 },
          "threshold",
          -18.0f,
          0.0f },
        { "ceiling below -24 dB", bands (0), [&]
          { return juce::Point<float> (v.getLayout().graphArea.getX() + 4.0f, v.dbToY (-1.0f)); },
          { 0, 400 },
          "ceiling",
          -1.0f,
          -24.0f },
    };
    for (const auto& c : cases)
    {
        // A new recorder for each case starts with no calls and takes over the eight callbacks
        // before the drag, so none of them still points to the previous case's recorder.
        DragRecorder owner (v);
        // The order matters: settings, then layout, then the start point that is computed from
        // both.
        v.setSettings (c.settings);
        v.getLayout();
        const auto from = c.from();
        gui.drag (v, from, from + c.by);
        // A begin, at least one move and an end. It asserts, and doesn't just expect, because
        // front() and back() are undefined on an empty vector.
        ASSERT_GE (owner.calls.size(), 3u) << c.name;
        const auto& first = owner.calls.front();
        const auto& last = owner.calls.back();
        EXPECT_EQ (first.phase, Phase::Begin) << c.name;
        EXPECT_EQ (last.phase, Phase::End) << c.name;
        // With a begin in front and an end at the back, this makes everything between them a move,
        // so no phase is reported twice.
        EXPECT_EQ (owner.count (Phase::Drag), (int) owner.calls.size() - 2) << c.name;
        for (const auto& call : owner.calls)
            EXPECT_EQ (call.callback, c.callback) << c.name;
        EXPECT_NEAR (first.value, c.begin, 0.05f) << c.name;
        EXPECT_NEAR (last.value, c.end, 0.05f) << c.name;
        EXPECT_EQ (v.getActiveTarget(), Target::None) << c.name;
    }

    // Two bands: the split keeps the ratio of the crossovers until one meets its limit.
    auto two = bands (1);
    v.setSettings (two);
    DragRecorder owner (v);
    // The split is dragged along the mean of the two crossovers, from sqrt (60 * 800) = 219 Hz to
    // sqrt (400 * 8000) = 1789 Hz over 320 px, again on a logarithmic scale.
    const auto m0 = std::sqrt (60.0f * 800.0f), m1 = std::sqrt (400.0f * 8000.0f);
    // uFrom and uTo are the places of the old and new mean on that scale, from 0 to 1. The start
    // of 548 Hz is at 0.436 and 500 Hz is at 0.393, so the drag goes about 14 px to the left.
    const auto uFrom = std::log (DynamicsDrawing::splitMeanFrequency (120.0f, 2500.0f) / m0) / std::log (m1 / m0);
    const auto uTo = std::log (500.0f / m0) / std::log (m1 / m0);
    const auto from = cellCentre (1);
    gui.drag (v, from, from.translated ((uTo - uFrom) * 320.0f, 0.0f));
    // Both crossovers scale by 500 / 548 = 0.913: 120 becomes 109.5 Hz and 2500 becomes 2282 Hz,
    // which keeps their ratio of 20.8.
    EXPECT_NEAR (v.getSettings().lowCrossoverHz, 109.5f, 0.5f);
    EXPECT_NEAR (v.getSettings().highCrossoverHz, 2282.0f, 5.0f);
    // Two begins and two ends are the least a split drag reports, and the next check reads the
    // first two calls by index.
    ASSERT_GE (owner.calls.size(), 4u);
    EXPECT_EQ (owner.calls[0].callback + owner.calls[1].callback, "lowCrossoverhighCrossover") << "both crossovers begin";
    EXPECT_EQ (owner.count (Phase::Begin), 2);
    EXPECT_EQ (owner.count (Phase::End), 2);

    // With no callback the view's own copy still follows, and nothing is reported.
    v.onLowTrimDrag = nullptr;
    v.setSettings (bands (2));
    gui.drag (v, cellCentre (3), cellCentre (3).translated (0, -50));
    // 50 px up at 6 dB per 100 px is 3 dB, the same scale as with a callback.
    EXPECT_NEAR (v.getSettings().lowTrimDb, 3.0f, 0.05f);
}

TEST_F (DynamicsVisualizerTest, ADragCutShortByHidingOrDestroyingTheViewStillEnds)
{
    // Held by pointer so that the view can be destroyed in mid-drag while the recorder declared
    // below is still there to receive the end.
    auto v = std::make_unique<View>();
    v->setSize (300, 200);
    gui.show (*v);
    DragRecorder owner (*v);
    const auto bottom = v->getLayout().graphArea.getBottom() - 4.0f; // the layout before its scales
    const auto onThreshold = juce::Point<float> (v->dbToX (-18.0f), bottom);

    gui.mouseDown (*v, onThreshold);
    gui.mouseDrag (*v, onThreshold.translated (10, 0));
    // No mouse button has come up yet, so the end has to come from the view itself as it is
    // hidden.
    v->setVisible (false);
    EXPECT_EQ (owner.count (Phase::Begin), 1);
    EXPECT_EQ (owner.count (Phase::End), 1) << "hidden mid-drag";
    EXPECT_EQ (owner.calls.back().value, v->getSettings().thresholdDb) << "the end carries the dragged value";
    gui.mouseUp (*v, onThreshold.translated (20, 0));
    EXPECT_EQ (owner.count (Phase::End), 1) << "the late release ends nothing twice";

    v->setVisible (true);
    gui.mouseDown (*v, onThreshold);
    v.reset();
    // The second begin shows that the press on the view shown again did start a drag, without
    // which the end expected next would mean nothing.
    EXPECT_EQ (owner.count (Phase::Begin), 2);
    EXPECT_EQ (owner.count (Phase::End), 2) << "destroyed mid-drag";
}
using DynamicsOnTheFxPage = EditorTest;

TEST_F (DynamicsOnTheFxPage, ADynamicsAddedToTheRackMovesWithItsDragsAndItsSound)
{
    // The processor is prepared before the editor opens, with the sample rate and block size the
    // module will be fed at.
    processor->prepareToPlay (48000.0, 512);
    gui.show (openEditor());
    editor->showPageByName ("Vavavovuz FX");
    Vavavovuz::VavavovuzPanel* bay = nullptr;
    // The page is found by its type among the editor's pages, and the panel is then asked of it,
    // so the test doesn't depend on the page order.
    for (auto* page : editor->getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            bay = host->getFxPage();
    ASSERT_NE (bay, nullptr);
    auto* slot = bay->addModule (9, 0);
    ASSERT_NE (slot, nullptr);
    auto* panel = dynamic_cast<VavavovuzDynamicsPanel*> (slot->getPanel());
    ASSERT_NE (panel, nullptr);
    // The slot gets its bounds over several passes of the message loop. Until the view has a real
    // height its graph has no usable scale to drag on.
    ASSERT_TRUE (GuiHarness::pumpUntil ([panel]
                                        { return panel->isShowing() && panel->getVisualizer().getHeight() > 60; }));
    auto& engine = *processor->getFxRack().getFxEngine();
    // The parameter's name carries the slot's lane, which is read from the engine because it need
    // not equal the slot's index.
    auto& threshold = *processor->parameters.getParameter ("vavavovuz_" + juce::String (engine.getSlot (0).lane) + "_dyn_threshold");

    auto& v = panel->getVisualizer();
    // Feeding the engine alone doesn't reach the view: the panel's tick() is what hands the
    // module's readings on, so it must follow.
    feedFxModule (engine, 0);
    panel->tick();
    EXPECT_TRUE (v.hasReceivedFrame()) << "the page's Dynamics feeds its own view";
    EXPECT_GT (v.getSmoothedInputDb(), -120.0f);

    // The bay lays a new slot out over a few frames: drag once the view keeps its bounds.
    auto settled = v.getScreenBounds();
    // Waits until two readings in a row agree, for at most 50 rounds. Screen bounds are compared
    // because a parent that moves would leave the view's local bounds unchanged.
    for (int wait = 0; wait < 50; ++wait)
    {
        GuiHarness::pump (150);
        if (v.getScreenBounds() == settled)
            break;
        settled = v.getScreenBounds();
    }
    const auto width = v.getLayout().graphArea.getWidth();
    const auto bottom = v.getLayout().graphArea.getBottom() - 4.0f;
    const auto from = juce::Point<float> (v.dbToX (-18.0f), bottom);
    // A fifth of the graph's width has to raise the threshold by more than 6 dB, from -18 to above
    // -12.
    gui.drag (v, from, from.translated (width * 0.2f, 0.0f));
    // A JUCE parameter holds its value normalised from 0 to 1, so it is converted to dB before it
    // is compared.
    const auto moved = threshold.convertFrom0to1 (threshold.getValue());
    EXPECT_GT (moved, -12.0f) << "the drag reaches the lane's parameter";
    // The view is read after another tick, so the check covers the settings the panel holds for it
    // and not just the view's own copy from the drag.
    panel->tick();
    EXPECT_NEAR (v.getSettings().thresholdDb, moved, 0.01f) << "and the view shows it";

    gui.click (panel->bypassButton, panel->bypassButton.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&v]
                                        { return v.isBypassed(); },
                                        3000))
        << "the page's bypass click veils the view";
    EXPECT_TRUE (Painted (v).recorder.drewText ("RIVOZ BYPASSED"));
}
} // namespace

namespace
{
TEST_F (DynamicsVisualizerTest, TheKeptBackdropGivesTheDirectPaintsPixels)
{
    // From its second paint the card, the plate, the header's chips and the footer come from an image
    // and only the card's margin and cut corners are painted directly, where what does not reach them
    // is passed over: every later paint must give the first one's pixels, in both skins, compact and
    // expanded with the plate's dB labels, full band and multiband, over a ground that is not flat. The card lets 6/256 of the ground
    // through, which rounds to nothing below a level of 42: the panel's ground is that dark.
    using namespace OMBRIX::UI;
    struct Case
    {
        const char* what;
        int width, height;
        bool expanded;
        int bandMode;
    };
    const Case cases[] = {
        { "compact, full band", 192, 145, false, 0 },
        { "compact, three bands", 192, 145, false, 2 },
        { "expanded with labels, full band", 640, 380, true, 0 },
        { "expanded with labels, two bands", 640, 380, true, 1 },
    };
    // Each skin and case gets a new view, since a view that had painted before would already hold
    // a kept image and its first paint would not be the direct one.
    for (const auto theme : { ThemeID::black, ThemeID::albino })
        for (const auto& c : cases)
        {
            const auto what = juce::String (theme == ThemeID::black ? "dark, " : "albino, ") + c.what;
            CustomLookAndFeel look { theme };
            juce::Component holder;
            holder.setLookAndFeel (&look);
            View v;
            holder.addAndMakeVisible (v);
            holder.setSize (c.width, c.height);
            v.setBounds (holder.getLocalBounds());
            v.setExpanded (c.expanded);
            v.setSettings (bands (c.bandMode));
            // The single frame for all the paints. The meters move when a frame is pushed, so a
            // second one would change the pixels by itself.
            v.pushTelemetryFrameAt (activeFrame(), 1000);
            const auto paint = [&v]
            {
                juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
                juce::Graphics g (image);
                // The ground's brightest channel is 0x28, or 40, which stays under the level of 42
                // named above, while the slope makes neighbouring pixels differ.
                g.setGradientFill (juce::ColourGradient (juce::Colour (0xff050a10), 0.0f, 0.0f, juce::Colour (0xff28201a), (float) v.getWidth(), (float) v.getHeight(), false));
                g.fillAll();
                v.paint (g);
                return image;
            };
            const auto direct = paint();
            // Several later paints are compared, so both the paint that first uses the image and
            // those that use it again are covered.
            for (int i = 1; i <= 3; ++i)
            {
                const auto difference = compareImages (direct, paint());
                EXPECT_EQ (difference.differing, 0) << what << ", paint " << i << ": " << difference.describe();
            }
            holder.setLookAndFeel (nullptr);
        }
}
} // namespace

namespace
{
TEST_F (DynamicsVisualizerTest, DrawingsKeptWhileTheSettingsHoldFollowTheirChange)
{
    // The transfer curve's strokes and the backdrop with the readouts' chips are kept while the
    // settings hold: a new threshold, ratio, knee or mix must draw the new curve and readouts, as a
    // view that never saw the old ones draws them.
    const auto paint = [] (View& v)
    {
        juce::Image image (juce::Image::ARGB, v.getWidth(), v.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff0a1016));
        v.paint (g);
        return image;
    };
    // Gives every view the same size and a single frame, so that two views with equal settings
    // have equal meters and can differ just in what they kept.
    const auto viewWith = [] (const DynamicsVisualizerSettings& s)
    {
        auto v = std::make_unique<View>();
        v->setSize (192, 145);
        v->setSettings (s);
        v->pushTelemetryFrameAt (activeFrame(), 1000);
        return v;
    };
    // Starts away from the values set below, a threshold of -12 and a ratio of 8, so that those
    // changes have something to change.
    DynamicsVisualizerSettings first;
    first.thresholdDb = -30.0f;
    first.ratio = 3.0f;
    struct Change
    {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*apply) (DynamicsVisualizerSettings&);
    };
    const Change changes[] = {
        { "threshold", [] (DynamicsVisualizerSettings& s)
          { s.thresholdDb = -12.0f; } },
        { "ratio", [] (DynamicsVisualizerSettings& s)
          { s.ratio = 8.0f; } },
        { "knee", [] (DynamicsVisualizerSettings& s)
          { s.kneeDb = 12.0f; } },
        { "mix", [] (DynamicsVisualizerSettings& s)
          { s.mix = 0.5f; } },
    };
    for (const auto& c : changes)
    {
        auto kept = viewWith (first);
        const auto before = paint (*kept);
        // Painted for its effect: the view now draws from what it kept, so the change that follows
        // meets old drawings that must be replaced.
        paint (*kept);
        auto next = first;
        c.apply (next);
        kept->setSettings (next);
        const auto after = paint (*kept);
        // Without this a setting that has no visible effect would pass the comparison below and
        // prove nothing.
        EXPECT_GT (compareImages (before, after).differing, 0) << c.what << " changes the drawing";
        // The reference comes from a new view given the changed settings from the start. One pixel
        // left over from the old curve or readouts would make the two differ.
        const auto difference = compareImages (paint (*viewWith (next)), after);
        EXPECT_EQ (difference.differing, 0) << c.what << ": " << difference.describe();
    }
}
} // namespace
