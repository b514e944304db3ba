/*
 * Builds the controls of a six-band equaliser editor, binds them to the parameters of one lane and
 * decides which of them are shown, enabled and open to modulation. The controls of all six bands
 * exist for the panel's whole life, and selecting a band shows its set and lays it out. Edits
 * reach the parameters through attachments; the band rules then read the parameters back rather
 * than the controls, so automation and clicks end in the same state. The knobs must exist before
 * the first visibility pass, which uses them unchecked. Anything that changes the selection or the
 * expanded state must refresh visibility and then the layout.
 */
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/OeqParamSpecs.h"
#include "processor/fx/FxRack.h"
#include "ui/editor/EditorServices.h"
#include "ui/fx/oeq/OeqPanelLayout.h"
#include "ui/fx/oeq/OeqValueText.h"
#include "ui/lookandfeel/ThemeRegistry.h"

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
// Property names set on child components for the look and feel to read. A property that changes
// after construction needs a repaint of its component, which the update methods below do only when
// the value really differs.
const juce::Identifier roleKey ("oeqRole"), compactKey ("oeqCompact"), bandKey ("oeqBand"), bandOnKey ("oeqBandOn"), accentKey ("oeqAccent"),
    naKey ("oeqNA");

const char* const gainTip = "Gain applies to Peak and Shelf bands. Value is kept.";
const char* const slopeTip = "Slope applies to Low Pass and High Pass bands. Value is kept.";
const char* const dynamicsTip = "Dynamics apply to Peak, Low Shelf and High Shelf bands. Values are kept.";

// Turns a zero-based band index into the one-based parameter suffix: band 0 with "freq" gives
// "b1_freq".
juce::String bandSuffix (int band, const char* setting)
{
    return "b" + juce::String (band + 1) + "_" + setting;
}

void setRole (juce::Component& c, const char* role)
{
    c.getProperties().set (roleKey, role);
}
} // namespace

// Packs what the header depends on into one number, so that tick can spot a change with a single
// comparison. The type stays within 0..6, below the 16 of the on bit, so the parts cannot overlap:
// mode 1, dynamics active, on and type 4 give 64 + 32 + 16 + 4 = 116. No mode from 0 up can
// produce the -1 that lastHeaderKey starts with, so the first tick repaints.
int makeOeqHeaderKey (const OeqBandCaps& caps, int mode) noexcept
{
    return mode * 64 + (caps.dynamicsActive ? 32 : 0) + (caps.on ? 16 : 0) + caps.type;
}

