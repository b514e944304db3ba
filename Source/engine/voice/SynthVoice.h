/*
    SynthVoice: one of the synthesiser's 16 voices.

    The processor creates the voices, tells each its owner, its index and its
    Diver Uror part, and prepares them with the device rate and block size.
    At note-on a voice takes the glide source the synthesiser left for it and
    reads the pitch wheel and the mod wheel from the processor. The
    oscillators, filters, envelopes and modulation grow here; until then a
    voice renders silence and ends its note at once when released.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

class TarnwickAudioProcessor;
struct EngineSettings;

namespace obfl
{
class RdnaCoordinator;
} // namespace obfl

class SynthVoice : public juce::SynthesiserVoice
{
public:
    /** A note a voice may glide from. */
    struct GlideSource
    {
        bool valid = false;
        float note = 0.0f;  ///< MIDI note number
    };

    SynthVoice();
    ~SynthVoice() override;

    /** Tells the voice which processor it belongs to. */
    void setOwner (TarnwickAudioProcessor& processor) noexcept { owner = &processor; }

    /** Gives the voice's Diver Uror part the coordinator and its voice index. */
    void setDiverUrorPart (obfl::RdnaCoordinator& coordinator, int voiceIndex) noexcept;

    /** Sets the voice's own index, 0..15. */
    void setVoiceIndex (int index) noexcept { voiceIndex = index; }

    /** The voice's own index, 0..15. */
    int getVoiceIndex() const noexcept { return voiceIndex; }

    /** Prepares the voice for a rate in Hz (44100 when not finite or not above 0), a block size and a channel count. */
    void prepareToPlay (double sampleRate, int blockSize, int numOutputChannels);

    //==============================================================================
    bool canPlaySound (juce::SynthesiserSound*) override { return true; }
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>&, int, int) override {}

    //==============================================================================
    /** The glide source the synthesiser sets before a note-on; consumed and reset by startNote. */
    GlideSource pendingGlideSource;
    /** The MIDI channel of the pending glide source; 1 when idle. */
    int glideChannel = 1;

    /** The glide source of the note now playing. */
    GlideSource noteGlideSource;
    /** Velocity of the note now playing, 0..1. */
    float velocity = 0.0f;
    /** Note number of the note now playing. */
    int noteNumber = -1;
    /** Mod-wheel value at note-on, 0..1. */
    float modWheelValue = 0.0f;
    /** Pitch bend at note-on, -1..1. */
    float pitchBend = 0.0f;

    //==============================================================================
    // Set by the processor: the record the voice renders from and the block's modulation.
    /** The processor's engine settings; null until the first snapshot. */
    const EngineSettings* engineSettings = nullptr;
    /** Set when the voice must re-read all its settings at its next block. */
    bool settingsChanged = true;
    /** The processor's filter revision the voice last applied; 0 forces a refresh. */
    std::uint32_t appliedFilterRevision = 0;
    /** The processor's modulation buffer: LFO1..8 on channels 0..7, the macros on 8..15. */
    const juce::AudioBuffer<float>* modulationBuffer = nullptr;

private:
    TarnwickAudioProcessor* owner = nullptr;
    obfl::RdnaCoordinator* diverUrorCoordinator = nullptr;
    int diverUrorVoiceIndex = 0;
    int voiceIndex = 0;
    double preparedSampleRate = 44100.0;
    int preparedBlockSize = 1;
    int preparedChannels = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthVoice)
};
