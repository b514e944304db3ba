/*
    A headless render of the whole instrument: the processor driven directly,
    with no plug-in wrapper, from a small score of notes, controllers, pitch
    bend and parameter automation placed at sample positions.

    Every random source of the sound is seeded from one number before the
    first block, so the same score renders the same samples run after run.
    Parameters change the way a host changes them (through the parameter's
    host interface, which the tree's raw values and so the per-block
    snapshot follow); an automation point splits the block there, so the
    block from that sample on reads the new value.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace OMBRIX::Testing
{
/** One thing a score does at one sample: a MIDI message or a parameter change. */
struct ScoreEvent
{
    int sample = 0;            ///< position in samples from the start of the render
    bool isParameter = false;  ///< true: a parameter change, false: a MIDI message
    juce::MidiMessage message; ///< the MIDI message when not a parameter change
    juce::String parameterId;  ///< the parameter's id when a parameter change
    float plainValue = 0.0f;   ///< the parameter's new value in its own units
};

/** A list of timed events; events at one sample keep the order they were added in. */
class RenderScore
{
public:
    /** A note-on; velocity 0..1. */
    RenderScore& noteOn (int sample, int note, float velocity, int channel = 1);

    /** A note-off. */
    RenderScore& noteOff (int sample, int note, int channel = 1);

    /** A controller change, value 0..127. */
    RenderScore& controller (int sample, int controllerNumber, int value, int channel = 1);

    /** A pitch-wheel position, 0..16383 with 8192 centred. */
    RenderScore& pitchBend (int sample, int position, int channel = 1);

    /** A parameter change to a plain value (the parameter's own units, a choice's index). */
    RenderScore& parameter (int sample, const juce::String& parameterId, float plainValue);

    /** The events sorted by sample, stable for events at one sample. */
    std::vector<ScoreEvent> sortedEvents() const;

private:
    std::vector<ScoreEvent> events;
};

/** The render's device setup and seed. */
struct RenderSetup
{
    double sampleRate = 48000.0; ///< Hz
    int blockSize = 512;         ///< the largest block the harness hands the processor, in samples
    int numChannels = 2;         ///< output channels
    juce::int64 seed = 1;        ///< seed of every random source of the sound
};

class RenderHarness
{
public:
    /** A new processor, prepared for the setup and seeded. */
    explicit RenderHarness (RenderSetup setup = {});
    ~RenderHarness();

    /** Sets a parameter to a plain value through its host interface; false (and nothing changes) for an unknown id. */
    bool setParameter (const juce::String& parameterId, float plainValue);

    /** The value the parameter tree holds for the id, in plain units; NaN for an unknown id. */
    float getParameter (const juce::String& parameterId) const;

    /** Plays the score from the processor's present state for numSamples samples and returns the output. */
    juce::AudioBuffer<float> render (const RenderScore& score, int numSamples);

    OMBRIX::Processor::TarnwickAudioProcessor& getProcessor() noexcept { return *processor; }
    const RenderSetup& getSetup() const noexcept { return setup; }

private:
    RenderSetup setup;
    std::unique_ptr<OMBRIX::Processor::TarnwickAudioProcessor> processor;
    juce::AudioBuffer<float> block;
    juce::MidiBuffer midi;
};
} // namespace OMBRIX::Testing
