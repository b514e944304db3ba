// The Prism core's tab and audition state, its persistence, the rebinding of
// the shared controls and the 16 ms tick.
#include "ui/oscillators/VederIzurComponent.h"
#include "ui/controls/ShowingThisFrame.h"

#include "platform/JsonWriter.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/editor/EditorServices.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/visualisers/MandalaVisualizer.h"

namespace OMBRIX::UI
{
namespace
{
// Keeps the two tabs, Warp and Mutate, and the controls they share in step with the parameters. A
// tab change sets aspect, and rebindForAspect then moves the shared controls to the parameters of
// that tab. The flip animation runs alongside and, when begun by the flip button, changes the
// aspect itself at its midpoint. Tab and audition state go into the parameter tree as JSON after a
// short delay and are read back with callbacks suppressed. The tick retries postponed rebinds,
// polls the attachments and advances the animation.
constexpr float kFlipStep = 4.5f / 60.0f;

// The returned function owns a copy of the prefix, so it may outlive the caller's string. With
// "WARP ", a value of 0.5 reads "WARP 0.50".
std::function<juce::String (double)> prefixed (const juce::String& prefix)
{
    return [prefix] (double v)
    { return prefix + juce::String (v, 2); };
}
} // namespace

//==============================================================================
void VederIzurComponent::writeUiState()
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("aspect", aspect != 0 ? "mutate" : "warp");
    object->setProperty ("audition", auditionOn);
    const auto text = Platform::toMultiLineJson (juce::var (object));
    // Stored before setProperty, because a ValueTree calls its listeners synchronously and they
    // would otherwise find the previous text here.
    lastWrittenUiState = text;
    parameters.state.setProperty (oscId ("_PRISM_UI_JSON"), text, nullptr);
}

// Merges changes: while a write is pending further calls return, and the write takes the state as
// it is 50 ms after the first call. Two tab changes within that time give one write holding the
// second.
void VederIzurComponent::scheduleUiStateWrite()
{
    if (uiStateWritePending.exchange (true))
        return;
    const juce::Component::SafePointer<VederIzurComponent> safe (this);
    juce::Timer::callAfterDelay (50, [safe]
                                 {
                                     if (safe == nullptr)
                                         return;
                                     // Cleared before the write, so a change made while writing
                                     // can schedule another one.
                                     safe->uiStateWritePending = false;
                                     safe->writeUiState(); });
}

void VederIzurComponent::readUiState (const juce::String& text)
{
    if (text.isEmpty())
        return;
    const auto parsed = juce::JSON::parse (text);
    auto* object = parsed.getDynamicObject();
    if (object == nullptr) // malformed text, an array, a number or a string: nothing changes
        return;

    // The previous value is restored at the end, so a call made while callbacks are already
    // suppressed does not release them early.
    const auto previous = suppressCallbacks;
    suppressCallbacks = true;
    aspect = parsed.getProperty ("aspect", juce::var()).toString() == "mutate" ? 1 : 0;
    // Position and target are set together, so a restored tab appears at once without the flip
    // animation.
    flipPosition = flipTarget = (float) aspect;
    flipAnimating = flipSwitched = false;
    auditionOn = object->hasProperty ("audition") && (bool) object->getProperty ("audition");
    auditionButton.setToggleState (auditionOn, juce::dontSendNotification);
    syncQualityButton();
    // Must come before rebindForAspect, which picks the DNA Flux or the Mutate parameters by
    // dnaFluxEnabled.
    syncDnaFluxState();
    animator.cancelAllAnimations (false);
    applyAuditionVisibility();
    // As callbacks are still suppressed, this leaves the AUTO button hidden; a later active tick
    // shows it again if it applies.
    rebindForAspect();
    repaint();
    suppressCallbacks = previous;
}

void VederIzurComponent::syncQualityButton()
{
    if (qualityParameter != nullptr)
        qualityButton.setToggleState (qualityParameter->getValue() > 0.5f, juce::dontSendNotification);
}

//==============================================================================
int VederIzurComponent::tabAtPosition (float x, float y) const
{
    if (y >= 24.0f || x < 0.0f || x >= (float) getWidth())
        return -1;
    return juce::jlimit (0, 1, (int) std::floor (x / ((float) getWidth() * 0.5f)));
}

void VederIzurComponent::mouseDown (const juce::MouseEvent& e)
{
    const auto t = tabAtPosition (e.position.x, e.position.y);
    if (t >= 0)
        setAspect (t);
}

void VederIzurComponent::mouseMove (const juce::MouseEvent& e)
{
    const auto t = tabAtPosition (e.position.x, e.position.y);
    // Repaints the strip only when the hovered tab changes, not on each mouse move.
    if (t != hoveredTab)
    {
        hoveredTab = t;
        repaint (0, 0, getWidth(), juce::jmin (getHeight(), 24));
    }
}

