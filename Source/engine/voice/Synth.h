/*
    Synth: the processor's synthesiser.

    It keeps JUCE's voice allocation, stealing, sustain and per-channel
    pitch-wheel memory. It renders the voices in stages, so that the filter
    sections of all sounding voices run together, and it changes two things: a note-on hands every
    candidate voice the previous note of its MIDI channel so the voice that
    starts can glide from it, and a repeated note on a channel restarts the
    voice that already plays it instead of taking another. All-notes-off also
    forgets the remembered notes.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

class SynthVoice;

class Synth : public juce::Synthesiser
{
public:
    Synth();
    ~Synth() override;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;

    /** JUCE's stealing rules, without the list JUCE 7 allocates on every steal. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber) const override;

    /** The voice the most recent note-on started; null before the first. */
    SynthVoice* getLastStartedVoice() const noexcept { return lastStartedVoice; }

protected:
    /** Renders every voice's stretch in three stages (oscillators, the filter pass of all sounding
        voices together, the mix in voice order): the same output as rendering them one by one. */
    void renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

private:
    struct LastNote
    {
        bool valid = false;
        float note = 0.0f;
    };

    static constexpr int kNumMidiChannels = 16;

    SynthVoice* findActiveVoice (int midiChannel, int midiNoteNumber) const;
    void setPendingGlide (const LastNote& source, int midiChannel);
    void clearPendingGlide();
    void remember (int midiChannel, int midiNoteNumber, SynthVoice* voice);

    std::array<LastNote, kNumMidiChannels> lastNotes {};
    SynthVoice* lastStartedVoice = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Synth)
};