VavavovuzOmbrixEQPanel::VavavovuzOmbrixEQPanel (OMBRIX::UI::EditorServices& e, OMBRIX::UI::ActivityClock& activityClock, FxRack* r,
                                                juce::AudioProcessorValueTreeState& s, int l, OMBRIX::UI::SliderAttachmentList& sliders,
                                                OMBRIX::UI::ComboBoxAttachmentList& combos, OMBRIX::UI::ButtonAttachmentList& buttons)
    : VavavovuzFXModuleBase (e, "OMBRIX EQ", "OmbrixEQ", l), activity (activityClock), rack (r), state (s), sliderAttachments (sliders), comboAttachments (combos),
      buttonAttachments (buttons), graph (s, l, [this] (int band)
                                          { selectBand (band); }),
      publication (activityClock), showing (*this, [this] (bool nowShowing)
                                            { showingChanged (nowShowing); })
{
    setLookAndFeel (&lookAndFeel);
    sendLookAndFeelChange();

    titleLabel.setText ("OMBRIX EQ", juce::dontSendNotification);
    titleLabel.setTooltip ("Six-band dynamic OMBRIX EQ");
    titleLabel.setVisible (false);

    for (auto* b : { &bypassButton, &focusButton, &removeButton })
    {
        setRole (*b, "shell");
        b->getProperties().set (accentKey, b == &bypassButton);
    }

    for (int i = 0; i < 6; ++i)
    {
        auto& button = bandButtons[(size_t) i];
        button.setButtonText ("B" + juce::String (i + 1));
        // A click does not flip the button by itself. selectBand sets all six toggle states, which
        // keeps exactly one lit even when the lit one is clicked again.
        button.setClickingTogglesState (false);
        button.setTooltip ("Band " + juce::String (i + 1) + ": show its controls");
        setRole (button, "rail");
        button.getProperties().set (bandKey, i);
        button.onClick = [this, i]
        { selectBand (i); };
        addAndMakeVisible (button);
        createBandControls (i);
    }

    for (auto* arrow : { &prevBandButton, &nextBandButton })
    {
        setRole (*arrow, "arrow");
        addAndMakeVisible (*arrow);
    }
    prevBandButton.setTooltip ("Previous band");
    nextBandButton.setTooltip ("Next band");
    // Stepping past either end is harmless: selectBand clamps the index, and it disables the arrow
    // that has nowhere to go.
    prevBandButton.onClick = [this]
    { selectBand (selectedBand - 1); };
    nextBandButton.onClick = [this]
    { selectBand (selectedBand + 1); };

    const char* modeNames[] { "STEREO", "MID", "SIDE" };
    for (int j = 0; j < 3; ++j)
    {
        auto& button = modeButtons[(size_t) j];
        button.setButtonText (modeNames[j]);
        // As with the band buttons, a click only asks for a change. It writes the parameter, and
        // the attachment's callback lights the matching segment, so host automation moves the
        // segments in the same way.
        button.setClickingTogglesState (false);
        setRole (button, "segment");
        button.onClick = [this, j]
        {
            // The attachment is missing when the lane has no mode parameter; the buttons then do
            // nothing.
            if (modeAttachment != nullptr)
                modeAttachment->setValueAsCompleteGesture ((float) j);
        };
        addAndMakeVisible (button);
    }

    if (auto* mode = state.getParameter (laneId ("mode")))
    {
        modeAttachment = std::make_unique<juce::ParameterAttachment> (
            *mode,
            [this] (float value)
            {
                // The attachment delivers the plain parameter value, not the normalised one, so
                // rounding gives the index of the segment directly.
                const auto m = juce::roundToInt (value);
                for (int j = 0; j < 3; ++j)
                    modeButtons[(size_t) j].setToggleState (j == m, juce::dontSendNotification);
                // tick passes bypass and mode to the graph only while an instance is bound and
                // there is a rack. Without them this callback is what brings the graph a new mode,
                // and the comparison spares it calls that change nothing.
                if (graph.isBypassed() != bypassButton.getToggleState() || graph.getChannelMode() != m)
                {
                    graph.setBypassed (bypassButton.getToggleState());
                    graph.setChannelMode (m);
                }
            },
            nullptr);
        // A new attachment does not report the current value on its own. Without this call no
        // segment would be lit until the mode first changed.
        modeAttachment->sendInitialUpdate();
    }

    // Must exist before selectBand runs below, because updateBandVisibility uses this knob without
    // a null check. It belongs to no band, so no band rule ever turns its modulation on.
    outputKnob = createKnob ("output", "OMBRIX EQ / OUTPUT");

    for (auto* b : { &analyzerStatus, &analyzerOnButton, &analyzerOffButton })
    {
        b->setClickingTogglesState (false);
        b->setTooltip ("Analyzer");
    }
    analyzerStatus.setName ("ANALYZER");
    setRole (analyzerStatus, "status");
    // The plate is a button only for its looks: it takes neither clicks nor keyboard focus and
    // just mirrors the analyser switch.
    analyzerStatus.setInterceptsMouseClicks (false, false);
    analyzerStatus.setWantsKeyboardFocus (false);
    setRole (analyzerOnButton, "segment");
    setRole (analyzerOffButton, "segment");
    analyzerOnButton.onClick = [this]
    { setAnalyzerEnabled (true); };
    analyzerOffButton.onClick = [this]
    { setAnalyzerEnabled (false); };
    for (juce::Component* c : { (juce::Component*) &analyzerStatus, (juce::Component*) &analyzerOnButton, (juce::Component*) &analyzerOffButton,
                                (juce::Component*) &graph })
        addAndMakeVisible (c);

    graph.onCurveColoursChanged = [this]
    {
        // Repaints only the strip from y = 456 down, at most 40 pixels high and cut at the bottom
        // edge: a height of 520 gives 40 rows, a height of 480 gives 24. Compact panels end above
        // it and are skipped.
        if (expanded && getHeight() > 456)
            repaint (0, 456, getWidth(), std::min (40, getHeight() - 456));
    };

    applyTheme (editor.getActiveTheme());

    updateBandControlStates();
    // The panel has no size yet and no choice callback can be set, so this only sets states and
    // visibility; it neither lays out nor reports a choice.
    selectBand (0);
    setAnalyzerEnabled (analyzerEnabled);
    refreshInstanceBinding();
    // Needed again after the binding: the knobs accept modulation only while instanceId is set,
    // and the earlier passes ran with it empty.
    updateBandControlStates();
    updateBandVisibility();
    // Subscribed last, so that a tick can only meet a fully built panel.
    link = activity.subscribe (*this, 33, [this]
                               { tick(); });
}

