/*
 * Turns a list of timed events into audio by driving the processor block by block. The RenderScore
 * adders append in call order and return the score for chaining; ordering by time happens in
 * sortedEvents, which render calls once at its start. The harness constructor prepares and seeds
 * the processor, and render then moves a position from 0 to the requested length, applying
 * parameter changes between blocks and handing over MIDI with offsets inside them. Nothing is
 * prepared or seeded again between renders, so a second render carries on from the processor state
 * the first one left, while its score counts from sample 0 again.
 */
#include "support/RenderHarness.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

namespace OMBRIX::Testing
{
namespace
{
ScoreEvent midiEvent (int sample, const juce::MidiMessage& message)
{
    ScoreEvent event;
    // A negative position counts as the start of the render.
    event.sample = std::max (0, sample);
    event.message = message;
    return event;
}
} // namespace

//==============================================================================
RenderScore& RenderScore::noteOn (int sample, int note, float velocity, int channel)
{
    events.push_back (midiEvent (sample, juce::MidiMessage::noteOn (channel, note, velocity)));
    return *this;
}

RenderScore& RenderScore::noteOff (int sample, int note, int channel)
{
    events.push_back (midiEvent (sample, juce::MidiMessage::noteOff (channel, note)));
    return *this;
}

RenderScore& RenderScore::controller (int sample, int controllerNumber, int value, int channel)
{
    events.push_back (midiEvent (sample, juce::MidiMessage::controllerEvent (channel, controllerNumber, value)));
    return *this;
}

RenderScore& RenderScore::pitchBend (int sample, int position, int channel)
{
    events.push_back (midiEvent (sample, juce::MidiMessage::pitchWheel (channel, position)));
    return *this;
}

RenderScore& RenderScore::parameter (int sample, const juce::String& parameterId, float plainValue)
{
    ScoreEvent event;
    event.sample = std::max (0, sample);
    event.isParameter = true;
    event.parameterId = parameterId;
    event.plainValue = plainValue;
    events.push_back (event);
    return *this;
}

std::vector<ScoreEvent> RenderScore::sortedEvents() const
{
    auto sorted = events;
    // The sort must be stable: a controller added before a note at the same sample has to reach
    // the processor before that note.
    std::stable_sort (sorted.begin(), sorted.end(), [] (const ScoreEvent& a, const ScoreEvent& b)
                      { return a.sample < b.sample; });
    return sorted;
}

//==============================================================================
RenderHarness::RenderHarness (RenderSetup setupToUse)
    : setup (setupToUse),
      processor (std::make_unique<TarnwickAudioProcessor>()),
      block (setup.numChannels, setup.blockSize)
{
    processor->setPlayConfigDetails (0, setup.numChannels, setup.sampleRate, setup.blockSize);
    processor->prepareToPlay (setup.sampleRate, setup.blockSize);
    processor->seedRandomSources (setup.seed);
    midi.ensureSize (4096);
}

RenderHarness::~RenderHarness()
{
    processor->releaseResources();
}

bool RenderHarness::setParameter (const juce::String& parameterId, float plainValue)
{
    auto* parameter = processor->parameters.getParameter (parameterId);

    if (parameter == nullptr)
        return false;

    // The host interface notifies the tree, whose raw value the snapshot reads;
    // a plain setValue would leave that value behind.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
    return true;
}

float RenderHarness::getParameter (const juce::String& parameterId) const
{
    if (const auto* value = processor->parameters.getRawParameterValue (parameterId))
        return value->load();

    // NaN compares unequal even to itself, so callers have to test for it with std::isnan.
    return std::numeric_limits<float>::quiet_NaN();
}

juce::AudioBuffer<float> RenderHarness::render (const RenderScore& score, int numSamples)
{
    juce::AudioBuffer<float> output (setup.numChannels, std::max (0, numSamples));
    output.clear();

    const auto events = score.sortedEvents();
    size_t next = 0;
    int position = 0;

    // Every pass advances by at least one sample, given a positive block size. Events at or after
    // numSamples are never reached.
    while (position < numSamples)
    {
        // Parameter changes due by now take effect before the block that starts here.
        while (next < events.size() && events[next].sample <= position && events[next].isParameter)
        {
            setParameter (events[next].parameterId, events[next].plainValue);
            ++next;
        }

        // The block ends at the block size, the render's end or the next parameter change.
        auto end = std::min (position + setup.blockSize, numSamples);
        midi.clear();

        // Looks ahead for the first parameter change inside the block and shortens the block to
        // end there. With blocks of 512 and a change at 3001, the block from 2560 ends at 3001 and
        // the next one starts there.
        for (auto k = next; k < events.size() && events[k].sample < end; ++k)
        {
            if (events[k].isParameter)
            {
                // The block keeps at least one sample, or the loop would stall. A note and then a
                // change, both at 100, give a block from 100 to 101 with the note, and the change
                // applies at 101.
                end = std::max (position + 1, events[k].sample);
                break;
            }
        }

        while (next < events.size() && events[next].sample < end && ! events[next].isParameter)
        {
            // Offsets count from the block's start. An event queued behind such a delayed change
            // can lie one sample back, and is clamped to offset 0.
            midi.addEvent (events[next].message, std::max (0, events[next].sample - position));
            ++next;
        }

        const auto length = end - position;
        // The last argument lets a shorter block reuse the storage already allocated. The contents
        // are not kept, hence the clear that follows.
        block.setSize (setup.numChannels, length, false, false, true);
        block.clear();
        processor->processBlock (block, midi);

        for (int channel = 0; channel < setup.numChannels; ++channel)
            output.copyFrom (channel, position, block, channel, 0, length);

        position = end;
    }

    return output;
}
} // namespace OMBRIX::Testing
