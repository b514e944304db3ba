/*
    ParameterChangeCounter: counts the changes of the processor's parameters,
    so the audio callback can tell that none happened since its last
    snapshot and keep the engine settings it has.

    It listens to the processor itself (one registration for every
    parameter). JUCE calls a processor's listeners after every parameter
    listener, so after the parameter tree has stored the raw value the
    snapshot reads: whoever sees the count move sees that value. A change
    made while the snapshot runs moves the count again, and the next block
    takes it. Any thread; lock-free.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

namespace OMBRIX::Processor
{
class ParameterChangeCounter : public juce::AudioProcessorListener
{
public:
    /** The number of parameter changes so far. */
    std::uint64_t getCount() const noexcept { return count.load (std::memory_order_acquire); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override
    {
        count.fetch_add (1, std::memory_order_acq_rel);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    std::atomic<std::uint64_t> count { 0 };
};
} // namespace OMBRIX::Processor