void VederIzurComponent::mouseExit (const juce::MouseEvent&)
{
    if (hoveredTab != -1)
    {
        hoveredTab = -1;
        repaint (0, 0, getWidth(), juce::jmin (getHeight(), 24));
    }
}

void VederIzurComponent::setAspect (int newAspect)
{
    if (newAspect == aspect)
        return;
    aspect = newAspect;
    rebindForAspect();
    scheduleUiStateWrite();
    flipTarget = aspect == 1 ? 1.0f : 0.0f;
    flipAnimating = true;
    // The aspect has already changed, so stepFlip must not switch it again at the midpoint; only
    // the animation is left to run.
    flipSwitched = true;
    repaint (0, 0, getWidth(), juce::jmin (getHeight(), 24));
}

void VederIzurComponent::buttonClicked (juce::Button* button)
{
    if (button == &reforgeButton)
        onReforgeClicked();
    else if (button == &flipButton)
    {
        // Here the aspect stays as it is, and with flipSwitched false stepFlip changes it halfway
        // through the turn.
        flipTarget = flipPosition < 0.5f ? 1.0f : 0.0f;
        flipAnimating = true;
        flipSwitched = false;
    }
}

//==============================================================================
void VederIzurComponent::attachSlider (std::unique_ptr<PolledSliderAttachment>& attachment, juce::Slider& slider, const juce::String& id)
{
    if (auto* parameter = id.isNotEmpty() ? parameters.getParameter (id) : nullptr)
        attachment = std::make_unique<PolledSliderAttachment> (*parameter, slider);
}

void VederIzurComponent::attachBox (std::unique_ptr<PolledComboBoxAttachment>& attachment, juce::ComboBox& box, const juce::String& id)
{
    if (auto* parameter = id.isNotEmpty() ? parameters.getParameter (id) : nullptr)
        attachment = std::make_unique<PolledComboBoxAttachment> (*parameter, box);
}

void VederIzurComponent::pollAttachments()
{
    for (auto* a : { amountAttachment.get(), shapeRows[0].attachment.get(), shapeRows[1].attachment.get(), shapeRows[2].attachment.get() })
        if (a != nullptr)
            a->poll();
    for (auto* a : { warpModeAttachment.get(), mutateModeAttachment.get() })
        if (a != nullptr)
            a->poll();
}

// Passing true includes child components, so a press on a part inside a knob or slider counts as
// holding it.
bool VederIzurComponent::isSharedControlHeld() const
{
    for (const juce::Component* c : std::initializer_list<const juce::Component*> {
             warpAmountKnob.get(), dnaFluxAmountKnob.get(), &mutationAmountSlider, shapeRows[0].slider.get(), shapeRows[1].slider.get(),
             shapeRows[2].slider.get(), &warpModeBox, &mutateModeBox })
        if (c != nullptr && c->isMouseButtonDown (true))
            return true;
    return false;
}

void VederIzurComponent::rebindForAspect()
{
    // Replacing an attachment while its control is dragged would leave the host with the old
    // parameter's gesture open: wait for the button to come up (the tick retries).
    if (isSharedControlHeld())
    {
        rebindPending = true;
        return;
    }
    rebindPending = false;

    updateReforgeButton();
    // All attachments go before new ones are made, because both tabs share the amount slot and the
    // two Mutate variants share the mode box and shape sliders.
    amountAttachment.reset();
    warpModeAttachment.reset();
    mutateModeAttachment.reset();
    for (auto& row : shapeRows)
        row.attachment.reset();

    if (aspect == 1)
    {
        warpModeBox.setVisible (false);
        mutateModeBox.setVisible (true);
        // DNA Flux and plain Mutate use the same three shape sliders; only the parameter IDs and
        // titles differ.
        const auto dna = dnaFluxEnabled;
        const juce::String ids[] = { dna ? dnaFluxDensityId : mutateDensityId, dna ? dnaFluxDecayId : mutateDecayId,
                                     dna ? dnaFluxGainId : mutateGainId };
        const char* titles[] = { dna ? "DNA Flux Density" : "Mutation Density", dna ? "DNA Flux Decay" : "Mutation Decay",
                                 dna ? "DNA Flux Gain" : "Mutation Gain" };
        if (dna)
        {
            if (dnaFluxAmountId.isNotEmpty() && dnaFluxAmountKnob != nullptr)
            {
                attachSlider (amountAttachment, *dnaFluxAmountKnob, dnaFluxAmountId);
                dnaFluxAmountKnob->setParameterId (dnaFluxAmountId, "DNA Flux Amount");
                dnaFluxAmountKnob->setTextFromValueFunction (prefixed ("FLUX "));
            }
            attachBox (mutateModeAttachment, mutateModeBox, dnaFluxModeId);
            syncDnaFluxModeBox();
        }
        else
        {
            if (mutateAmountId.isNotEmpty())
            {
                attachSlider (amountAttachment, mutationAmountSlider, mutateAmountId);
                if (mutationAmountReadout != nullptr)
                    mutationAmountReadout->attach (mutationAmountSlider, &editor.getPopupHost(), &parameters, mutateAmountId, "Mutation Amount",
                                                   juce::Colour (0xffff9a2e));
                const auto amt = prefixed ("AMT ");
                mutationAmountSlider.textFromValueFunction = [amt] (double v)
                { return amt ((float) v); };
            }
            attachBox (mutateModeAttachment, mutateModeBox, mutateModeId);
        }
        if (ids[0].isNotEmpty())
            for (size_t i = 0; i < shapeRows.size(); ++i)
            {
                attachSlider (shapeRows[i].attachment, *shapeRows[i].slider, ids[i]);
                if (shapeReadouts[i] != nullptr)
                    shapeReadouts[i]->attach (*shapeRows[i].slider, &editor.getPopupHost(), &parameters, ids[i], titles[i], juce::Colour (0xff70e8ff));
            }
    }
    else
    {
        warpModeBox.setVisible (true);
        mutateModeBox.setVisible (false);
        if (warpAmountId.isNotEmpty() && warpAmountKnob != nullptr)
        {
            attachSlider (amountAttachment, *warpAmountKnob, warpAmountId);
            warpAmountKnob->setParameterId (warpAmountId, "Warp Amount");
            warpAmountKnob->setTextFromValueFunction (prefixed ("WARP "));
        }
        attachBox (warpModeAttachment, warpModeBox, warpModeId);
    }

    updateReforgeButton();
    layoutCentralControls();
    layoutCornerToggles();
    // Comes after the aspect is settled, since the AUTO button exists only on the Mutate tab
    // without DNA Flux or live Forge material.
    updateAutoMutateButton();
    repaint();
}

