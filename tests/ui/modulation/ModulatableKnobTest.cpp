// The modulatable knob on real routes: its track pulled in to 0.84 of the
// radius, one ring per route of the editor's index while the rings fit, the
// ring arithmetic and both drags, the drop glow only under the shared look,
// a macro orb dropped through the peer, the menu model (and a late menu
// result that must not remove another route), and the readout texts.
#include "ui/modulation/ModulatableKnob.h"

#include "support/DecimalCommaLocale.h"
#include "support/GuiHarness.h"
#include "support/PointerHold.h"
#include "support/ParameterHost.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/controls/ControlMenus.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/controls/OmbrixNativeReadoutOverlay.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/RouteDepth.h"
#include "ui/modulation/RoutePublication.h"
#include "ui/visualisers/ClockFrames.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/wavetable/CutoffNormalisation.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "processor/telemetry/DisplayPublisher.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Modulation;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

/** A window that is what the editor is to its knobs: the owner of the route index and a drag
    container. Knobs (and an optional macro column) go in at given bounds. */
struct KnobWindow : juce::Component, juce::DragAndDropContainer, KnobRouteSource
{
    KnobWindow (TarnwickAudioProcessor& p, juce::LookAndFeel& lookToUse) : processor (p), manager (p.parameters)
    {
        setLookAndFeel (&lookToUse);
        setSize (400, 300);
    }
    // The attachments go first because each still talks to its slider when it is destroyed, then
    // the knobs, while the window they sit in is whole. The look is detached last; it belongs to
    // the fixture and outlives the window.
    ~KnobWindow() override
    {
        attachments.clear();
        owned.clear();
        setLookAndFeel (nullptr);
    }

    ModulatableKnob& addKnob (int destination, const juce::String& parameterId, const juce::String& label, juce::Rectangle<int> bounds,
                              int grainDestination = 0)
    {
        // The new knob goes straight into the owned list, so the returned reference holds until
        // that list is cleared or the knob is removed from it. Lane -1 stands for no lane. With an
        // empty parameter ID there is no attachment, and the knob keeps its own range and value.
        auto* knob = new ModulatableKnob (processor.parameters, destination, -1, parameterId, label, grainDestination);
        owned.add (knob);
        knob->setBounds (bounds);
        addAndMakeVisible (knob);
        if (parameterId.isNotEmpty())
            attachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, parameterId, *knob));
        return *knob;
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
    KnobServices getKnobServices() override { return knobServicesOf (processor, manager, *this, activity, noteDna); }

    TarnwickAudioProcessor& processor;
    ActivityClock activity;
    ModulationManager manager;
    NoteDnaInteractionService* noteDna = nullptr; ///< the service the knobs write through, as the editor's
    /** The knobs own their readouts, which sit in this window: they go before the window does. */
    juce::OwnedArray<juce::Component> owned;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> attachments;
};

class ModulatableKnobTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor = std::make_unique<TarnwickAudioProcessor>();
        // The readout mode is static and so shared by all knobs in the process. One test switches
        // it, hence the reset before each test rather than trust in the last one's clean-up.
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    }
    void TearDown() override
    {
        // The window goes first, since its knobs and its route index refer to the processor's
        // parameters. The 30 ms let messages that are still queued run while the processor exists.
        window.reset();
        GuiHarness::pump (30);
        processor.reset();
    }

    // Has to be called before route(), which uses the window's index. A second call would destroy
    // the first window along with its knobs.
    KnobWindow& open()
    {
        window = std::make_unique<KnobWindow> (*processor, look);
        return *window;
    }

    void setPlain (const juce::String& id, float value)
    {
        auto* parameter = processor->parameters.getParameter (id);
        // The parameter's setter takes a value from 0 to 1, so a plain value such as 90 ms or 1000
        // Hz is converted through the parameter's own range first. The ID must exist.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    /** A route written as the knob's drop writes it, with the given depth; the index sees it at once. */
    int route (int source, int destination, float depth, const juce::String& parameterId = {})
    {
        // The slot comes back counted from 0 and the IDs count from 1, so slot 0 leads to
        // MOD1_DEPTH. A free slot is needed, or there is no such parameter to set.
        const auto slot = processor->getModulationRoutes().setModulationRoute (source, destination, -1, parameterId, {});
        setPlain ("MOD" + juce::String (slot + 1) + "_DEPTH", depth);
        // The depth is in place before the index is rebuilt. The rebuild and the refresh of the
        // knobs are called directly instead of being left to messages, so a test can read
        // getRoutes() on the next line. Only direct children of the window are refreshed.
        window->manager.rebuildNow();
        for (auto* child : window->getChildren())
            if (auto* knob = dynamic_cast<ModulatableKnob*> (child))
                knob->refreshRoutes();
        return slot;
    }

    GuiHarness gui;
    CustomLookAndFeel look { ThemeID::black };
    std::unique_ptr<TarnwickAudioProcessor> processor;
    std::unique_ptr<KnobWindow> window;
};

// Tells that a colour is present, not where. The tolerance makes room for smoothed edges and
// blending; when a test wants a colour to be absent, a larger tolerance makes the check stricter.
bool anyPixelNear (const juce::Image& image, juce::Colour colour, int tolerance)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (coloursMatch (image.getPixelAt (x, y), colour, tolerance))
                return true;
    return false;
}

juce::Point<float> ringPoint (ModulatableKnob& knob, int ring, float proportion)
{
    const auto geometry = knob.computeRingGeometry();
    const auto rotary = knob.getRotaryParameters();
    // JUCE measures rotary angles clockwise from twelve o'clock, so x takes the sine and y the
    // negative cosine: angle 0 is straight above the centre and a quarter turn lies to its right.
    // The proportion runs along the knob's travel, as in the ring state, so a handle is found by
    // passing its end proportion.
    const auto angle = rotary.startAngleRadians + proportion * (rotary.endAngleRadians - rotary.startAngleRadians);
    const auto r = geometry.ringBounds (ring).getWidth() * 0.5f;
    return { geometry.centre.x + std::sin (angle) * r, geometry.centre.y - std::cos (angle) * r };
}

/** The menu's items, flattened: "#" for a section header, "-" for a separator, ">" before
    a submenu's name followed by its item count, each item as "id:text". */
juce::StringArray describe (const juce::PopupMenu& menu)
{
    juce::StringArray lines;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        // The order of the tests decides how an item is labelled, since one item can meet several
        // of them. A submenu is given by its number of items without going into it, and JUCE
        // leaves separators out of that number.
        if (item.isSectionHeader)
            lines.add ("#" + item.text);
        else if (item.isSeparator)
            lines.add ("-");
        else if (item.subMenu != nullptr)
            lines.add (">" + item.text + " " + juce::String (item.subMenu->getNumItems()) + (item.isEnabled ? "" : " disabled"));
        else
            lines.add (juce::String (item.itemID) + ":" + item.text + (item.isEnabled ? "" : " disabled"));
    }
    return lines;
}

