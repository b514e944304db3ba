/*
 * Drives a floating value card from a slider's mouse and value callbacks. Hovering, pressing,
 * dragging and releasing lead to updateReadout, which refreshes the cached texts at a limited rate
 * and passes them to a lazily created overlay. The interacting flag keeps hover handling from
 * disturbing a card in use, and a write owned by OmbrixNoteDnaPlainSlider suppresses the card
 * during presses and drags. Call attach first, then setMidiLearnManager and bindNoteDna, because
 * attach begins with detach, which clears both pointers.
 */
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"

#include "ui/controls/ControlMenus.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/controls/ParameterValueFormatting.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kLegacyPopupHideMs = 2000;

/** The parameter's own text, or a plain number, for a value no formatting rule knows. */
juce::String fallbackText (juce::RangedAudioParameter* parameter, const juce::Slider& slider, float value)
{
    // The parameter's text comes first because it may carry a unit or choice name. The value is
    // snapped to a legal one before normalising, so getText receives a position within 0..1.
    if (parameter != nullptr)
    {
        const auto& range = parameter->getNormalisableRange();
        const auto normalised = juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (range.snapToLegalValue (value)));
        const auto text = parameter->getText (normalised, 64);
        if (text.isNotEmpty())
            return text;
    }
    // A slider whose whole range lies within 0..1 is read as a fraction, so 0.5 becomes 50%.
    if (slider.getMinimum() >= 0.0 && slider.getMaximum() <= 1.0)
        return formatPercent (value);
    const auto integral = std::abs (value - std::round (value)) < 0.005f;
    return formatNumber ((double) value, integral ? 0 : 2);
}
} // namespace

std::unique_ptr<OmbrixPlainSliderReadoutAdapter> makePlainSliderReadoutAdapter()
{
    return std::make_unique<OmbrixPlainSliderReadoutAdapter>();
}

OmbrixPlainSliderReadoutAdapter::~OmbrixPlainSliderReadoutAdapter()
{
    // Unregisters from the slider and hides the card while the overlay still exists, so no
    // callback can reach a destroyed adapter.
    detach();
    overlay.reset();
}

void OmbrixPlainSliderReadoutAdapter::attach (juce::Slider& s, juce::Component* h, juce::AudioProcessorValueTreeState* state,
                                              const juce::String& id, const juce::String& t, juce::Colour a)
{
    detach();
    slider = &s;
    host = h;
    parameterState = state;
    parameterId = id;
    title = t;
    accent = a;
    applyReadoutMode();
    // False leaves out mouse events from the slider's child components, such as its text box.
    s.addMouseListener (this, false);
    s.addListener (this);
}

void OmbrixPlainSliderReadoutAdapter::detach()
{
    interacting = false;
    if (overlay != nullptr)
        overlay->hideNow();
    // The safe pointer is null once the slider has been deleted, in which case there is nothing
    // left to unregister from.
    if (auto* s = slider.getComponent())
    {
        s->removeMouseListener (this);
        s->removeListener (this);
    }
    slider = nullptr;
    host = nullptr;
    parameterState = nullptr;
    midiLearn = nullptr;
    noteDna = nullptr;
    parameterId.clear();
    title.clear();
    valueText.clear();
    baseText.clear();
    // Forces the next updateReadout to build new texts, so a newly attached slider never shows the
    // previous one's value.
    textCacheValid = false;
    lastTextUpdateMs = -100000.0;
}

void OmbrixPlainSliderReadoutAdapter::bindNoteDna (NoteDnaInteractionService* service)
{
    noteDna = service;
    // The slider needs a parameter state to bind, so this has no effect on it before attach. The
    // service is stored for any slider type, since the context menu uses it too.
    if (auto* plain = dynamic_cast<OmbrixNoteDnaPlainSlider*> (slider.getComponent()); plain != nullptr && parameterState != nullptr)
        plain->bind (service, parameterState, parameterId);
}

void OmbrixPlainSliderReadoutAdapter::applyReadoutMode()
{
    auto* s = slider.getComponent();
    if (s == nullptr)
        return;
    if (OmbrixNativeReadoutOverlay::readoutMode == ReadoutMode::Legacy)
        s->setPopupDisplayEnabled (true, true, host.getComponent(), kLegacyPopupHideMs);
    else
        s->setPopupDisplayEnabled (false, false, nullptr, kLegacyPopupHideMs);
}

