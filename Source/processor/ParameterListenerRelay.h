/*
    ParameterListenerRelay: how the processor hears its parameters.

    The processor needs two things of every parameter change: every
    notification (and every gesture) of every parameter, and, for the
    listened ids, the parameter's new plain value once it moved, as the
    value-tree state's per-id listeners deliver it. Registering 2066 per-id
    listeners, and removing them again, costs a search of the value-tree
    state's id map each; so the relay listens on the parameter objects
    themselves, found by their place in the layout, and passes both kinds of
    notification on.

    It starts listening on the new parameter objects before the value-tree
    state takes them over. JUCE calls a parameter's listeners last-registered
    first, so the relay hears a change after the value-tree state has stored
    the raw value the processor reads, as a per-id listener did. A listened
    parameter's change is passed on as the value-tree state passes it on:
    with its plain value (the parameter's value as the state denormalises
    it), at its first notification and afterwards only when that value moved.
    Until connect(), and after detach(), it passes nothing on, but it keeps
    track of every value, so a notification before connect() counts as the
    first one, as it does for the value-tree state.

    Threads. Notifications arrive on whichever thread set the value, the
    audio thread included: the relay only reads and writes atomics and calls
    the targets on that thread. connect() and detach() run on the thread that
    creates and destroys the processor, while no other thread sets values.
*/
#pragma once

#include "processor/parameters/ParameterList.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <vector>

namespace OMBRIX::Processor
{
class ParameterLayoutTables;
}

namespace OMBRIX::Processor
{
class ParameterListenerRelay : private juce::AudioProcessorParameter::Listener
{
public:
    /** A relay for parameters made from these tables' specs. */
    explicit ParameterListenerRelay (const ParameterLayoutTables& tables);
    ~ParameterListenerRelay() override;

    /** Listens on each new parameter, which are in the order of the layout's specs; before the value-tree
        state takes them over. */
    void listenTo (const ParameterList& parameters);

    /** From now on, every notification and gesture goes to everyChange, and a listened parameter's change
        of plain value to listenedChange. */
    void connect (juce::AudioProcessorParameter::Listener& everyChange,
                  juce::AudioProcessorValueTreeState::Listener& listenedChange);

    /** Passes nothing on any more and stops listening; while the parameters still exist. */
    void detach();

private:
    struct ListenedValue
    {
        std::atomic<float> plain { 0.0f };
        std::atomic<bool> notified { false };
    };

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    /** The parameter at the processor's index, or nullptr. */
    juce::RangedAudioParameter* parameterAt (int parameterIndex) const noexcept;

    const ParameterLayoutTables& tables;
    std::vector<juce::RangedAudioParameter*> listenedTo;
    std::unique_ptr<ListenedValue[]> listenedValues;
    std::atomic<juce::AudioProcessorParameter::Listener*> everyTarget { nullptr };
    std::atomic<juce::AudioProcessorValueTreeState::Listener*> listenedTarget { nullptr };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParameterListenerRelay)
};
} // namespace OMBRIX::Processor