//==============================================================================
TEST (ModulatableKnobTrack, SitsInsideAtZeroPointEightFourOfTheRadius)
{
    GuiHarness gui;
    ParameterHost host;
    CustomLookAndFeel look (ThemeID::black);
    // Transparent bodies let the track show through; everything else is drawn the same.
    look.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::transparentBlack);
    look.setColour (juce::Slider::thumbColourId, juce::Colours::transparentBlack);
    // Both sliders get the same look, style, size and white ground from this panel, so a
    // difference between the two pictures comes from the knob class alone. White makes the darker
    // track readable as a drop in brightness.
    struct Panel : juce::Component
    {
        Panel (juce::Slider& s, juce::LookAndFeel& l) : slider (s)
        {
            setLookAndFeel (&l);
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            addAndMakeVisible (slider);
            setSize (92, 92);
            slider.setBounds (getLocalBounds());
        }
        ~Panel() override { setLookAndFeel (nullptr); }
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::white); }
        juce::Slider& slider;
    };
    ModulatableKnob modulatable (host.state, 8, -1, {}, {}, 0);
    juce::Slider plain;
    // A text box would take room from the dial, and the plain slider's radius would no longer be
    // that of the 92 px the numbers below are worked out for.
    plain.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    Panel a (modulatable, look), b (plain, look);
    const auto mod = GuiHarness::snapshot (a), ref = GuiHarness::snapshot (b);

    // A 92 px knob has r = 40 around (46, 46); along the ray to nine o'clock pixel x lies
    // at radius 45.5 - x. Modulatable track: 31.4..35.8 (0.84 r, 0.11 r thick); plain track:
    // 34.4..39.2 (0.92 r, 0.12 r thick).
    const auto brightness = [] (const juce::Image& image, int x)
    { return image.getPixelAt (x, 46).getBrightness(); };
    // The pixels avoid the strip from 34.4 to 35.8 where both tracks lie. Pixel 13 is at 45.5 - 13
    // = 32.5, inside the modulatable track only; pixel 9 is at 36.5, just beyond its edge at 35.8
    // but inside the plain one. The last two pixels show that nothing else differs.
    EXPECT_LT (brightness (mod, 13), brightness (ref, 13) - 0.1f) << "radius 32.5: only the modulatable track";
    EXPECT_LT (brightness (ref, 9), brightness (mod, 9) - 0.1f) << "radius 36.5: only the plain track";
    EXPECT_LT (brightness (ref, 7), brightness (mod, 7) - 0.1f) << "radius 38.5: only the plain track";
    EXPECT_NEAR (brightness (mod, 16), brightness (ref, 16), 0.01f) << "radius 29.5: neither";
    EXPECT_NEAR (brightness (mod, 5), brightness (ref, 5), 0.01f) << "radius 40.5: neither";
}

TEST_F (ModulatableKnobTest, DrawsOneRingPerRouteOfTheIndexWhileTheRingsFit)
{
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 40, 40 });
    gui.show (w);
    const int sources[] = { 1, 17, 3, 19, 25 }; // orange-red, green-mint, lime, violet, sky
    for (auto source : sources)
        route (source, 9, 0.5f);
    // The knob lists all five routes although fewer rings are drawn. The room limits the drawing,
    // not the list.
    ASSERT_EQ (knob.getRoutes().size(), 5u);
    EXPECT_EQ (knob.getRoutes()[0].source, 1) << "slot order: the first route is the outer ring";

    // A 40 px knob: rings of 26, 19 and 12 px fit, the fourth (5 px) does not.
    const auto shot = GuiHarness::snapshot (knob);
    GuiHarness::save (shot.rescaled (160, 160, juce::Graphics::lowResamplingQuality), "knob-five-routes.png");
    EXPECT_TRUE (anyPixelNear (shot, juce::Colour (0xffff4500), 40));
    EXPECT_TRUE (anyPixelNear (shot, juce::Colour (0xff00ff88), 40));
    EXPECT_TRUE (anyPixelNear (shot, juce::Colour (0xff32cd32), 40));
    // The tolerance is 50 here against 40 above, so a faint trace of the fourth or fifth ring
    // would be noticed too.
    EXPECT_FALSE (anyPixelNear (shot, juce::Colour (0xffcc00ff), 50)) << "the fourth route gets no ring";
    EXPECT_FALSE (anyPixelNear (shot, juce::Colour (0xff00aeef), 50)) << "nor does the fifth";

    // A 20 px knob has no ring that fits, and hits no handle.
    knob.setBounds (0, 0, 20, 20);
    EXPECT_FALSE (anyPixelNear (GuiHarness::snapshot (knob), juce::Colour (0xffff4500), 60));
    // Walks the whole width at mid height with five routes still assigned. A route without a drawn
    // ring must not be grabbed by an unseen handle.
    for (float x = 0.0f; x < 20.0f; x += 1.0f)
        EXPECT_EQ (knob.hitTestRouteHandle ({ x, 10.0f }), -1);
}

TEST_F (ModulatableKnobTest, TwoRoutesOnACutoffKnobGiveTheirRingsAndHandles)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 20, 20, 60, 60 });
    gui.show (w);
    setPlain ("LFO1_BIPOLAR", 1.0f);
    // The cutoff's range is skewed like the cutoff domain: proportion 0.25 is this frequency.
    setPlain ("FILTER1_CUTOFF", normalisedToCutoffHz (0.25f));
    route (1, 8, 0.5f);
    route (17, 8, -0.5f);
    ASSERT_EQ (knob.getRoutes().size(), 2u);

    const auto lfo = knob.makeRingState (knob.getRoutes()[0], 0);
    const auto macro = knob.makeRingState (knob.getRoutes()[1], 1);
    EXPECT_NEAR (lfo.baseProportion, 0.25f, 1.0e-3f);
    // The depth is a share of the room left in its direction. Upwards from 0.25 there is 0.75, so
    // depth 0.5 ends at 0.25 + 0.5 * 0.75 = 0.625. Downwards there is 0.25, so depth -0.5 ends at
    // 0.25 - 0.5 * 0.25 = 0.125. The same depth thus covers different distances up and down.
    EXPECT_NEAR (lfo.endProportion, 0.625f, 1.0e-3f);
    EXPECT_NEAR (macro.endProportion, 0.125f, 1.0e-3f);
    EXPECT_EQ (lfo.colour, juce::Colour (0xffff4500));
    EXPECT_TRUE (lfo.negativeHalfVisible && lfo.positiveHalfVisible) << "a bipolar LFO splits its band at the zero point";
    EXPECT_EQ (lfo.negativeColour, juce::Colour (0xff36ceff));
    EXPECT_FALSE (macro.negativeHalfVisible) << "a macro only swings one way";
    EXPECT_FALSE (lfo.preview || macro.preview);

    const auto shot = GuiHarness::snapshot (knob);
    GuiHarness::save (shot.rescaled (240, 240, juce::Graphics::lowResamplingQuality), "knob-rings.png");
    // Proportion 0.45 lies between the base at 0.25 and the end at 0.625, on the positive half of
    // the LFO's band. The wide tolerance allows for blending with what lies below.
    EXPECT_TRUE (coloursMatch (shot.getPixelAt (juce::roundToInt (ringPoint (knob, 0, 0.45f).x), juce::roundToInt (ringPoint (knob, 0, 0.45f).y)),
                               juce::Colour (0xffff4500), 90))
        << "the outer ring is the LFO's, in its orange";
    // Samples the middle of the negative half, away from its ends. Comparing the blue channel with
    // the red asks only for the hue, so the check does not hang on how strongly the band is
    // blended.
    const auto band = ringPoint (knob, 0, (lfo.negativeLow + lfo.negativeHigh) * 0.5f);
    const auto bandPixel = shot.getPixelAt (juce::roundToInt (band.x), juce::roundToInt (band.y));
    EXPECT_GT ((int) bandPixel.getBlue(), (int) bandPixel.getRed() + 40) << "the negative half band is drawn in its blue";

    // Handles: hit within 10 px, the outer ring first.
    const auto handle = ringPoint (knob, 0, lfo.endProportion);
    // A vector of length 1 from the centre through the handle. Testing along it leads away from
    // the second ring, so the result at 10.5 px is a plain miss and not a hit on the other handle;
    // 9.5 and 10.5 enclose the limit.
    const auto outwards = (handle - knob.computeRingGeometry().centre) / handle.getDistanceFrom (knob.computeRingGeometry().centre);
    EXPECT_EQ (knob.hitTestRouteHandle (handle), 0);
    EXPECT_EQ (knob.hitTestRouteHandle (handle + outwards * 9.5f), 0);
    EXPECT_EQ (knob.hitTestRouteHandle (handle + outwards * 10.5f), -1);
    EXPECT_EQ (knob.hitTestRouteHandle (ringPoint (knob, 1, macro.endProportion)), 1);

    // Dragging the LFO's handle 40 px up moves its end by 0.1 (400 px for the whole travel),
    // with Shift by 0.01 (4000 px); the depth parameter's 0.01 steps move the end by up to 0.00375.
    auto& depth = *processor->parameters.getParameter ("MOD1_DEPTH");
    for (auto [shift, expectedEnd] : { std::pair { false, 0.725f }, std::pair { true, 0.635f } })
    {
        // Both passes start from depth 0.5, so the second does not build on where the first ended.
        setPlain ("MOD1_DEPTH", 0.5f);
        const auto exact = ringPoint (knob, 0, 0.625f);
        // The press goes to a whole pixel, at most half a pixel off the handle on either axis and
        // so well within its reach. The drag is counted from this point, so the rounding does not
        // alter the 40 px.
        const juce::Point<float> from (std::round (exact.x), std::round (exact.y));
        const auto mods = shift ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)
                                : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        gui.mouseMove (knob, from);
        gui.mouseDown (knob, from, mods);
        EXPECT_EQ (knob.getActiveRoute(), 0);
        gui.mouseDrag (knob, from - juce::Point<float> (0.0f, 40.0f), mods);
        gui.mouseUp (knob, from - juce::Point<float> (0.0f, 40.0f), shift ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys());
        // An end of 0.725 needs depth 0.475 / 0.75 = 0.633, which the parameter's steps turn into
        // 0.63, and that puts the end at 0.7225. With Shift, 0.635 becomes depth 0.51 and an end
        // of 0.6325. Both are 0.0025 off, within the tolerance of 0.004.
        EXPECT_NEAR (knob.routeEndProportion (knob.getRoutes()[0], depth.convertFrom0to1 (depth.getValue())), expectedEnd, 4.0e-3f)
            << (shift ? "with Shift" : "without Shift");
        EXPECT_EQ (knob.getActiveRoute(), -1);
    }
}

