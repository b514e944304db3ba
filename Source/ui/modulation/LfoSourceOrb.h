/*
    LfoSourceOrb: the orb of one of the eight LFOs. Its ring shows and edits
    the LFO's rate: the sync division while the LFO is beat-locked, the free
    rate otherwise. Its menu switches between free-running and beat-locked,
    picks a division (which also locks the LFO to the beat) and a shape.
    Each ring drag and each wheel step is one change gesture on the parameter
    it writes, so a host records it as one edit.
*/
#pragma once

#include "ui/modulation/SourceOrb.h"

namespace OMBRIX::UI
{
class LfoSourceOrb : public SourceOrb
{
public:
    /** Menu ids. */
    enum MenuId
    {
        freeRunItem = 1001,
        beatLockedItem = 1002,
        firstDivisionItem = 1100,
        firstShapeItem = 1200,
        freeRateItem = 1300
    };

    /** The orb of LFO n (1..8) as source id sourceIndex. */
    LfoSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex, juce::Colour colour,
                  const juce::String& label, int lfoNumber);
    ~LfoSourceOrb() override;

protected:
    void applyValue (float newValue) override;
    void beginValueGesture() override;
    void endValueGesture() override;
    void populateMenu (juce::PopupMenu& menu) override;
    void handleMenuResult (int itemId) override;

private:
    juce::AudioParameterFloat* rateParameter() const;
    juce::AudioParameterChoice* rateSyncParameter() const;
    juce::AudioParameterBool* syncParameter() const;
    juce::AudioParameterChoice* shapeParameter() const;
    bool isSynced() const;
    /** The parameter the ring writes now: the division while synced, else the free rate. */
    juce::RangedAudioParameter* ringParameter() const;
    /** The ring value of the LFO's current setting. */
    float currentRingValue() const;

    const juce::String rateId, rateSyncId, syncId, shapeId;
    juce::RangedAudioParameter* gestureParameter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoSourceOrb)
};
} // namespace OMBRIX::UI
