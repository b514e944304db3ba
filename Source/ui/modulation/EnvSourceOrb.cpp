/*
 * Turns ring edits and menu picks into writes to the mode parameter, the time scale parameter or
 * the Note DNA write gesture. beginValueGesture chooses where a time scale edit goes and keeps the
 * choice in noteDnaState; applyValue follows it, and endValueGesture closes what was opened and
 * clears the choice. Values therefore belong between those two calls, and the destructor closes an
 * edit still open.
 */
#include "ui/modulation/EnvSourceOrb.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
EnvSourceOrb::EnvSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int index, juce::Colour orbColour,
                            const juce::String& fullLabel, const juce::String& modeParameterId,
                            NoteDnaInteractionService* service)
    : SourceOrb (parameterState, index, orbColour, fullLabel, true), modeId (modeParameterId), noteDna (service)
{
    showTimeScale();
}

EnvSourceOrb::~EnvSourceOrb()
{
    // An edit still open when the orb goes keeps what it wrote.
    if (noteDnaState == NoteDnaState::Writing && ownsWriteGesture())
        service()->writeGesture.finish();

    if (parameterGestureOpen)
        if (auto* scale = timeScaleParameter())
            scale->endChangeGesture();
}

juce::AudioParameterChoice* EnvSourceOrb::modeParameter() const
{
    return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (modeId));
}

juce::AudioParameterFloat* EnvSourceOrb::timeScaleParameter() const
{
    return dynamic_cast<juce::AudioParameterFloat*> (apvts.getParameter (timeScaleId));
}

NoteDnaInteractionService* EnvSourceOrb::service() const
{
    return noteDna;
}

// The gesture lives in the service and records the component that began it, so this orb's own
// state is not enough: finishing without this check could end another component's edit.
bool EnvSourceOrb::ownsWriteGesture() const
{
    auto* s = service();
    return s != nullptr && s->writeGesture.isActive() && s->writeGesture.getComponent() == this;
}

void EnvSourceOrb::showTimeScale()
{
    if (auto* scale = timeScaleParameter())
        setDisplayedValue (scale->convertTo0to1 (scale->get()));
}

//==============================================================================
void EnvSourceOrb::beginValueGesture()
{
    // Closing any earlier edit first keeps the parameter's begin and end calls paired when two
    // begins arrive in a row.
    endValueGesture();

    if (auto* s = service())
    {
        // A result of 1 opens the gesture for this orb, 0 leaves the state at None so the
        // parameter is edited below, and anything else drops the edit.
        const auto result = s->writeGesture.begin (this, { timeScaleId }, noteDnaGestureName);
        if (result == 1)
            noteDnaState = NoteDnaState::Writing;
        else if (result != 0)
            noteDnaState = NoteDnaState::Refused;
    }

    if (noteDnaState == NoteDnaState::None)
        if (auto* scale = timeScaleParameter())
        {
            scale->beginChangeGesture();
            parameterGestureOpen = true;
        }
}

void EnvSourceOrb::applyValue (float newValue)
{
    auto* scale = timeScaleParameter();
    if (scale == nullptr)
        return;

    if (noteDnaState == NoteDnaState::Writing)
    {
        // The gesture takes the value in the parameter's own units while the ring works in 0..1,
        // hence the conversion.
        if (auto* s = service())
            s->writeGesture.setContinuousValue (timeScaleId, scale->convertFrom0to1 (newValue));
    }
    else if (noteDnaState == NoteDnaState::None)
    {
        scale->setValueNotifyingHost (newValue);
    }
}

void EnvSourceOrb::endValueGesture()
{
    if (noteDnaState == NoteDnaState::Writing && ownsWriteGesture())
        service()->writeGesture.finish();

    if (parameterGestureOpen)
        if (auto* scale = timeScaleParameter())
            scale->endChangeGesture();

    parameterGestureOpen = false;
    noteDnaState = NoteDnaState::None;
    // The ring returns to the parameter's value, so after a lock write or a refused edit it does
    // not stay where it was dragged.
    showTimeScale();
}

//==============================================================================
void EnvSourceOrb::populateMenu (juce::PopupMenu& menu)
{
    menu.addSectionHeader (getLabel());

    auto* mode = modeParameter();
    if (mode == nullptr)
        return;

    const auto isMseg = mode->getIndex() != 0;
    menu.addSectionHeader ("Mode");
    menu.addItem (dahdsrItem, "DAHDSR / classic", true, ! isMseg);
    menu.addItem (msegItem, "MSEG", true, isMseg);

    if (isMseg && timeScaleParameter() != nullptr)
    {
        menu.addSeparator();
        menu.addItem (resetTimeScaleItem, "Reset MSEG time scale");
    }
}

void EnvSourceOrb::handleMenuResult (int itemId)
{
    if (itemId == dahdsrItem || itemId == msegItem)
    {
        if (auto* mode = modeParameter())
            writeInGesture (*mode, itemId == msegItem ? 1.0f : 0.0f);
        return;
    }

    if (itemId != resetTimeScaleItem)
        return;

    auto* scale = timeScaleParameter();
    if (scale == nullptr)
        return;

    const auto& range = scale->getNormalisableRange();
    // The reset goes to the midpoint of the range in the parameter's own units: a range of 1 to 5
    // would give 3. On a skewed range that need not be 0.5 on the ring, so the parameter route
    // converts it.
    const auto middle = (range.start + range.end) / 2.0f;

    beginValueGesture();
    if (noteDnaState == NoteDnaState::Writing)
    {
        if (auto* s = service())
            s->writeGesture.setContinuousValue (timeScaleId, middle);
    }
    else if (noteDnaState == NoteDnaState::None)
    {
        applyValue (scale->convertTo0to1 (middle));
    }
    endValueGesture();
}
} // namespace OMBRIX::UI
