/*
 * Turns a block's MIDI events into voice starts, stops and sub-block renders. The block loop
 * alternates between renderVoices and JUCE's handleMidiEvent, which calls back into the note,
 * pedal and controller overrides here. Whether a released note stops depends on flags kept in each
 * voice (key, sustain, sostenuto), while a per-channel pedal mask tells notes started later that
 * the pedal is already down. Glide sources are lent to the voices just before a start and
 * withdrawn right after it, so they never outlive one note-on.
 */
#include "engine/voice/Synth.h"

#include "engine/voice/SynthVoice.h"
#include "engine/voice/VoiceStealing.h"

#include <algorithm>

using namespace OMBRIX::Voice;

namespace
{
// Guards the per-channel lookups: channel 1 maps to index 0 and channel 16 to index 15, and any
// other number has no slot.
bool isMidiChannel (int channel) noexcept { return channel >= 1 && channel <= 16; }

// A channel of zero or below addresses the voices of every channel.
bool appliesTo (const juce::SynthesiserVoice& voice, int midiChannel) noexcept
{
    return midiChannel <= 0 || voice.isPlayingChannel (midiChannel);
}
} // namespace

Synth::Synth() = default;

Synth::~Synth() = default;

//==============================================================================
void Synth::renderNextBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int startSample, int numSamples)
{
    // JUCE's block loop: render up to each event, then handle it; after the
    // block's first event, an event closer than the minimum sub-block to the
    // previous one is handled without rendering in between.
    jassert (getSampleRate() != 0);
    // Without output channels the rendering is skipped, but the events are still handled in order,
    // so the notes and pedals stay up to date.
    const auto renders = output.getNumChannels() > 0;
    auto event = midi.findNextSamplePosition (startSample);
    bool firstEvent = true;

    for (; numSamples > 0 && event != midi.cend(); ++event)
    {
        const auto metadata = *event;
        const auto samplesToEvent = metadata.samplePosition - startSample;

        if (samplesToEvent >= numSamples)
            break;

        // With the block starting at 0 and events at 0, 10 and 30, the first is handled at once,
        // the second after rendering 10 samples, and the third, only 20 samples further, straight
        // away at sample 10. Had it come at 42 or later, the stretch up to it would have been
        // rendered first.
        if (samplesToEvent < (firstEvent ? 1 : kMinimumSubBlockSize))
        {
            handleMidiEvent (metadata.getMessage());
            continue;
        }

        firstEvent = false;

        if (renders)
            renderVoices (output, startSample, samplesToEvent);

        handleMidiEvent (metadata.getMessage());
        startSample += samplesToEvent;
        numSamples -= samplesToEvent;
    }

    if (numSamples > 0 && renders)
        renderVoices (output, startSample, numSamples);

    // Events at or after the block's end are handled once, after it.
    std::for_each (event, midi.cend(), [this] (const juce::MidiMessageMetadata& metadata)
                   { handleMidiEvent (metadata.getMessage()); });
}

void Synth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
    // Read before the start, because remember overwrites this entry with the new note.
    const auto source = isMidiChannel (midiChannel) ? lastNotes[(size_t) (midiChannel - 1)] : LastNote {};

    if (auto* repeated = findActiveVoice (midiChannel, midiNoteNumber))
    {
        // A repeated note restarts its voice in place: nothing is allocated or stolen.
        repeated->pendingGlideSource = { source.valid, source.note };
        repeated->glideChannel = midiChannel;

        const auto pitchWheel = isMidiChannel (midiChannel) ? lastPitchWheelValues[midiChannel - 1] : 8192;

        // The key is down again: without this a re-struck note that was held by the
        // sustain pedal would count as released and be cut when the pedal lifts.
        repeated->setKeyDown (true);
        repeated->setSostenutoPedalDown (false);
        // Calls startNote directly: JUCE's startVoice would first cut the voice and give it a new
        // note-on time. The voice therefore keeps its age in the order that stealing looks at.
        repeated->startNote (midiNoteNumber, velocity, nullptr, pitchWheel);

        // The glide source is meant for this one start; left in place, a later start could glide
        // from an outdated note.
        repeated->pendingGlideSource = {};
        repeated->glideChannel = 1;

        // Only a voice that really plays the note after the restart becomes the channel's last
        // note.
        if (repeated->isVoiceActive() && repeated->getCurrentlyPlayingNote() == midiNoteNumber
            && repeated->isPlayingChannel (midiChannel))
            remember (midiChannel, midiNoteNumber, repeated);

        return;
    }

    // Which voice will start is not known until findFreeVoice has chosen, so all of them get the
    // source.
    setPendingGlide (source, midiChannel);
    startNoteOnFreeVoice (midiChannel, midiNoteNumber, velocity);
    clearPendingGlide();

    // The start reports no result, so the voice is looked up again. If none was free and none
    // could be stolen, the channel keeps its previous last note.
    if (auto* started = findActiveVoice (midiChannel, midiNoteNumber))
        remember (midiChannel, midiNoteNumber, started);
}

