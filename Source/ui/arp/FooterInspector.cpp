/*
 * Turns the step selection into five sliders and turns slider moves back into parameter writes.
 * bind connects the tree, the context and the slider callbacks. From then on a change of the tree
 * leads through selectionChanged to refreshFromSelection, which sets the sliders silently, while a
 * user's move leads through onValueChange to writeLane. sliderValueFor and parameterValueFor
 * convert between the two units, one in each direction. A lane's mixed flag is set while reading,
 * replaces the text while showing and is cleared by a write.
 */
#include "ui/arp/FooterInspector.h"

#include "ui/arp/ArpDrawing.h"
#include "ui/arp/ArpFont.h"
#include "ui/arp/ArpSelectionContext.h"
#include "ui/lookandfeel/ColourAlpha.h"

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;

// The limits and the reset value are in slider units: probability resets to 100 here, which
// parameterValueFor turns into 1.
struct LaneStyle
{
    const char* caption;
    const char* undoName;
    double minimum, maximum, interval, reset;
    juce::Rectangle<int> label, control;
    int textX, textWidth; ///< footer sliders' text box; 0 for the knobs
};

// The table is indexed by the lane's number, so its rows must keep the order of FocusLane.
const LaneStyle& styleOf (FocusLane lane)
{
    static const LaneStyle styles[kNumFocusLanes] = {
        { "Pitch", "Edit Arp Step Pitch", -24.0, 24.0, 1.0, 0.0, { 18, 4, 102, 16 }, { 47, 19, 44, 44 }, 0, 0 },
        { "Ratchet", "Edit Arp Step Ratchet", 1.0, 8.0, 1.0, 1.0, { 215, 4, 106, 16 }, { 246, 19, 44, 44 }, 0, 0 },
        { "Probability", "Edit Arp Step Probability", 0.0, 100.0, 0.1, 100.0, { 414, 4, 160, 16 }, { 411, 20, 166, 58 }, 39, 89 },
        { "Humanize T", "Edit Arp Step Timing Humanize", -50.0, 50.0, 0.1, 0.0, { 632, 4, 162, 16 }, { 629, 20, 168, 58 }, 34, 95 },
        { "Humanize V", "Edit Arp Step Velocity Humanize", -20.0, 20.0, 0.1, 0.0, { 850, 4, 162, 16 }, { 847, 20, 168, 58 }, 34, 89 },
    };
    return styles[(size_t) lane];
}

// The knobs carry whole numbers and have no text box, so parameterValueFor rounds them and paint
// draws their values.
bool isKnob (FocusLane lane)
{
    return lane == FocusLane::pitch || lane == FocusLane::ratchet;
}

/** Round to the nearest whole number, halves away from zero. */
double roundHalfAway (double x)
{
    // 2.5 gives 3 and -2.5 gives -3; floor (x + 0.5) alone would take -2.5 to -2.
    return x < 0.0 ? -std::floor (-x + 0.5) : std::floor (x + 0.5);
}
} // namespace

FooterInspector::FooterInspector()
{
    setOpaque (false);
    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        const auto lane = (FocusLane) i;
        auto& l = lanes[(size_t) i];
        const auto& style = styleOf (lane);
        l.label.setText (style.caption, juce::dontSendNotification);
        if (isKnob (lane))
        {
            l.control.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            l.control.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        }
        else
        {
            l.control.setSliderStyle (juce::Slider::LinearHorizontal);
            l.control.setTextBoxStyle (juce::Slider::TextBoxBelow, false, style.textWidth, 24);
        }
        l.control.setRange (style.minimum, style.maximum, style.interval);
        l.control.setValue (style.reset, juce::dontSendNotification);
    }
}

// The controls point at inspectorLookAndFeel, a member of this object, so they let go of it before
// the members are destroyed.
FooterInspector::~FooterInspector()
{
    selectionTree.removeListener (this);
    for (auto& l : lanes)
    {
        l.control.setLookAndFeel (nullptr);
        l.label.setLookAndFeel (nullptr);
    }
}

