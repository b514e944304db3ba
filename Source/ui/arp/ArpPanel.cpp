/*
 * Builds and lays out the arpeggiator page and joins its step grid, selection and inspector. The
 * constructor binds the controls to their parameters, then creates one selection tree that the
 * selection context, grid and inspector share. The grid reports through two callbacks: a written
 * selection shows or hides the inspector, and a new step length is passed on to it. Painting has
 * two layers: a cached still picture that depends on palette and size, and the live octave number
 * on top. The palette is checked at each paint, and labels and look-and-feel are updated only when
 * it has changed.
 */
#include "ui/arp/ArpPanel.h"

#include "ui/arp/ArpDrawing.h"
#include "ui/common/ColourHelpers.h"
#include "ui/arp/ArpFont.h"
#include "ui/arp/ArpSelectionContext.h"
#include "ui/arp/ArpStepClock.h"
#include "ui/arp/FooterInspector.h"
#include "ui/arp/RiredaArpComponent.h"
#include "ui/help/FeatureHelpHotspot.h"

using namespace OMBRIX::Arp;

namespace OMBRIX::UI
{
namespace
{
using E = ArpPalette::Entry;

// An unknown id, or a parameter that is not a choice, gives an empty list, because dynamic_cast of
// a null pointer is null too.
juce::StringArray choicesOf (juce::AudioProcessorValueTreeState& state, const char* id)
{
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (state.getParameter (id)))
        return choice->choices;
    return {};
}

// Encloses the octave number that paint() draws at (518, 154), 60 x 12, with a few pixels to spare
// on each side. Move the two together, or a changed digit will be left partly unpainted.
const juce::Rectangle<int> kOctaveValueArea { 510, 150, 76, 19 };
} // namespace

ArpPanel::ArpPanel (juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes,
                    ButtonAttachmentList& buttons, ActivityClock& clock)
    : PanelBase (state, sliders, comboBoxes, buttons), activity (clock)
{
    addAndMakeVisible (mandalizer);
    addAndMakeVisible (powerButton);
    powerButton.setLookAndFeel (&arpCoreLookAndFeel);
    powerButton.getProperties().set ("arpCorePower", true);
    // Without the parameter the button is still shown, but nothing is attached to it.
    if (state.getParameter ("ARP_ON") != nullptr)
        buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, "ARP_ON", powerButton));

    for (auto* label : { &modeLabel, &octavesLabel, &rateLabel, &gateLabel, &swingLabel })
        addAndMakeVisible (*label);

    addComboBox (modeBox, choicesOf (state, "ARP_MODE"), "ARP_MODE");
    styleControlLabel (modeLabel, "Mode");
    addSlider (octavesKnob, octavesLabel, "Octaves", true, "ARP_OCTAVES");
    // The knob has no text box because the panel draws the octave count itself in paint().
    octavesKnob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addComboBox (rateBox, choicesOf (state, "ARP_RATE_SYNC"), "ARP_RATE_SYNC");
    styleControlLabel (rateLabel, "Rate");
    addSlider (gateKnob, gateLabel, "Gate", false, "ARP_GATE");
    addSlider (swingKnob, swingLabel, "Swing", false, "ARP_SWING");

    // Runs after the addSlider and styleControlLabel calls, so these settings are the ones that
    // last.
    for (auto* label : { &modeLabel, &octavesLabel, &rateLabel, &gateLabel, &swingLabel })
    {
        label->setLookAndFeel (&arpCoreLookAndFeel);
        label->getProperties().set ("arpCoreSmall", true);
        label->setJustificationType (juce::Justification::centred);
        // Labels let the mouse through to whatever lies behind them.
        label->setInterceptsMouseClicks (false, false);
    }

    octavesReadout.attach (octavesKnob, this, &state, "ARP_OCTAVES", "Octaves", juce::Colour (0xff70e8ff));
    gateReadout.attach (gateKnob, this, &state, "ARP_GATE", "Gate", juce::Colour (0xffff9a2e));
    swingReadout.attach (swingKnob, this, &state, "ARP_SWING", "Swing", juce::Colour (0xffff9a2e));
    // The number belongs to the panel and not to the knob, so the knob's own repaint would not
    // refresh it. Before the first layout the intersection is empty and nothing is repainted.
    octavesKnob.onValueChange = [this]
    {
        const auto area = kOctaveValueArea.getIntersection (getLocalBounds());
        if (! area.isEmpty())
            repaint (area);
    };

    for (auto* toggle : { &coloursToggle, &visualizerToggle })
    {
        addAndMakeVisible (*toggle);
        toggle->setLookAndFeel (&arpCoreLookAndFeel);
        // Both toggles are display options without a parameter attachment. They start on to agree
        // with the two true values given to the grid below.
        toggle->setToggleState (true, juce::dontSendNotification);
    }
    coloursToggle.onClick = [this]
    { stepGrid->setShowStepColours (coloursToggle.getToggleState()); };
    visualizerToggle.onClick = [this]
    { stepGrid->setShowVisualizer (visualizerToggle.getToggleState()); };

    // A ValueTree copy refers to the same data, so the context, grid and inspector all see one
    // selection. The child must keep this name, since ArpSelectionContext looks it up. The null
    // undo manager keeps its creation out of any undo history.
    selectionTree.getOrCreateChildWithName ("SelectedSteps", nullptr);
    selectionContext = std::make_unique<ArpSelectionContext> (state, selectionTree);

    stepGrid = std::make_unique<RiredaArpComponent> (state, activity);
    stepGrid->setShowStepColours (true);
    stepGrid->setShowVisualizer (true);
    stepGrid->setSelectionTree (selectionTree);
    addAndMakeVisible (*stepGrid);

    // Added after the grid so that it lies in front of it, and as a hidden child until steps are
    // selected. It holds a raw pointer to the context, which therefore has to outlive it.
    inspector = std::make_unique<FooterInspector>();
    inspector->bind (selectionTree, selectionContext.get());
    addChildComponent (*inspector);
    // The inspector lies over the grid's footer band while steps are selected, and goes with the
    // selection, so nothing hidden takes the grid's clicks.
    stepGrid->onSelectionWritten = [this]
    { inspector->setVisible (inspector->hasSelectedSteps()); };
    stepGrid->onStepSecondsChanged = [this] (double seconds)
    { inspector->setStepSeconds (seconds); };

    helpHotspot = std::make_unique<FeatureHelpHotspot> ("help.arp", juce::String());
    addChildComponent (*helpHotspot);
}

