/*
    VoiceBlockValues: the plain parameter values a voice plays one block
    with, in the parameters' own units and before any Note DNA lock (the
    voice applies a note's locks itself when it reads them).

    A voice linked to the processor copies them from the processor's engine
    settings once per block (readVoiceBlockValues), so the block render reads
    one compact record; tests link a record of their own to drive a voice
    directly. Everything here runs on the audio thread and never allocates.
*/
#pragma once

#include "engine/oscillators/GrainParameters.h"
#include "engine/oscillators/SampleSettings.h"
#include "engine/voice/VoiceConstants.h"

#include <array>

namespace OMBRIX
{
struct EngineSettings;
}

namespace OMBRIX::Voice
{
/** The values of one DAHDSR/MSEG envelope slot. */
struct VoiceEnvelopeValues
{
    float delay = 0.0f;       ///< seconds, 0..4
    float attack = 0.01f;     ///< seconds, 0.0005..4
    float hold = 0.0f;        ///< seconds, 0..4
    float decay = 0.1f;       ///< seconds, 0.0005..4
    float sustain = 1.0f;     ///< level 0..1
    float release = 0.1f;     ///< seconds, 0.0005..4
    float curve = 0.0f;       ///< attack shape -1..1
    int modeSwitch = 0;       ///< 0 "DAHDSR", 1 "MSEG"
    int msegPlayMode = 0;     ///< 0 "Envelope", 1 "LFO Retrigger", 2 "LFO Sync"
    bool msegLoop = false;    ///< MSEG loop switch
    int msegRateSync = 6;     ///< MSEG sync division index 0..15
    float msegTime = 1.0f;    ///< MSEG time scale 0.25..4
    float msegRelease = 0.1f; ///< MSEG release time in seconds, 0.001..4
};

/** The values of one oscillator slot. */
struct VoiceOscillatorValues
{
    int wave = 0;                   ///< 0 "Saw", 1 "Square", 2 "Sine", 3 "Triangle"
    int semitone = 0;               ///< -48..48 semitones
    float fine = 0.0f;              ///< cents, -100..100
    float pulseWidth = 0.5f;        ///< 0.05..0.95
    float level = 1.0f;             ///< 0..1
    int unisonVoices = 1;           ///< 1..16
    int unisonMode = 0;             ///< 0..6
    float unisonDetune = 0.0f;      ///< 0..1
    float unisonSpread = 0.0f;      ///< 0..1
    float unisonBlend = 0.0f;       ///< 0..1
    float unisonPhaseRandom = 0.0f; ///< 0..1
    float unisonDrift = 0.0f;       ///< 0..1
    int engineType = 0;             ///< 0 "Virtual Analog", 1 "Wavetable", 2 "Sample"
    float wavetablePosition = 0.0f; ///< 0..1
    int warpMode = 0;               ///< 0..7
    float warpAmount = 0.0f;        ///< -1..1
    bool dnaFluxEnable = false;     ///< DNA Flux switch
    float dnaFluxAmount = 0.0f;     ///< 0..1
    float sampleGain = 1.0f;        ///< 0..2
    bool forgeActive = false;       ///< Forge mode on and the engine type a wavetable type
    bool zerozizodaEnable = false;  ///< the grain field switch of the Sample engine

    OMBRIX::Oscillators::SampleSettings sample; ///< the sample player's settings (its gain is sampleGain)
    OMBRIX::Oscillators::GrainParameters grain; ///< the grain engine's settings
};

/** The values of one filter slot. */
struct VoiceFilterValues
{
    int type = 0;                ///< 0..12
    float cutoff = 20000.0f;     ///< Hz, 20..20000
    float resonance = 0.0f;      ///< 0..1
    float envelopeAmount = 0.0f; ///< -10000..10000
    float drive = 0.0f;          ///< 0..1
    int character = 0;           ///< 0..3
};

struct VoiceBlockValues
{
    std::array<VoiceOscillatorValues, kNumVoiceOscillators> oscillators {}; ///< oscillator A, B

    //==============================================================================
    // Mixer
    float mix = 0.5f;         ///< 0 oscillator A only .. 1 oscillator B only
    float pan = 0.0f;         ///< -1..1
    float fmAmount = 0.0f;    ///< -1..1
    int subWave = 0;          ///< 0 "Sine", 1 "Square", 2 "Triangle"
    float subLevel = 0.0f;    ///< 0..1
    float noiseLevel = 0.0f;  ///< 0..1
    float noiseColour = 0.0f; ///< 0..1
    int syncMode = 0;         ///< 0 "Off", 1 "Legacy", 2 "Hard", 3 "Soft", 4 "Windowed"
    float syncAmount = 0.0f;  ///< 0..1

    //==============================================================================
    // Delta and FM
    int deltaWave = 0;          ///< 0..5
    float deltaRatio = 1.0f;    ///< 0.25..32
    float deltaFeedback = 0.0f; ///< 0..1
    float deltaLevel = 0.0f;    ///< 0..1
    float deltaAmount = 0.0f;   ///< 0..1
    float fmDepthAB = 0.0f;     ///< 0..4
    float fmDepthBA = 0.0f;     ///< 0..4
    float fmDepthDA = 0.0f;     ///< 0..4
    float fmDepthDB = 0.0f;     ///< 0..4

    //==============================================================================
    // Envelopes: Amp, Filter, Mod 1, Mod 2
    std::array<VoiceEnvelopeValues, kNumVoiceEnvelopes> envelopes {};
    float msegTimeScale = 1.0f; ///< 0.25..4

    //==============================================================================
    // Filters
    std::array<VoiceFilterValues, 2> filters {};
    int filterRouting = 0;      ///< 0 "Serial", 1 "Parallel"
    float filterBalance = 0.5f; ///< 0..1
    float keytrack = 1.0f;      ///< 0..2, 1 follows the note exactly
    bool filterLink = false;    ///< FILTER_LINK

    //==============================================================================
    // Voice
    int oversampling = 0;             ///< 0 "1x (Off)", 1 "2x (High)", 2 "4x (Ultra)"
    int wavetableQuality = 0;         ///< 1 cubic table reads, otherwise linear
    float glideTimeMs = 0.0f;         ///< 0..400 ms
    double hostTempo = 0.0;           ///< beats per minute, 0 when the host gives none
    int filterSettingsGeneration = 0; ///< bumped whenever a filter value changed

    /** Neutral values: what a voice plays when no block values are linked. */
    static const VoiceBlockValues& defaults() noexcept
    {
        static const VoiceBlockValues values;
        return values;
    }
};

/** Copies the values a voice reads from the processor's engine settings. */
void readVoiceBlockValues (const OMBRIX::EngineSettings& settings, VoiceBlockValues& values) noexcept;
} // namespace OMBRIX::Voice
