/*
    The Transform lane's writes: every move is relative to the value the
    loaded sound already has (a delta, a scale, a floor, a ceiling or a
    two-value toggle), bent by the attempt's intensity, and goes through the
    effect suppressors and then the approved write gate. Beside them: the
    two positive effect contracts (a delay or reverb request changes its mix
    and a secondary control), the support write that keeps a cue group from
    changing nothing, and a complete modulation route into MOD1..MOD8.

    Inside one Transform compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PromptCueTests.h"

namespace ombrix::intent
{
/** One attempt's variant (0..3), cycle and strength (0.45..1.65). */
struct TransformIntensity
{
    int variant = 0;
    int cycle = 0;
    float scale = 1.0f;

    static TransformIntensity forAttempt (int attemptIndex);
};

class TransformWrites
{
public:
    TransformWrites (ApprovedWrites& writes, const CloseDryFlags& flags, const TransformIntensity& intensity) noexcept
        : writes (writes), flags (flags), intensity (intensity)
    {
    }

    /** The suppressors first (a suppressed family gets its off value, not this one), then the gate. */
    bool write (const juce::String& id, float value);

    bool add (const juce::String& id, float delta);                       ///< present values only: current + delta x scale
    bool scale (const juce::String& id, float factor);                    ///< present values only
    bool atLeast (const juce::String& id, float floor);                   ///< absent reads as 0
    bool atMost (const juce::String& id, float ceiling);                  ///< absent reads as the ceiling
    bool toggle (const juce::String& id, float primary, float alternate); ///< the alternate only when already the primary

    /** True when the report holds a change line for the id. */
    bool hasChange (const juce::String& id) const;

    void positiveDelayContract (const juce::String& tag);
    void positiveReverbContract (const juce::String& tag);

    /** One support toggle when the group that began at `changesBefore` changed nothing. */
    void supportWrite (int changesBefore, const juce::String& tag, int group);

    /** A complete route in the preferred slot, else the first empty one of MOD1..MOD8; false when none. */
    bool modRoute (int preferredSlot, int source, int destination, float depth, const juce::String& tag);

    int changeCount() const noexcept { return writes.getReport().changeCount(); }
    const TransformIntensity& getIntensity() const noexcept { return intensity; }
    ApprovedWrites& getWrites() noexcept { return writes; }

private:
    std::optional<float> current (const juce::String& id) const { return writes.getState().read (id); }
    bool isModSlotEmpty (int slot) const;

    ApprovedWrites& writes;
    CloseDryFlags flags;
    TransformIntensity intensity;
};
} // namespace ombrix::intent