// Binding again replaces the earlier tree and context; the listener comes off before selectionTree
// is reassigned and goes back on afterwards.
void FooterInspector::bind (juce::ValueTree tree, ArpSelectionContext* context)
{
    selectionContext = context;
    selectionTree.removeListener (this);
    selectionTree = std::move (tree);
    selectionTree.addListener (this);
    // Without a "SelectedSteps" child this reads an invalid tree, which has no children, so
    // nothing counts as selected.
    hasSelection = selectionTree.getChildWithName ("SelectedSteps").getNumChildren() > 0;

    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        const auto lane = (FocusLane) i;
        auto& l = lanes[(size_t) i];
        const auto& style = styleOf (lane);
        addAndMakeVisible (l.control);
        addAndMakeVisible (l.label);

        l.label.setJustificationType (juce::Justification::centred);
        l.label.setInterceptsMouseClicks (false, false);
        l.label.setLookAndFeel (&inspectorLookAndFeel);
        l.label.getProperties().set ("arpCoreSmall", true);
        // The knobs are given no look and feel of their own and draw with the one they inherit.
        if (! isKnob (lane))
        {
            l.control.setLookAndFeel (&inspectorLookAndFeel);
            l.control.getProperties().set ("arpCoreFooterLinear", true);
            l.control.getProperties().set ("arpCoreTextX", style.textX);
            l.control.getProperties().set ("arpCoreTextW", style.textWidth);
        }
        // The reset value arrives through onValueChange like any other move, so it is written to
        // every selected step.
        l.control.setDoubleClickReturnValue (true, style.reset);
        l.control.textFromValueFunction = [this, lane] (double x)
        { return valueText (lane, x); };
        l.control.onDragStart = [this, lane]
        {
            if (undoSteps.begin)
                undoSteps.begin (styleOf (lane).undoName);
            ++openDrags;
        };
        l.control.onDragEnd = [this]
        {
            // An end without a counted start must not close an undo step that was not opened here.
            if (openDrags <= 0)
                return;
            --openDrags;
            if (undoSteps.end)
                undoSteps.end();
        };
        l.control.onValueChange = [this, lane]
        { writeLane (lane); };
    }
    // The refresh comes after the callbacks are set, because updateText needs
    // textFromValueFunction to show units and "---".
    refreshFromSelection();
}

// The parameters stay as they are and only the readout changes: a fraction of 0.02 reads 2.5 ms at
// a step of 0.125 s and 5 ms at 0.25 s.
void FooterInspector::setStepSeconds (double seconds)
{
    if (seconds == stepSeconds)
        return;
    stepSeconds = seconds;
    refreshFromSelection();
}

double FooterInspector::sliderValueFor (FocusLane lane, double v) const noexcept
{
    switch (lane)
    {
        case FocusLane::probability:
        case FocusLane::humanizeVelocity: return v * 100.0;
        case FocusLane::humanizeTiming: return timingFractionToMs (v, stepSeconds);
        case FocusLane::pitch:
        case FocusLane::ratchet: break;
    }
    return v;
}

// The way back from sliderValueFor: 12.5 on the velocity slider becomes 0.125. Pitch and ratchet
// are rounded to whole numbers.
double FooterInspector::parameterValueFor (FocusLane lane, double x) const noexcept
{
    switch (lane)
    {
        case FocusLane::probability:
        case FocusLane::humanizeVelocity: return x / 100.0;
        case FocusLane::humanizeTiming: return timingMsToFraction (x, stepSeconds);
        case FocusLane::pitch:
        case FocusLane::ratchet: break;
    }
    return roundHalfAway (x);
}