VavavovuzOmbrixEQPanel::~VavavovuzOmbrixEQPanel()
{
    // Stops the ticks first; a later one could switch the instance's analyser on again after it is
    // released below.
    link.reset();
    if (rack != nullptr && instanceId.isNotEmpty())
    {
        rack->setOeqAnalyzerEnabled (instanceId, false);
        rack->setOeqAnalyzerVisible (instanceId, 0);
    }
    // The look and feel is a member and is destroyed before the base component, so the component
    // must let go of it here.
    setLookAndFeel (nullptr);
    sendLookAndFeelChange();
}

juce::String VavavovuzOmbrixEQPanel::laneId (const juce::String& suffix) const
{
    return makeOeqLaneParamId (lane, suffix);
}

// Reads the plain value of a lane parameter. An empty id or an unknown parameter yields the
// fallback, so a lane that lacks a parameter still gives usable settings.
float VavavovuzOmbrixEQPanel::readParameter (const juce::String& suffix, float fallback) const
{
    const auto id = laneId (suffix);
    if (id.isEmpty())
        return fallback;
    if (const auto* value = state.getRawParameterValue (id))
        return value->load();
    return fallback;
}

// Makes a knob, shows it and binds it when its parameter exists; without one it stays on the panel
// unbound. The caller owns the knob, while the attachment goes into a list owned elsewhere. That
// list must drop the attachment while the knob still lives, because an attachment removes itself
// from its slider when destroyed.
std::unique_ptr<OMBRIX::UI::ModulatableKnob> VavavovuzOmbrixEQPanel::createKnob (const juce::String& suffix, const juce::String& label)
{
    const auto id = laneId (suffix);
    auto knob = std::make_unique<OMBRIX::UI::ModulatableKnob> (state, 0, lane, id, label, 0);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // Closed to modulation until updateBandControlStates finds a bound instance and a setting that
    // applies.
    knob->acceptsModulation = false;
    // The knob has no text box of its own, so the whole panel repaints to keep its painted
    // readouts in step with the value.
    knob->onValueChange = [this]
    { repaint(); };
    addAndMakeVisible (*knob);
    if (id.isNotEmpty() && state.getParameter (id) != nullptr)
        sliderAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, *knob));
    return knob;
}

