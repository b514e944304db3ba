/*
 * Ties one ring and one menu to four parameters of an LFO: the free rate, the sync division, the
 * sync switch and the shape. The ring stands for the division while sync is on and for the free
 * rate otherwise, and the sync parameter is read afresh at each use, so no mode is cached here.
 * Ring values are normalised 0..1 numbers either way. Menu choices are written through
 * writeInGesture, and those that touch sync or division then set the displayed value again.
 */
#include "ui/modulation/LfoSourceOrb.h"

namespace OMBRIX::UI
{
namespace
{
/** A choice's index as the 0..1 value a host writes for it. */
float choiceFraction (int index, int numChoices)
{
    // Five choices put index 2 at 2 / 4 = 0.5; a list of one or none gives 0 instead of dividing
    // by zero.
    return numChoices < 2 ? 0.0f : (float) index / (float) (numChoices - 1);
}
} // namespace

LfoSourceOrb::LfoSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int index, juce::Colour orbColour,
                            const juce::String& fullLabel, int lfoNumber)
    : SourceOrb (parameterState, index, orbColour, fullLabel, true),
      rateId ("LFO" + juce::String (lfoNumber) + "_RATE"),
      rateSyncId ("LFO" + juce::String (lfoNumber) + "_RATE_SYNC"),
      syncId ("LFO" + juce::String (lfoNumber) + "_SYNC"),
      shapeId ("LFO" + juce::String (lfoNumber) + "_SHAPE")
{
    // Runs in the body because currentRingValue looks parameters up by the ids initialised above.
    setDisplayedValue (currentRingValue());
}

LfoSourceOrb::~LfoSourceOrb()
{
    // Closes a gesture still open when the orb goes away, so the host gets an end for its begin.
    endValueGesture();
}

juce::AudioParameterFloat* LfoSourceOrb::rateParameter() const
{
    // Null when the id is unknown or the parameter has another type, so callers check before use.
    return dynamic_cast<juce::AudioParameterFloat*> (apvts.getParameter (rateId));
}

juce::AudioParameterChoice* LfoSourceOrb::rateSyncParameter() const
{
    return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (rateSyncId));
}

juce::AudioParameterBool* LfoSourceOrb::syncParameter() const
{
    return dynamic_cast<juce::AudioParameterBool*> (apvts.getParameter (syncId));
}

juce::AudioParameterChoice* LfoSourceOrb::shapeParameter() const
{
    return dynamic_cast<juce::AudioParameterChoice*> (apvts.getParameter (shapeId));
}

bool LfoSourceOrb::isSynced() const
{
    auto* sync = syncParameter();
    return sync != nullptr && sync->get();
}

juce::RangedAudioParameter* LfoSourceOrb::ringParameter() const
{
    if (isSynced())
        return rateSyncParameter();

    return rateParameter();
}

float LfoSourceOrb::currentRingValue() const
{
    if (isSynced())
    {
        auto* division = rateSyncParameter();
        return division != nullptr ? choiceFraction (division->getIndex(), division->choices.size()) : getDisplayedValue();
    }

    if (auto* rate = rateParameter())
        return rate->convertTo0to1 (rate->get());

    return getDisplayedValue();
}

//==============================================================================
void LfoSourceOrb::applyValue (float newValue)
{
    if (auto* parameter = ringParameter())
        parameter->setValueNotifyingHost (newValue);
}

void LfoSourceOrb::beginValueGesture()
{
    endValueGesture();
    // Kept so the end reaches the parameter that got the begin, even if sync is switched in
    // between.
    gestureParameter = ringParameter();
    if (gestureParameter != nullptr)
        gestureParameter->beginChangeGesture();
}

void LfoSourceOrb::endValueGesture()
{
    if (gestureParameter != nullptr)
        gestureParameter->endChangeGesture();

    gestureParameter = nullptr;
}

//==============================================================================
void LfoSourceOrb::populateMenu (juce::PopupMenu& menu)
{
    const auto synced = isSynced();

    menu.addSectionHeader (getLabel());
    menu.addSectionHeader ("Sync");
    menu.addItem (freeRunItem, "Free-run (Hz)", true, ! synced);
    menu.addItem (beatLockedItem, "Beat-locked (Sync)", true, synced);

    if (auto* division = rateSyncParameter())
    {
        juce::PopupMenu timing;
        const auto texts = division->getAllValueStrings();
        // The index travels in the id: the third division is 1102. It is ticked only while synced.
        for (int i = 0; i < texts.size(); ++i)
            timing.addItem (firstDivisionItem + i, texts[i], true, synced && i == division->getIndex());

        if (timing.getNumItems() > 0)
            menu.addSubMenu ("Sync timing", timing);
    }

    if (auto* rate = rateParameter())
        menu.addItem (freeRateItem, "Free rate: " + juce::String (rate->get(), 2) + " Hz", ! synced, false);

    if (auto* shape = shapeParameter())
    {
        menu.addSeparator();
        menu.addSectionHeader ("Shape");
        const auto texts = shape->getAllValueStrings();
        for (int i = 0; i < texts.size(); ++i)
            menu.addItem (firstShapeItem + i, texts[i], true, i == shape->getIndex());
    }
}

void LfoSourceOrb::handleMenuResult (int itemId)
{
    if (itemId <= 0)
        return;

    if (itemId == freeRunItem || itemId == beatLockedItem)
    {
        if (auto* sync = syncParameter())
        {
            // Written first, since currentRingValue then reads the new mode to pick which
            // parameter the ring shows.
            writeInGesture (*sync, itemId == beatLockedItem ? 1.0f : 0.0f);
            setDisplayedValue (currentRingValue());
        }
        return;
    }

    if (itemId >= firstDivisionItem && itemId < firstShapeItem)
    {
        auto* division = rateSyncParameter();
        const auto i = itemId - firstDivisionItem;
        if (division == nullptr || i >= division->choices.size())
            return;

        const auto x = choiceFraction (i, division->choices.size());
        // The division is written before sync is switched on, so the LFO is already at the chosen
        // division when it locks.
        writeInGesture (*division, x);

        // Choosing a division locks the LFO to the beat.
        if (auto* sync = syncParameter(); sync != nullptr && ! sync->get())
            writeInGesture (*sync, 1.0f);

        setDisplayedValue (x);
        return;
    }

    // The free rate entry, 1300, is only a read-out; without the exclusion it would count as shape
    // 100.
    if (itemId >= firstShapeItem && itemId != freeRateItem)
    {
        auto* shape = shapeParameter();
        const auto i = itemId - firstShapeItem;
        if (shape != nullptr && i < shape->choices.size())
            writeInGesture (*shape, choiceFraction (i, shape->choices.size()));
    }
}
} // namespace OMBRIX::UI