TEST_F (ModulatableKnobTest, ACutoffDragMovesTheCutoffDomainByHalfPer100Pixels)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 20, 20, 160, 160 });
    gui.show (w);
    auto& cutoff = *processor->parameters.getParameter ("FILTER1_CUTOFF");
    for (auto [shift, expected] : { std::pair { false, 0.75f }, std::pair { true, 0.375f } })
    {
        // The start is set anew for each pass. 100 px up adds 0.5 and gives 0.75; with Shift the
        // same way adds a quarter of that, 0.125, and gives 0.375. The result is read back as
        // hertz and compared in the cutoff domain, not as the parameter's own proportion.
        setPlain ("FILTER1_CUTOFF", normalisedToCutoffHz (0.25f));
        const auto mods = shift ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier)
                                : juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        gui.mouseDown (knob, { 80.0f, 120.0f }, mods);
        gui.mouseDrag (knob, { 80.0f, 20.0f }, mods);
        gui.mouseUp (knob, { 80.0f, 20.0f });
        EXPECT_NEAR (cutoffHzToNormalised (cutoff.convertFrom0to1 (cutoff.getValue())), expected, 2.0e-3f) << (shift ? "with Shift" : "without");
    }
}

TEST_F (ModulatableKnobTest, AMacroOrbDroppedThroughThePeerWritesTheRouteAndItsRingAtOnce)
{
    auto& w = open();
    w.setSize (400, 680);
    const auto clock = makeAwakeClock();
    auto* column = new MasterMacroOverlay (processor->parameters, processor->getMidiLearnManager(), nullptr, *clock);
    w.owned.add (column);
    column->setBounds (0, 0, 154, 665);
    w.addChildComponent (column);
    column->setVisible (true);
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 200, 100, 60, 60 });
    gui.show (w);
    gui.mouseMove (w, { 2.0f, 2.0f });

    // Macro 1's orb drags its source id through the window's drag container onto the knob.
    auto& orb = column->getOrb (0);
    const auto handle = orb.handleArea().getCentre();
    // The mouse events go to the orb for the whole gesture, so the knob's centre is expressed in
    // the orb's coordinates.
    const auto onKnob = orb.getLocalPoint (&knob, juce::Point<float> (30.0f, 30.0f));
    gui.mouseMove (orb, handle);
    gui.mouseDown (orb, handle);
    // A first short move, about 14 px, starts the drag. The container must be active before the
    // pointer is taken to the knob, or there would be nothing to hover or drop.
    gui.mouseDrag (orb, handle + juce::Point<float> (10.0f, 10.0f));
    ASSERT_TRUE (w.isDragAndDropActive());
    gui.mouseDrag (orb, onKnob);
    EXPECT_TRUE (knob.isDragHovering());
    ASSERT_NE (knob.getReadoutOverlay(), nullptr);
    EXPECT_EQ (knob.getReadoutOverlay()->getTitle(), "Macro 1 -> Cutoff");
    gui.mouseUp (orb, onKnob);

    // The route is in the first free slot, and the knob shows it before any message is handled.
    ASSERT_EQ (knob.getRoutes().size(), 1u);
    EXPECT_EQ (knob.getRoutes()[0].slot, 0);
    EXPECT_EQ (knob.getRoutes()[0].source, 16);
    EXPECT_EQ (knob.getRoutes()[0].lane, -1);
    // The slot is read back from the parameters as well as from the knob, so the ring is shown to
    // stand for a stored route. The target's parameter ID is kept as a property of the state
    // beside them.
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_SRC")->load()), 16);
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_DST")->load()), 8);
    EXPECT_FLOAT_EQ (processor->parameters.getRawParameterValue ("MOD1_DEPTH")->load(), 0.0f) << "a new route starts at depth 0";
    EXPECT_EQ (processor->parameters.state.getProperty ("MOD1_PARAM_ID").toString(), "FILTER1_CUTOFF");
    EXPECT_FALSE (knob.isDragHovering());
    EXPECT_TRUE (anyPixelNear (GuiHarness::snapshot (knob), juce::Colour (0xff00e0ff), 60)) << "Macro 1's ring";

    // The container ends its drag after the release, not within it. The column holds the orb the
    // drag came from, so it stays until the container is idle.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&w]
                                        { return ! w.isDragAndDropActive(); },
                                        10000));
    GuiHarness::pump (200);
    w.owned.removeObject (column); // the column goes before the clock its orbs run by
}

TEST_F (ModulatableKnobTest, TheDropTargetTakesOnlyPlainSourceIdsAndGlowsOnlyUnderTheSharedLook)
{
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 80, 80 });
    gui.show (w);
    juce::Label dragSource;
    const auto details = [&dragSource] (const juce::var& description)
    { return juce::DragAndDropTarget::SourceDetails (description, &dragSource, { 40, 40 }); };
    // The type of the description decides, not just its number: a plain int is a source ID, while
    // the same 1 as a 64-bit int or a double is refused. An object, as a card's drag carries, is
    // refused as well.
    EXPECT_TRUE (knob.isInterestedInDragSource (details (1)));
    EXPECT_FALSE (knob.isInterestedInDragSource (details (juce::var ((juce::int64) 1)))) << "a 64-bit int";
    EXPECT_FALSE (knob.isInterestedInDragSource (details (1.0)));
    auto* synapse = new juce::DynamicObject();
    synapse->setProperty ("type", "synapse_slot");
    synapse->setProperty ("slotIndex", 3);
    // The temporary var takes the only counted reference to the object and frees it at the end of
    // this statement, so the pointer is not to be used further down.
    EXPECT_FALSE (knob.isInterestedInDragSource (details (juce::var (synapse))));
    knob.acceptsModulation = false;
    EXPECT_FALSE (knob.isInterestedInDragSource (details (1)));
    knob.acceptsModulation = true;

    // A dropped id outside 1..25 writes nothing.
    knob.itemDropped (details (40));
    knob.itemDropped (details (0));
    EXPECT_TRUE (knob.getRoutes().empty());
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_SRC")->load()), 0);

    route (2, 9, 0.5f);
    juce::LookAndFeel_V4 stock;
    for (auto* lookToUse : std::initializer_list<juce::LookAndFeel*> { &look, &stock })
    {
        // A look set on the knob overrides the window's. The same knob with the same route is
        // drawn under both, so a missing ring or glow comes from the look.
        knob.setLookAndFeel (lookToUse);
        const bool shared = lookToUse == &look;
        const auto withRoute = GuiHarness::snapshot (knob);
        EXPECT_EQ (anyPixelNear (withRoute, juce::Colour (0xff00bfff), 50), shared) << "LFO2's ring";
        knob.setDragHover (true);
        const auto glowing = GuiHarness::snapshot (knob);
        knob.setDragHover (false);
        int changed = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 80; ++x)
                changed += glowing.getPixelAt (x, y) != withRoute.getPixelAt (x, y) ? 1 : 0;
        // The comparison works both ways: under the shared look more than 100 pixels must change,
        // under the stock one no more than 100 may.
        EXPECT_EQ (changed > 100, shared) << "the drop-target glow, " << changed << " pixels";
    }
    // The stock look is a local of this test while the knob lives until tear-down, so the knob has
    // to let go of it here. It then falls back to the window's look.
    knob.setLookAndFeel (nullptr);

    knob.setEnabled (false);
    // The reference picture is taken after disabling, because a disabled knob may be drawn
    // differently from an enabled one. The two pictures then differ only by the hover state and
    // must match exactly.
    const auto disabled = GuiHarness::snapshot (knob);
    knob.setDragHover (true);
    const auto disabledGlow = GuiHarness::snapshot (knob);
    knob.setDragHover (false);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ (disabledGlow.getPixelAt (x, y), disabled.getPixelAt (x, y)) << "a disabled knob does not glow";
}