// Creates one band's controls and binds them. Each combo box gets its items before its attachment,
// because the attachment selects the current entry as soon as it is made and finds it by the
// number of items.
void VavavovuzOmbrixEQPanel::createBandControls (int i)
{
    auto& band = bands[(size_t) i];
    const auto n = juce::String (i + 1);
    auto bindCombo = [this] (juce::ComboBox& box, const juce::String& suffix)
    {
        const auto id = laneId (suffix);
        if (id.isNotEmpty() && state.getParameter (id) != nullptr)
            comboAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, id, box));
    };
    auto bindButton = [this] (juce::Button& button, const juce::String& suffix)
    {
        const auto id = laneId (suffix);
        if (id.isNotEmpty() && state.getParameter (id) != nullptr)
            buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, button));
    };

    band.typeBox.addItemList (makeOeqChoiceLabels (makeOeqBandTypeNames(), true), 1);
    setRole (band.typeBox, "type");
    addAndMakeVisible (band.typeBox);
    bindCombo (band.typeBox, bandSuffix (i, "type"));

    band.freqKnob = createKnob (bandSuffix (i, "freq"), "OMBRIX EQ / B" + n + " / FREQ");
    band.qKnob = createKnob (bandSuffix (i, "q"), "OMBRIX EQ / B" + n + " / Q");
    band.qKnob->setTooltip ("Band " + n + " Q: the width of the band; higher is narrower");
    band.gainKnob = createKnob (bandSuffix (i, "gain"), "OMBRIX EQ / B" + n + " / GAIN");

    // Unlike the band and mode buttons, this one flips itself on a click; its attachment passes
    // the new toggle state to the parameter.
    band.onSwitch.setClickingTogglesState (true);
    setRole (band.onSwitch, "switch");
    addAndMakeVisible (band.onSwitch);
    bindButton (band.onSwitch, bandSuffix (i, "on"));

    band.slopeBox.addItemList (makeOeqChoiceLabels (makeOeqSlopeNames(), false), 1);
    setRole (band.slopeBox, "slope");
    band.slopeBox.getProperties().set (naKey, true);
    addAndMakeVisible (band.slopeBox);
    bindCombo (band.slopeBox, bandSuffix (i, "slope"));

    band.dynSwitch.setClickingTogglesState (true);
    setRole (band.dynSwitch, "switch");
    band.dynSwitch.getProperties().set (naKey, true);
    addAndMakeVisible (band.dynSwitch);
    bindButton (band.dynSwitch, bandSuffix (i, "dyn_on"));

    band.dynThresholdKnob = createKnob (bandSuffix (i, "dyn_thresh"), "OMBRIX EQ / B" + n + " / THRESH");
    band.dynAmountKnob = createKnob (bandSuffix (i, "dyn_amt"), "OMBRIX EQ / B" + n + " / AMOUNT");
    band.dynAmountKnob->setTextFromValueFunction ([] (float v)
                                                  { return formatOeqAmount (v); });

    const auto& targets = band.knobs();
    // Numbers the modulation targets 1 to 30, five to a band in the order of knobs(): the gain of
    // the second band is 1 * 5 + 2 + 1 = 8. refreshInstanceBinding uses the same formula and must
    // stay in step with it. The instance is still empty here and is filled in once one is found.
    for (int p = 0; p < 5; ++p)
        targets[(size_t) p]->setOeqTarget (i * 5 + p + 1, instanceId);

    // The attachment listens to the box, and listeners run before onChange, so the parameter
    // already holds the new type when the band rules read it. Set after the binding, the handler
    // is not called for the initial selection.
    band.typeBox.onChange = [this]
    {
        updateBandControlStates();
        repaint();
    };
}

// Reads one band's parameters afresh and derives which settings its type allows. Nothing is
// cached, so callers see the values of this moment.
OeqBandCaps VavavovuzOmbrixEQPanel::readBandCaps (int band) const
{
    OeqBandCaps caps;
    const auto typeId = laneId (bandSuffix (band, "type"));
    // Rounds the type and clamps it to 0..6, so a stray 9 becomes 6; a lane without the parameter
    // gets type 4. The clamp also keeps the type part of the header key in its range.
    caps.type = typeId.isNotEmpty() && state.getRawParameterValue (typeId) != nullptr
                    ? juce::jlimit (0, 6, juce::roundToInt (readParameter (bandSuffix (band, "type"), 4.0f)))
                    : 4;
    caps.on = readParameter (bandSuffix (band, "on"), 0.0f) >= 0.5f;
    caps.gainApplies = caps.type == OeqBandType::LowShelf || caps.type == OeqBandType::HighShelf || caps.type == OeqBandType::Peak;
    caps.slopeApplies = caps.type == OeqBandType::LowPass || caps.type == OeqBandType::HighPass;
    caps.dynamicsApplies = caps.gainApplies;
    // Does not look at the band's on switch, so a band that is off can still count as dynamically
    // active.
    caps.dynamicsActive = caps.gainApplies && readParameter (bandSuffix (band, "dyn_on"), 0.0f) >= 0.5f;
    return caps;
}

// Accepts any index, so -1 selects band 0 and 9 selects band 5. The work is done even when the
// band stays the same, which lets the constructor use it to set the first state.
void VavavovuzOmbrixEQPanel::selectBand (int band)
{
    selectedBand = juce::jlimit (0, 5, band);
    graph.setSelectedBand (selectedBand);
    for (int i = 0; i < 6; ++i)
        bandButtons[(size_t) i].setToggleState (i == selectedBand, juce::dontSendNotification);
    if (onChoiceChanged)
        onChoiceChanged (selectedBand, analyzerEnabled);
    prevBandButton.setEnabled (selectedBand > 0);
    nextBandButton.setEnabled (selectedBand < 5);
    updateBandControlStates();
    updateBandVisibility();
    // The layouts place only the selected band's controls, so a newly shown band would sit at old
    // or empty bounds without a layout here. Before the panel has a size there is nothing to
    // place.
    if (getWidth() > 0 && getHeight() > 0)
    {
        updateCompactFlags();
        if (expanded)
            layoutExpanded();
        else
            layoutCompact();
    }
    repaint();
}

