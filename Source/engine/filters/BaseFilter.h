// The filter model interface. Every filter type of the dual filter unit is
// realised by a model derived from BaseFilter; the voices' filters, the editor's
// response graph and the processor's filter display all drive models only
// through these operations. A model is used by one thread at a time.
#pragma once

#include <juce_dsp/juce_dsp.h>

namespace OMBRIXFilters
{

class BaseFilter
{
public:
    /** Models are owned through a pointer to this interface and deleted through it. */
    virtual ~BaseFilter() = default;

    /** Takes the sample rate, maximum block size and channel count, sizes the
        per-channel state and leaves the model reset. Not real-time safe. */
    virtual void prepare (const juce::dsp::ProcessSpec& spec) = 0;

    /** Clears the running state (filter memories, delay lines, feedback); keeps parameters. */
    virtual void reset() = 0;

    /** Filters the block in place; the block has no more channels than prepared. */
    virtual void process (juce::dsp::AudioBlock<float>& block) = 0;

    /** Stores the controls for the next process: cutoff in Hz, resonance 0..1,
        drive 0..1, character 0..3 and the played note's frequency in Hz.
        Non-finite values give the model's defaults. */
    virtual void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) = 0;

    /** Runs once on the first process after the model was reset or switched in,
        after setParameters and before audio. Does nothing unless a model needs it. */
    virtual void settleAfterReset() {}

    /** Backs the memory the model writes while it plays with pages, without writing it, for a model that
        keeps its buffers on untouched pages until it plays: so that the block it starts in takes no page
        faults. Any thread but the audio thread, between two prepares. Does nothing for the other models. */
    virtual void makeResident() const noexcept {}

    /** Linear magnitude (not dB) of the model's response at frequencyHz for the
        last parameters, in closed form; does not touch the running state.
        Gives 1 for a non-finite frequency or an invalid sample rate. */
    virtual double magnitudeAt (double frequencyHz, double sampleRate) const = 0;
};

} // namespace OMBRIXFilters