// Takes things apart in order of dependence. The look-and-feel pointers are cleared while both
// sides still exist. The grid goes before the inspector, which its callbacks use, and the
// inspector before the context it points to.
ArpPanel::~ArpPanel()
{
    octavesReadout.detach();
    gateReadout.detach();
    swingReadout.detach();
    for (juce::Component* c : { (juce::Component*) &powerButton, (juce::Component*) &coloursToggle, (juce::Component*) &visualizerToggle,
                                (juce::Component*) &modeLabel, (juce::Component*) &octavesLabel, (juce::Component*) &rateLabel,
                                (juce::Component*) &gateLabel, (juce::Component*) &swingLabel })
        c->setLookAndFeel (nullptr);
    helpHotspot.reset();
    stepGrid.reset();
    inspector.reset();
    selectionContext.reset();
}

//==============================================================================
void ArpPanel::setHelpHotspotVisible (bool on)
{
    // Kept as a flag as well, because resized() uses it to bring the hotspot to the front again.
    helpHotspotShown = on;
    if (helpHotspot == nullptr)
        return;
    helpHotspot->setVisible (on);
    // The false argument keeps the keyboard focus where it is.
    if (on)
        helpHotspot->toFront (false);
}

void ArpPanel::setArpClockSource (const RiredaArpEngine* arpeggiator)
{
    clockSource = arpeggiator;
    stepGrid->setArpEngine (arpeggiator);
    // A step length the grid already has is left alone; only a missing one (0 or less) gets this
    // provisional value.
    if (arpeggiator != nullptr && stepGrid->getStepSeconds() <= 0.0)
    {
        // Until the tempo source is known, the step length at the default tempo.
        const auto* rate = parameterState.getRawParameterValue ("ARP_RATE_SYNC");
        // With no rate parameter, index 12 stands in: a quarter of a beat, so 60 / 120 x 0.25 =
        // 0.125 s.
        stepGrid->setStepSeconds (arpStepSeconds (120.0, rate != nullptr ? juce::roundToInt (rate->load()) : 12));
    }
}

void ArpPanel::setTempoSource (const std::atomic<double>* bpm)
{
    stepGrid->setTempoSource (bpm);
    // Ticked after the source is set, so this tick already works with the new tempo pointer.
    stepGrid->tick();
}

void ArpPanel::setUndoSteps (const ArpUndoSteps& steps)
{
    stepGrid->setUndoSteps (steps);
    inspector->setUndoSteps (steps);
}

//==============================================================================
void ArpPanel::visibilityChanged()
{
    stepGrid->followShowing();
}

// The positions are fixed pixels that paintStill() repeats for its cards and dividers, so a
// control and its background must be moved together.
void ArpPanel::resized()
{
    mandalizer.setBounds (24, 10, 48, 48);
    // Keeps the hotspot's right edge 10 px inside the panel; at a width of 1060 it starts at x =
    // 1026. Widths of 20 or less all use -14, the value reached at 20.
    helpHotspot->setBounds (getWidth() <= 20 ? -14 : getWidth() - 34, 8, 24, 24);
    if (helpHotspotShown)
        helpHotspot->toFront (false);
    powerButton.setBounds (42, 96, 107, 55);
    modeLabel.setBounds (177, 84, 128, 16);
    modeBox.setBounds (177, 111, 128, 29);
    rateLabel.setBounds (324, 84, 136, 16);
    rateBox.setBounds (324, 111, 136, 29);
    octavesLabel.setBounds (493, 82, 110, 14);
    octavesKnob.setBounds (521, 99, 54, 54);
    gateLabel.setBounds (645, 82, 92, 14);
    gateKnob.setBounds (664, 99, 54, 54);
    swingLabel.setBounds (790, 82, 94, 14);
    swingKnob.setBounds (810, 99, 54, 54);
    coloursToggle.setBounds (919, 86, 116, 32);
    visualizerToggle.setBounds (919, 123, 116, 32);
    // Must come before the inspector's bounds, which are derived from it. The grid ends at y =
    // 670, and its 82 px footer zone starts at y = 588.
    stepGrid->setBounds (18, 172, 1024, 498);
    // Over the grid's footer band (STEP FOCUS and the utility buttons, whose lanes it edits itself)
    // and never over the steps' columns, whose bottom row a player may be editing.
    inspector->setBounds (stepGrid->getX(), stepGrid->getBottom() - FooterInspector::kHeight, stepGrid->getWidth(), FooterInspector::kHeight);
}