// Applies the band rules to all six bands, hidden ones included, so a band is already right when
// it is selected. It runs on every tick, which is how automation of a type or switch reaches the
// controls; anything costly added here must be guarded by a change check.
void VavavovuzOmbrixEQPanel::updateBandControlStates()
{
    const auto bound = instanceId.isNotEmpty();
    const auto k = lookAndFeel.colours();
    for (int i = 0; i < 6; ++i)
    {
        auto& band = bands[(size_t) i];
        if (band.freqKnob == nullptr || band.qKnob == nullptr || band.gainKnob == nullptr || band.dynThresholdKnob == nullptr
            || band.dynAmountKnob == nullptr)
            continue;
        const auto caps = readBandCaps (i);
        // Stricter than dynamicsActive, as the band itself must be on too. A band that is off with
        // its dynamics switch on still sets the 32 in the header key, yet its threshold and amount
        // knobs are disabled.
        const auto dynamicsUsable = caps.on && caps.gainApplies && readParameter (bandSuffix (i, "dyn_on"), 0.0f) >= 0.5f;

        band.gainKnob->setEnabled (caps.gainApplies);
        band.slopeBox.setEnabled (caps.slopeApplies);
        // Full transparency hides the slope text where no slope applies, while the box keeps its
        // selection for a return to a pass filter.
        band.slopeBox.setColour (juce::ComboBox::textColourId, caps.slopeApplies ? k[33] : k[33].withAlpha ((juce::uint8) 0));
        band.dynSwitch.setEnabled (caps.gainApplies);
        band.dynThresholdKnob->setEnabled (dynamicsUsable);
        band.dynAmountKnob->setEnabled (dynamicsUsable);

        band.dynThresholdKnob->setTooltip (caps.gainApplies ? "" : dynamicsTip);
        band.dynAmountKnob->setTooltip (caps.gainApplies ? "" : dynamicsTip);
        band.slopeBox.setTooltip (caps.slopeApplies ? "" : slopeTip);
        band.gainKnob->setTooltip (caps.gainApplies ? "" : gainTip);

        // updateBandVisibility does not run when a type changes, so the selected band's dynamics
        // switch is shown or hidden here. Other bands' switches stay hidden.
        if (i == selectedBand)
            band.dynSwitch.setVisible (expanded && caps.gainApplies);

        // Frequency and Q apply to every type, so they need only a bound instance; the other knobs
        // must also apply to the band as it is set now.
        band.freqKnob->acceptsModulation = bound;
        band.qKnob->acceptsModulation = bound;
        band.gainKnob->acceptsModulation = bound && caps.gainApplies;
        band.dynThresholdKnob->acceptsModulation = bound && dynamicsUsable;
        band.dynAmountKnob->acceptsModulation = bound && dynamicsUsable;

        auto& button = bandButtons[(size_t) i];
        const auto* stored = button.getProperties().getVarPointer (bandOnKey);
        // The property is absent on the first pass, which forces one write. After that the button
        // repaints only when the band's on state flips, not on each tick.
        if (stored == nullptr || (bool) *stored != caps.on)
        {
            button.getProperties().set (bandOnKey, caps.on);
            button.repaint();
        }
    }
}

