/*
    Synth: the processor's synthesiser.

    It keeps JUCE's voice allocation, stealing, sustain and per-channel
    pitch-wheel memory, and changes four things: a note-on hands every
    candidate voice the previous note of its MIDI channel so the voice that
    starts can glide from it, a repeated note on a channel restarts the voice
    that already plays it instead of taking another, all-notes-off also
    forgets the remembered notes, and at most the voice limit of its voices
    sound at once: a note beyond it steals as a note beyond the last free
    voice does, and a limit lowered under sounding voices stops the ones a
    note would steal first (each fading out what it last played, as a stolen
    voice does) until no more sound than the limit.

    It renders the voices of a stretch in three stages (the oscillators of
    each voice, the filter sections of all sounding voices together, the mix
    in voice order), which gives the output of rendering them one by one.

    Threads. The block render and every MIDI handler run on the audio thread
    without the synthesiser's lock: JUCE's own versions take it for the whole
    block and again for every event, which the audio thread must not wait
    on. That is safe because the voice and sound lists are filled once,
    before the audio starts, and never change while it runs; the message
    thread touches the synthesiser only through prepareToPlay and
    releaseResources, while the audio callback is stopped.
*/
#pragma once

#include "engine/voice/RoutedStretch.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <limits>

namespace OMBRIX::Voice
{
class SynthVoice;
struct VoiceMemoryReach;

class Synth : public juce::Synthesiser
{
public:
    Synth();
    ~Synth() override;

    /** Renders numSamples from startSample, splitting the block at the MIDI events as JUCE does
        (sub-blocks of at least 32 samples after the first), and handles each event; no lock. */
    void renderNextBlock (juce::AudioBuffer<float>& output, const juce::MidiBuffer& midi, int startSample, int numSamples);
    using juce::Synthesiser::renderNextBlock;

    void noteOn (int midiChannel, int midiNoteNumber, float velocity) override;
    void noteOff (int midiChannel, int midiNoteNumber, float velocity, bool allowTailOff) override;
    void allNotesOff (int midiChannel, bool allowTailOff) override;
    void handlePitchWheel (int midiChannel, int wheelValue) override;
    void handleController (int midiChannel, int controllerNumber, int controllerValue) override;
    void handleAftertouch (int midiChannel, int midiNoteNumber, int aftertouchValue) override;
    void handleChannelPressure (int midiChannel, int channelPressureValue) override;
    void handleSustainPedal (int midiChannel, bool isDown) override;
    void handleSostenutoPedal (int midiChannel, bool isDown) override;

    /** How many voices may sound at once, clamped to 1..the number of voices; a lower limit than the voices
        sounding stops the surplus as stealing would choose it. Audio thread, between renders. */
    void setVoiceLimit (int limit) noexcept;

    /** The voice limit in force. */
    int getVoiceLimit() const noexcept { return voiceLimit; }

    /** The first free voice that can play the sound while fewer than the voice limit sound, else (when
        allowed) the voice to steal; no lock. */
    juce::SynthesiserVoice* findFreeVoice (juce::SynthesiserSound* soundToPlay, int midiChannel, int midiNoteNumber,
                                           bool stealIfNoneAvailable) const override;

    /** JUCE's stealing rules, without the list JUCE 7 allocates on every steal. */
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound* sound, int midiChannel, int midiNoteNumber) const override;

    /** Has every voice back the buffers of the parts in reach (SynthVoice::makeResident); message
        thread, after prepareToPlay. */
    void makeResident (const OMBRIX::Voice::VoiceMemoryReach& reach) const noexcept;

    /** The voice the most recent note-on started; null before the first. */
    OMBRIX::Voice::SynthVoice* getLastStartedVoice() const noexcept { return lastStartedVoice; }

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

    /** JUCE's default: after the block's first event, no sub-block shorter than this. */
    static constexpr int kMinimumSubBlockSize = 32;

    void startNoteOnFreeVoice (int midiChannel, int midiNoteNumber, float velocity);
    bool isSustainPedalDown (int midiChannel) const noexcept;
    OMBRIX::Voice::SynthVoice* findActiveVoice (int midiChannel, int midiNoteNumber) const;
    void setPendingGlide (const LastNote& source, int midiChannel);
    void clearPendingGlide();
    void remember (int midiChannel, int midiNoteNumber, OMBRIX::Voice::SynthVoice* voice);

    int countSoundingVoices() const noexcept;

    std::array<LastNote, kNumMidiChannels> lastNotes {};
    int voiceLimit = std::numeric_limits<int>::max(); ///< at most this many voices sound; every voice until set
    OMBRIX::Voice::SynthVoice* lastStartedVoice = nullptr;
    std::uint32_t sustainPedals = 0; ///< bit n: the sustain pedal of MIDI channel n is down
    // The route evaluations the voices of one render call share.
    OMBRIX::Voice::RoutedStretchShare routedStretches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Synth)
};
} // namespace OMBRIX::Voice