TEST_F (ModulatableKnobTest, TheMenuListsTheRoutesAndALateResultRemovesOnlyTheRouteItNamed)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 0, 0, 60, 60 });
    gui.show (w);

    auto empty = describe (knob.makeRouteMenu().menu);
    EXPECT_EQ (empty[0], "#READOUTS");
    EXPECT_TRUE (empty.contains (">Add Modulation 25"));
    EXPECT_TRUE (empty.contains ("-1:No active modulations disabled"));
    EXPECT_TRUE (empty.contains ("5001:MIDI Learn"));

    route (1, 8, 0.5f);
    route (17, 8, 0.25f);
    auto built = knob.makeRouteMenu();
    const auto lines = describe (built.menu);
    // Removal IDs are 2000 plus the route's place in the list the menu was built from, not its
    // slot. The two routes therefore give 2000 and 2001, in ring order.
    const auto removeLfo = lines.indexOf ("2000:Remove 'LFO1'");
    EXPECT_GT (removeLfo, lines.indexOf (">Add Modulation 25"));
    EXPECT_EQ (lines.indexOf ("2001:Remove 'Macro 2'"), removeLfo + 1);
    EXPECT_FALSE (lines.contains ("-1:No active modulations disabled"));
    ASSERT_EQ (built.routes.size(), 2u);

    // While the menu is open the LFO's route goes and another takes its slot (and its place in
    // the list): the late "Remove 'LFO1'" must leave the new route alone.
    processor->getModulationRoutes().clearModulationRoute (0);
    route (3, 8, 0.5f);
    ASSERT_EQ (knob.getRoutes().size(), 2u);
    ASSERT_EQ (knob.getRoutes()[0].source, 3);
    // The result is read against the routes stored with the menu. Place 0 there was LFO1 in slot
    // 0, but that slot now holds source 3, so the two do not agree and nothing goes. Looking up
    // place 0 in the current list would have removed the wrong route.
    knob.handleRouteMenuResult (2000, built.routes);
    ASSERT_EQ (knob.getRoutes().size(), 2u) << "nothing removed";
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_SRC")->load()), 3);
    // Place 1 was Macro 2, whose slot has not changed hands, so the same late list still removes
    // it.
    knob.handleRouteMenuResult (2001, built.routes);
    ASSERT_EQ (knob.getRoutes().size(), 1u) << "the macro's route was still there: it goes";
    EXPECT_EQ (knob.getRoutes()[0].source, 3);
    knob.handleRouteMenuResult (2007, built.routes);
    EXPECT_EQ (knob.getRoutes().size(), 1u) << "an id beyond the menu's routes does nothing";

    // "Add Modulation" publishes at once; a double-click on a handle removes that route.
    knob.handleRouteMenuResult (16, built.routes);
    ASSERT_EQ (knob.getRoutes().size(), 2u);
    EXPECT_EQ (knob.getRoutes()[1].source, 16);
    const auto& lfo3 = knob.getRoutes()[0];
    auto& depth = *processor->parameters.getParameter (lfo3.depthParamId);
    // The handle sits at the end of the route's swing, so its place is worked out from the present
    // depth. The reference to the route is used up before the click, which changes the list it
    // points into.
    gui.doubleClick (knob, ringPoint (knob, 0, knob.routeEndProportion (lfo3, depth.convertFrom0to1 (depth.getValue()))));
    ASSERT_EQ (knob.getRoutes().size(), 1u);
    EXPECT_EQ (knob.getRoutes()[0].source, 16);
}

TEST_F (ModulatableKnobTest, ReadoutTexts)
{
    auto& w = open();
    auto& cutoff = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 0, 0, 60, 60 });
    auto& resonance = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 100, 0, 60, 60 });
    auto& unmapped = w.addKnob (0, {}, "Nothing", { 200, 0, 60, 60 });
    gui.show (w);

    // Turning a knob: its title, its value and "BASE" in the value accent.
    gui.mouseDown (resonance, { 30.0f, 40.0f });
    gui.mouseDrag (resonance, { 30.0f, 20.0f });
    ASSERT_NE (resonance.getReadoutOverlay(), nullptr);
    EXPECT_TRUE (resonance.getReadoutOverlay()->isCardShown());
    EXPECT_EQ (resonance.getReadoutOverlay()->getTitle(), "Resonance");
    EXPECT_EQ (resonance.getReadoutOverlay()->getDetailText(), "BASE");
    EXPECT_EQ (resonance.getReadoutOverlay()->getShown().accent, 0xffff9a2eu);
    // The knob that shows a readout is known to the class as a whole, so it can be asked without
    // an instance. The release has to clear it, or it would go on naming a knob that shows
    // nothing.
    EXPECT_EQ (ModulatableKnob::getReadoutKnob(), &resonance);
    gui.mouseUp (resonance, { 30.0f, 20.0f });
    EXPECT_EQ (ModulatableKnob::getReadoutKnob(), nullptr);

    const auto drop = cutoff.makeDropPayload (1);
    EXPECT_EQ (drop.title, "LFO1 -> Cutoff");
    EXPECT_EQ (drop.value, "Assign modulation");
    // The text announces the depth a dropped route really starts with, which is 0.
    EXPECT_EQ (drop.base, "+0% initial amount");
    EXPECT_EQ (drop.detail, "DROP");
    EXPECT_EQ (drop.accent, 0xffff4500u);
    EXPECT_EQ (unmapped.makeDropPayload (1).value, "No modulation target");
    EXPECT_EQ (unmapped.makeDropPayload (1).base, "Choose another destination");
    // Source 0 means none, and an empty title is how the payload says that there is nothing to
    // show.
    EXPECT_TRUE (cutoff.makeDropPayload (0).title.isEmpty());

    route (1, 8, 0.5f);
    EXPECT_EQ (cutoff.makeOverviewPayload().detail, "LFO1") << "one route: its source";
    route (17, 8, 0.5f);
    route (13, 8, 0.5f);
    EXPECT_EQ (cutoff.makeOverviewPayload().detail, "3 ROUTES");
    // The third route comes from source 13, velocity. Its detail still gives the depth, 0.5 as
    // +50%, but with no known span of the source the range counts as a preview and the card is
    // subdued.
    const auto dragged = cutoff.makeRoutePayload (cutoff.getRoutes()[2], 0.5f);
    EXPECT_EQ (dragged.detail, "+50%");
    EXPECT_EQ (dragged.base, "PREVIEW RANGE") << "velocity's range is not known";
    EXPECT_TRUE (dragged.subdued);

    for (auto [bipolar, minimum] : { std::pair { 0.5f, -1.0f }, std::pair { 0.49f, 0.0f } })
    {
        // The switch counts as bipolar from 0.5 upwards: 0.5 gives a range from -1 to 1, and 0.49
        // one from 0 to 1. Source 9 is the fifth LFO, because the envelopes take 5 to 8.
        processor->parameters.getParameter ("LFO5_BIPOLAR")->setValueNotifyingHost (bipolar);
        const auto range = cutoff.getSourceRange (9);
        EXPECT_EQ (range.minimum, minimum) << bipolar;
        EXPECT_EQ (range.maximum, 1.0f);
        EXPECT_TRUE (range.known);
    }
    EXPECT_FALSE (cutoff.getSourceRange (13).known);
}

