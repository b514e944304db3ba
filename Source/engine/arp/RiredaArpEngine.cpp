#include "engine/arp/RiredaArpEngine.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Arp
{
using namespace OMBRIX::Arp;

RiredaArpEngine::RiredaArpEngine() = default;

//==============================================================================
void RiredaArpEngine::prepare (double newSampleRate) noexcept
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;

    pattern.prepare (newSampleRate);
    pendingEvents.clear();
    blockEvents.clear();
}

void RiredaArpEngine::updateFromSettings (const ArpSettings& settings) noexcept
{
    pattern.updateFromSettings (settings);
    globalGate = settings.gate;

    for (size_t k = 0; k < (size_t) kNumSteps; ++k)
    {
        const auto& from = settings.steps[k];
        auto& step = steps[k];
        step.on = from.on;
        step.velocity = from.velocity;
        step.gate = from.gate;
        step.probability = from.probability;
        step.ratchet = from.ratchet;
        step.pitch = (float) from.pitch;
        step.humanizeTiming = from.humanizeTiming;
        step.humanizeVelocity = from.humanizeVelocity;
    }
}

void RiredaArpEngine::seedRandomGenerators (std::uint32_t patternSeed, std::uint32_t stepSeed) noexcept
{
    pattern.seedRandom (patternSeed);
    stepRandom.seed (stepSeed);
}

double RiredaArpEngine::stepLengthSamples (double bpm) const noexcept
{
    if (! (sampleRate > 0.0) || ! (bpm > 0.0) || ! std::isfinite (bpm))
        return 0.0;

    return sampleRate * 60.0 / bpm * rateBeats (pattern.getRateIndex());
}

//==============================================================================
void RiredaArpEngine::processBlock (const juce::MidiBuffer& input, juce::MidiBuffer& output, const ArpTransport& transport,
                                    int numSamples) noexcept
{
    pattern.processBlock (input, transport, numSamples);
    output.clear();

    const auto blockStart = transport.blockStartSamples;

    if (numSamples <= 0 || ! std::isfinite (blockStart))
        return;

    const auto blockEnd = blockStart + numSamples;
    blockEvents.clear();
    takeDueEvents (blockStart, blockEnd);

    if (const auto stepLength = stepLengthSamples (transport.bpm); stepLength > 0.0)
    {
        // The step layer replaces the base pattern's own notes with the rendered triggers.
        for (const auto& trigger : pattern.getTriggers())
            renderTrigger (trigger, stepLength, blockStart, blockEnd);
    }
    else
    {
        // Without a tempo no step plays, but the base pattern's note-offs still end what it started.
        addEventsToBuffer (pattern.getEvents(), output, blockStart, numSamples);
    }

    sortEvents (blockEvents.begin(), blockEvents.end());
    addEventsToBuffer (blockEvents, output, blockStart, numSamples);
}

void RiredaArpEngine::takeDueEvents (double blockStart, double blockEnd) noexcept
{
    // The block's list is empty here and twice the queue's size, so everything due fits.
    pendingEvents.keepIf ([&] (ArpEvent& event)
                          {
                              if (event.time >= blockEnd)
                                  return true;

                              event.time = std::max (event.time, blockStart);
                              addToBlock (event);
                              return false; });
}

void RiredaArpEngine::renderTrigger (const ArpTrigger& trigger, double stepLength, double blockStart, double blockEnd) noexcept
{
    const auto k = (size_t) (((trigger.step % kNumSteps) + kNumSteps) % kNumSteps);
    auto& step = steps[k];

    // Draw order: probability for every trigger; velocity, timing and one per sub-note only for steps that sound.
    if ((double) step.probability < stepRandom.nextFraction())
        return;

    const auto note = std::clamp (trigger.note + (int) std::round (step.pitch), 0, 127);
    const auto velocity = humanisedVelocity ((double) trigger.velocity, step.humanizeVelocity);

    stepNotes[k].store (note, std::memory_order_relaxed);
    step.lastTriggerMs.store (juce::Time::getMillisecondCounterHiRes(), std::memory_order_relaxed);
    lastTriggeredStep.store ((int) k, std::memory_order_relaxed);

    const auto start = trigger.time + (2.0 * stepRandom.nextFraction() - 1.0) * (double) step.humanizeTiming * stepLength;
    const auto gateLength = std::max ((double) globalGate * (double) step.gate, 0.0);

    if (step.ratchet > 1)
    {
        const auto count = std::min (step.ratchet, kMaxRatchet);
        const auto subLength = std::max (std::round (gateLength * stepLength / count), 1.0);

        for (int j = 0; j < count; ++j)
        {
            const auto subVelocity = humanisedVelocity ((double) velocity, step.humanizeVelocity);
            scheduleNote (note, subVelocity, start + j * stepLength / count, subLength, blockStart, blockEnd);
        }
    }
    else
    {
        scheduleNote (note, velocity, start, std::max (std::round (gateLength * stepLength), 1.0), blockStart, blockEnd);
    }
}

int RiredaArpEngine::humanisedVelocity (double velocity, float amount) noexcept
{
    const auto factor = 1.0 + (2.0 * stepRandom.nextFraction() - 1.0) * (double) amount;
    return (int) std::clamp (std::round (factor * velocity), 1.0, 127.0);
}

bool RiredaArpEngine::scheduleNote (int note, int velocity, double start, double length, double blockStart, double blockEnd) noexcept
{
    // The note-off follows the note-on as it is placed: a note-on raised to the block start keeps its length,
    // and never lands on the same sample as its own note-off, which would sort first and leave the note hanging.
    const auto onTime = std::max (start, blockStart);
    const auto offTime = onTime + length;
    const auto queued = (onTime >= blockEnd ? 1 : 0) + (offTime >= blockEnd ? 1 : 0);

    // Both halves or neither: a note that does not fit is not played, so no note-off is ever lost.
    if (pendingEvents.freeSpace() < queued || blockEvents.freeSpace() < 2 - queued)
        return false;

    for (const auto& event : { ArpEvent::makeNoteOn (note, velocity, onTime), ArpEvent::makeNoteOff (note, offTime) })
    {
        if (event.time >= blockEnd)
            pendingEvents.push (event);
        else
            addToBlock (event);
    }

    return true;
}

void RiredaArpEngine::addToBlock (ArpEvent event) noexcept
{
    event.sequence = blockEvents.size();
    blockEvents.push (event);
}

//==============================================================================
void RiredaArpEngine::resyncToHostPosition (double positionSamples, double bpm) noexcept
{
    const auto position = std::isfinite (positionSamples) ? positionSamples : 0.0;

    // What was started still ends, at once; nothing queued starts.
    pendingEvents.keepIf ([position] (ArpEvent& event)
                          {
                              if (event.noteOn)
                                  return false;

                              event.time = position;
                              return true; });

    const auto stepLength = stepLengthSamples (bpm);
    pattern.restartClock (stepLength > 0.0 ? std::ceil (position / stepLength) * stepLength : position);
}
} // namespace OMBRIX::Arp