// Mixed is tested first, since the slider then holds only the lane's default and its number would
// mislead.
juce::String FooterInspector::valueText (FocusLane lane, double x) const
{
    if (lanes[(size_t) lane].mixed)
        return "---";
    switch (lane)
    {
        case FocusLane::probability:
        case FocusLane::humanizeVelocity: return juce::String (x, 1) + "%";
        case FocusLane::humanizeTiming: return juce::String (x, 1) + "ms";
        case FocusLane::pitch:
        case FocusLane::ratchet: break;
    }
    return juce::String (juce::roundToInt (x));
}

juce::String FooterInspector::getDisplayedText (FocusLane lane) const
{
    return valueText (lane, lanes[(size_t) lane].control.getValue());
}

void FooterInspector::writeLane (FocusLane lane)
{
    if (selectionContext == nullptr || ! hasSelection)
        return;
    auto& l = lanes[(size_t) lane];
    // This scope gives a name to changes that get here without a drag, too.
    const ScopedArpUndoStep step (undoSteps, styleOf (lane).undoName);
    selectionContext->applyToSelectedSteps (laneParameterPrefix (lane), parameterValueFor (lane, l.control.getValue()));
    // The slider made its text while the lane still counted as mixed, so the text has to be made
    // again once the flag is cleared.
    if (l.mixed)
    {
        l.mixed = false;
        l.control.updateText();
        repaint();
    }
    // The knob's value is painted below it, outside the slider. The knob spans y 19 to 63, so 20
    // more pixels take in the text at 63 to 77.
    if (isKnob (lane))
        repaint (l.control.getBounds().withHeight (l.control.getHeight() + 20));
}

// Sets each lane to the value its selected steps share. With no selection the lanes show their
// defaults, given in parameter units, and are disabled.
void FooterInspector::refreshFromSelection()
{
    if (selectionContext == nullptr)
        return;
    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        const auto lane = (FocusLane) i;
        auto& l = lanes[(size_t) i];
        auto parameterValue = lane == FocusLane::probability ? 1.0 : lane == FocusLane::ratchet ? 1.0
                                                                                                : 0.0;
        l.mixed = false;
        if (hasSelection)
        {
            const auto reading = selectionContext->readAcrossSelection (laneParameterPrefix (lane), isKnob (lane));
            // A reading that found no parameter at all is treated like a disagreement and shows
            // "---".
            if (reading.found && reading.allSame)
                parameterValue = reading.value;
            else
                l.mixed = true;
        }
        // A notification here would run writeLane and overwrite differing steps with the default
        // merely because they were selected.
        l.control.setValue (sliderValueFor (lane, parameterValue), juce::dontSendNotification);
    }
    for (auto& l : lanes)
    {
        // setValue leaves the text alone when the number has not changed, as when a lane at 100
        // turns mixed, so the text is always refreshed here.
        l.control.updateText();
        l.control.setEnabled (hasSelection);
        l.control.setAlpha (1.0f);
        l.label.setAlpha (1.0f);
        l.control.setTooltip (hasSelection ? juce::String() : juce::String ("Select a step to edit"));
    }
    repaint();
}

// The listener hears the whole subtree, but only properties of the root count here; steps coming
// and going arrive through the child callbacks.
void FooterInspector::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree == selectionTree)
        selectionChanged();
}

// Only steps placed directly in this tree's "SelectedSteps" count. A selection rebuilt step by
// step therefore refreshes once for each step removed or added.
void FooterInspector::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent.hasType ("SelectedSteps") && parent.getParent() == selectionTree)
        selectionChanged();
}

void FooterInspector::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent.hasType ("SelectedSteps") && parent.getParent() == selectionTree)
        selectionChanged();
}

void FooterInspector::selectionChanged()
{
    // The flag must be current before the refresh, which uses it to decide whether to read the
    // steps and enable the controls.
    hasSelection = selectionTree.getChildWithName ("SelectedSteps").getNumChildren() > 0;
    refreshFromSelection();
}

