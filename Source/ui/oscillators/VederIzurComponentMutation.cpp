// The Prism core's traffic with the processor's Mutate: AUTO jobs, Reforge and
// Reroll, the DNA Flux switch, and the audition preview.
#include "processor/telemetry/DisplayPublisher.h"
#include "processor/wavetables/OscillatorTables.h"
#include "processor/wavetables/TableMutation.h"
#include "ui/oscillators/VederIzurComponent.h"

#include "engine/OscillatorNumbering.h"
#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/PrismPreview.h"
#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
// Decides which kind of mutation applies to the oscillator, asks the processor for it and shows
// the outcome. The DNA Flux parameter takes precedence: while it is on, the Reforge button rerolls
// the DNA variant, otherwise it mutates the Forge table or the wavetable. Raw parameter pointers
// may be null and then read as a fallback value. Flags such as dnaFluxEnabled and
// reforgeAwaitingResult are shared with the tick, which follows parameter changes and finishes
// what a click began. The preview renders from a copy of the processor's frame.
float VederIzurComponent::rawValue (const std::atomic<float>* value, float fallback)
{
    return value != nullptr ? value->load() : fallback;
}

bool VederIzurComponent::isDnaFluxParameterOn() const
{
    return rawValue (dnaFluxEnableValue, 0.0f) > 0.5f;
}

bool VederIzurComponent::isForgeLiveMutateActive() const
{
    // With both pointers null the engine reads as 1 and passes the type test, but the Forge mode
    // then reads as 0, so the answer is still false.
    const auto engine = (int) rawValue (engineTypeValue, 1.0f);
    if (engine == 0 || engine == 2 || rawValue (forgeModeValue, 0.0f) <= 0.5f)
        return false;
    const auto& state = parameters.state;
    return obfl::RdnaCoordinator::isOscRealtimeDnaActive (state, (int) indexOfOscillator (oscillatorNumber))
           && obdna::isKnownRealtimeDnaEngineId (obfl::RdnaCoordinator::getOscRdnaEngineId (state, (int) indexOfOscillator (oscillatorNumber)));
}

// Tests both the cached dnaFluxEnabled and the live parameter, because the two can differ until
// syncDnaFluxState has run.
bool VederIzurComponent::isAutoMutateApplicable() const
{
    if (suppressCallbacks || aspect != 1 || dnaFluxEnabled || isDnaFluxParameterOn() || isForgeLiveMutateActive())
        return false;
    return sources.mutation.isAutoMutateEnabled (oscillatorNumber);
}

juce::String VederIzurComponent::mutationJobKey() const
{
    return autoMutation.signature();
}

void VederIzurComponent::scheduleAutoMutate (int delayMs)
{
    autoMutation.schedule (delayMs);
}

// Renders once after the delay. Calls are not merged: each one starts its own delayed render. The
// SafePointer covers a component deleted in the meantime, and auditionOn is read when the delay
// ends, so switching the audition off cancels the render.
void VederIzurComponent::schedulePreview (int delayMs)
{
    const juce::Component::SafePointer<VederIzurComponent> safe (this);
    juce::Timer::callAfterDelay (delayMs, [safe]
                                 {
                                     if (safe != nullptr && safe->auditionOn)
                                         safe->renderMutation(); });
}

void VederIzurComponent::startReforgePulse()
{
    reforgePulseActive = true;
    reforgePulseStartSeconds = (float) (juce::Time::getMillisecondCounterHiRes() * 0.001);
    reforgePulseDurationSeconds = 1.0f;
    repaint();
}

void VederIzurComponent::onReforgeClicked()
{
    auto& mutation = sources.mutation;
    if (isDnaFluxParameterOn())
    {
        // The parameter may have changed since the last tick, so the cached flag and the button
        // are brought into line before anything is chosen by them.
        syncDnaFluxState();
        // On the Warp tab the click only turns to the Mutate tab; the forced reroll below needs a
        // second click.
        if (aspect != 1)
        {
            setAspect (1);
            return;
        }
        // A result of zero or more starts the pulse at once, unlike the Mutate path below, which
        // waits for the finished table.
        if (mutation.scheduleDnaFluxRegeneration (oscillatorNumber, true) >= 0)
        {
            startReforgePulse();
            if (auditionOn)
                schedulePreview (100);
        }
        rebindForAspect();
        syncDnaFluxModeBox();
        repaint();
        return;
    }

    const auto forge = rawValue (forgeModeValue, 0.0f) > 0.5f;
    // A Mutate only queues a build: the pulse waits for the processor to install the result,
    // and a Mutate that is refused or fails shows none.
    reforgeAwaitingResult = forge ? mutation.mutateOscillatorForgeTable (oscillatorNumber, false)
                                  : mutation.mutateOscillatorWavetable (oscillatorNumber, false);
    // Looks straight away, in case nothing is pending any more; otherwise the tick keeps asking.
    watchReforgeResult();
}

void VederIzurComponent::watchReforgeResult()
{
    if (! reforgeAwaitingResult)
        return;
    auto& mutation = sources.mutation;
    if (mutation.isMutatePending (oscillatorNumber))
        return;
    // Cleared before the message is read, so one click gives at most one pulse, whether the build
    // succeeded or failed.
    reforgeAwaitingResult = false;
    if (mutation.getMutateMessage (oscillatorNumber).isNotEmpty())
        return; // the build failed: the old table plays on
    startReforgePulse();
    if (auditionOn)
        schedulePreview (100);
}