TEST_F (ModulatableKnobTest, MidiLearnWaitsThenShowsTheAssignmentFor1600Ms)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 0, 0, 60, 60 });
    gui.show (w);
    auto& midiLearn = processor->getMidiLearnManager();

    knob.handleRouteMenuResult (midiLearnItemId, {});
    EXPECT_TRUE (knob.isMidiLearnWaiting());
    EXPECT_EQ (knob.makeMidiLearnPayload().title, "MIDI LEARN");
    // An empty route list will do for the MIDI items, since they name no route.
    knob.handleRouteMenuResult (midiCancelItemId, {});
    EXPECT_FALSE (knob.isMidiLearnWaiting());
    EXPECT_EQ (knob.getReadoutKind(), ModulatableKnob::ReadoutKind::None) << "cancelling hides the readout at once";

    knob.handleRouteMenuResult (midiLearnItemId, {});
    knob.tick();
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 74, 64), 0);
    midiLearn.handleIncomingMidi (midi);
    // The order matters: the manager takes in the controller event and ticks first, and only the
    // knob's tick after it finds the finished assignment and changes its card. Value 64 plays no
    // part in the text, which gives controller 74 and channel 1.
    midiLearn.tick();
    knob.tick();
    EXPECT_FALSE (knob.isMidiLearnWaiting());
    EXPECT_EQ (knob.getReadoutKind(), ModulatableKnob::ReadoutKind::MidiLearn);
    ASSERT_NE (knob.getReadoutOverlay(), nullptr);
    EXPECT_EQ (knob.getReadoutOverlay()->getTitle(), "MIDI ASSIGNED");
    EXPECT_EQ (knob.getReadoutOverlay()->getValueText(), juce::String::fromUTF8 ("CC 74 \xc2\xb7 CH 1"));

    // Real time passes here, not stepped time. After 1200 ms the card is inside its 1600 ms;
    // another 500 ms make 1700. The knob is ticked by hand after each wait, so the check does not
    // hang on a frame of its clock.
    GuiHarness::pump (1200);
    knob.tick();
    EXPECT_EQ (knob.getReadoutKind(), ModulatableKnob::ReadoutKind::MidiLearn) << "still shown after 1.2 s";
    GuiHarness::pump (500);
    knob.tick();
    EXPECT_EQ (knob.getReadoutKind(), ModulatableKnob::ReadoutKind::None) << "gone after 1.6 s";
}

TEST_F (ModulatableKnobTest, AddressingTitlesAndValueTextsFallBackInOrder)
{
    auto& w = open();
    auto* parameters = &processor->parameters;
    // The grain destination is limited to 0 to 18 on construction: 25 becomes 18, -3 becomes 0,
    // and 7 stays.
    for (auto [given, stored] : { std::pair { 25, 18 }, std::pair { -3, 0 }, std::pair { 7, 7 } })
        EXPECT_EQ (ModulatableKnob (*parameters, 0, -1, {}, {}, given).getGrainDestination(), stored) << given;

    ModulatableKnob knob (*parameters, 10, -1, {}, "Drive", 0);
    // The ID is trimmed before it is looked up. An ID that names no parameter, as below, leaves
    // the knob without one instead of keeping the old, yet the new label is still taken.
    knob.setParameterId ("  FILTER1_DRIVE ", {});
    EXPECT_EQ (knob.getParameterId(), "FILTER1_DRIVE");
    EXPECT_EQ (knob.getLabel(), "Drive") << "an empty label keeps the old one";
    knob.setParameterId ("NO_SUCH_PARAMETER", "Other");
    EXPECT_TRUE (knob.getParameterId().isEmpty());
    EXPECT_EQ (knob.getLabel(), "Other");

    ModulatableKnob generic (*parameters, 11, -1, {}, "Parameter", 0);
    EXPECT_EQ (generic.getKnobTitle(), "Cutoff 2") << "a generic label falls through to the destination's name";
    // A component name ranks above the destination's name, so the title changes although the label
    // and the destination stay as they were.
    generic.setName ("Named Knob");
    EXPECT_EQ (generic.getKnobTitle(), "Named Knob");

    // Without a parameter or a display kind, the slider's range picks the text.
    ModulatableKnob bare (*parameters, 0, -1, {}, {}, 0);
    bare.setRange (0.0, 10.0);
    // In a range of 0 to 10, whole numbers lose their decimals, 3.5 gets two, and 4.001 keeps
    // three because two would hide the difference from 4. In a range of 0 to 1 the number is shown
    // as a percentage, so 0.25 reads 25%.
    EXPECT_EQ (bare.getTextFromValue (3.5), "3.50");
    EXPECT_EQ (bare.getTextFromValue (4.0), "4");
    EXPECT_EQ (bare.getTextFromValue (4.001), "4.001");
    bare.setRange (0.0, 1.0);
    EXPECT_EQ (bare.getTextFromValue (0.25), "25%");
    bare.setTextFromValueFunction ([] (float v)
                                   { return v > 0.5f ? juce::String ("high") : juce::String(); });
    EXPECT_EQ (bare.getTextFromValue (0.75), "high");
    EXPECT_EQ (bare.getTextFromValue (0.25), "25%") << "an empty text goes on to the next rule";

    // A lane-0 delay-time knob also lists the global delay time's routes; in lane 1 only its own.
    auto& lane0 = *new ModulatableKnob (*parameters, 134, 0, {}, {}, 0);
    auto& lane1 = *new ModulatableKnob (*parameters, 134, 1, {}, {}, 0);
    w.owned.add (&lane0);
    w.owned.add (&lane1);
    w.addAndMakeVisible (lane0);
    w.addAndMakeVisible (lane1);
    // The route goes to 48, the global delay time, and not to 134, the destination both knobs
    // carry. Lane 0 must list it under its real destination, 48, while the knob in lane 1 stays
    // empty.
    processor->getModulationRoutes().setModulationRoute (3, 48, -1, {}, {});
    w.manager.rebuildNow();
    lane0.refreshRoutes();
    lane1.refreshRoutes();
    ASSERT_EQ (lane0.getRoutes().size(), 1u);
    EXPECT_EQ (lane0.getRoutes()[0].destination, 48);
    EXPECT_TRUE (lane1.getRoutes().empty());
}