// Called from paint(). The palette is stored first, so the repaints requested here find it
// unchanged next time and do not set off another round.
void ArpPanel::applyPalette (const ArpPalette& P)
{
    appliedPalette = P;
    paletteApplied = true;
    arpCoreLookAndFeel.setPalette (P);
    mandalizer.setPalette (P);
    for (auto* label : { &modeLabel, &octavesLabel, &rateLabel, &gateLabel, &swingLabel })
    {
        label->setColour (juce::Label::textColourId, alphaByte (P[E::textBright], 199));
        label->setFont (makeRajdhaniFontKerned (10.8f, juce::Font::bold, 0.055f));
    }
    // The children share a look-and-feel whose colours have just changed, so each is asked to
    // redraw.
    for (auto* child : getChildren())
        child->repaint();
}

// Draws only what follows from the palette and the panel's size, since the result is cached.
// Anything that varies with a parameter would stay frozen here and belongs in paint().
void ArpPanel::paintStill (juce::Graphics& g, const ArpPalette& P)
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    g.setGradientFill (juce::ColourGradient (P[E::base], w * 0.5f, 0.0f, P[E::baseDeep], w * 0.5f, h, false));
    g.fillAll();
    drawArpCard (g, { 4, 3, 1052, 66 }, P, 10.0f, false, true);
    drawArpHexTexture (g, { 342, 7, 682, 50 }, P, 15.0f, 0.82f);

    // The title reads as large text on the raised card, from its surface to its foot.
    g.setColour (readableOn (readableOn (alphaByte (P[E::accentLight], 240), P[E::surface], kLargeTextContrast), P[E::surfaceDeep], kLargeTextContrast));
    g.setFont (makeRajdhaniFontKerned (22.0f, juce::Font::bold, 0.055f));
    g.drawText ("ARP CORE", 88, 11, 250, 27, juce::Justification::centredLeft, false);
    g.setColour (alphaByte (P[E::text], 184));
    g.setFont (makeRajdhaniFontKerned (10.2f, juce::Font::bold, 0.23f));
    g.drawText ("ADVANCED ARPEGGIATOR", 89, 37, 260, 18, juce::Justification::centredLeft, false);

    // A dark line with a light one a pixel below it reads as an engraved groove.
    g.setColour (scaleColourAlpha (P[E::shade], 0.46f));
    g.drawLine (372.0f, 60.0f, 1028.0f, 60.0f, 0.65f);
    g.setColour (scaleColourAlpha (P[E::bevelLight], 0.34f));
    g.drawLine (372.0f, 61.0f, 1028.0f, 61.0f, 0.55f);

    drawArpCard (g, { 18, 74, 1024, 96 }, P, 10.0f, false, true);
    drawArpHexTexture (g, { 171, 77, 724, 4 }, P, 10.0f, 0.34f);
    drawArpCard (g, { 35, 91, 122, 66 }, P, 6.0f, true, false);
    g.setColour (scaleColourAlpha (P[E::hairline], 0.8f));
    // Each divider stands in a gap between neighbours: x = 314, for example, lies between the mode
    // box, which ends at 305, and the rate box, which starts at 324.
    for (const auto x : { 165, 314, 470, 620, 765, 900 })
        g.fillRect (x, 85, 1, 73);
    g.setColour (alphaByte (P[E::accentWarm], 184));
    g.fillRect (25.0f, 101.0f, 1.5f, 38.0f);
}

void ArpPanel::paint (juce::Graphics& g)
{
    const auto P = arpPaletteOrThemeFor (*this);
    // The flag forces the first application even if the default-constructed palette happens to
    // equal the current one.
    if (! paletteApplied || P != appliedPalette)
        applyPalette (P);

    // The key has to hold everything paintStill() depends on. A new input that is missing from it
    // would leave an outdated picture on screen.
    CachedLayer::Key key;
    key.addColours (P.colours).add (getLocalBounds());
    stillLayer.paint (g, getLocalBounds(), key, [this, &P] (juce::Graphics& layer)
                      { paintStill (layer, P); });

    // Drawn outside the cached layer because it follows the knob.
    g.setColour (alphaByte (P[E::text], 224));
    g.setFont (makeRajdhaniFontKerned (10.5f, juce::Font::bold, 0.035f));
    g.drawText (juce::String ((int) octavesKnob.getValue()), 518, 154, 60, 12, juce::Justification::centred, false);
}
} // namespace OMBRIX::UI
