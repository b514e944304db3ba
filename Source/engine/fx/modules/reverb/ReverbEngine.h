/*
    The interface of the reverb module's algorithms and the record of
    resolved values the module hands them once per block.

    An algorithm gets a block that already holds the pre-delayed input and
    replaces it with its wet signal only; the module adds the dry signal,
    ducking, width and mix around it. Every operation but prepare and the
    destructor runs on the audio thread and neither locks nor allocates.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

namespace Vavavovuz
{
/** The block's resolved reverb values. */
struct ReverbEngineParams
{
    float preDelayMs = 0.0f; ///< 0..250 ms
    float mix = 0.5f;        ///< 0..1
    float width = 1.0f;      ///< 0..1
    bool bypass = false;
    bool freeze = false;
    float size = 0.5f;      ///< 0..1
    float tone = 0.5f;      ///< 0..1
    float lowDecay = 0.5f;  ///< 0..1
    float character = 0.0f; ///< 0..1
    float ducking = 0.0f;   ///< 0..1, not modulated
};

class IEngine
{
public:
    virtual ~IEngine() = default;

    /** Adopts the sample rate and channel layout, sizes the delay lines and computes every coefficient.
        Allocates: never on the audio thread. */
    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;

    /** Clears every delay line, filter state and tail; parameters and smoothers keep their values. */
    virtual void reset() noexcept = 0;

    /** Replaces the block (the pre-delayed input) with the algorithm's wet signal. */
    virtual void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept = 0;

    /** Takes the block's resolved values; may be called every block. */
    virtual void setParameters (const ReverbEngineParams& params) noexcept = 0;
};
} // namespace Vavavovuz
