/*
 * Builds the controls of the dynamics panel and keeps them in step with the lane's parameters. Two
 * tables describe the knobs and the choices, and the constructor turns their rows into controls
 * attached to the lane's parameters. A clicked segment is written to its hidden combo box, whose
 * attachment passes it to the parameter. The sync and refresh methods then read the parameters
 * back through getLaneParameterValue, so what the segments and readouts show comes from the
 * parameters and not from the click. The band parameter can disagree with the mode, so the display
 * goes through effectiveBandTopology.
 */
#include "ui/fx/VavavovuzDynamicsPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/fx/DynamicsVisualizer.h"
#include "ui/fx/DynamicsVisualizerDrawing.h"
#include "ui/fx/FxCaptionStyles.h"
#include "ui/fx/FxLaneKnob.h"
#include "ui/fx/FxPanelSkin.h"
#include "ui/fx/RackSliderAttachment.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Vavavovuz
{
namespace
{
// Picks the text format of a knob's readout in formatReadout; the parameter's value itself is not
// converted by it.
enum class Readout
{
    decibels,
    percent,
    ratio,
    hertz,
    time
};

// One row of the knob table. The fallback is in the parameter's real units, as it is what
// getLaneParameterValue returns when the lane has no such parameter.
struct DynamicsKnob
{
    const char* caption;
    const char* globalId;
    int destination;
    Readout readout;
    float fallback;
    const char* tooltip;
};

// Indexed by the Knob enum, so the rows must stay in the enum's order: a row out of place would
// give a knob another parameter, caption and readout. Percent rows hold fractions, so the 0.5 of
// AMOUNT reads "50%". The ids must stay literals, because the value cache keeps their addresses.
const DynamicsKnob kKnobs[VavavovuzDynamicsPanel::numKnobs] = {
    { "THRESH", "DYN_THRESHOLD", OMBRIX::ModulationDestinations::mxDynThreshold, Readout::decibels, -18.0f, "Level where compression begins." },
    { "AMOUNT", "DYN_AMOUNT", OMBRIX::ModulationDestinations::mxDynAmount, Readout::percent, 0.5f, "Controls how strongly the selected dynamics mode reacts." },
    { "MIX", "DYN_MIX", OMBRIX::ModulationDestinations::mxDynMix, Readout::percent, 1.0f, "Dry/wet blend for parallel dynamics." },
    { "DRIVE", "DYN_DRIVE", OMBRIX::ModulationDestinations::mxDynDrive, Readout::decibels, 0.0f, "Input gain before the dynamics stage." },
    { "RATIO", "DYN_RATIO", OMBRIX::ModulationDestinations::mxDynRatio, Readout::ratio, 4.0f, "Compression ratio from 1:1 to 20:1." },
    { "ATTACK", "DYN_ATTACK", OMBRIX::ModulationDestinations::mxDynAttack, Readout::time, 10.0f, "How quickly compression reacts." },
    { "RELEASE", "DYN_RELEASE", OMBRIX::ModulationDestinations::mxDynRelease, Readout::time, 120.0f, "How quickly compression recovers." },
    { "OUTPUT", "DYN_OUTPUT", OMBRIX::ModulationDestinations::mxDynOutput, Readout::decibels, 0.0f, "Final output trim before the output ceiling." },
    { "KNEE", "DYN_KNEE", OMBRIX::ModulationDestinations::mxDynKnee, Readout::decibels, 6.0f, "Softens the transition into compression." },
    { "SC HPF", "DYN_SC_HPF", OMBRIX::ModulationDestinations::mxDynScHpf, Readout::hertz, 80.0f, "High-pass filter for the detector response." },
    { "CEILING", "DYN_CEILING", OMBRIX::ModulationDestinations::mxDynCeiling, Readout::decibels, -1.0f, "Final sample-peak output ceiling." },
    { "MAKEUP", "DYN_MAKEUP", OMBRIX::ModulationDestinations::mxDynMakeup, Readout::decibels, 0.0f, "Manual gain after compression." },
};

// One row of the choice table. Only the first numItems entries of items are filled; the rest are
// null, so loops must stop at numItems and not at the array's size.
struct DynamicsChoice
{
    const char* caption;
    const char* globalId;
    int fallback;
    int numItems;
    const char* items[5];
};

// Indexed by the Choice enum, in the same order. Fallbacks count from zero, as the parameter
// values do: the 2 of DETECTOR is "Hybrid". The combo boxes use ids one higher.
const DynamicsChoice kChoices[VavavovuzDynamicsPanel::numChoices] = {
    { "MODE", "DYN_MODE", 0, 5, { "Clean", "Punch", "Glue", "Up/Dn MB", "Limit" } },
    { "DETECTOR", "DYN_DETECTOR", 2, 3, { "Peak", "RMS", "Hybrid" } },
    { "BAND MODE", "DYN_BAND_MODE", 0, 3, { "Full", "2-Band", "3-Band" } },
    { "CLIP", "DYN_CLIP", 1, 3, { "Off", "Soft", "Hard" } },
    { "QUALITY", "DYN_QUALITY", 1, 3, { "Eco", "High", "O/S" } },
};

// Zero-based positions of "Up/Dn MB" and "Limit" in the MODE row above. The band rules test
// against them, so moving an item there means changing these too.
constexpr int kUpDownMode = 3, kLimitMode = 4;

void styleCaptionLabel (juce::Component& panel, juce::Label& label, const juce::String& text, bool primary)
{
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (orbitronFont (primary ? 9.0f : 8.0f, true));
    label.setMinimumHorizontalScale (0.58f);
    // Clicks and drags pass through the caption to whatever lies beneath it.
    label.setInterceptsMouseClicks (false, false);
    // The cast selects the 0 to 255 overload of withAlpha rather than the one that takes a float
    // from 0 to 1.
    label.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha ((juce::uint8) (primary ? 0xcc : 0x9e)));
    panel.addAndMakeVisible (label);
}

// Turns a real parameter value into readout text; the caller supplies the unit from the knob
// table.
juce::String formatReadout (Readout readout, float v)
{
    switch (readout)
    {
        case Readout::decibels:
            return juce::String (v, 1) + " dB";
        case Readout::percent:
            // The clamp keeps the text within 0% and 100%: a value of 1.2 would still read "100%".
            return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 100.0f)) + "%";
        case Readout::ratio:
            // Rounds to tenths before formatting: 4.26 becomes 42.6, then 43, and reads "4.3 : 1".
            return juce::String (std::round (v * 10.0f) / 10.0f, 1) + " : 1";
        case Readout::hertz:
            return juce::String (juce::roundToInt (v)) + " Hz";
        case Readout::time:
            return formatDynamicsTime (v);
    }
    return {};
}
} // namespace

