/*
    FeedbackNetworkEngine: what Event Horizon and Prism share, a LineBank
    between two chains of input all-passes, driven by NetworkControls, and
    the one sample loop that runs it. Each sample advances the controls (and
    every 16th, unless frozen, has the algorithm recompute its coefficients),
    passes each side through its diffusers, reads every line, lets the
    algorithm mix what it read, writes the mix back through the lines'
    filters with the input added, and takes the wet output from the lines as
    read.

    An algorithm derives from it (naming itself as Derived) and gives only
    what differs, as members the loop calls without a virtual call:
    - lineLengths (size, sampleRate): the lines' lengths in samples;
    - refreshCoefficients (values): the coefficients for the smoothed values;
    - modulationDepth (values): the depth of the lines' modulation;
    - mixLines (read, mixed, values): the feedback matrix, read into mixed;
    - kInputGain: the input's gain into the lines before the freeze fade;
    - leftOutput (read), rightOutput (read): the wet output taps.
    Its prepare calls prepareNetwork first and startAtRest last.
*/
#pragma once

#include "engine/fx/modules/reverb/LineBank.h"

#include <array>

namespace Vavavovuz
{
template <typename Derived, size_t NumLines, size_t NumDiffusers>
class FeedbackNetworkEngine : public IEngine
{
public:
    static constexpr int kNumLines = (int) NumLines;

    /** What the lines give or take at one sample, one value a line. */
    using Lines = std::array<float, NumLines>;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override
    {
        auto& block = context.getOutputBlock();
        const auto numSamples = block.getNumSamples();
        const auto numChannels = block.getNumChannels();

        if (controls.isBypassed() || numSamples == 0 || numChannels == 0 || ! bank.lines[0].line.isPrepared())
            return;

        const juce::ScopedNoDenormals noDenormals;
        auto& algorithm = static_cast<Derived&> (*this);
        auto* left = block.getChannelPointer (0);
        auto* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;
        Lines read {}, mixed {};

        for (size_t n = 0; n < numSamples; ++n)
        {
            const auto values = controls.next();

            if (controls.refreshDue())
                algorithm.refreshCoefficients (values);

            auto xL = left[n];
            auto xR = right != nullptr ? right[n] : xL;

            xL = processChain (leftDiffusers, xL);
            xR = processChain (rightDiffusers, xR);

            bank.read (read, algorithm.modulationDepth (values), controls.isFrozen(), sampleRate);
            algorithm.mixLines (read, mixed, values);
            bank.write (mixed, values.freeze, Derived::kInputGain * controls.inputGain (values.freeze), xL, xR);

            left[n] = Derived::leftOutput (read);

            if (right != nullptr)
                right[n] = Derived::rightOutput (read);
        }
    }

    /** Clears the lines, their filters and the diffusers, and restarts the refresh count. */
    void reset() noexcept override
    {
        bank.reset();
        resetChain (leftDiffusers);
        resetChain (rightDiffusers);
        controls.resetRefresh();
    }

    void setParameters (const ReverbEngineParams& params) noexcept override { controls.setParameters (params); }

protected:
    /** Line lengths in samples: each base length in milliseconds times the scale. */
    static Lines scaledLengths (const Lines& baseMs, float scale, double sampleRate) noexcept
    {
        Lines lengths {};

        for (size_t i = 0; i < NumLines; ++i)
            lengths[i] = baseMs[i] * 0.001f * scale * (float) sampleRate;

        return lengths;
    }

    /** Adopts the sample rate and sizes the lines. Allocates. */
    void prepareNetwork (const juce::dsp::ProcessSpec& spec)
    {
        sampleRate = std::max (spec.sampleRate, 1.0);
        controls.prepare (sampleRate);
        bank.prepare (sampleRate);
    }

    /** The end of every prepare: the lines at the lengths, and the coefficients, of the controls' start values
        (size, tone and low decay 0.5, character and freeze 0), and everything cleared. */
    void startAtRest() noexcept
    {
        auto& algorithm = static_cast<Derived&> (*this);
        bank.setLengthTargets (Derived::lineLengths (0.5f, sampleRate));
        bank.adoptLengths();
        algorithm.refreshCoefficients ({ 0.5f, 0.5f, 0.5f, 0.0f, 0.0f });
        algorithm.reset();
    }

    double sampleRate = 44100.0;
    LineBank<NumLines> bank;
    std::array<juce::dsp::IIR::Filter<float>, NumDiffusers> leftDiffusers, rightDiffusers;
    NetworkControls controls;
};
} // namespace Vavavovuz