// Shows the selected band's controls and hides those of the other five. Slope and dynamics
// controls need the expanded view as well. It expects all band knobs and the output knob to exist.
void VavavovuzOmbrixEQPanel::updateBandVisibility()
{
    for (int i = 0; i < 6; ++i)
    {
        auto& band = bands[(size_t) i];
        const auto sel = i == selectedBand;
        for (juce::Component* c : { (juce::Component*) &band.typeBox, (juce::Component*) band.freqKnob.get(), (juce::Component*) band.qKnob.get(),
                                    (juce::Component*) band.gainKnob.get(), (juce::Component*) &band.onSwitch })
            if (c != nullptr)
                c->setVisible (sel);
        band.slopeBox.setVisible (sel && expanded);
        if (sel && expanded)
        {
            const auto typeId = laneId (bandSuffix (i, "type"));
            const auto hasType = typeId.isNotEmpty() && state.getRawParameterValue (typeId) != nullptr;
            const auto type = readBandCaps (i).type;
            band.dynSwitch.setVisible (! hasType || type == 2 || type == 3 || type == 4);
            band.dynThresholdKnob->setVisible (true);
            band.dynAmountKnob->setVisible (true);
        }
        else
        {
            band.dynSwitch.setVisible (false);
            band.dynThresholdKnob->setVisible (false);
            band.dynAmountKnob->setVisible (false);
        }
    }
    for (auto& b : modeButtons)
        b.setVisible (expanded);
    outputKnob->setVisible (expanded);
    analyzerStatus.setVisible (expanded);
    analyzerOnButton.setVisible (true);
    analyzerOffButton.setVisible (true);
}

// Tells the graph and the styled children which of the two views they are drawn in. The mode
// buttons are left out, since they show only in the expanded view.
void VavavovuzOmbrixEQPanel::updateCompactFlags()
{
    const auto compact = ! expanded;
    if (graph.isCompact() != compact)
        graph.setCompact (compact);
    std::vector<juce::Component*> styled { &prevBandButton, &nextBandButton, &analyzerStatus, &analyzerOnButton, &analyzerOffButton,
                                           &bypassButton, &focusButton, &removeButton };
    for (auto& b : bandButtons)
        styled.push_back (&b);
    for (auto& band : bands)
        for (juce::Component* c : { (juce::Component*) &band.typeBox, (juce::Component*) &band.onSwitch, (juce::Component*) &band.slopeBox,
                                    (juce::Component*) &band.dynSwitch })
            styled.push_back (c);
    // The default is the opposite of the wanted value, so a component without the property always
    // counts as different and gets its first write. Later calls with the same view change and
    // repaint nothing.
    for (auto* c : styled)
        if (c->getProperties().getWithDefault (compactKey, ! compact) != juce::var (compact))
        {
            c->getProperties().set (compactKey, compact);
            c->repaint();
        }
}

// The base class is called only on a real change, but the rest runs every time, so a repeated call
// still brings flags, visibility and layout into line. Those steps come after the base call
// because they read the expanded state.
void VavavovuzOmbrixEQPanel::setExpanded (bool shouldBeExpanded)
{
    if (expanded != shouldBeExpanded)
    {
        setDragHandleHover (false);
        VavavovuzFXModuleBase::setExpanded (shouldBeExpanded);
    }
    removeButton.setVisible (true);
    updateCompactFlags();
    updateBandVisibility();
    resized();
    repaint();
}

void VavavovuzOmbrixEQPanel::resized()
{
    VavavovuzFXModuleBase::resized();
    // Placed after the base class has done its own layout, so that these bounds are the ones that
    // stay.
    layoutHeaderButtons();
}

void VavavovuzOmbrixEQPanel::layoutContent()
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;
    updateCompactFlags();
    if (expanded)
        layoutExpanded();
    else
        layoutCompact();
}

// Places the compact view at fixed coordinates that do not follow the panel's size. Only the
// controls shown in this view get bounds.
void VavavovuzOmbrixEQPanel::layoutCompact()
{
    const int xs[] { 13, 46, 79, 113, 146, 179 };
    for (int i = 0; i < 6; ++i)
        bandButtons[(size_t) i].setBounds (xs[i], 44, 30, 14);
    graph.setBounds (6, 61, 208, 147);
    prevBandButton.setBounds (12, 225, 15, 16);
    nextBandButton.setBounds (59, 225, 15, 16);
    auto& band = bands[(size_t) selectedBand];
    band.typeBox.setBounds (26, 248, 51, 15);
    band.onSwitch.setBounds (45, 266, 32, 12);
    band.freqKnob->setBounds (84, 229, 40, 40);
    band.gainKnob->setBounds (127, 229, 40, 40);
    band.qKnob->setBounds (170, 229, 40, 40);
    // Splits 45 pixels without a gap or overlap: integer division gives ON 22 pixels, from 40 to
    // 62, and OFF the remaining 23, from 62 to 85.
    analyzerOnButton.setBounds (40, 288, 45 / 2, 12);
    analyzerOffButton.setBounds (40 + 45 / 2, 288, 45 - 45 / 2, 12);
    layoutHeaderButtons();
}