TEST_F (ModulatableKnobTest, UnderNoteDnaWriteADragWritesTheNotesLockAndHoverTellsOfIt)
{
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 20, 20, 80, 80 });
    gui.show (w);
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), &w);
    // Binds the service to the window for this scope only. It is declared after the service and so
    // is undone before the service is destroyed, which leaves the window no pointer to a service
    // that has gone.
    const juce::ScopedValueSetter<NoteDnaInteractionService*> bound (w.noteDna, &service);
    // Writing is armed and a note chosen before the drag, since a lock belongs to one note. Note
    // 64 is the E3 that the card names further down.
    service.toggleWriteArm();
    service.selectNote (64);
    const auto before = knob.getValue();

    gui.mouseDown (knob, { 40.0f, 60.0f });
    gui.mouseDrag (knob, { 40.0f, 20.0f });
    gui.mouseUp (knob, { 40.0f, 20.0f });
    EXPECT_EQ (knob.getValue(), before) << "the parameter does not move";
    NoteDnaTargetDescription target;
    ASSERT_TRUE (service.describeTarget ("FILTER1_RESONANCE", target));
    EXPECT_TRUE (target.lockedOnNote);
    // The drag went 40 px up, so the note's value must lie above the knob's. Together with the
    // unmoved parameter, this shows that the gesture went into the lock.
    EXPECT_GT (target.effectiveValue, (float) before);

    // The write's own card goes first; then resting on the knob tells of the lock. (The service is
    // polled as the editor's heartbeat polls it.)
    ASSERT_TRUE (GuiHarness::pumpUntil ([&service]
                                        {
                                            service.poll();
                                            return ! service.readoutOverlay.isCardShown(); },
                                        2000));
    gui.mouseMove (knob, { 40.0f, 45.0f });
    ASSERT_TRUE (GuiHarness::pumpUntil ([&service]
                                        {
                                            service.poll();
                                            return service.readoutOverlay.isCardShown(); },
                                        2000));
    EXPECT_EQ (service.readoutOverlay.getTitle(), "RESONANCE");
    EXPECT_EQ (service.readoutOverlay.getBaseText(), "NOTE DNA LOCK");
    EXPECT_EQ (service.readoutOverlay.getDetailText(), juce::String::fromUTF8 ("E3 \xc2\xb7 LOCK"));
    EXPECT_TRUE (anyPixelNear (GuiHarness::snapshot (knob), juce::Colour (0xfff2ac40), 50)) << "the strip's note tick and lock mark";

    service.disarm (false);
    gui.mouseMove (w, { 390.0f, 290.0f });
}

TEST_F (ModulatableKnobTest, LeavingTheHierarchyHidesTheReadoutAndOtherReadoutModesShowNone)
{
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 60, 60 });
    gui.show (w);
    for (auto mode : { ReadoutMode::Legacy, ReadoutMode::Off })
    {
        OmbrixNativeReadoutOverlay::readoutMode = mode;
        gui.mouseDown (knob, { 30.0f, 40.0f });
        gui.mouseDrag (knob, { 30.0f, 30.0f });
        // Either outcome will do: the overlay may never have been made, or it exists and shows no
        // card.
        EXPECT_TRUE (knob.getReadoutOverlay() == nullptr || ! knob.getReadoutOverlay()->isCardShown());
        gui.mouseUp (knob, { 30.0f, 30.0f });
    }
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;

    gui.mouseDown (knob, { 30.0f, 40.0f });
    gui.mouseDrag (knob, { 30.0f, 30.0f });
    ASSERT_NE (knob.getReadoutOverlay(), nullptr);
    EXPECT_TRUE (knob.getReadoutOverlay()->isCardShown());
    // The knob is taken out while its drag is still going on, so no release comes to close the
    // card. Its owner is the window's list, not the parent component, which keeps it valid for the
    // questions that follow.
    w.removeChildComponent (&knob);
    EXPECT_FALSE (knob.getReadoutOverlay()->isCardShown());
    EXPECT_EQ (ModulatableKnob::getReadoutKnob(), nullptr);
    EXPECT_EQ (knob.getModulationManager(), nullptr) << "outside the window it reads no index";
    // The button is released over the window, because the knob is no longer part of it.
    gui.mouseUp (w, { 30.0f, 30.0f });
}

TEST_F (ModulatableKnobTest, TheReadoutTextsAreRebuiltAtMostTwelveTimesASecondUnlessForced)
{
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 60, 60 });
    gui.show (w);
    gui.mouseDown (knob, { 30.0f, 40.0f });
    gui.mouseDrag (knob, { 30.0f, 39.0f });
    ASSERT_NE (knob.getReadoutOverlay(), nullptr);
    // One pixel of drag opens the card and fills the cached text, and the interval counts from
    // there. Twelve times a second means about 1000 / 12 = 83 ms.
    const auto first = knob.getReadoutOverlay()->getValueText();

    // The parameter changes without a gesture, so only updateReadout can bring the new text. The
    // first call comes at once and must keep the old one; the wait of 100 ms then exceeds the
    // interval.
    setPlain ("FILTER1_RESONANCE", 0.9f);
    knob.updateReadout (false);
    EXPECT_EQ (knob.getReadoutOverlay()->getValueText(), first) << "within 83 ms the cached text stays";
    GuiHarness::pump (100);
    knob.updateReadout (false);
    const auto later = knob.getReadoutOverlay()->getValueText();
    EXPECT_NE (later, first) << "after 83 ms it is rebuilt";

    setPlain ("FILTER1_RESONANCE", 0.1f);
    knob.updateReadout (true);
    EXPECT_NE (knob.getReadoutOverlay()->getValueText(), later) << "a forced update rebuilds at once";
    gui.mouseUp (knob, { 30.0f, 39.0f });
}

TEST_F (ModulatableKnobTest, APublicationThatFindsNoSlotOrNoTargetShowsTheFailureBoxAndWritesNothing)
{
    auto& w = open();
    auto& eqKnob = *new ModulatableKnob (processor->parameters, 0, 2, {}, "EQ Gain", 0);
    w.owned.add (&eqKnob);
    w.addAndMakeVisible (eqKnob);
    // The target is an EQ band in lane 2, and that lane holds no such module. Publishing fails on
    // the target although every slot is still free.
    eqKnob.setOeqTarget (3, {});
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 60, 60 });
    gui.show (w);
    juce::Label dragSource;
    const juce::DragAndDropTarget::SourceDetails lfo1 (1, &dragSource, { 30, 30 });

    eqKnob.itemDropped (lfo1);
    ASSERT_NE (GuiHarness::openAlert(), nullptr) << "no EQ module in the lane";
    EXPECT_EQ (GuiHarness::openAlert()->getName(), "Modulation Failed!");
    GuiHarness::dismissAlerts();
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("MOD1_SRC")->load()), 0);

    // Fills the 32 slots with routes to destination 10, while the knob is destination 9. An empty
    // list at the end thus shows that the refused drop replaced none of them.
    for (int slot = 0; slot < 32; ++slot)
        processor->getModulationRoutes().setModulationRoute (2, 10, -1, {}, {});
    w.manager.rebuildNow();
    knob.itemDropped (lfo1);
    ASSERT_NE (GuiHarness::openAlert(), nullptr) << "all 32 slots in use";
    GuiHarness::dismissAlerts();
    knob.refreshRoutes();
    EXPECT_TRUE (knob.getRoutes().empty());
}

TEST_F (ModulatableKnobTest, ADiverUrorKnobPublishesItsRouteAndItsRemovalLeavesTheSlotsOtherTarget)
{
    auto& w = open();
    ASSERT_TRUE (processor->getDiverUrorCoordinator().selectEngine (processor->parameters.state, 0, "hme"));
    auto& knob = w.addKnob (0, {}, "DIVER UROR A / Drive", { 0, 0, 60, 60 });
    // With destination 0 and no parameter ID, this number is the knob's only target. It is set
    // after construction, so the routes are read again.
    knob.forgeLiveDestination = 3;
    knob.refreshRoutes();
    gui.show (w);
    const auto choice = [this] (const char* id)
    { return juce::roundToInt (processor->parameters.getRawParameterValue (id)->load()); };

    juce::Label dragSource;
    knob.itemDropped ({ 1, &dragSource, { 30, 30 } });
    EXPECT_EQ (GuiHarness::openAlert(), nullptr);
    GuiHarness::dismissAlerts();
    // The target is written to a parameter of its own, MOD1_FL_DST, beside the slot's fixed
    // destination. The display name goes into the state as a property.
    EXPECT_EQ (choice ("MOD1_FL_DST"), 3);
    EXPECT_EQ (choice ("MOD1_SRC"), 1);
    EXPECT_EQ (processor->parameters.state.getProperty ("MOD1_DISPLAY").toString(), "DIVER UROR A / Drive");
    ASSERT_EQ (knob.getRoutes().size(), 1u) << "the ring is there at once";
    EXPECT_EQ (knob.getRoutes()[0].forgeLiveDestination, 3);

    // The slot also drives a fixed destination; the knob's removal takes only its own target.
    setPlain ("MOD1_DST", 9.0f);
    w.manager.rebuildNow();
    knob.refreshRoutes();
    ASSERT_EQ (knob.getRoutes().size(), 1u);
    // The argument is the place in the knob's list, not a slot. The source must survive because
    // destination 9 still needs it; clearing the whole slot would silence that route too.
    knob.removeRoute (0);
    EXPECT_EQ (choice ("MOD1_FL_DST"), 0);
    EXPECT_EQ (choice ("MOD1_SRC"), 1);
    EXPECT_EQ (choice ("MOD1_DST"), 9) << "the route to Reso 1 stays";
    EXPECT_FALSE (processor->parameters.state.hasProperty ("MOD1_DISPLAY")) << "the Diver Uror display goes";
    EXPECT_TRUE (knob.getRoutes().empty());
}

