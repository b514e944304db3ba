/*
 * Builds the Synth page's column for one filter: type box, response display, three modulatable
 * knobs and three small sliders. The order of the parameter ids decides which control gets which
 * parameter, and the id names decide which filter the column shows. Parameter changes reach the
 * controls by polling on the activity clock: the type listener only raises a flag, and the poll
 * then updates the box and captions. Choices made in the box go straight to the parameter, and a
 * guard flag keeps refills of the box from being taken for choices.
 */
#include "ui/filters/FilterPanel.h"

#include "engine/modulation/ModulationDestinationIds.h"

#include "ui/common/Fonts.h"
#include "ui/controls/SectionFrame.h"
#include "ui/editor/EditorServices.h"
#include "ui/modulation/ModulatableKnob.h"

namespace OMBRIX::UI
{
namespace
{
// The constructor reads these by position, so both arrays must keep the order cutoff, resonance,
// drive.
constexpr int kFilter1Destinations[] = { ModulationDestinations::cutoff1, ModulationDestinations::reso1, ModulationDestinations::drive1 };
constexpr int kFilter2Destinations[] = { ModulationDestinations::cutoff2, ModulationDestinations::reso2, ModulationDestinations::drive2 };
} // namespace

FilterPanel::FilterPanel (const FilterGraphSources& sources, EditorServices& editor,
                          juce::AudioProcessorValueTreeState& state, SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes,
                          ButtonAttachmentList& buttons, const ParameterIds& parameterIds, ActivityClock& clock)
    : PanelBase (state, sliders, comboBoxes, buttons), ids (parameterIds)
{
    // Any cutoff id other than this exact one selects filter 2's modulation destinations.
    const auto* destinations = ids[1] == "FILTER1_CUTOFF" ? kFilter1Destinations : kFilter2Destinations;
    cutoffKnob = std::make_unique<ModulatableKnob> (state, destinations[0], -1, juce::String(), juce::String(), 0);
    resonanceKnob = std::make_unique<ModulatableKnob> (state, destinations[1], -1, juce::String(), juce::String(), 0);
    driveKnob = std::make_unique<ModulatableKnob> (state, destinations[2], -1, juce::String(), juce::String(), 0);

    filterDisplay = std::make_unique<FilterDisplay> (sources, state, ids[0] == "FILTER1_TYPE" ? 0 : 1, clock);
    // onOpenFilterPage is looked up at the double-click, so it may be set after construction or
    // left empty.
    filterDisplay->onDoubleClicked = [this]
    {
        if (onOpenFilterPage)
            onOpenFilterPage();
    };
    addAndMakeVisible (*filterDisplay);

    // The knobs must exist by now, since bindControl adds, styles and attaches them. The ids are
    // not in control order: drive is ids[5], while env and key are ids[3] and ids[4].
    bindControl (*cutoffKnob, captions[cutoffCaption], "Cutoff", ids[1]);
    bindControl (*resonanceKnob, captions[resonanceCaption], "Resonance", ids[2]);
    bindControl (*driveKnob, captions[driveCaption], "Drive", ids[5]);
    bindControl (envSlider, captions[envCaption], "Env", ids[3]);
    bindControl (keySlider, captions[keyCaption], "Key", ids[4]);
    bindControl (charSlider, captions[charCaption], "Char", ids[6]);
    cutoffKnob->setParameterId (ids[1], "Cutoff");
    resonanceKnob->setParameterId (ids[2], "Resonance");
    driveKnob->setParameterId (ids[5], "Drive");

    auto* host = &editor.getPopupHost();
    readouts[0].attach (envSlider, host, &state, ids[3], "Filter Env", juce::Colour (0xffff9a2e));
    readouts[1].attach (keySlider, host, &state, ids[4], "Keytrack", juce::Colour (0xff70e8ff));
    readouts[2].attach (charSlider, host, &state, ids[6], "Character", juce::Colour (0xff70e8ff));
    readouts[0].bindNoteDna (sources.noteDna);
    readouts[1].bindNoteDna (sources.noteDna);
    charSlider.bind (sources.noteDna, &state, ids[6]);

    typeBox.setJustificationType (juce::Justification::centred);
    typeBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x4c000000));
    typeBox.setColour (juce::ComboBox::outlineColourId, juce::Colour (0x33ffffff));
    addAndMakeVisible (typeBox);
    // The box is filled before its change handler is set, so the first fill cannot write to the
    // parameter.
    rebuildTypeBox();
    typeBox.onChange = [this]
    { applySelectedType(); };

    // The listener goes in before the captions are read, so a type change during that read still
    // raises the flag for the first poll.
    parameterState.addParameterListener (ids[0], this);
    updateTypeLabels();
    // Polling starts last, when everything pollParameters touches has been built.
    polls = clock.subscribe (*this, kTimerIntervalMs, [this]
                             { pollParameters(); });
}