// Places the expanded view. The left-hand controls have fixed positions, while the graph, the
// analyser plate, the dynamics switch and the knob row take theirs from a layout computed for the
// current width.
void VavavovuzOmbrixEQPanel::layoutExpanded()
{
    const auto L = OmbrixEQPanelLayout::forWidth (getWidth());
    for (int i = 0; i < 6; ++i)
        bandButtons[(size_t) i].setBounds (20 + 48 * i, 56, 42, 19);
    // Each segment ends where the next begins, as both edges come from the same formula: 171
    // pixels in three give starts at 332, 389 and 446 and an end at 503.
    for (int j = 0; j < 3; ++j)
        modeButtons[(size_t) j].setBounds (332 + (171 * j) / 3, 56, (171 * (j + 1)) / 3 - (171 * j) / 3, 19);
    analyzerStatus.setBounds (L.analyserPlate());
    graph.setBounds (L.graphStrip());
    prevBandButton.setBounds (16, 345, 30, 22);
    nextBandButton.setBounds (138, 345, 30, 22);
    auto& band = bands[(size_t) selectedBand];
    band.typeBox.setBounds (62, 373, 106, 20);
    band.onSwitch.setBounds (62, 399, 52, 16);
    band.slopeBox.setBounds (62, 421, 106, 19);
    band.dynSwitch.setBounds (L.dynamicsSwitch());
    auto place = [&L] (juce::Component* knob, int index)
    {
        const auto s = OmbrixEQPanelLayout::knobSize;
        knob->setBounds (L.knobCentres[(size_t) index] - s / 2, OmbrixEQPanelLayout::knobRowY - s / 2, s, s);
    };
    // The index is the place in the row, with gain before Q. It differs from the order of knobs(),
    // which has Q before gain and serves the modulation targets, so the two must not be merged.
    place (band.freqKnob.get(), 0);
    place (band.gainKnob.get(), 1);
    place (band.qKnob.get(), 2);
    place (band.dynThresholdKnob.get(), 3);
    place (band.dynAmountKnob.get(), 4);
    place (outputKnob.get(), 5);
    analyzerOnButton.setBounds (78, 466, 36, 17);
    analyzerOffButton.setBounds (114, 466, 36, 17);
    layoutHeaderButtons();
}

// Shared by resized and both layouts. The compact buttons sit at fixed spots 20 pixels apart; the
// expanded ones are 41 apart and move with the panel's width.
void VavavovuzOmbrixEQPanel::layoutHeaderButtons()
{
    if (! expanded)
    {
        bypassButton.setBounds (154, 19, 16, 16);
        focusButton.setBounds (174, 19, 16, 16);
        removeButton.setBounds (194, 19, 16, 16);
        return;
    }
    const auto b = OmbrixEQPanelLayout::forWidth (getWidth()).b;
    bypassButton.setBounds (b - 123, 15, 25, 25);
    focusButton.setBounds (b - 82, 15, 25, 25);
    removeButton.setBounds (b - 41, 15, 25, 25);
}

void VavavovuzOmbrixEQPanel::applyTheme (const OMBRIX::UI::ThemeEntry& entry)
{
    // Comes first, because the graph and the controls below take their colours from the look and
    // feel.
    lookAndFeel.applyTheme (entry);
    graph.setPalette (lookAndFeel.colours());
    applyPaletteToControls();
    // applyPaletteToControls has just given every slope box opaque text; this pass hides it again
    // on bands without a slope.
    updateBandControlStates();
    repaint();
}

void VavavovuzOmbrixEQPanel::applyPaletteToControls()
{
    const auto k = lookAndFeel.colours();
    for (auto& band : bands)
        for (auto* box : { &band.typeBox, &band.slopeBox })
        {
            box->setColour (juce::ComboBox::textColourId, k[33]);
            box->setColour (juce::ComboBox::backgroundColourId, k[29]);
            box->setColour (juce::ComboBox::outlineColourId, k[32]);
        }
}
} // namespace Vavavovuz