juce::Colour rivozModeAccent (int mode)
{
    return DynamicsDrawing::modeAccentColour (mode);
}

// The thresholds are tested from the largest down, so the final branch only has to deal with 10 up
// to just under 100 ms.
juce::String formatDynamicsTime (float ms)
{
    if (ms >= 1000.0f)
        return juce::String (ms / 1000.0f, 2) + " s";
    if (ms >= 100.0f)
        return juce::String (juce::roundToInt (ms)) + " ms";
    if (ms < 10.0f)
        return juce::String (ms, 1) + " ms";
    auto text = juce::String (ms, 3);
    // Zeros go first and the point after them, in two steps: "12.500" becomes "12.5", and "10.000"
    // becomes "10." and then "10". Trimming both characters in one call would eat into the whole
    // number and leave "1".
    text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text + " ms";
}

VavavovuzDynamicsPanel::VavavovuzDynamicsPanel (const FxPanelContext& context, int l, OMBRIX::UI::ComboBoxAttachmentList& comboBoxAttachments,
                                                OMBRIX::UI::ButtonAttachmentList& buttonAttachments)
    : VavavovuzFXModuleBase (context.editor, "Rivoz Dynamics", "Dynamics", l), state (context.parameters), chain (context.chain),
      showing (*this, [this] (bool nowShowing)
               { showingChanged (nowShowing); })
{
    showsTypeName = false;
    titleLabel.setVisible (false);

    visualizer = std::make_unique<DynamicsVisualizer>();
    visualizer->setInterceptsMouseClicks (true, false);
    installVisualizerCallbacks();
    addAndMakeVisible (*visualizer);

    for (size_t c = 0; c < (size_t) numChoices; ++c)
    {
        const auto& spec = kChoices[c];
        auto& box = choiceBoxes[c];
        // Added without being made visible: the box only carries the value between the segments
        // and the attachment. Its items must be in place before the attachment is made, since that
        // selects one at once. Ids start at 1 because a JUCE combo box uses 0 for no selection.
        addChildComponent (box);
        for (int i = 0; i < spec.numItems; ++i)
            box.addItem (spec.items[i], i + 1);
        styleCaptionLabel (*this, choiceCaptions[c], spec.caption, c == (size_t) modeChoice);
        // A lane without this parameter gets no attachment; its box still works, and reads of the
        // choice give the table's fallback.
        if (const auto paramId = laneParamId (spec.globalId); state.getParameter (paramId) != nullptr)
            comboBoxAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, paramId, box));
    }

    autoMakeupButton.setTooltip ("Restores level after gain reduction.");
    autoMakeupButton.setClickingTogglesState (true);
    autoMakeupButton.onClick = [this]
    { refreshAutoMakeupButton(); };
    if (const auto paramId = laneParamId ("DYN_AUTO_MAKEUP"); state.getParameter (paramId) != nullptr)
        buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, paramId, autoMakeupButton));
    addAndMakeVisible (autoMakeupButton);

    // Each segment has a caption, the zero-based parameter value and whether it can be chosen. The
    // band and quality segments are not set here because their availability depends on the mode
    // and topology; syncSegmentedControls fills them in below.
    segmentControls[modeChoice].setSegments ({ { "CLEAN", 0, true }, { "PUNCH", 1, true }, { "GLUE", 2, true }, { "UP/DN MB", 3, true }, { "LIMIT", 4, true } });
    segmentControls[modeChoice].setTooltip ("Select Clean, Punch, Glue, Up/Dn MB, or Limit.");
    segmentControls[detectorChoice].setSegments ({ { "PEAK", 0, true }, { "RMS", 1, true }, { "HYBRID", 2, true } });
    segmentControls[detectorChoice].setTooltip ("Select Peak, RMS, or Hybrid level detection.");
    segmentControls[clipChoice].setSegments ({ { "OFF", 0, true }, { "SOFT", 1, true }, { "HARD", 2, true } });
    segmentControls[clipChoice].setTooltip ("Select Off, Soft, or Hard clipping after dynamics.");
    for (size_t c = 0; c < (size_t) numChoices; ++c)
    {
        // The index is captured by value, as the loop variable is gone by the time a segment is
        // clicked.
        segmentControls[c].setOnSelect ([this, c] (int value)
                                        { onSegmentSelected (choiceBoxes[c], value); });
        addAndMakeVisible (segmentControls[c]);
    }
    // Runs after the attachments exist, so the button and segments start from the parameters'
    // current values.
    refreshAutoMakeupButton();
    syncSegmentedControls();

    for (size_t k = 0; k < (size_t) numKnobs; ++k)
    {
        const auto& spec = kKnobs[k];
        knobs[k] = std::make_unique<OMBRIX::UI::ModulatableKnob> (state, spec.destination, lane, laneParamId (spec.globalId), juce::String(), 0);
        auto& knob = *knobs[k];
        nameByRackNumber (knob, "Dynamics ", " / " + juce::String (spec.caption));
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
        knob.setTooltip (spec.tooltip);
        addAndMakeVisible (knob);
        // Takes the id from the knob itself, so knob and attachment are bound to the same lane
        // parameter.
        knobAttachments[k] = std::make_unique<RackSliderAttachment> (state, knob.getParameterId(), knob);
        const bool secondary = k == (size_t) ceiling || k == (size_t) makeup;
        styleCaptionLabel (*this, knobCaptions[k], spec.caption, ! secondary);
        knobCaptions[k].setTooltip (spec.tooltip);
    }

    for (size_t k = 0; k < (size_t) numKnobs; ++k)
    {
        auto& label = valueLabels[k];
        label.setJustificationType (juce::Justification::centred);
        label.setFont (orbitronFont (7.7f, true));
        label.setMinimumHorizontalScale (0.56f);
        label.setInterceptsMouseClicks (false, false);
        const bool amber = k == (size_t) ceiling || k == (size_t) makeup;
        label.setColour (juce::Label::textColourId, juce::Colour (amber ? 0xc2ffb03a : 0xc7c8e8f8));
        addAndMakeVisible (label);
    }

    // The refresh compares bits, and no ordinary value has those of this NaN, so the first call
    // fills every label.
    shownReadouts.fill (std::numeric_limits<float>::quiet_NaN());
    refreshValueLabels();
    pushParametersToVisualizer();
    // Subscribed last, because a tick works on the controls, labels and visualiser created above.
    feed = context.activity.subscribe (*this, 33, [this]
                                       { tick(); });
}