void OmbrixPlainSliderReadoutAdapter::updateReadout (int kind, bool force)
{
    applyReadoutMode();
    auto* s = slider.getComponent();
    // Either component may have been deleted since attach. Detaching then clears the rest of the
    // binding, so later calls stop here as well.
    if (s == nullptr || host == nullptr || parameterState == nullptr)
    {
        detach();
        return;
    }
    if (OmbrixNativeReadoutOverlay::readoutMode != ReadoutMode::Native || ! s->isVisible())
        return;

    const auto now = juce::Time::getMillisecondCounterHiRes();
    // Formatting is skipped while the cached text is recent, which limits the work during fast
    // drags. Press and release pass force, so their text is current.
    if (force || ! textCacheValid || now - lastTextUpdateMs >= OmbrixNativeReadoutOverlay::kTextIntervalMs)
    {
        const auto value = (float) s->getValue();
        auto* parameter = parameterState->getParameter (parameterId);
        const auto formatted = formatParameterValue (parameterId, value, parameter, s);
        valueText = formatted.text.isNotEmpty() ? formatted.text : fallbackText (parameter, *s, value);
        // Empty except for an EQ mid Q above 8, where it reports the unclamped value.
        baseText = formatEqMidQ (parameterId, value);
        textCacheValid = true;
        lastTextUpdateMs = now;
    }
    if (valueText.isEmpty())
        return;

    if (overlay == nullptr)
        overlay = std::make_unique<OmbrixNativeReadoutOverlay>();

    const auto bounds = s->getLocalBounds().toFloat();
    overlay->show (s, host.getComponent(), bounds.getCentre(), bounds, title.isNotEmpty() ? title : parameterId, valueText,
                   baseText, "BASE", accent.getARGB(), false, kind, force);
}

void OmbrixPlainSliderReadoutAdapter::releaseReadout()
{
    interacting = false;
    // Passes the slider to hideFor, which lets the card linger, whereas hideCard removes it at
    // once.
    if (overlay != nullptr && slider != nullptr)
        overlay->hideFor (slider.getComponent());
}

//==============================================================================
bool OmbrixPlainSliderReadoutAdapter::noteDnaWriteOwns() const
{
    // A null or ordinary slider fails the cast and is never owned. Any nonzero mode counts, so a
    // refused write (2) also keeps this card away.
    const auto* plain = dynamic_cast<const OmbrixNoteDnaPlainSlider*> (slider.getComponent());
    return plain != nullptr && plain->getWriteMode() != 0;
}

void OmbrixPlainSliderReadoutAdapter::hideCard()
{
    if (overlay != nullptr)
        overlay->hideNow();
}

void OmbrixPlainSliderReadoutAdapter::mouseMove (const juce::MouseEvent&)
{
    if (! interacting)
        updateReadout (0, false);
}

void OmbrixPlainSliderReadoutAdapter::mouseExit (const juce::MouseEvent&)
{
    if (! interacting)
        hideCard();
}

void OmbrixPlainSliderReadoutAdapter::mouseDown (const juce::MouseEvent& e)
{
    applyReadoutMode();
    // Tested before write ownership, so the menu opens even while a write owns the slider.
    if (e.mods.isRightButtonDown())
    {
        interacting = false;
        hideCard();
        showContextMenu();
        return;
    }
    if (noteDnaWriteOwns())
    {
        interacting = false;
        hideCard();
        return;
    }
    interacting = true;
    updateReadout (1, true);
}

void OmbrixPlainSliderReadoutAdapter::mouseDrag (const juce::MouseEvent&)
{
    if (noteDnaWriteOwns())
        return;
    interacting = true;
    updateReadout (2, false);
}

void OmbrixPlainSliderReadoutAdapter::mouseUp (const juce::MouseEvent&)
{
    if (noteDnaWriteOwns())
    {
        interacting = false;
        hideCard();
        return;
    }
    // Refreshes the card with the final value before the release, as the last drag update may have
    // reused older text.
    updateReadout (4, true);
    releaseReadout();
}

void OmbrixPlainSliderReadoutAdapter::sliderValueChanged (juce::Slider*)
{
    // Only refreshes a card already on screen, so a value changed from elsewhere does not make one
    // appear.
    if (overlay != nullptr && overlay->isVisible())
        updateReadout (interacting ? 2 : 0, false);
}

void OmbrixPlainSliderReadoutAdapter::sliderDragStarted (juce::Slider*)
{
    interacting = true;
    updateReadout (1, true);
}

void OmbrixPlainSliderReadoutAdapter::sliderDragEnded (juce::Slider*)
{
    updateReadout (4, true);
    releaseReadout();
}

void OmbrixPlainSliderReadoutAdapter::showContextMenu()
{
    auto* s = slider.getComponent();
    if (s == nullptr)
        return;
    if (midiLearn == nullptr)
    {
        showReadoutModeMenu (s);
        return;
    }

    juce::PopupMenu menu;
    addReadoutModeItems (menu, s);
    addMidiLearnItems (menu, *midiLearn, parameterId, true);
    // The menu returns before the user chooses, so the callback captures local copies and never
    // touches the adapter. The slider is checked through its safe pointer; the manager and service
    // are plain pointers and must outlive the open menu.
    const juce::Component::SafePointer<juce::Slider> safe (s);
    auto* manager = midiLearn;
    auto* service = noteDna;
    const auto id = parameterId;
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (s), [safe, manager, service, id] (int result)
                        {
                            if (safe != nullptr)
                                handleMidiLearnMenuResult (result, *manager, service, id); });
}
} // namespace OMBRIX::UI
