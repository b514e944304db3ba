// The R&D page's Mutate actions: the mode box and its captions, MUTATE, DNA
// and AUTO, the queued table's arrival, and the listeners that keep DNA and
// AUTO in step with changes made elsewhere.
#include "ui/developer/RD_Panel.h"

#include "processor/wavetables/TableMutation.h"
#include "ui/developer/RdPalette.h"

#include <iterator>

namespace OMBRIX::UI
{
namespace
{
// Builds ids such as OSC1_DNAFLUX_ENABLE from 1 and _DNAFLUX_ENABLE. The forge mode id is
// lower-case, so isForgeMode spells its own.
juce::String oscillatorId (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + suffix;
}

// Rows are looked up by menu position, so their order must follow the mode list. The strings a, b
// and c go to the density, decay and gain captions.
struct ModeCaptions
{
    const char* name;
    const char* a;
    const char* b;
    const char* c;
};

// The built-in names stand in only when the mode parameter is not a choice.
constexpr ModeCaptions kModes[] = {
    { "Spectral FM", "DENS", "DECAY", "GAIN" },
    { "Harmonic Content Morph", "DENS", "DECAY", "GAIN" },
    { "Wavefold", "DENS", "DECAY", "GAIN" },
    { "Spectral Modal Forge", "DENS", "DECAY", "GAIN" },
    { "Zovodev Recombinator", "SHIFT", "HYBRID", "STIFF" },
    { "Chaos Core", "DRIVE", "STABL", "RATE" },
    { "Spectral Lattice", "DENS", "TILT", "FOCUS" },
    { "Harmonic Manifold", "CLUST", "SPREAD", "BRITE" },
};
} // namespace

// A null parameter takes the same path as one that is not a choice, since dynamic_cast gives null
// for both. Item ids are the choice index plus one because a ComboBox keeps id 0 for no selection,
// so index 5 has id 6.
void RD_Panel::fillMutateModeMenu (juce::ComboBox& box, juce::RangedAudioParameter* parameter)
{
    box.clear (juce::dontSendNotification);
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        for (int i = 0; i < choice->choices.size(); ++i)
            if (choice->choices[i].isNotEmpty())
                box.addItem (choice->choices[i], i + 1);
        return;
    }
    for (int i = 0; i < (int) std::size (kModes); ++i)
        box.addItem (kModes[i].name, i + 1);
}

void RD_Panel::updateMutateModeLabels (RdOscillatorLane& lane)
{
    // With nothing selected the index is -1, which takes row 0 and hides the three controls.
    // Positions 0 to 2 hide them too, 3 shows DENS, DECAY and GAIN, and 5 shows DRIVE, STABL and
    // RATE.
    const auto i = lane.modeBox.getSelectedItemIndex();
    const auto& row = i >= 4 && i <= 7 ? kModes[i] : kModes[0];
    styleRdShortLabel (lane.densityCaption, row.a);
    styleRdShortLabel (lane.decayCaption, row.b);
    styleRdShortLabel (lane.gainCaption, row.c);
    lane.secondary.setVisible (false);
    const auto shown = i >= 3 && i <= 7;
    for (juce::Component* c : { (juce::Component*) &lane.density, (juce::Component*) &lane.decay, (juce::Component*) &lane.gain,
                                (juce::Component*) &lane.densityCaption, (juce::Component*) &lane.decayCaption,
                                (juce::Component*) &lane.gainCaption })
        c->setVisible (shown);
}

void RD_Panel::onMutateModeChanged (RdOscillatorLane& lane)
{
    // Labels come first because they also set which controls are visible, and the layout and
    // repaint below should see the new state.
    updateMutateModeLabels (lane);
    lane.autoMutation->schedule (AutoMutation::kDebounceMs);
    resized();
    repaint();
}

bool RD_Panel::isForgeMode (int oscillator) const
{
    // An id the state does not know gives a null pointer and counts as off.
    const auto* raw = sources.parameters.getRawParameterValue ("osc" + juce::String (oscillator) + "_forge_mode");
    return raw != nullptr && raw->load() > 0.5f;
}

void RD_Panel::onMutateClicked (RdOscillatorLane& lane)
{
    const auto n = lane.oscillator;
    // refreshDnaButton disables MUTATE while DNA is on, but that refresh is asynchronous, so a
    // click can still arrive before it.
    if (isDnaFluxEnabled (n))
        return;
    // A new variation with a fresh seed; the job is only queued, and the seed it stores changes the next signature.
    if (isForgeMode (n))
        sources.mutation.mutateOscillatorForgeTable (n, false);
    else
        sources.mutation.mutateOscillatorWavetable (n, false);
}

void RD_Panel::onDnaClicked (RdOscillatorLane& lane)
{
    lane.autoMutation->forget();
    setDnaFluxEnabled (lane.oscillator, lane.dna.getToggleState());
}

void RD_Panel::onAutoClicked (RdOscillatorLane& lane)
{
    const auto n = lane.oscillator;
    if (isDnaFluxEnabled (n))
    {
        // DNA outranks AUTO, so the button goes back to the stored setting. Sending no
        // notification keeps the correction from counting as another change.
        lane.autoButton.setToggleState (sources.mutation.isAutoMutateEnabled (n), juce::dontSendNotification);
        refreshAutoButton (lane);
        return;
    }
    // Read before the setting is written, because that write can come back through the property
    // listener and set the toggle again.
    const auto on = lane.autoButton.getToggleState();
    sources.mutation.setAutoMutateEnabled (n, on);
    lane.autoMutation->forget();
    refreshAutoButton (lane);
    if (on)
        lane.autoMutation->schedule (AutoMutation::kSwitchOnDelayMs);
}