VavavovuzDynamicsPanel::~VavavovuzDynamicsPanel()
{
    // Stops the ticks first, since their callback uses members that are taken apart below.
    feed.reset();
    visualizer.reset(); // ends a drag it holds, through its callbacks
    // Closes the gestures still listed after the visualiser has gone, so the host is not left with
    // a parameter that seems to be held.
    for (const auto& id : openDragGestures)
        if (auto* parameter = state.getParameter (id))
            parameter->endChangeGesture();
    openDragGestures.clear();
    // The attachments refer to the knobs, so they must go before them.
    for (auto& a : knobAttachments)
        a.reset();
    for (auto& k : knobs)
        k.reset();
}

// Looks the id up by address, then by text, and only then asks the parameter state, so the id
// string is built once for each distinct text. Every new address gets its own entry, even if the
// text was known. The pointer is kept, so an id built at run time would dangle.
float VavavovuzDynamicsPanel::getLaneParameterValue (const char* globalId, float fallback) const
{
    const auto byAddress = [globalId] (const LaneValue& v)
    { return v.globalId == globalId; };
    auto found = std::find_if (laneValues.begin(), laneValues.end(), byAddress);
    if (found == laneValues.end())
    {
        // The same text at another address (another file's literal) shares the lookup.
        const auto byText = std::find_if (laneValues.begin(), laneValues.end(), [globalId] (const LaneValue& v)
                                          { return std::strcmp (v.globalId, globalId) == 0; });
        auto* value = byText != laneValues.end() ? byText->value : state.getRawParameterValue (laneParamId (globalId));
        // A null result is stored as well: a missing parameter is not searched for again, and each
        // later read returns the caller's fallback.
        found = laneValues.insert (laneValues.end(), { globalId, value });
    }
    if (const auto* value = found->value)
        return value->load();
    return fallback;
}

