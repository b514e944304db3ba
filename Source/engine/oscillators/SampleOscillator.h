/*
    SampleOscillator: the classic sample player of a Sample-engine oscillator
    whose grain field is off.

    It plays a decoded sample (or a pitch/time-prepared render of it, which
    reads the same way) between the start and end markers, in One-Shot, Gate
    or Loop mode, forward or reversed, transposed from a root note, with an
    equal-power crossfade across the loop seam, a randomised start, a 5 ms
    smoothed gain and up to 16 unison voices laid out by the shared unison
    layout (cents-only detune, no drift).

    Each unison voice computes its region and loop from the settings of its
    first render after a note start (its trigger) and keeps them for the
    note. The player holds only a pointer to its source: the voice pins the
    sample for the whole note. Audio thread only; nothing here allocates,
    locks or fails: every unusable input gives silence.
*/
#pragma once

#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/SampleSettings.h"
#include "engine/oscillators/UnisonLayout.h"
#include "engine/samples/SampleAsset.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <random>

namespace OMBRIX::Oscillators
{
class SampleOscillator
{
public:
    /** Shortest loop in source frames; shorter loops are widened to it. */
    static constexpr double kMinLoopFrames = 64.0;

    SampleOscillator();

    /** Note start: every unison voice of the present count arms on the source (null: silence), with the
        32-bit note seed, the played note 0..127 and the note a prepared render sounds at (negative: none). */
    void start (const OMBRIX::Sampling::SampleAsset* source, uint32_t seed, int note, double preparedNote) noexcept;

    /** One stereo sample at frequency Hz and the internal rate; settings and modulation as the render core built them. */
    void render (float frequency, const SampleSettings& settings, const SampleModulation& modulation, float& outLeft,
                 float& outRight, double sampleRate) noexcept;

    /** Hard sync: every running voice jumps back to its starting point (finished voices stay finished). */
    void restart() noexcept;

    /** Silences every voice and forgets the source. */
    void stop() noexcept;

    /** The internal rate in Hz (44100 when not above 0). */
    void setSampleRate (double rate) noexcept;

    /** Stores the unison inputs when any differs (a NaN always does) and marks the layout dirty. */
    void setUnisonSettings (const UnisonSettings& settings) noexcept;

    /** Unison voice count 1..16; the layout is marked dirty only when it changed. */
    void setVoiceCount (int count) noexcept;

    /** True when unison voice 0 wrapped in its loop during the last render. */
    bool hasWrapped() const noexcept { return wrapped; }

    //==============================================================================
    /** The state of one unison voice, for tests and displays. */
    struct SampleVoice
    {
        bool looped = false;
        const OMBRIX::Sampling::SampleAsset* source = nullptr;
        double position = 0.0; ///< read position in source frames
        int mode = 1;
        double regionStart = 0.0, regionEnd = 0.0; ///< frames
        double loopStart = 0.0, loopEnd = 0.0;     ///< frames
        double crossfadeFrames = 0.0;
        int rootNote = 60;
        bool reverse = false;
        bool needsTrigger = false;
        bool finished = true;
        bool firstPass = true;
        uint32_t randomState = 0x9E3779B9u;
        int fallbackRoot = 60;
        double preparedNote = -1.0;
        double rootHz = 0.0; ///< the frequency the source sounds at unshifted, fixed at the trigger
    };

    /** Unison voice 0..15 (clamped). */
    const SampleVoice& getVoice (int index) const noexcept { return voices[(size_t) juce::jlimit (0, kMaxUnisonVoices - 1, index)]; }

private:
    void trigger (SampleVoice& voice, const SampleSettings& settings, const SampleModulation& modulation) const noexcept;
    void renderVoice (SampleVoice& voice, float frequency, float& left, float& right, double sampleRate) const noexcept;
    void refreshLayout() noexcept;

    bool wrapped = false;
    std::array<SampleVoice, kMaxUnisonVoices> voices {};
    UnisonSettings unison;
    UnisonLayout layout;
    UnisonRandomDraws draws;
    bool layoutDirty = true;
    std::mt19937 twister;
    double sampleRate = 44100.0;
    float smoothedGain = 1.0f;
    float gainCoefficient = 0.0045f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleOscillator)
};
} // namespace OMBRIX::Oscillators