void Synth::startNoteOnFreeVoice (int midiChannel, int midiNoteNumber, float velocity)
{
    // Each sound that accepts the note starts a voice of its own.
    for (auto* sound : sounds)
    {
        if (! sound->appliesToNote (midiNoteNumber) || ! sound->appliesToChannel (midiChannel))
            continue;

        // A note still ringing (held by a pedal) stops before it starts again.
        for (auto* voice : voices)
            if (voice->getCurrentlyPlayingNote() == midiNoteNumber && voice->isPlayingChannel (midiChannel))
                stopVoice (voice, 1.0f, true);

        if (auto* voice = findFreeVoice (sound, midiChannel, midiNoteNumber, isNoteStealingEnabled()))
        {
            startVoice (voice, sound, midiChannel, midiNoteNumber, velocity);

            // JUCE's start reads its own pedal record, which this synthesiser keeps itself.
            voice->setSustainPedalDown (isSustainPedalDown (midiChannel));
        }
    }
}

void Synth::noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff)
{
    for (auto* voice : voices)
    {
        if (voice->getCurrentlyPlayingNote() != midiNoteNumber || ! voice->isPlayingChannel (midiChannel))
            continue;

        if (auto sound = voice->getCurrentlyPlayingSound(); sound != nullptr && sound->appliesToNote (midiNoteNumber)
                                                            && sound->appliesToChannel (midiChannel))
        {
            // The key is recorded as up even while a pedal holds the note; lifting the sustain
            // pedal later relies on this to know which notes to stop.
            voice->setKeyDown (false);

            if (! (voice->isSustainPedalDown() || voice->isSostenutoPedalDown()))
                stopVoice (voice, velocity, allowTailOff);
        }
    }
}

void Synth::handlePitchWheel (int midiChannel, int wheelValue)
{
    for (auto* voice : voices)
        if (appliesTo (*voice, midiChannel))
            voice->pitchWheelMoved (wheelValue);
}

void Synth::handleController (int midiChannel, int controllerNumber, int controllerValue)
{
    switch (controllerNumber)
    {
        // A pedal value from 64 to 127 counts as down, 0 to 63 as up.
        case 0x40: handleSustainPedal (midiChannel, controllerValue >= 64); break;
        case 0x42: handleSostenutoPedal (midiChannel, controllerValue >= 64); break;
        case 0x43: handleSoftPedal (midiChannel, controllerValue >= 64); break;
        default: break;
    }

    // Pedal controllers are passed on to the voices as well, after their own handling.
    for (auto* voice : voices)
        if (appliesTo (*voice, midiChannel))
            voice->controllerMoved (controllerNumber, controllerValue);
}

void Synth::handleAftertouch (int midiChannel, int midiNoteNumber, int aftertouchValue)
{
    for (auto* voice : voices)
        if (voice->getCurrentlyPlayingNote() == midiNoteNumber && appliesTo (*voice, midiChannel))
            voice->aftertouchChanged (aftertouchValue);
}

void Synth::handleChannelPressure (int midiChannel, int channelPressureValue)
{
    for (auto* voice : voices)
        if (appliesTo (*voice, midiChannel))
            voice->channelPressureChanged (channelPressureValue);
}