int VavavovuzDynamicsPanel::choiceValue (Choice choice) const
{
    const auto& spec = kChoices[(size_t) choice];
    return juce::roundToInt (getLaneParameterValue (spec.globalId, (float) spec.fallback));
}

// Works out the topology to show and leaves the parameter as it is. With a stored band of 0, Up/Dn
// MB gives 2; a stored 1 stays 1 there, while Limit gives 0 for both.
int VavavovuzDynamicsPanel::effectiveBandTopology() const
{
    const int mode = choiceValue (modeChoice);
    const int band = juce::jlimit (0, 2, choiceValue (bandChoice));
    if (mode == kUpDownMode && band == 0)
        return 2;
    if (mode == kLimitMode)
        return 0;
    return band;
}

// Mode and band are read before anything is written, because the coupling needs the topology from
// before the click. For example, with Full stored, choosing Up/Dn MB finds band 0, sets the flag
// and selects 3-Band; choosing Glue next finds the flag set and selects Full again.
void VavavovuzDynamicsPanel::onSegmentSelected (juce::ComboBox& box, int value)
{
    const int mode = choiceValue (modeChoice);
    const int band = choiceValue (bandChoice);
    auto& bandBox = choiceBoxes[bandChoice];
    if (&box == &bandBox)
    {
        // A band the user clicks is a choice of their own, so a later change of mode must not undo
        // it.
        autoBandSwitched = false;
        if (mode == kUpDownMode && value == 0)
            value = 2;
        else if (mode == kLimitMode && value > 0)
            value = 0;
    }
    // The synchronous notification lets the attachment write the parameter before the sync below
    // reads it back. A delayed one would make the segments show the old value.
    box.setSelectedId (value + 1, juce::sendNotificationSync);
    if (&box == &choiceBoxes[modeChoice])
    {
        if (value == kUpDownMode)
        {
            // Remembers the switch only when Full was replaced; a 2-Band or 3-Band topology chosen
            // earlier is kept when the mode changes again.
            autoBandSwitched = band == 0;
            if (band == 0)
                bandBox.setSelectedId (3, juce::sendNotificationSync);
        }
        else if (value == kLimitMode)
        {
            if (band != 0)
                bandBox.setSelectedId (1, juce::sendNotificationSync);
            // Limit settles on Full itself, so there is nothing left to restore on leaving it.
            autoBandSwitched = false;
        }
        else
        {
            if (autoBandSwitched)
                bandBox.setSelectedId (1, juce::sendNotificationSync);
            autoBandSwitched = false;
        }
    }
    syncSegmentedControls();
    pushParametersToVisualizer();
}