//==============================================================================
void VederIzurComponent::applyAuditionVisibility()
{
    if (auditionView == nullptr)
        return;
    if (terrainShown)
    {
        animator.cancelAnimation (auditionView.get(), false);
        auditionView->setAlpha (1.0f);
        auditionView->setVisible (false);
    }
    else if (auditionOn)
    {
        auditionView->setVisible (true);
        auditionView->setAlpha (1.0f);
        renderMutation();
    }
    else
    {
        auditionView->setAlpha (0.0f);
        auditionView->setVisible (false);
    }
}

// Moves the flip one tick on. A step is 4.5 / 60 = 0.075, so a full turn from 0 takes 14 steps: 13
// reach 0.975 and the next is clamped to 1. The midpoint is crossed on the seventh step, at 0.525.
void VederIzurComponent::stepFlip()
{
    flipPosition += (flipPosition < flipTarget ? 1.0f : -1.0f) * kFlipStep;
    flipPosition = juce::jlimit (0.0f, 1.0f, flipPosition);
    const auto crossed = (flipTarget > 0.5f && flipPosition >= 0.5f) || (flipTarget <= 0.5f && flipPosition <= 0.5f);
    if (crossed && ! flipSwitched)
    {
        aspect = flipTarget >= 0.5f ? 1 : 0;
        rebindForAspect();
        // Makes the switch happen once per turn, although the crossed test stays true for the
        // remaining steps.
        flipSwitched = true;
        repaint (0, 0, getWidth(), juce::jmin (getHeight(), 24));
        scheduleUiStateWrite();
    }
    if (flipPosition == flipTarget) // the clamp lands exactly on 0 or 1
        flipAnimating = flipSwitched = false;
    if (terrainShown)
    {
        terrain.view->setTransform (flipAnimating ? flipTransform (0.02f) : juce::AffineTransform());
        updateTerrainAccent();
    }
    repaint();
}

void VederIzurComponent::timerCallback()
{
    // On a hidden page the controls have no one to show their values to: the polls catch up
    // once the page is back.
    if (! isVisibleUpToTop (*this))
        return;

    // At rest only what arrives without activity is looked at: a Reforge result or a live state.
    if (activity.isAtRest())
    {
        syncForgeLiveTerrain();
        watchReforgeResult();
        return;
    }

    if (! suppressCallbacks)
    {
        // syncDnaFluxState stands first so that it runs on both tabs. A change needs a rebind only
        // on the Mutate tab, as the Warp bindings do not depend on DNA Flux. The rebind updates
        // the AUTO button itself, hence the else.
        if ((syncDnaFluxState() && aspect == 1) || rebindPending)
            rebindForAspect();
        else
            updateAutoMutateButton();
        syncQualityButton();
    }
    // Follows the rebind, so new attachments are polled in the same tick.
    pollAttachments();
    syncForgeLiveTerrain();
    watchReforgeResult();
    if (autoButton.isFlashing())
        autoButton.repaint();
    // The flip advances only on ticks that pass the visibility and rest checks above.
    if (flipAnimating)
        stepFlip();
    if (reforgePulseActive)
        repaint();
}
} // namespace OMBRIX::UI
