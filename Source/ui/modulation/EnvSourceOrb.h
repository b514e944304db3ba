/*
    EnvSourceOrb: the orb of one of the four envelopes. Its ring shows and
    edits the one global MSEG time scale that all four share; its menu
    switches this envelope between DAHDSR and MSEG and resets the time scale.
    While Note DNA WRITE is armed the ring writes the selected note's lock
    through the Note DNA write gesture instead of the parameter; otherwise
    each ring drag and wheel step is one change gesture on the parameter.
*/
#pragma once

#include "ui/modulation/SourceOrb.h"

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class EnvSourceOrb : public SourceOrb
{
public:
    /** Menu ids. */
    enum MenuId
    {
        dahdsrItem = 2001,
        msegItem = 2002,
        resetTimeScaleItem = 2003
    };

    /** Whether the running ring edit goes to a Note DNA lock. */
    enum class NoteDnaState
    {
        None = 0,    ///< edits go to the parameter
        Writing = 1, ///< a Note DNA write gesture of this orb is open
        Refused = 2  ///< the Note DNA service refused the write: edits are dropped
    };

    /** The name of the undo step a Note DNA write of the ring makes. */
    static constexpr const char* noteDnaGestureName = "Note DNA MSEG Time";

    /** modeParameterId is the envelope's DAHDSR/MSEG choice; noteDna (may be null) is the editor's
        Note DNA service the ring writes through. */
    EnvSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex, juce::Colour colour,
                  const juce::String& label, const juce::String& modeParameterId, NoteDnaInteractionService* noteDna);
    ~EnvSourceOrb() override;

    NoteDnaState getNoteDnaState() const noexcept { return noteDnaState; }

protected:
    void applyValue (float newValue) override;
    void beginValueGesture() override;
    void endValueGesture() override;
    void populateMenu (juce::PopupMenu& menu) override;
    void handleMenuResult (int itemId) override;

private:
    juce::AudioParameterChoice* modeParameter() const;
    juce::AudioParameterFloat* timeScaleParameter() const;
    NoteDnaInteractionService* service() const;
    /** True while the service's write gesture is running and belongs to this orb. */
    bool ownsWriteGesture() const;
    void showTimeScale();

    const juce::String modeId;
    const juce::String timeScaleId { "MSEG_TIME_SCALE" };
    NoteDnaInteractionService* const noteDna;
    NoteDnaState noteDnaState = NoteDnaState::None;
    bool parameterGestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvSourceOrb)
};
} // namespace OMBRIX::UI