//==============================================================================
void FooterInspector::resized()
{
    // The positions are fixed pixels from the style table and do not stretch with the component.
    for (int i = 0; i < kNumFocusLanes; ++i)
    {
        const auto& style = styleOf ((FocusLane) i);
        lanes[(size_t) i].label.setBounds (style.label);
        lanes[(size_t) i].control.setBounds (style.control);
    }
}

// Holds only what depends on palette and size, so that the picture can be cached; values and
// captions are left out.
void FooterInspector::paintStill (juce::Graphics& g, const ArpPalette& P)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    drawArpCard (g, { 2.5f, 2.0f, juce::jmax (0.0f, w - 5.0f), juce::jmax (0.0f, h - 4.0f) }, P, 10.0f, false, true);
    drawArpHexTexture (g, { 13.0f, 8.0f, juce::jmax (0.0f, w - 26.0f), juce::jmax (0.0f, h - 16.0f) }, P, 13.0f, 0.24f);
    g.setColour (scaleColourAlpha (P[E::hairline], 0.86f));
    for (const auto x : { 155, 355, 596, 814 })
        g.fillRect (x, 12, 1, juce::jmax (0, getHeight() - 24));
}

void FooterInspector::lookAndFeelChanged()
{
    followTheme();
}

void FooterInspector::parentHierarchyChanged()
{
    followTheme();
}

// Both hierarchy and look-and-feel callbacks end here. An unchanged palette returns early, which
// spares the sliders from rebuilding their text boxes.
void FooterInspector::followTheme()
{
    const auto P = arpPaletteOrThemeFor (*this);
    if (P == inspectorLookAndFeel.getPalette())
        return;
    // The palette has to be in place before the sliders are told, or the new boxes would copy the
    // old colours.
    inspectorLookAndFeel.setPalette (P);
    // A slider's text box takes its colours when it is made.
    for (auto& l : lanes)
        l.control.lookAndFeelChanged();
    repaint();
}

juce::RectangleList<int> FooterInspector::translucentEdges() const
{
    // Outside the card's chamfered outline only its shadow lies, over whatever is beneath.
    constexpr int edge = 4, corner = 14;
    const auto b = getLocalBounds();
    juce::RectangleList<int> live;
    live.add (b.withHeight (edge));
    live.add (b.withTrimmedTop (b.getHeight() - edge));
    live.add (b.withWidth (edge));
    live.add (b.withTrimmedLeft (b.getWidth() - edge));
    // For a size of 1024 by 82 the corner squares start at x 0 and 1010 and at y 0 and 68.
    for (const auto x : { 0, b.getWidth() - corner })
        for (const auto y : { 0, b.getHeight() - corner })
            live.add ({ x, y, corner, corner });
    return live;
}

void FooterInspector::paint (juce::Graphics& g)
{
    const auto P = arpPaletteOrThemeFor (*this);
    if (P != inspectorLookAndFeel.getPalette())
        inspectorLookAndFeel.setPalette (P);

    // The key is built from the colours and the bounds, the two things paintStill draws from.
    CachedLayer::Key key;
    key.addColours (P.colours).add (getLocalBounds());
    stillLayer.paint (
        g, getLocalBounds(), key, [this, &P] (juce::Graphics& layer)
        { paintStill (layer, P); },
        translucentEdges());

    for (auto& l : lanes)
    {
        l.label.setColour (juce::Label::textColourId, P[E::textBright].withAlpha ((juce::uint8) 214));
        l.label.setFont (makeRajdhaniFontKerned (10.8f, juce::Font::bold, 0.045f));
    }
    g.setColour (P[E::text].withAlpha ((juce::uint8) 224));
    g.setFont (makeRajdhaniFontKerned (10.3f, juce::Font::bold, 0.03f));
    // The knobs have no text box, so their values are drawn over the cached card on each paint.
    g.drawFittedText (getDisplayedText (FocusLane::pitch), 39, 63, 60, 14, juce::Justification::centred, 1);
    g.drawFittedText (getDisplayedText (FocusLane::ratchet), 238, 63, 60, 14, juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