void Synth::handleSustainPedal (int midiChannel, bool isDown)
{
    if (! isMidiChannel (midiChannel))
        return;

    // The channel number is the bit number, so channel 3 uses the value 8 and bit 0 stays unused.
    const auto channelBit = std::uint32_t (1) << midiChannel;

    if (isDown)
    {
        sustainPedals |= channelBit;

        // Only notes whose key is still down are caught; one already in its release goes on
        // fading.
        for (auto* voice : voices)
            if (voice->isPlayingChannel (midiChannel) && voice->isKeyDown())
                voice->setSustainPedalDown (true);

        return;
    }

    for (auto* voice : voices)
    {
        if (voice->isPlayingChannel (midiChannel))
        {
            voice->setSustainPedalDown (false);

            // A note whose key is held, or which the sostenuto pedal holds, plays on after the
            // sustain pedal lifts.
            if (! (voice->isKeyDown() || voice->isSostenutoPedalDown()))
                stopVoice (voice, 1.0f, true);
        }
    }

    sustainPedals &= ~channelBit;
}

void Synth::handleSostenutoPedal (int midiChannel, bool isDown)
{
    for (auto* voice : voices)
    {
        if (! voice->isPlayingChannel (midiChannel))
            continue;

        // Pressing the pedal marks the voices playing on the channel at that moment; a note
        // started afterwards is not held, as every start clears the mark.
        if (isDown)
            voice->setSostenutoPedalDown (true);
        else if (voice->isSostenutoPedalDown())
            stopVoice (voice, 1.0f, true);
    }
}

bool Synth::isSustainPedalDown (int midiChannel) const noexcept
{
    return isMidiChannel (midiChannel) && (sustainPedals & (std::uint32_t (1) << midiChannel)) != 0;
}

void Synth::allNotesOff (int midiChannel, bool allowTailOff)
{
    // The pedals are not consulted: held notes stop too.
    for (auto* voice : voices)
        if (appliesTo (*voice, midiChannel))
            voice->stopNote (1.0f, allowTailOff);

    // This clears the pedal record of all channels, even when only one is named.
    sustainPedals = 0;
    clearPendingGlide();

    // With its last note forgotten, the next note on the channel has nothing to glide from.
    if (midiChannel <= 0)
        lastNotes.fill ({});
    else if (isMidiChannel (midiChannel))
        lastNotes[(size_t) (midiChannel - 1)] = {};
}

// A voice still fading after its release counts while it is active, so striking the key again
// restarts it. Voices of another class are passed over.
SynthVoice* Synth::findActiveVoice (int midiChannel, int midiNoteNumber) const
{
    for (auto* voice : voices)
        if (voice->isVoiceActive() && voice->getCurrentlyPlayingNote() == midiNoteNumber
            && voice->isPlayingChannel (midiChannel))
            if (auto* synthVoice = dynamic_cast<SynthVoice*> (voice))
                return synthVoice;

    return nullptr;
}

void Synth::setPendingGlide (const LastNote& source, int midiChannel)
{
    for (auto* voice : voices)
        if (auto* synthVoice = dynamic_cast<SynthVoice*> (voice))
        {
            synthVoice->pendingGlideSource = { source.valid, source.note };
            synthVoice->glideChannel = midiChannel;
        }
}

void Synth::clearPendingGlide()
{
    for (auto* voice : voices)
        if (auto* synthVoice = dynamic_cast<SynthVoice*> (voice))
        {
            synthVoice->pendingGlideSource = {};
            synthVoice->glideChannel = 1;
        }
}

void Synth::remember (int midiChannel, int midiNoteNumber, SynthVoice* voice)
{
    // A channel outside 1 to 16 has no slot to update, yet its voice still becomes the last one
    // started.
    if (isMidiChannel (midiChannel))
        lastNotes[(size_t) (midiChannel - 1)] = { true, (float) midiNoteNumber };

    lastStartedVoice = voice;
}