FilterPanel::~FilterPanel()
{
    // Polling stops first, because a poll would use the attachments cleared next. The attachments
    // refer to the sliders and knobs, and the readouts are attached to the sliders, so both let go
    // while those controls still exist.
    polls.reset();
    attachments.clear();
    parameterState.removeParameterListener (ids[0], this);
    for (auto& readout : readouts)
        readout.detach();
    filterDisplay.reset();
}

juce::Component& FilterPanel::getControl (int index) const
{
    // The order is cutoff, resonance, drive, env, key, char. An index outside 0 to 5 gives the
    // nearest end, so the reference is never to a missing control.
    juce::Component* const controls[] = { cutoffKnob.get(), resonanceKnob.get(), driveKnob.get(),
                                          const_cast<OmbrixNoteDnaPlainSlider*> (&envSlider), const_cast<OmbrixNoteDnaPlainSlider*> (&keySlider),
                                          const_cast<OmbrixNoteDnaPlainSlider*> (&charSlider) };
    return *controls[juce::jlimit (0, 5, index)];
}

void FilterPanel::bindControl (juce::Slider& control, juce::Label& caption, const juce::String& text, const juce::String& parameterId)
{
    addAndMakeVisible (control);
    addAndMakeVisible (caption);
    styleControlSlider (control, false);
    styleControlLabel (caption, text);

    // With an unknown parameter id the control is still shown and styled, but it has no attachment
    // and moves no parameter.
    if (auto* parameter = parameterState.getParameter (parameterId))
        attachments.push_back (std::make_unique<PolledSliderAttachment> (*parameter, control));
}

// Listeners can be called on the thread that changed the parameter, including the audio thread, so
// no component is touched here; pollParameters does that work later.
void FilterPanel::parameterChanged (const juce::String&, float)
{
    typeChanged.store (true);
}

void FilterPanel::pollParameters()
{
    // The attachments are polled on each tick, before the early return below, which concerns only
    // the filter type.
    for (auto& attachment : attachments)
        attachment->poll();

    // The flag is cleared before the type is read. A change arriving during the update sets it
    // again and is picked up by the next poll.
    if (! typeChanged.exchange (false))
        return;

    updateTypeLabels();
    showCurrentType();
}

void FilterPanel::showCurrentType()
{
    const juce::ScopedValueSetter<bool> filling (populating, true);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (ids[0])))
    {
        typeIndex = choice->getIndex();
        // Item ids are the choice index plus 1, because a combo box uses id 0 for no selection.
        typeBox.setSelectedId (typeIndex + 1, juce::dontSendNotification);
    }
}

void FilterPanel::rebuildTypeBox()
{
    const juce::ScopedValueSetter<bool> filling (populating, true);
    typeBox.clear (juce::dontSendNotification);

    // Empty choice names are left out, but the rest keep their index: the choices A, empty and C
    // get ids 1 and 3, so an id still converts back to the right choice.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (ids[0])))
        for (int i = 0; i < choice->choices.size(); ++i)
            if (choice->choices[i].isNotEmpty())
                typeBox.addItem (choice->choices[i], i + 1);

    // The setter inside showCurrentType restores the value it found, which is true here, so the
    // guard holds until this method returns.
    showCurrentType();
}

void FilterPanel::applySelectedType()
{
    if (populating)
        return;

    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (ids[0]));

    // Id 0 means nothing is selected, and subtracting 1 would give an index of -1.
    if (choice == nullptr || typeBox.getSelectedId() <= 0)
        return;

    typeIndex = typeBox.getSelectedId() - 1;
    // The gesture around the write lets the host record the choice as one complete edit. The write
    // also reaches parameterChanged, so the captions follow at the next poll.
    choice->beginChangeGesture();
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) typeIndex));
    choice->endChangeGesture();
}