// Rebuilds the band segments for the current mode: Up/Dn MB disables FULL, and Limit disables both
// multiband segments.
void VavavovuzDynamicsPanel::refreshBandSegments()
{
    const int mode = choiceValue (modeChoice);
    auto& control = segmentControls[bandChoice];
    control.setSegments ({ { "FULL", 0, mode != kUpDownMode }, { "2-BAND", 1, mode != kLimitMode }, { "3-BAND", 2, mode != kLimitMode } });
    control.setTooltip (mode == kUpDownMode  ? "Up/Dn MB uses 2-Band or 3-Band; Full is redirected to 3-Band."
                        : mode == kLimitMode ? "Limit is full-band only."
                                             : "Select Full, 2-Band, or 3-Band topology.");
}

// Sets the segments from the parameters without writing to them. It must run after a change of
// mode, band or layout, since availability, selection and compact captions depend on these.
void VavavovuzDynamicsPanel::syncSegmentedControls()
{
    for (auto& control : segmentControls)
        control.setCompact (! expanded);
    segmentControls[modeChoice].setSelectedValue (choiceValue (modeChoice));
    refreshBandSegments();
    segmentControls[detectorChoice].setSelectedValue (choiceValue (detectorChoice));
    const int topology = effectiveBandTopology();
    // Shows the topology in force instead of the stored one, so the selection never lands on a
    // segment the mode has disabled.
    segmentControls[bandChoice].setSelectedValue (topology);
    segmentControls[clipChoice].setSelectedValue (choiceValue (clipChoice));

    auto& quality = segmentControls[qualityChoice];
    quality.setSegments ({ { "ECO", 0, true }, { "HIGH", 1, true }, { "O/S", 2, topology == 0 } });
    quality.setTooltip (topology != 0 ? "Eco / High. Oversampled clip is full-band only (disabled in 2-Band / 3-Band)."
                                      : "Selects the Rivoz DSP quality path: Eco, High, or 2x Oversampled clip.");
    const int q = choiceValue (qualityChoice);
    // A stored O/S shows as High while more than one band is in use: q = 2 with topology 1 selects
    // 1. The parameter keeps its 2, so O/S shows again once the topology is Full.
    quality.setSelectedValue (q == 2 && topology != 0 ? 1 : q);
}