juce::SynthesiserVoice* Synth::findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel, int midiNoteNumber,
                                              bool stealIfNoneAvailable) const
{
    // With a limit of 8 and 8 voices sounding, idle voices are ignored and the note has to steal;
    // with 7 sounding, the first idle voice that can play the sound is taken.
    if (countSoundingVoices() < voiceLimit)
        for (auto* voice : voices)
            if (! voice->isVoiceActive() && voice->canPlaySound (soundToPlay))
                return voice;

    return stealIfNoneAvailable ? findVoiceToSteal (soundToPlay, midiChannel, midiNoteNumber) : nullptr;
}

void Synth::setVoiceLimit (int limit) noexcept
{
    // The inner jmax keeps the range valid without any voices. With 16 voices, a limit of 0
    // becomes 1 and a limit of 100 becomes 16.
    voiceLimit = juce::jlimit (1, juce::jmax (1, voices.size()), limit);

    // The voices over the limit go as a note beyond it would take them: no note of its own is protected.
    for (auto sounding = countSoundingVoices(); sounding > voiceLimit; --sounding)
    {
        // The count was taken once and drops by one per pass, so 10 sounding voices under a limit
        // of 8 give at most two stops.
        auto* voice = OMBRIX::Voice::findVoiceToSteal (voices, nullptr, -1);

        if (voice == nullptr)
            break;

        stopVoice (voice, 0.0f, false);
    }
}

int Synth::countSoundingVoices() const noexcept
{
    auto sounding = 0;

    for (auto* voice : voices)
        sounding += voice->isVoiceActive() ? 1 : 0;

    return sounding;
}

juce::SynthesiserVoice* Synth::findVoiceToSteal (juce::SynthesiserSound* sound, int, int midiNoteNumber) const
{
    return OMBRIX::Voice::findVoiceToSteal (voices, sound, midiNoteNumber);
}

void Synth::renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    // Fixed arrays on the stack keep this off the heap on the audio thread; a larger voice list
    // falls back to JUCE's loop, which renders voice by voice.
    constexpr auto maxVoices = 64;
    const auto count = voices.size();

    if (count > maxVoices || numSamples <= 0 || output.getNumChannels() <= 0)
    {
        juce::Synthesiser::renderVoices (output, startSample, numSamples);
        return;
    }

    // ours and rendered are indexed like the voice list, with null for a voice of another class;
    // filtered is packed, holding just the voices that take part in the filter stage.
    std::array<SynthVoice*, maxVoices> ours {};
    std::array<bool, maxVoices> rendered {};
    std::array<SynthVoice*, maxVoices> filtered {};
    auto numFiltered = 0;

    // The voices' modulation signals hold for this call alone.
    routedStretches.clear();

    for (int i = 0; i < count; ++i)
    {
        ours[(size_t) i] = dynamic_cast<SynthVoice*> (voices.getUnchecked (i));

        // The memo has to be reachable before the voice's first stage runs; it belongs to this
        // synthesiser, so the pointer stays good between calls.
        if (ours[(size_t) i] != nullptr)
            ours[(size_t) i]->routedStretches = &routedStretches;

        if (ours[(size_t) i] != nullptr && ours[(size_t) i]->renderOscillatorStage (output, startSample, numSamples))
        {
            rendered[(size_t) i] = true;
            filtered[(size_t) numFiltered++] = ours[(size_t) i];
        }
    }

    // Must come after every oscillator stage and before the first finishBlock, since it filters
    // what the former left and the latter mixes.
    SynthVoice::filterTogether (filtered.data(), numFiltered);

    // The voices add into the output in their order, as rendering them one
    // by one would.
    for (int i = 0; i < count; ++i)
    {
        // finishBlock also runs for a voice that skipped the first stage, which the false flag
        // tells it.
        if (auto* voice = ours[(size_t) i])
            voice->finishBlock (output, startSample, numSamples, rendered[(size_t) i]);
        else
            voices.getUnchecked (i)->renderNextBlock (output, startSample, numSamples);
    }
}

void Synth::makeResident (const OMBRIX::Voice::VoiceMemoryReach& reach) const noexcept
{
    for (auto* voice : voices)
        if (const auto* ours = dynamic_cast<const SynthVoice*> (voice))
            ours->makeResident (reach);
}