void RD_Panel::watchQueuedTable (RdOscillatorLane& lane)
{
    const auto n = lane.oscillator;
    if (! lane.awaitingTable || sources.mutation.isMutatePending (n))
        return;
    // Cleared before the result is looked at, so one arrival is handled once whether it succeeded
    // or failed.
    lane.awaitingTable = false;
    // A build that failed leaves the old table playing: the next change tries again, and nothing flashes.
    if (sources.mutation.getMutateMessage (n).isNotEmpty())
        return lane.autoMutation->forget();
    lane.flashStartMs = lane.autoMutation->nowMs();
}

//==============================================================================
bool RD_Panel::isDnaFluxEnabled (int oscillator) const
{
    const auto* raw = sources.parameters.getRawParameterValue (oscillatorId (oscillator, "_DNAFLUX_ENABLE"));
    return raw != nullptr && raw->load() > 0.5f;
}

void RD_Panel::setDnaFluxEnabled (int oscillator, bool on)
{
    if (auto* parameter = sources.parameters.getParameter (oscillatorId (oscillator, "_DNAFLUX_ENABLE")))
    {
        // The gesture pair lets the host record the switch as one edit. setValueNotifyingHost
        // expects a 0 to 1 value, hence the conversion.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (on ? 1.0f : 0.0f));
        parameter->endChangeGesture();
    }
    // Outside the null check, so the buttons are redrawn from the stored state even when there is
    // no such parameter.
    triggerAsyncUpdate();
}

void RD_Panel::refreshDnaButton (RdOscillatorLane& lane)
{
    const auto p = buildRdPalette (findSkinPaletteForComponent (this));
    const auto on = isDnaFluxEnabled (lane.oscillator);
    lane.dna.setToggleState (on, juce::dontSendNotification);
    lane.dna.setButtonText ("DNA");
    lane.dna.setColour (juce::TextButton::buttonColourId, on ? p.buttonActiveFill : p.buttonFill);
    lane.dna.setColour (juce::TextButton::textColourOffId, on ? p.dnaActiveText : p.buttonText);
    lane.dna.setColour (juce::TextButton::textColourOnId, on ? p.dnaActiveText : p.buttonText);
    lane.mutate.setEnabled (! on);
}

void RD_Panel::refreshAutoButton (RdOscillatorLane& lane)
{
    const auto& skin = findSkinPaletteForComponent (this);
    const auto p = buildRdPalette (skin);
    const auto n = lane.oscillator;
    const auto autoOn = sources.mutation.isAutoMutateEnabled (n);
    const auto dna = isDnaFluxEnabled (n);
    auto& button = lane.autoButton;

    button.setToggleState (autoOn, juce::dontSendNotification);
    // Under DNA a light skin keeps the button enabled and just ignores the mouse, while a dark one
    // disables it. Both branches set both properties, so a skin change leaves nothing over from
    // the other.
    if (isRdLightSkin (skin))
    {
        button.setEnabled (true);
        button.setInterceptsMouseClicks (! dna, false);
    }
    else
    {
        button.setEnabled (! dna);
        button.setInterceptsMouseClicks (true, false);
    }
    // A negative start means no flash has begun. The end is exclusive: at exactly kFlashMs after
    // the start the flash is over.
    const auto recent = lane.flashStartMs >= 0.0 && lane.autoMutation->nowMs() - lane.flashStartMs < kFlashMs;
    button.setButtonText ("AUTO");
    // DNA is tested first, then AUTO being off, then the flash, so a fresh table never flashes on
    // a dormant or switched-off button.
    const auto fill = dna ? p.buttonDormantFill : ! autoOn ? p.buttonFill
                                              : recent     ? p.buttonFlashFill
                                                           : p.buttonActiveFill;
    const auto text = dna ? p.dormantText : autoOn ? p.buttonActiveText
                                                   : p.buttonText;
    button.setColour (juce::TextButton::buttonColourId, fill);
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, text);
}

//==============================================================================
void RD_Panel::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property.toString() != "OSC1_AUTO_MUTATE_ENABLED" && property.toString() != "OSC2_AUTO_MUTATE_ENABLED")
        return;
    // A weak token, not a SafePointer: the listener may run on another thread, and the posted work runs
    // on the message thread, where the panel is destroyed, so it either finds the panel or nothing.
    const std::weak_ptr<RD_Panel*> weak = self;
    // The property is captured by value, because the caller's reference may be gone by the time a
    // posted call runs.
    const auto work = [weak, property]
    {
        if (const auto alive = weak.lock())
            (*alive)->onAutoMutatePropertyChanged (property);
    };
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        work();
    else
        juce::MessageManager::callAsync (work);
}

void RD_Panel::onAutoMutatePropertyChanged (const juce::Identifier& property)
{
    // Anything but the OSC1 name means lane 2, which relies on valueTreePropertyChanged having let
    // just the two names through.
    auto& lane = getLane (property.toString() == "OSC1_AUTO_MUTATE_ENABLED" ? 1 : 2);
    lane.autoMutation->forget();
    refreshAutoButton (lane);
}

void RD_Panel::parameterChanged (const juce::String& parameterId, float)
{
    // Parameter listeners can be called off the message thread, so no component is touched here.
    // The new value is ignored because the refresh reads the parameter again.
    if (parameterId == "OSC1_DNAFLUX_ENABLE" || parameterId == "OSC2_DNAFLUX_ENABLE")
        triggerAsyncUpdate();
}

void RD_Panel::handleAsyncUpdate()
{
    // Both lanes are handled whichever one changed, since several triggers may merge into one
    // callback that does not say which parameter moved.
    for (auto& lane : lanes)
        lane->autoMutation->forget();
    for (auto& lane : lanes)
        refreshDnaButton (*lane);
    for (auto& lane : lanes)
        refreshAutoButton (*lane);
}
} // namespace OMBRIX::UI