// Copies the parameter into the cached flag and the button, and returns true if either was out of
// step. The return value tells the tick that the shared controls may need other parameters.
// Switching on also requests a regeneration, passing false where a click on Reroll passes true.
bool VederIzurComponent::syncDnaFluxState()
{
    const auto on = isDnaFluxParameterOn();
    if (on == dnaFluxEnabled && on == dnaFluxButton.getToggleState())
        return false;
    dnaFluxEnabled = on;
    dnaFluxButton.setToggleState (on, juce::dontSendNotification);
    if (on)
        sources.mutation.scheduleDnaFluxRegeneration (oscillatorNumber, false);
    updateReforgeButton();
    syncDnaFluxModeBox();
    return true;
}

void VederIzurComponent::updateReforgeButton()
{
    // The two flags differ on the Warp tab: with DNA Flux on, the button already reads Reroll DNA
    // there, while dnaMode stays false until the Mutate tab is shown.
    const auto dnaMode = aspect == 1 && dnaFluxEnabled;
    const auto reroll = dnaFluxEnabled || isDnaFluxParameterOn();
    coreLookAndFeel.mutateAspect = aspect != 0 ? 1 : 0;
    coreLookAndFeel.dnaMode = dnaMode;
    reforgeButton.setComponentID (reroll ? "VederIzur.RerollDNA" : "VederIzur.Reforge");
    reforgeButton.setName (reroll ? "Reroll DNA" : "Reforge");
    updateReforgeTooltip();
    reforgeButton.setButtonText ({});
    reforgeButton.repaint();
    updateAuditionViewColours();
    auditionButton.repaint();
    dnaFluxButton.repaint();
    // Covers the same 24 pixel tab strip that tabAtPosition tests.
    repaint (0, 0, getWidth(), juce::jmin (getHeight(), 24));
}

void VederIzurComponent::updateReforgeTooltip()
{
    juce::String tip = "Reforge";
    if (dnaFluxEnabled || isDnaFluxParameterOn())
        tip = "Reroll DNA variant";
    else if (isForgeLiveMutateActive())
        tip = "New mutation seed. Diver Uror Mutate is always live: Mode, Amount and the SMF controls act immediately (Amount 0 = off).";
    // This runs on active ticks as well, so the tooltip is set only when its text differs.
    if (reforgeButton.getTooltip() != tip)
        reforgeButton.setTooltip (tip);
}

void VederIzurComponent::syncDnaFluxModeBox()
{
    const auto items = mutateModeBox.getNumItems();
    const auto* raw = dnaFluxModeId.isNotEmpty() ? parameters.getRawParameterValue (dnaFluxModeId) : nullptr;
    if (items < 1 || raw == nullptr)
        return;
    // Rounds to the nearest index and clamps it, then adds one for the item ID, which relies on
    // IDs running from 1 in item order. With five items, a raw 2.0 gives index 2 and ID 3, and a
    // raw 7.0 gives index 4 and ID 5.
    const auto index = juce::jlimit (0, items - 1, (int) (raw->load() + 0.5f));
    mutateModeBox.setSelectedId (index + 1, juce::dontSendNotification);
}

void VederIzurComponent::updateAutoMutateButton()
{
    // The same conditions as in isAutoMutateApplicable, apart from the AUTO setting itself; a
    // change to one belongs in the other too.
    const auto available = ! suppressCallbacks && aspect == 1 && ! dnaFluxEnabled && ! isDnaFluxParameterOn() && ! isForgeLiveMutateActive();
    updateReforgeTooltip();
    autoButton.setToggleState (sources.mutation.isAutoMutateEnabled (oscillatorNumber), juce::dontSendNotification);
    autoButton.setVisible (available);
    autoButton.setEnabled (available);
    if (! available)
        autoMutation.forget();
    layoutAutoButton();
}

void VederIzurComponent::renderMutation()
{
    if (terrainShown)
        return;
    juce::AudioBuffer<float> source;
    {
        // The lock is held just for the copy, so the rendering below does not keep other users of
        // the tables waiting.
        const juce::ScopedLock lock (sources.tables.getLock());
        source.makeCopyOf (sources.display.getTelemetry().getOscillatorPreviewFrame ((int) indexOfOscillator (oscillatorNumber)));
    }
    if (source.getNumChannels() == 0 || source.getNumSamples() == 0)
        return;

    PrismPreviewSettings settings;
    settings.aspect = aspect;
    settings.seed = previewSeed;
    // The mutation slider is also the fallback when the knob for the current case does not exist.
    if (aspect == 0 && warpAmountKnob != nullptr)
        settings.amount = (float) warpAmountKnob->getValue();
    else if (dnaFluxEnabled && dnaFluxAmountKnob != nullptr)
        settings.amount = (float) dnaFluxAmountKnob->getValue();
    else
        settings.amount = (float) mutationAmountSlider.getValue();
    // The index comes from the Mutate box on both tabs, and JUCE returns -1 when nothing is
    // selected.
    settings.mode = mutateModeBox.getSelectedItemIndex();
    settings.density = (float) shapeRows[0].slider->getValue();
    settings.decay = (float) shapeRows[1].slider->getValue();
    settings.gain = (float) shapeRows[2].slider->getValue();

    renderPrismPreview (source, settings, previewFrame);
    if (auditionView != nullptr)
        auditionView->pushWaveform (previewFrame);
}
} // namespace OMBRIX::UI
