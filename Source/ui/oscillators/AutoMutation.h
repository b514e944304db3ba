/*
    AutoMutation: the AUTO switch of an oscillator's Mutate, as the Prism
    card and the R&D page both drive it. While AUTO is on, a change of a
    control the Mutate depends on schedules a re-application of the
    current mutation with its stored seed; a burst of changes gives one
    re-application, the given delay after the last change.

    Whether a re-application is needed is decided by a text signature of
    everything it depends on (oscillator, Forge mode, mode, amount, the
    three SMF controls, the seed or, before the first Mutate, the bootstrap
    key, and the source table or Forge recipe). A signature equal to the
    last applied one is skipped; forget() makes the next one run anyway.
    The processor only queues the Mutate job, so applying never blocks;
    the table arrives with a later processor tick.

    The owner says when AUTO applies at all (its own DNA Flux or view
    state); the switch itself is the processor's state property. Message
    thread only; a delayed call that finds its owner gone does nothing.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class TableMutation;
}

namespace OMBRIX::UI
{
class AutoMutation
{
public:
    /** The delay after a control change, in ms. */
    static constexpr int kDebounceMs = 160;
    /** The delay after AUTO is switched on, in ms. */
    static constexpr int kSwitchOnDelayMs = 20;

    /** How the helper waits and reads the time; each empty member takes JUCE's. */
    struct Timing
    {
        /** Runs call on the message thread after delayMs (JUCE's Timer::callAfterDelay). */
        std::function<void (int delayMs, std::function<void()> call)> callAfter;
        /** A millisecond counter (JUCE's high-resolution one). */
        std::function<double()> nowMs;
    };

    /** For oscillator 1 or 2; applicable tells whether the owner lets AUTO act now (empty: always). */
    AutoMutation (OMBRIX::Processor::TableMutation& mutation, const juce::AudioProcessorValueTreeState& parameters, int oscillator,
                  std::function<bool()> applicable = {}, Timing timing = {});
    ~AutoMutation();

    /** The signature of the current settings; empty while AUTO is off or does not apply. */
    juce::String signature() const;

    /** The signature's text for oscillator 1 or 2, whatever AUTO is. */
    static juce::String signatureOf (const juce::AudioProcessorValueTreeState& parameters, int oscillator);

    /** Schedules a re-application after delayMs, replacing one still waiting; nothing while AUTO does not apply. */
    void schedule (int delayMs);

    /** Re-applies now when the signature is new: true when the Mutate job was queued. */
    bool apply();

    /** The next re-application runs even if the signature repeats. */
    void forget() { lastSignature.clear(); }

    const juce::String& getLastSignature() const noexcept { return lastSignature; }
    /** When the last re-application was queued, on the timing's counter; -1 before the first. */
    double getLastApplyMs() const noexcept { return lastApplyMs; }
    double nowMs() const;

    /** Runs after every queued re-application. */
    std::function<void()> onApplied;

private:
    bool isForgeMode() const;

    OMBRIX::Processor::TableMutation& mutation;
    const juce::AudioProcessorValueTreeState& parameters;
    const int oscillator;
    std::function<bool()> applicable;
    Timing timing;
    juce::String lastSignature;
    double lastApplyMs = -1.0;
    int generation = 0;
    std::shared_ptr<AutoMutation*> self;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AutoMutation)
};
} // namespace OMBRIX::UI
