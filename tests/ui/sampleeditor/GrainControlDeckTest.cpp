// The grain deck against the real parameters: four controls before the
// editor attaches it and nine knobs after (once only, taking the active
// flag stored before), their grain destinations, tooltips and readings,
// the short labels of the drop-downs and FREEZE's text, and the layout's
// rows and its degenerate sizes.
#include "ui/sampleeditor/GrainControlDeck.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

// Builds a deck on a real processor's parameters, so each test sees both directions: a parameter
// change reaching the controls, and a control writing its parameter.
class GrainControlDeckTest : public ::testing::Test
{
protected:
    // Assigning the new deck destroys the one before it, so a reference from an earlier call is
    // dead after the next. The deck returned has a size but no knobs until attachToEditor() is
    // called on it.
    GrainControlDeck& make (int oscillator)
    {
        deck = std::make_unique<GrainControlDeck> (processor->parameters, oscillator);
        deck->setSize (640, 140);
        return *deck;
    }

    // Takes the value in the parameter's own units, such as a choice's index, and converts it
    // because setValueNotifyingHost() expects 0 to 1. The id must name an existing parameter,
    // since the pointer is used at once.
    void set (const juce::String& id, float plain)
    {
        auto* p = processor->parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Declared before the deck so that it is destroyed after it: the deck is built on this
    // processor's parameters.
    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    std::unique_ptr<GrainControlDeck> deck;
};

TEST_F (GrainControlDeckTest, KnobsComeOnceWithTheEditorAndTakeTheStoredActiveFlag)
{
    auto& d = make (1);
    EXPECT_EQ (d.getNumKnobs(), 9) << "nine places";
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ (d.getKnob (row), nullptr);
    // The layout has to run while all nine knobs are still null, and it then leaves captions only
    // for the four controls that exist.
    d.resized();
    EXPECT_EQ (d.getCaptions().size(), 4u) << "SEED, DIRECTION, WINDOW and FREEZE only";

    d.setActive (false);
    EXPECT_FALSE (d.getSeedSlider().isEnabled());
    EXPECT_FALSE (d.getDirectionBox().isEnabled());
    EXPECT_FALSE (d.getWindowBox().isEnabled());
    EXPECT_FALSE (d.getFreezeButton().isEnabled());

    d.attachToEditor (nullptr);
    ASSERT_NE (d.getKnob (0), nullptr);
    auto* first = d.getKnob (0);
    EXPECT_FALSE (first->isEnabled()) << "made after setActive (false)";
    EXPECT_EQ (d.getCaptions().size(), 13u);
    // The child count catches a second set added beside the first, which the pointer check on knob
    // 0 alone could miss.
    const auto children = d.getNumChildComponents();
    d.attachToEditor (nullptr);
    EXPECT_EQ (d.getKnob (0), first) << "no second set of knobs";
    EXPECT_EQ (d.getNumChildComponents(), children);

    d.setActive (true);
    for (int row = 0; row < 9; ++row)
        EXPECT_TRUE (d.getKnob (row)->isEnabled()) << row;
}

TEST_F (GrainControlDeckTest, EachKnobCarriesItsGrainDestinationTooltipAndReading)
{
    // The row is both the knob's index in the deck and its offset within its oscillator's grain
    // destinations.
    const struct
    {
        int row;
        const char* id;
        const char* name;
        const char* tooltip;
    } rows[] = {
        { 0, "GRAIN_POSITION", "POSITION", "ZEROZIZODA Position" },
        { 1, "GRAIN_SCAN_RATE", "SCAN", "ZEROZIZODA Scan" },
        { 2, "GRAIN_SIZE_MS", "SIZE", "ZEROZIZODA Size" },
        { 3, "GRAIN_DENSITY", "DENSITY", "ZEROZIZODA Density" },
        { 4, "GRAIN_SPRAY", "SPRAY", "ZEROZIZODA Spray" },
        { 5, "GRAIN_PITCH_SPREAD", "PITCH SPREAD", "ZEROZIZODA Pitch Spread" },
        { 6, "GRAIN_COHERENCE", "COHERENCE", "ZEROZIZODA Coherence" },
        { 7, "GRAIN_STEREO_FIELD", "STEREO FIELD", "ZEROZIZODA Stereo Field" },
        { 8, "GRAIN_ANCHOR", "ANCHOR", "ZEROZIZODA Anchor" },
    };
    for (const int oscillator : { 1, 2 })
    {
        auto& d = make (oscillator);
        d.attachToEditor (nullptr);
        for (const auto& r : rows)
        {
            auto* knob = d.getKnob (r.row);
            ASSERT_NE (knob, nullptr);
            // Nine destinations for each oscillator, one block after the other: oscillator 1 has 1
            // to 9 and oscillator 2 has 10 to 18, so DENSITY (row 3) of oscillator 2 is 13.
            EXPECT_EQ (knob->getGrainDestination(), (oscillator == 1 ? 1 : 10) + r.row) << r.id;
            EXPECT_EQ (knob->getParameterId(), "OSC" + juce::String (oscillator) + "_" + r.id);
            EXPECT_EQ (knob->getName(), r.name);
            EXPECT_EQ (knob->getTooltip(), r.tooltip);
        }
    }

    auto& d = make (0);
    EXPECT_EQ (d.getOscillator(), 1) << "clamped";
    d.attachToEditor (nullptr);
    // SCAN keeps its sign even at zero, POSITION's 0.5 reads as a percentage, and the decimals
    // vary with the value: 90 ms but 12.5 ms, 0.25 /s but 12.0 /s.
    const struct
    {
        int row;
        double value;
        const char* text;
    } readings[] = {
        { 1, 0.0, "+0.00 x/s" },
        { 1, -1.5, "-1.50 x/s" },
        { 2, 90.0, "90 ms" },
        { 2, 12.5, "12.5 ms" },
        { 3, 0.25, "0.25 /s" },
        { 3, 12.0, "12.0 /s" },
        { 0, 0.5, "50.0%" },
        { 5, 3.5, "3.5 st" },
    };
    for (const auto& r : readings)
        EXPECT_EQ (d.getKnob (r.row)->getTextFromValue (r.value), r.text) << r.value;
}

TEST_F (GrainControlDeckTest, TheDropDownsShowShortFormsAndFreezeReadsItsState)
{
    auto& d = make (2);
    EXPECT_EQ (GrainControlDeck::shownText (d.getDirectionBox()), "Forward");
    EXPECT_EQ (GrainControlDeck::shownText (d.getWindowBox()), "Hann");
    EXPECT_EQ (d.getFreezeButton().getButtonText(), "OFF");
    EXPECT_EQ (d.getDirectionBox().getNumItems(), 4) << "the parameter's choices";

    set ("OSC2_GRAIN_DIRECTION", 2.0f);
    set ("OSC2_GRAIN_WINDOW", 1.0f);
    set ("OSC2_GRAIN_FREEZE", 1.0f);
    // Lets whatever the changes queued on the message thread run before the controls are read.
    GuiHarness::pump (50);
    EXPECT_EQ (GrainControlDeck::shownText (d.getDirectionBox()), "Alternate");
    // Item ids are one above the choice's index, as a combo box keeps id 0 for no selection: index
    // 2 is id 3. The other way round, id 3 in the window box below stores 2.0.
    EXPECT_EQ (d.getDirectionBox().getSelectedIdAsValue().getValue(), juce::var (3));
    EXPECT_EQ (GrainControlDeck::shownText (d.getWindowBox()), "B-Harris");
    EXPECT_EQ (d.getFreezeButton().getButtonText(), "ON");

    // Choosing in the box writes the parameter and shows the short form again.
    d.getWindowBox().setSelectedId (3, juce::sendNotificationSync);
    GuiHarness::pump (50);
    EXPECT_EQ (processor->parameters.getRawParameterValue ("OSC2_GRAIN_WINDOW")->load(), 2.0f);
    EXPECT_EQ (GrainControlDeck::shownText (d.getWindowBox()), "Tukey");

    d.getDirectionBox().setSelectedId (0, juce::dontSendNotification);
    d.resized();
    EXPECT_EQ (GrainControlDeck::shownText (d.getDirectionBox()), "") << "no selection shows the box's own text";
}

TEST_F (GrainControlDeckTest, TwoRowsOfCellsAndNothingNegativeWhenTooSmall)
{
    auto& d = make (1);
    d.attachToEditor (nullptr);
    // The same size make() gave, and JUCE calls resized() only when the size changes, so the
    // bounds read below are already in place once attachToEditor() returns.
    d.setSize (640, 140);
    // H = 128: row 1 is 62 high at y 6, row 2 at y 72; A = 630 - 12 over five equal cells.
    const auto position = d.getKnob (0)->getBounds(), scan = d.getKnob (1)->getBounds();
    EXPECT_EQ (position.getWidth(), 50) << "the square of the cell's height less its caption";
    EXPECT_EQ (position.getCentreX(), 5 + 124 / 2);
    EXPECT_EQ (scan.getCentreX(), 5 + 124 + 3 + 123 / 2) << "cells end at the nearest of 618 j / 5";
    EXPECT_GE (d.getKnob (4)->getY(), 72) << "SPRAY opens row 2";
    const auto& captions = d.getCaptions();
    ASSERT_EQ (captions.size(), 13u);
    EXPECT_EQ (captions[0].bounds, juce::Rectangle<int> (5, 6, 124, 12));

    // The rows share the height less 12, so at 12 nothing is left for them. Captions are plain
    // rectangles, in which a negative height would show.
    d.setSize (200, 12);
    for (const auto& c : d.getCaptions())
        EXPECT_EQ (c.bounds.getHeight(), 0);
    // The cells share the width less 10 for the sides and 12 for the gaps, which is below zero
    // here and must come out as 0.
    d.setSize (9, 140);
    for (const auto& c : d.getCaptions())
        EXPECT_EQ (c.bounds.getWidth(), 0);
    for (int row = 0; row < 9; ++row)
    {
        EXPECT_EQ (d.getKnob (row)->getWidth(), 0) << "knob " << row << ": no column is left for it";
        // An empty rectangle still has a position, so this also fails for a knob of no width
        // placed beyond the deck's 9 pixels.
        EXPECT_TRUE (d.getLocalBounds().contains (d.getKnob (row)->getBounds())) << "knob " << row;
    }
}
} // namespace