void FilterPanel::updateTypeLabels()
{
    driveKnob->setVisible (true);
    captions[driveCaption].setVisible (true);
    // The default texts are set first, so that leaving a comb or phase type removes its special
    // captions.
    captions[driveCaption].setText ("Drive", juce::dontSendNotification);
    captions[envCaption].setText ("Env", juce::dontSendNotification);
    captions[charCaption].setText ("Char", juce::dontSendNotification);
    captions[keyCaption].setText ("Key", juce::dontSendNotification);

    const auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameterState.getParameter (ids[0]));
    // The captions depend on words in the choice's name, not on its index, so renaming a type can
    // change them. Without a choice parameter the name is empty and the defaults stay.
    const auto type = choice != nullptr ? choice->getCurrentChoiceName() : juce::String();

    if (type.contains ("Comb") || type.contains ("Resonator"))
    {
        captions[driveCaption].setText ("Fdbk", juce::dontSendNotification);
        captions[charCaption].setText ("Damp", juce::dontSendNotification);
    }
    else if (type.contains ("Phase"))
    {
        captions[charCaption].setText ("Stages", juce::dontSendNotification);
    }
}

void FilterPanel::setLabelsVisible (bool visible)
{
    labelsVisible = visible;
    for (auto& caption : captions)
        caption.setVisible (visible);
}

void FilterPanel::paint (juce::Graphics& g)
{
    paintSectionFrame (g, *this, ids[0].startsWithIgnoreCase ("FILTER2") ? "FILTER 2" : "FILTER 1");
}

void FilterPanel::placeControlWithCaption (juce::Component& control, juce::Label& caption, juce::Point<int> centre, int size,
                                           juce::Rectangle<int> captionBounds, float captionHeight)
{
    control.setBounds (juce::Rectangle<int> (size, size).withCentre (centre));
    caption.setFont (ombrix::makeRajdhaniFont (captionHeight));
    // The label's border would otherwise take space from a caption area only 14 px high.
    caption.setBorderSize (juce::BorderSize<int> (0));
    caption.setJustificationType (juce::Justification::centredTop);
    caption.setBounds (captionBounds);
}

void FilterPanel::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    const auto cx = w / 2;

    const auto boxWidth = juce::jlimit (100, 122, w - 48);
    typeBox.setBounds (cx - boxWidth / 2, 28, boxWidth, 20);

    // Below 5 px the width becomes 0 rather than negative.
    const auto displayWidth = w >= 5 ? w - 4 : 0;
    filterDisplay->setBounds (2, 54, displayWidth, 186);

    const auto spread = juce::jlimit (34, 42, w / 5);
    // The knob row sits below the response display, by a distance that grows with the display's
    // width up to 186 px. A panel 200 px wide gives 227 + 51 = 278. The limit of h - 111 leaves 14
    // px under the lower captions, which end at y1 + 97, and the inner floor of 81 keeps the upper
    // limit from falling below the lower one.
    const auto y1 = juce::jlimit (81, juce::jmax (h - 111, 81),
                                  juce::roundToInt (143.0 + juce::jmin (displayWidth, 186) * 0.5 * 0.82 * 1.1) + 51);

    for (auto [knob, caption, x] : { std::tuple { cutoffKnob.get(), cutoffCaption, cx - spread }, std::tuple { resonanceKnob.get(), resonanceCaption, cx + spread } })
        placeControlWithCaption (*knob, captions[(size_t) caption], { x, y1 }, 54, { x - 37, y1 + 29, 74, 14 }, 10.0f);

    const auto y2 = y1 + 65;
    auto spanLeft = juce::jmin (w - 16, 168);
    auto shareStart = cx - spanLeft / 2;
    juce::Component* const row[] = { driveKnob.get(), &envSlider, &charSlider, &keySlider };
    const Caption rowCaptions[] = { driveCaption, envCaption, charCaption, keyCaption };

    for (int i = 0; i < 4; ++i)
    {
        // Each control takes an equal part of what is left, so rounding never leaves a gap at the
        // end: a panel 150 px wide has 134 px to share, split into 33, 33, 34 and 34.
        const auto share = spanLeft / (4 - i);
        placeControlWithCaption (*row[i], captions[(size_t) rowCaptions[i]], { shareStart + share / 2, y2 }, 32,
                                 { shareStart - 4, y2 + 18, share + 8, 14 }, 9.5f);
        shareStart += share;
        spanLeft -= share;
    }
}
} // namespace OMBRIX::UI