// The caption depends on the switch and the layout, and the colours on the switch, the mode and
// the skin, so a change to any of these shows only after another call.
void VavavovuzDynamicsPanel::refreshAutoMakeupButton()
{
    const bool on = autoMakeupButton.getToggleState();
    autoMakeupButton.setButtonText (on ? (expanded ? "AUTO MAKEUP" : "AUTO") : (expanded ? "MANUAL MAKEUP" : "MAN"));
    const auto accent = rivozModeAccent (choiceValue (modeChoice));
    const FxPanelSkin skin (skinPalette());
    if (skin.light)
    {
        autoMakeupButton.setColour (juce::TextButton::buttonColourId, on ? accent.withAlpha ((juce::uint8) 38) : skin.modulePanelBase.withAlpha ((juce::uint8) 235));
        autoMakeupButton.setColour (juce::TextButton::buttonOnColourId, accent.withAlpha ((juce::uint8) 56));
        autoMakeupButton.setColour (juce::TextButton::textColourOffId, on ? accent.darker (0.12f) : skin.controlText.withAlpha ((juce::uint8) 194));
        autoMakeupButton.setColour (juce::TextButton::textColourOnId, accent.darker (0.08f).withAlpha (1.0f));
    }
    else
    {
        autoMakeupButton.setColour (juce::TextButton::buttonColourId, on ? accent.withAlpha ((juce::uint8) 41) : juce::Colour (0xff191c21));
        autoMakeupButton.setColour (juce::TextButton::buttonOnColourId, accent.withAlpha ((juce::uint8) 71));
        autoMakeupButton.setColour (juce::TextButton::textColourOffId, juce::Colour (on ? 0xffc8e8f8 : 0x9ec8e8f8));
        autoMakeupButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffc8e8f8));
    }
}

// The style's colours are filled in for both kinds of skin, but the flag asks for them only on a
// light one. The makeup button takes its colours from the skin as well, so it is refreshed at the
// end.
void VavavovuzDynamicsPanel::applySkinToControls()
{
    const FxPanelSkin skin (skinPalette());
    RivozSegmentedControl::Style style;
    style.useCustomColours = skin.light;
    style.fillBottomRight = skin.modulePanelTop.withAlpha ((juce::uint8) 245);
    style.fillTopLeft = skin.controlFace.withAlpha ((juce::uint8) 242);
    style.outline = skin.outline.withAlpha ((juce::uint8) 128);
    style.text = skin.controlText.withAlpha ((juce::uint8) 245);
    style.textMuted = skin.controlTextMuted.withAlpha ((juce::uint8) 219);
    style.hover = skin.modulePanelAccent;
    for (auto& control : segmentControls)
        control.setStyle (style);
    refreshAutoMakeupButton();
}

// Reads the parameters rather than the knobs' positions, so a readout also follows changes that
// did not come from its knob.
void VavavovuzDynamicsPanel::refreshValueLabels()
{
    for (size_t k = 0; k < (size_t) numKnobs; ++k)
    {
        const auto value = getLaneParameterValue (kKnobs[k].globalId, kKnobs[k].fallback);
        if (std::memcmp (&value, &shownReadouts[k], sizeof (float)) == 0)
            continue; // the same bits format the same text (-0 and 0 may not)
        shownReadouts[k] = value;
        valueLabels[k].setText (formatReadout (kKnobs[k].readout, value), juce::dontSendNotification);
    }
}
} // namespace Vavavovuz
