/*
 * Turns held keys into a stepped note pattern, one block at a time. updateFromSettings comes first
 * in a block, since processBlock reads the parameters and host position it stored. processBlock
 * then updates the held keys, sends note-offs left from earlier blocks, and hands over to the
 * host-synced or the free-running clock. Both clocks end in triggerStep, which takes the current
 * sequence entry, records a trigger with its note events and moves the sequence on. The step
 * position and the sequence index run separately, so the pattern of steps and the order of notes
 * can drift against each other.
 */
#include "engine/arp/ArpPatternEngine.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Arp
{
namespace
{
bool isNoteOnWithVelocity (const juce::uint8* data, int numBytes) noexcept
{
    return numBytes >= 3 && (data[0] & 0xf0) == 0x90 && data[2] > 0;
}

// Only the high nibble of the status is compared, so messages on every channel count. A note-on
// with velocity 0 is a release by MIDI convention.
bool isNoteRelease (const juce::uint8* data, int numBytes) noexcept
{
    const auto status = data[0] & 0xf0;
    return numBytes >= 3 && (status == 0x80 || (status == 0x90 && data[2] == 0));
}

// All sound off, reset all controllers and all notes off: the keys the on-screen keyboard shows are cleared by these too.
bool releasesEveryKey (const juce::uint8* data, int numBytes) noexcept
{
    return numBytes >= 3 && (data[0] & 0xf0) == 0xb0 && (data[1] == 120 || data[1] == 121 || data[1] == 123);
}
} // namespace

ArpPatternEngine::ArpPatternEngine()
{
    // The member initialisers leave these arrays false and zero, which would silence the pattern;
    // these values stand until the first updateFromSettings.
    stepOn.fill (true);
    stepVelocity.fill (0.8f);
    stepGate.fill (0.5f);
}

//==============================================================================
void ArpPatternEngine::prepare (double newSampleRate) noexcept
{
    if (std::isfinite (newSampleRate) && newSampleRate > 0.0)
        sampleRate = newSampleRate;

    nextStepTime = -1.0;
    pendingNoteOffs.clear();
    triggers.clear();
    events.clear();
}

void ArpPatternEngine::updateFromSettings (const ArpSettings& settings) noexcept
{
    enabled = settings.on;
    mode = settings.mode;
    octaves = std::clamp (settings.octaves, 1, kMaxOctaves);
    rateIndex = settings.rateIndex;
    gate = std::isfinite (settings.gate) ? std::max (settings.gate, 0.0f) : 0.5f;
    swing = std::isfinite (settings.swing) ? std::clamp (settings.swing, 0.0f, 1.0f) : 0.0f;
    followHost = settings.followHost;
    restart = settings.restart;
    ppqPosition = settings.ppqPosition;

    for (size_t k = 0; k < (size_t) kNumSteps; ++k)
    {
        stepOn[k] = settings.steps[k].on;
        stepVelocity[k] = settings.steps[k].velocity;
        stepGate[k] = settings.steps[k].gate;
    }
}

void ArpPatternEngine::reset() noexcept
{
    heldNotes.clear();
    restartClock (-1.0);
    events.clear();
}

void ArpPatternEngine::restartClock (double newNextStepTime) noexcept
{
    nextStepTime = newNextStepTime;
    stepPosition = 0;
    sequenceIndex = 0;
    ascending = true;
    randomOrder.clear();
    pendingNoteOffs.clear();
    triggers.clear();
    lastStepIndex = noStepIndex;
    // NaN fails the isfinite test in processBlock, so the next position is not compared with one
    // from before the restart.
    previousPpq = std::numeric_limits<double>::quiet_NaN();
}

//==============================================================================
int ArpPatternEngine::sequenceLength() const noexcept
{
    return heldNotes.size() * octaves;
}

// With 60, 64 and 67 held over 2 octaves, entry 4 is key 4 % 3 = 1 raised by 4 / 3 = 1 octave: 64
// + 12 = 76. At least one key must be held, or the division is by zero. The result can pass 127;
// the event makers clamp it.
int ArpPatternEngine::sequenceNote (int entry) const noexcept
{
    const auto held = heldNotes.size();
    return heldNotes[entry % held] + 12 * ((entry / held) % octaves);
}

int ArpPatternEngine::currentSequenceIndex() noexcept
{
    const auto length = sequenceLength();

    if (length == 0)
        return 0;

    const auto index = std::clamp (sequenceIndex, 0, length - 1);

    if (mode != modeRandom)
        return index;

    // In random mode sequenceIndex walks a shuffled list of entries. A key change empties that
    // list and an octave change alters the length, so either leads to a new shuffle here.
    if (randomOrder.size() != length)
        shuffleRandomOrder (length);

    return randomOrder[index];
}

void ArpPatternEngine::advanceSequence() noexcept
{
    const auto length = sequenceLength();

    // Leaving here below two entries also guarantees that the up-down turns to length - 2 and to 1
    // are valid entries.
    if (length <= 1)
    {
        sequenceIndex = 0;
        return;
    }

    // A shorter sequence (fewer octaves or keys) continues from its end rather than repeating it.
    const auto index = std::clamp (sequenceIndex, 0, length - 1);

    switch (mode)
    {
        case modeDown:
            sequenceIndex = index == 0 ? length - 1 : index - 1;
            break;

        case modeUpDown:
            // The end notes are not repeated: 0 1 2 1 0 1 2 ...
            if (ascending)
            {
                if (index >= length - 1)
                {
                    ascending = false;
                    sequenceIndex = length - 2;
                }
                else
                {
                    sequenceIndex = index + 1;
                }
            }
            else if (index <= 0)
            {
                ascending = true;
                sequenceIndex = 1;
            }
            else
            {
                sequenceIndex = index - 1;
            }
            break;

        case modeRandom:
            sequenceIndex = (index + 1) % length;

            // Each pass plays every entry once before the order is drawn again.
            if (sequenceIndex == 0)
                shuffleRandomOrder (length);
            break;

        default:
            sequenceIndex = (index + 1) % length;
            break;
    }
}

void ArpPatternEngine::shuffleRandomOrder (int length) noexcept
{
    randomOrder.clear();

    for (int i = 0; i < length; ++i)
        randomOrder.push (i);

    // Fisher-Yates: element i swaps with one chosen uniformly from 0..i.
    for (int i = 1; i < length; ++i)
    {
        // The min keeps j within 0..i even if rounding brings the product up to i + 1.
        const auto j = std::min ((int) (patternRandom.nextFraction() * (double) (i + 1)), i);
        std::swap (randomOrder[i], randomOrder[j]);
    }
}

//==============================================================================
void ArpPatternEngine::processBlock (const juce::MidiBuffer& input, const ArpTransport& transport, int numSamples) noexcept
{
    // Keys are taken before the early return below, so presses and releases count even in a block
    // that renders nothing.
    takeHeldNotes (input, numSamples);
    triggers.clear();
    events.clear();

    const auto blockStart = transport.blockStartSamples;

    if (numSamples <= 0 || ! std::isfinite (blockStart))
        return;

    // This stands outside the enabled and playing test, so a note begun earlier still ends after
    // the arpeggiator is switched off or the transport stops.
    emitDueNoteOffs (blockStart, blockStart + numSamples);
    const auto tempo = transport.bpm;

    if (enabled && ! heldNotes.isEmpty() && std::isfinite (tempo) && tempo > 0.0 && transport.isPlaying)
    {
        const auto samplesPerBeat = sampleRate * 60.0 / tempo;

        if (followHost && std::isfinite (ppqPosition))
        {
            // The host moved back (a loop or a jump it did not flag): steps count afresh from here.
            if (std::isfinite (previousPpq) && ppqPosition < previousPpq - 1.0e-9)
            {
                // Forgetting the last index lets a looped step play again under the same number,
                // and the restart flag lets a step already in progress sound at once.
                lastStepIndex = noStepIndex;
                restart = true;
            }

            renderHostSyncedSteps (blockStart, numSamples, samplesPerBeat);
            previousPpq = ppqPosition;
        }
        else
        {
            renderFreeRunningSteps (blockStart, numSamples, rateBeats (rateIndex) * samplesPerBeat);
        }
    }

    // Each step pushes its note-off straight after its note-on, so a gate longer than the step
    // leaves the list out of time order.
    sortEvents (events.begin(), events.end());
}

void ArpPatternEngine::takeHeldNotes (const juce::MidiBuffer& input, int numSamples) noexcept
{
    wasHolding = ! heldNotes.isEmpty();
    // The value numSamples means no key yet; 0 means keys were already down and no step has to
    // wait for one.
    firstNoteOffset = wasHolding ? 0 : numSamples;

    for (const auto event : input)
    {
        if (isNoteOnWithVelocity (event.data, event.numBytes))
            pressNote (event.data[1], event.samplePosition, numSamples);
        else if (isNoteRelease (event.data, event.numBytes))
            releaseNote (event.data[1]);
        else if (releasesEveryKey (event.data, event.numBytes))
            releaseAllNotes();
    }
}

void ArpPatternEngine::pressNote (int note, int offset, int numSamples) noexcept
{
    const auto position = (int) (std::lower_bound (heldNotes.begin(), heldNotes.end(), note) - heldNotes.begin());

    // A repeated note-on for a held key changes nothing, so it does not send the sequence back to
    // its start.
    if (position < heldNotes.size() && heldNotes[position] == note)
        return;

    const auto wasEmpty = heldNotes.isEmpty();

    if (! heldNotes.insert (position, note))
        return;

    randomOrder.clear();
    sequenceIndex = 0;
    ascending = true;

    if (wasEmpty)
        firstNoteOffset = std::clamp (offset, 0, std::max (numSamples - 1, 0));
}

void ArpPatternEngine::releaseNote (int note) noexcept
{
    const auto position = (int) (std::lower_bound (heldNotes.begin(), heldNotes.end(), note) - heldNotes.begin());

    if (position >= heldNotes.size() || heldNotes[position] != note)
        return;

    heldNotes.removeAt (position);
    randomOrder.clear();

    if (heldNotes.isEmpty())
        stopClockAndSequence();
    else
        sequenceIndex = std::clamp (sequenceIndex, 0, sequenceLength() - 1);
}

void ArpPatternEngine::releaseAllNotes() noexcept
{
    if (heldNotes.isEmpty())
        return;

    heldNotes.clear();
    randomOrder.clear();
    stopClockAndSequence();
}

// Unlike restartClock, this keeps lastStepIndex, so a key released and pressed again close to a
// host step does not play that step twice.
void ArpPatternEngine::stopClockAndSequence() noexcept
{
    stepPosition = 0;
    sequenceIndex = 0;
    nextStepTime = -1.0;
    pendingNoteOffs.clear();
    triggers.clear();
    ascending = true;
}

//==============================================================================
void ArpPatternEngine::emitDueNoteOffs (double blockStart, double blockEnd) noexcept
{
    // The predicate both filters and sends: a note-off at or past the block end stays, an earlier
    // one is pushed and dropped from the list. One whose time has already gone by moves to the
    // block start.
    pendingNoteOffs.keepIf ([&] (const PendingNoteOff& pending)
                            {
                                if (pending.time >= blockEnd)
                                    return true;

                                events.push (ArpEvent::makeNoteOff (pending.note, std::max (pending.time, blockStart)));
                                return false; });
}

void ArpPatternEngine::renderFreeRunningSteps (double blockStart, int numSamples, double stepLength) noexcept
{
    // A new clock plays its first step at the start of the block in which the first key arrived. A clock
    // the block start has passed without a resync (the position moved on under it) resumes here too,
    // rather than waiting for a time that will not come again.
    if (nextStepTime < blockStart)
        nextStepTime = blockStart;

    const auto blockEnd = blockStart + numSamples;

    while (nextStepTime < blockEnd)
    {
        triggerStep (stepPosition, nextStepTime, blockStart, numSamples, stepLength);

        // Swing lengthens the even steps and shortens the odd ones by the same amount.
        const auto swingFactor = stepPosition % 2 == 0 ? 1.0 + swing : 1.0 - swing;
        // With 6000-sample steps and swing 0.5 the gaps are 9000 and 3000, so a pair still spans
        // 12000. The minimum of one sample keeps the loop moving when swing 1 shrinks an odd step
        // to nothing.
        nextStepTime += std::max (stepLength * swingFactor, 1.0);
        stepPosition = (stepPosition + 1) % kNumSteps;
    }
}

// Gives the samples from the block start to a host step, negative if it has passed. At 0.25 beats
// per step, swing 0.5, position 1.0 and 24000 samples per beat, step 5 lies at (1.25 + 0.125 -
// 1.0) * 24000 = 9000.
double ArpPatternEngine::hostStepOffset (std::int64_t step, double samplesPerBeat) const noexcept
{
    const auto beatsPerStep = rateBeats (rateIndex);
    const auto swingBeats = step % 2 != 0 ? (double) swing * beatsPerStep : 0.0;
    return ((double) step * beatsPerStep + swingBeats - ppqPosition) * samplesPerBeat;
}

void ArpPatternEngine::renderHostSyncedSteps (double blockStart, int numSamples, double samplesPerBeat) noexcept
{
    const auto beatsPerStep = rateBeats (rateIndex);
    const auto stepLength = beatsPerStep * samplesPerBeat;
    // Swing can delay an odd step by up to a whole step, so the search reaches two steps beyond
    // each end and the loop rejects what falls outside.
    const auto first = (std::int64_t) std::floor (ppqPosition / beatsPerStep) - 2;
    auto last = (std::int64_t) std::ceil (((double) numSamples / samplesPerBeat + ppqPosition) / beatsPerStep) + 2;

    // Only at absurd tempos could a block hold more steps than a block's triggers; the search stays bounded.
    last = std::min (last, first + kMaxTriggersPerBlock + 4);

    // At 48 kHz a 6000-sample step gives min (187.5, 48) = 48 samples, one millisecond.
    const auto tolerance = std::min (stepLength / 32.0, sampleRate / 1000.0);
    const auto firstKeyInThisBlock = ! wasHolding;

    for (auto i = first; i <= last; ++i)
    {
        const auto w = hostStepOffset (i, samplesPerBeat);

        if (w >= (double) numSamples)
            continue;

        // Half a sample of slack keeps a step on the block start from counting as missed through
        // rounding.
        if (w < -0.5)
        {
            // A key pressed just after a step still catches it.
            const auto keyJustLate = firstKeyInThisBlock && -w <= tolerance;

            // A transport that starts or jumps inside a step plays that step at once; only the one step
            // in progress, so a block longer than a step does not stack the steps before it.
            const auto inProgressAtRestart = restart && -w <= (double) numSamples + 0.5 && hostStepOffset (i + 1, samplesPerBeat) > 0.5;

            if (! keyJustLate && ! inProgressAtRestart)
                continue;
        }

        auto time = std::max (w, 0.0);

        // A step before the first key is dropped unless the key follows within the tolerance. With
        // a tolerance of 48 and a key at 300, a step at 270 moves to 300 and one at 200 is
        // skipped.
        if ((double) firstNoteOffset > time + 0.5)
        {
            if ((double) firstNoteOffset - time > tolerance)
                continue;

            time = (double) firstNoteOffset;
        }

        // The slack and the late catches can find one step in two neighbouring blocks; the index
        // lets it through once.
        if (i == lastStepIndex)
            continue;

        // The remainder of a negative number is negative in C++, so before the host's zero, step
        // -1 becomes -1 + 16 = 15.
        const auto step = (int) (((i % kNumSteps) + kNumSteps) % kNumSteps);
        stepPosition = step;
        triggerStep (step, blockStart + time, blockStart, numSamples, stepLength);
        stepPosition = (step + 1) % kNumSteps;
        lastStepIndex = i;
        // Keeping the free clock's time current lets the pattern carry on from the next step if
        // host sync is switched off.
        nextStepTime = blockStart + hostStepOffset (i + 1, samplesPerBeat);
    }
}

void ArpPatternEngine::triggerStep (int step, double time, double blockStart, int numSamples, double stepLength) noexcept
{
    // A step that is off returns before advanceSequence, so a rest uses up no note.
    if (! stepOn[(size_t) step] || heldNotes.isEmpty())
        return;

    // A block without room for the trigger and both its events leaves the step silent; no note-off is lost.
    if (triggers.freeSpace() < 1 || events.freeSpace() < 2)
        return;

    // A step velocity of 0.8 gives 101.6, rounded to 102. At 0 the trigger keeps 0, while
    // makeNoteOn raises its event to 1.
    const auto velocity = (int) std::clamp (std::round (stepVelocity[(size_t) step] * 127.0f), 0.0f, 127.0f);
    const auto note = sequenceNote (currentSequenceIndex());
    const auto offset = (int) std::clamp (std::floor (time - blockStart), 0.0, (double) (numSamples - 1));

    events.push (ArpEvent::makeNoteOn (note, velocity, time));
    triggers.push ({ step, note, (std::uint8_t) velocity, offset, time });

    const auto blockEnd = blockStart + numSamples;
    // The two gates multiply: 0.5 and 0.5 on a 6000-sample step hold the note for 1500 samples.
    // The minimum of one sample keeps the note-off after its note-on.
    const auto noteOff = time + std::max ((double) stepGate[(size_t) step] * gate * stepLength, 1.0);

    if (noteOff < blockEnd)
        events.push (ArpEvent::makeNoteOff (note, noteOff));
    else if (! pendingNoteOffs.push ({ note, noteOff }))
        events.push (ArpEvent::makeNoteOff (note, blockEnd - 1.0));

    advanceSequence();
}
} // namespace OMBRIX::Arp