TEST_F (ModulatableKnobTest, AGrainRouteMovesItsTargetByTheGrainSpanInRingAndTexts)
{
    auto& w = open();
    auto& size = w.addKnob (0, "OSC1_GRAIN_SIZE_MS", "Size", { 0, 0, 60, 60 }, 3);
    gui.show (w);
    setPlain ("OSC1_GRAIN_SIZE_MS", 90.0f);
    setPlain ("MACRO1", 0.5f);
    // Written through the services the knobs themselves use, with macro source 16 and grain
    // destination 3, the number this knob was built with. The depth is set afterwards.
    const auto slot = publishGrainRoute (w.getKnobServices().routeWriter, 16, 3, "OSC1_GRAIN_SIZE_MS", "Size");
    ASSERT_EQ (slot, 0);
    setPlain ("MOD1_DEPTH", 0.5f);
    w.manager.rebuildNow();
    size.refreshRoutes();
    ASSERT_EQ (size.getRoutes().size(), 1u);
    // The local name hides the fixture's route() from here on.
    const auto& route = size.getRoutes()[0];

    // Size spans 495 ms: depth 0.5 reaches 90 + 247.5 ms at full swing and Macro 1 at 0.5 half of that.
    const auto at = [&size] (double ms)
    { return (float) size.valueToProportionOfLength (ms); };
    const auto ring = size.makeRingState (route, 0);
    // A macro swings one way only, so the range starts at the base of 90 ms. The full swing is 0.5
    // * 495 = 247.5 ms, and the macro at 0.5 makes 123.75 of it, which puts the live mark at
    // 213.75.
    EXPECT_NEAR (ring.rangeLow, at (90.0), 1.0e-4f);
    EXPECT_NEAR (ring.rangeHigh, at (337.5), 1.0e-4f);
    EXPECT_NEAR (ring.liveProportion, at (213.75), 1.0e-4f);
    // The handle does not sit at the end of the range. It takes its place from the base proportion
    // and the depth alone, as on other knobs, so a drag has the same travel whatever the grain
    // span is.
    EXPECT_NEAR (ring.endProportion, modulatedProportion (at (90.0), 0.5f), 1.0e-4f) << "the handle stays on the knob's travel";

    // The expected strings are built with the knob's own formatter, so these checks hold for the
    // numbers and the arrows but not for how milliseconds are written.
    EXPECT_EQ (size.makeRoutePayload (route, 0.5f).value, "+50% / " + size.getTextFromValue (337.5));
    const auto overview = size.makeOverviewPayload();
    EXPECT_EQ (overview.value, size.getTextFromValue (90.0) + " -> " + size.getTextFromValue (213.75));
    EXPECT_EQ (overview.base, "RANGE " + size.getTextFromValue (90.0) + " -> " + size.getTextFromValue (337.5));
}

TEST_F (ModulatableKnobTest, LiveSourceValuesAreWhatTheLastBlockPublished)
{
    processor->setPlayConfigDetails (0, 2, 48000.0, 256);
    processor->prepareToPlay (48000.0, 256);
    const DisplayReader reader (processor->getDisplayPublisher());
    auto& w = open();
    auto& knob = w.addKnob (9, "FILTER1_RESONANCE", "Resonance", { 0, 0, 60, 60 });

    // Macro 2 moves Macro 1, whose own value is 0.8; a held note keeps the envelopes up.
    setPlain ("MACRO1", 0.8f);
    setPlain ("MACRO2", 1.0f);
    const auto slot = processor->getModulationRoutes().setModulationRoute (17, 112, -1, {}, {});
    setPlain ("MOD" + juce::String (slot + 1) + "_DEPTH", 0.5f);
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 1.0f), 0);
    // Twenty blocks of 256 samples are 5120, about 107 ms at 48 kHz, which gives the envelopes
    // time to rise. The MIDI buffer is emptied after the first block, so the note starts once and
    // is then held.
    for (int block = 0; block < 20; ++block)
    {
        buffer.clear();
        processor->processBlock (buffer, midi);
        midi.clear();
    }
    // Stored after the last block, so no further processing comes between the store and the
    // reading below.
    processor->getPerformance().modWheelSourceValue.store (0.6f);

    const auto& telemetry = processor->getDisplayPublisher().getTelemetry();
    ASSERT_GT (telemetry.getMacroModulation (0), 0.2f);
    // The check above makes the exact 1.0 certain: 0.8 plus more than 0.2 passes 1, and the limit
    // cuts it off.
    EXPECT_EQ (knob.getLiveSourceValue (16), 1.0f) << "0.8 plus its offset, limited to 1";
    EXPECT_EQ (knob.getLiveSourceValue (17), 1.0f);
    ASSERT_GT (telemetry.getVoiceEnvelopeLevel (0), 0.0f);
    // Sources 5 to 8 are envelopes 0 to 3. Exact equality is right, since both sides read the same
    // published level and no block runs in between.
    for (int envelope = 0; envelope < 4; ++envelope)
        EXPECT_EQ (knob.getLiveSourceValue (5 + envelope), clampFiniteValue (telemetry.getVoiceEnvelopeLevel (envelope), 0.0f, 1.0f))
            << envelope;
    EXPECT_EQ (knob.getLiveSourceValue (25), 0.6f);
    EXPECT_EQ (knob.getLiveSourceValue (13), 0.0f) << "velocity is not published";
}

TEST_F (ModulatableKnobTest, ItsNumberTextsKeepADecimalPointInEveryLocale)
{
    // Sets a global locale with a decimal comma for the length of the test, so formatting that
    // follows the locale would turn 3.50 into 3,50 and fail here.
    const ScopedGlobalLocale comma (decimalCommaLocale());
    auto& w = open();
    auto& plain = w.addKnob (0, {}, "Amount", { 0, 0, 60, 60 });
    plain.setRange (0.0, 10.0);
    auto& cutoff = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 100, 0, 60, 60 });
    gui.show (w);

    const std::pair<double, const char*> plainTexts[] = { { 3.5, "3.50" }, { 4.0, "4" }, { 4.001, "4.001" }, { 7.25, "7.25" } };
    for (const auto& [value, text] : plainTexts)
        EXPECT_EQ (plain.getTextFromValue (value), text) << value;

    setPlain ("FILTER1_CUTOFF", 1000.0f);
    route (1, 8, 0.5f);
    // Covers the plain value, a route's text and both lines of the overview, as each puts numbers
    // together. No comma may appear in them at all, not even between thousands.
    for (const auto& text : { cutoff.getTextFromValue (12500.0), cutoff.makeRoutePayload (cutoff.getRoutes()[0], 0.5f).value,
                              cutoff.makeOverviewPayload().value, cutoff.makeOverviewPayload().base })
        EXPECT_FALSE (text.containsChar (',')) << text;
}
} // namespace

