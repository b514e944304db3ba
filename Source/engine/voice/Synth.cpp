#include "engine/voice/Synth.h"

#include "engine/voice/SynthVoice.h"
#include "engine/voice/VoiceStealing.h"

namespace
{
bool isMidiChannel (int channel) noexcept { return channel >= 1 && channel <= 16; }
} // namespace

Synth::Synth() = default;

Synth::~Synth() = default;

void Synth::noteOn (int midiChannel, int midiNoteNumber, float velocity)
{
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
        repeated->startNote (midiNoteNumber, velocity, nullptr, pitchWheel);

        repeated->pendingGlideSource = {};
        repeated->glideChannel = 1;

        if (repeated->isVoiceActive() && repeated->getCurrentlyPlayingNote() == midiNoteNumber
            && repeated->isPlayingChannel (midiChannel))
            remember (midiChannel, midiNoteNumber, repeated);

        return;
    }

    setPendingGlide (source, midiChannel);
    juce::Synthesiser::noteOn (midiChannel, midiNoteNumber, velocity);
    clearPendingGlide();

    if (auto* started = findActiveVoice (midiChannel, midiNoteNumber))
        remember (midiChannel, midiNoteNumber, started);
}

void Synth::allNotesOff (int midiChannel, bool allowTailOff)
{
    juce::Synthesiser::allNotesOff (midiChannel, allowTailOff);
    clearPendingGlide();

    if (midiChannel <= 0)
        lastNotes.fill ({});
    else if (isMidiChannel (midiChannel))
        lastNotes[(size_t) (midiChannel - 1)] = {};
}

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
    if (isMidiChannel (midiChannel))
        lastNotes[(size_t) (midiChannel - 1)] = { true, (float) midiNoteNumber };

    lastStartedVoice = voice;
}

juce::SynthesiserVoice* Synth::findVoiceToSteal (juce::SynthesiserSound* sound, int, int midiNoteNumber) const
{
    return OMBRIX::Voice::findVoiceToSteal (voices, sound, midiNoteNumber);
}

void Synth::renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    constexpr auto maxVoices = 64;
    const auto count = voices.size();

    if (count > maxVoices || numSamples <= 0 || output.getNumChannels() <= 0)
    {
        juce::Synthesiser::renderVoices (output, startSample, numSamples);
        return;
    }

    std::array<SynthVoice*, maxVoices> ours {};
    std::array<bool, maxVoices> rendered {};
    std::array<SynthVoice*, maxVoices> filtered {};
    auto numFiltered = 0;

    for (int i = 0; i < count; ++i)
    {
        ours[(size_t) i] = dynamic_cast<SynthVoice*> (voices.getUnchecked (i));

        if (ours[(size_t) i] != nullptr && ours[(size_t) i]->renderOscillatorStage (output, startSample, numSamples))
        {
            rendered[(size_t) i] = true;
            filtered[(size_t) numFiltered++] = ours[(size_t) i];
        }
    }

    SynthVoice::filterTogether (filtered.data(), numFiltered);

    // The voices add into the output in their order, as rendering them one
    // by one would.
    for (int i = 0; i < count; ++i)
    {
        if (auto* voice = ours[(size_t) i])
            voice->finishBlock (output, startSample, numSamples, rendered[(size_t) i]);
        else
            voices.getUnchecked (i)->renderNextBlock (output, startSample, numSamples);
    }
}
