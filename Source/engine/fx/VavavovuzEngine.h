/*
    VavavovuzEngine: the modular FX rack behind the voices, up to eight
    modules in a chain.

    The message thread edits the chain's slot table and queues a command for
    each edit; the audio thread applies the queued commands at the start of
    its next block, so structural edits never lock the audio thread. A 33 ms
    message-thread timer frees modules the audio thread retired. The module
    types, the command queue and the audio-side cells grow here; until a
    module type exists the chain stays empty and addModule reports an unknown
    type with an empty id.
*/
#pragma once

#include "engine/fx/ModularFXEngine.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_events/juce_events.h>

class VavavovuzEngine : public ModularFXEngine,
                        public juce::ChangeBroadcaster,
                        private juce::Timer
{
public:
    /** Creates an empty chain and starts the 33 ms timer. */
    VavavovuzEngine();
    ~VavavovuzEngine() override;

    juce::String addModule (int position, const juce::String& typeName) override;
    void removeModule (const juce::String& moduleId) override;
    void moveModule (int fromPosition, int toPosition) override;
    void setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed) override;

    /** Number of modules in the message-side chain. */
    int getNumModules() const noexcept { return numSlots; }

    /** Interval of the retire timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 33;

private:
    void timerCallback() override;

    int numSlots = 0;
    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    bool prepared = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzEngine)
};