TEST_F (ModulatableKnobTest, ItsRingsMoveOnTheClockOnlyWhileAwakeAndOnlyWhenASourceMoves)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 0, 0, 60, 60 });
    gui.show (w);
    HandSteppedTime time (w.activity);
    const auto run = [&time] (double ms)
    { time.run (ms); };
    auto& wheel = processor->getPerformance().modWheelSourceValue;
    ASSERT_GE (processor->getModulationRoutes().setModulationRoute (25, 8, -1, "FILTER1_CUTOFF", "Cutoff"), 0);
    w.manager.rebuildNow();
    // The knob is not refreshed by hand here: it has to learn of the route through the messages
    // that the rebuilt index sends.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&knob]
                                        { return knob.getRoutes().size() == 1; },
                                        1000));
    auto& repaints = RepaintRecorder::install (knob);

    // Lets the new route and the window settle, and the repaints from that are thrown away. The
    // next 300 ms have a still wheel and must add none.
    run (200.0);
    repaints.clear();
    run (300.0);
    EXPECT_TRUE (repaints.getAreas().empty()) << "a still source repaints nothing, awake or not";
    wheel.store (0.6f);
    // One interval of the knob plus one tick, because its frame can only fall on a tick of the
    // clock and so may come that much later.
    run (ModulatableKnob::kTimerIntervalMs + ActivityClock::kTickMs);
    EXPECT_FALSE (repaints.getAreas().empty()) << "the ring follows the wheel while awake";

    run (2600.0);
    ASSERT_TRUE (w.activity.isAtRest());
    repaints.clear();
    const auto frames = w.activity.getFramesRun();
    // The store changes an atomic value and tells the clock nothing, so at rest the new position
    // goes unseen until activity is noted.
    wheel.store (0.2f);
    run (3000.0);
    EXPECT_TRUE (repaints.getAreas().empty()) << "at rest the knob neither ticks nor repaints";
    EXPECT_EQ (w.activity.getFramesRun(), frames);

    w.activity.noteActivity();
    run (ActivityClock::kTickMs);
    EXPECT_FALSE (repaints.getAreas().empty()) << "the next activity shows where the wheel went, within one tick";

    // While MIDI learn waits for a controller the knob polls at rest too; once it ends, no more.
    run (2600.0);
    ASSERT_TRUE (w.activity.isAtRest());
    knob.handleRouteMenuResult (midiLearnItemId, {});
    ASSERT_TRUE (knob.isMidiLearnWaiting());
    const auto learning = w.activity.getFramesRun();
    run (3000.0);
    // At one poll in about 33 ms, 3000 ms hold some 90 frames. Asking for more than 50 leaves room
    // and still rules out a few stray ones.
    EXPECT_GT (w.activity.getFramesRun(), learning + 50) << "the learn is polled at rest";
    knob.handleRouteMenuResult (midiCancelItemId, {});
    // The first 200 ms after the cancel may still hold a last frame or two; the count for the
    // check begins after them.
    run (200.0);
    const auto cancelled = w.activity.getFramesRun();
    run (3000.0);
    EXPECT_EQ (w.activity.getFramesRun(), cancelled);
    wheel.store (0.0f);
}

TEST_F (ModulatableKnobTest, OnlyAKnobWithSomethingToAnimateTakesFramesFromTheAwakeClock)
{
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 0, 0, 60, 60 });
    gui.show (w);
    HandSteppedTime time (w.activity);
    const auto framesOver = [&] (double ms)
    {
        const auto before = w.activity.getFramesRun();
        // Activity is noted throughout the run, so the clock never comes to rest. A result of 0
        // then means that the knob asked for no frames, not that the clock was asleep.
        time.run (ms, [&w]
                  { w.activity.noteActivity(); });
        return w.activity.getFramesRun() - before;
    };
    // Wherever the test's pointer is, it is not over this knob.
    ASSERT_FALSE (knob.isMouseOverOrDragging());
    // Discards the frames that opening the window may have caused. The same short run comes after
    // each later change, before a count of 0 is expected.
    framesOver (100.0);
    EXPECT_EQ (framesOver (500.0), 0u) << "no route, readout, pointer, drag or learn: nothing to animate";

    const auto slot = route (25, 8, 0.5f, "FILTER1_CUTOFF");
    ASSERT_EQ (knob.getRoutes().size(), 1u);
    // 500 ms at 33 ms a frame give about 15, so 12 leaves a margin for frames that land on later
    // ticks.
    EXPECT_GE (framesOver (500.0), 12u) << "a route's ring follows its source every 33 ms";
    processor->getModulationRoutes().clearModulationRoute (slot);
    w.manager.rebuildNow();
    knob.refreshRoutes();
    ASSERT_TRUE (knob.getRoutes().empty());
    framesOver (100.0);
    EXPECT_EQ (framesOver (500.0), 0u) << "the route gone, its frames go";

    juce::Label dragSource;
    // No route is left at this point, so the frames counted here come from the drag alone, and
    // they must stop once it leaves.
    knob.itemDragEnter (juce::DragAndDropTarget::SourceDetails (25, &dragSource, { 30, 30 }));
    EXPECT_GE (framesOver (500.0), 12u) << "a source dragged over the knob keeps its drop readout moving";
    knob.itemDragExit (juce::DragAndDropTarget::SourceDetails (25, &dragSource, { 30, 30 }));
    framesOver (100.0);
    EXPECT_EQ (framesOver (500.0), 0u);
}

namespace
{
TEST_F (ModulatableKnobTest, ItsMenuClosesTheReadoutCardAndKeepsItClosedUntilTheMenuGoes)
{
    // A hover reads the display's own pointer: the window sits in the screen's lower right, clear of
    // the windows other tests show at the top left, and the pointer is parked again at the end.
    auto& w = open();
    auto& knob = w.addKnob (8, "FILTER1_CUTOFF", "Cutoff", { 20, 20, 60, 60 });
    gui.show (w, { 1500, 740 });
    // Other tests' windows would park the pointer in the corner while the hover waits for its card.
    const OMBRIX::Testing::PointerHold hold;
    ASSERT_TRUE (hold.isHeld());
    // Notes the pointer's place now and puts it back when the scope ends, also when a failed
    // ASSERT leaves the test early. It is declared after the hold and so runs before the hold is
    // let go.
    struct PointerParker
    {
        ~PointerParker() { juce::Desktop::setMousePosition (where); }
        juce::Point<int> where = juce::Desktop::getMousePosition();
    } parker;
    ASSERT_TRUE (GuiHarness::takeFocus (w)) << "a menu closes itself at once in a process without the focus";
    route (1, 8, 0.5f);

    const auto centre = knob.getLocalBounds().getCentre();
    // One attempt at hovering, made to be repeated by pumpUntil: each call places the real
    // pointer, sends the move, ticks the knob and reports whether the card is up. The same attempt
    // is used before, during and after the menu, so only the menu can explain a different answer.
    const auto hoverShowsCard = [&]
    {
        // Another test's window may have come up over this one on the shared display: the pointer would
        // then lie over that window.
        w.toFront (false);
        juce::Desktop::setMousePosition (knob.localPointToGlobal (centre));
        gui.mouseMove (knob, centre.toFloat());
        knob.tick();
        return knob.getReadoutOverlay() != nullptr && knob.getReadoutOverlay()->isCardShown();
    };
    ASSERT_TRUE (GuiHarness::pumpUntil (hoverShowsCard, 3000)) << "hovering a knob with a route shows its range";

    gui.mouseDown (knob, centre.toFloat(), juce::ModifierKeys::rightButtonModifier);
    // The menu opens through the message loop, not within the click. It is modal in JUCE, so a
    // count above zero means that it is up, and the button is released only then.
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }))
        << "the menu never opened";
    gui.mouseUp (knob, centre.toFloat(), juce::ModifierKeys::rightButtonModifier);
    // The pointer still rests on the knob beside the menu, and the knob's frames run on.
    for (int i = 0; i < 4; ++i)
    {
        // Each of the four attempts would bring the card back if the menu had merely closed it
        // once. They are spread over about 80 ms, so frames of the knob may fall in between.
        EXPECT_FALSE (hoverShowsCard()) << "the card would cover the menu's lines";
        GuiHarness::pump (20);
    }

    // Dismissing takes effect later, hence the wait for the modal count to reach zero before the
    // hover is tried again.
    juce::PopupMenu::dismissAllActiveMenus();
    ASSERT_TRUE (GuiHarness::pumpUntil ([]
                                        { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }));
    EXPECT_TRUE (GuiHarness::pumpUntil (hoverShowsCard, 3000)) << "once the menu has gone the card shows again";
}
} // namespace
