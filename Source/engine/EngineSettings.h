/*
    EngineSettings: the one record through which the audio engine sees the
    sound's settings.

    The processor owns exactly one. The per-block parameter snapshot refills
    nearly all of it at the start of every audio block; the audio callback
    writes the transport, the arpeggiator step, the current FX lane, the
    output meter and the macro offsets itself. The voices, the global LFOs,
    the modulation matrix, the arpeggiator and the FX modules read it on the
    audio thread without locks, after the snapshot of the block.

    Values are in the parameters' own units (Hz, ms, seconds, semitones,
    cents, dB or 0..1); choice parameters arrive as their index. A field that
    mirrors one parameter takes the parameter id in lower camel case; a field
    that mirrors a parameter of each FX lane is an array of 8 named lane plus
    the suffix. Fields without a default hold nothing defined until the first
    snapshot, which the processor runs before any reader exists.

    The output meter group is the only part read by another thread (the
    editor), so its fields are atomics.
*/
#pragma once

#include "engine/ModPoint.h"
#include "engine/ModulationSlot.h"
#include "engine/EngineConstants.h"
#include "engine/OeqSettings.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX
{
//==============================================================================
/** One oscillator's sample playback. */
struct SampleSettings
{
    int mode = 1;                 ///< 0..2
    float start = 0.0f;           ///< 0..1 of the sample
    float end = 1.0f;             ///< 0..1 of the sample
    float loopStart = 0.0f;       ///< 0..1 of the sample
    float loopEnd = 1.0f;         ///< 0..1 of the sample
    float loopCrossfadeMs = 5.0f; ///< ms
    int rootNote = 60;            ///< MIDI note 0..127
    bool reverse = false;
    float startRandom = 0.0f;
    float gain = 1.0f; ///< linear
};

/** One oscillator's grain engine. */
struct GrainSettings
{
    float position = 0.5f;
    float scanRate = 0.0f;
    float sizeMs = 90.0f;  ///< ms
    float density = 12.0f; ///< grains per second
    float spray = 0.08f;
    float pitchSpread = 0.0f; ///< semitones
    float coherence = 0.72f;
    float stereoField = 0.55f;
    float anchor = 0.0f;
    float seed = 0.5f;
    int direction = 0; ///< 0..3
    int window = 0;    ///< 0..2
    bool freeze = false;
};

/** One envelope (Amp, Filter, Mod 1 or Mod 2). */
struct EnvelopeSettings
{
    float delay = 0.0f;   ///< seconds
    float attack = 0.01f; ///< seconds
    float hold = 0.0f;    ///< seconds
    float decay = 0.1f;   ///< seconds
    float sustain = 1.0f; ///< 0..1
    float release = 0.1f; ///< seconds
    float curve = 0.0f;
    int modeSwitch = 0; ///< 0 DAHDSR, 1 MSEG
    int msegPlayMode = 0;
    bool msegLoop = false;
};

/** One global LFO. */
struct LfoSettings
{
    int shape = 0;       ///< LFO::Shape
    float rateHz = 0.5f; ///< free rate, Hz
    bool sync = false;
    int rateSync = 6; ///< sync division index
    bool bipolar = true;
    bool envelope = false;
};

/** One macro. */
struct MacroSlot
{
    float value = 0.0f;      ///< the macro parameter's raw value
    float modulation = 0.0f; ///< the block-end matrix offset of the macro
};

//==============================================================================
struct EngineSettings
{
    EngineSettings();
    ~EngineSettings();

    //==============================================================================
    // Group 1: oscillator core, oscillator 1 then 2
    int osc1Wave = 0;
    float osc1Semitone = 0.0f; ///< semitones
    float osc1Fine = 0.0f;     ///< cents
    float osc1Pw = 0.5f;       ///< pulse width 0..1
    float osc1Level = 0.0f;    ///< 0..1
    int osc1UnisonVoices = 1;  ///< 1..16
    float osc1UnisonDetune = 0.0f;
    float osc1UnisonSpread = 0.0f;
    float osc1UnisonBlend = 0.0f;
    float osc1UnisonPhaseRand = 0.0f;
    float osc1UnisonDrift = 0.0f;
    int osc1EngineType = 0;      ///< 0 virtual analog, 1 wavetable, 2 sample
    float osc1WtPosition = 0.0f; ///< table position 0..1
    int osc2Wave = 0;
    float osc2Semitone = 0.0f; ///< semitones
    float osc2Fine = 0.0f;     ///< cents
    float osc2Pw = 0.5f;       ///< pulse width 0..1
    float osc2Level = 0.0f;    ///< 0..1
    int osc2UnisonVoices = 1;  ///< 1..16
    float osc2UnisonDetune = 0.0f;
    float osc2UnisonSpread = 0.0f;
    float osc2UnisonBlend = 0.0f;
    float osc2UnisonPhaseRand = 0.0f;
    float osc2UnisonDrift = 0.0f;
    int osc2EngineType = 0;      ///< 0 virtual analog, 1 wavetable, 2 sample
    float osc2WtPosition = 0.0f; ///< table position 0..1

    // Group 2: warp and mutate
    int osc1WarpMode = 0;
    int osc2WarpMode = 0;
    float osc1WarpAmount = 0.0f;
    float osc2WarpAmount = 0.0f;
    float osc1MutateAmount = 0.0f;
    float osc2MutateAmount = 0.0f;

    // Group 3: DNA Flux
    bool osc1DnafluxEnable = false;
    int osc1DnafluxMode = 0;
    float osc1DnafluxAmount = 0.0f;
    bool osc1DnafluxSourceForge = false;
    int osc1DnafluxSmfDensity = 8; ///< the parameter truncated toward zero
    float osc1DnafluxSmfDecay = 0.35f;
    float osc1DnafluxSmfGain = 0.75f;
    bool osc2DnafluxEnable = false;
    int osc2DnafluxMode = 0;
    float osc2DnafluxAmount = 0.0f;
    bool osc2DnafluxSourceForge = false;
    int osc2DnafluxSmfDensity = 8; ///< the parameter truncated toward zero
    float osc2DnafluxSmfDecay = 0.35f;
    float osc2DnafluxSmfGain = 0.75f;

    // Group 4: mixer and oscillator flags
    float mix = 0.5f;
    float pan = 0.0f;
    float fmAmount = 0.0f;
    bool oscSync = false; ///< true when SYNC_MODE is not 0
    int subWave = 0;
    float subLevel = 0.0f;
    float noiseLevel = 0.0f;
    float noiseColor = 0.0f;
    bool osc1ForgeActive = false; ///< osc1_forge_mode on and oscillator 1 counts as a wavetable engine
    bool osc2ForgeActive = false;

    // Group 5: sample playback
    SampleSettings osc1Sample;
    SampleSettings osc2Sample;

    // Group 6: grain engine flags
    bool osc1ZerozizodaEnable = false;
    bool osc2ZerozizodaEnable = false;
    bool osc1ZerozizodaActive = false; ///< sample engine and the enable on
    bool osc2ZerozizodaActive = false;

    // Group 7: grain engine
    GrainSettings osc1Grain;
    GrainSettings osc2Grain;

    // Group 8: envelopes Amp, Filter, Mod 1, Mod 2
    std::array<EnvelopeSettings, OMBRIX::kNumEnvelopes> envelopes {};

    // Group 9: MSEG timing, same envelope order
    std::array<int, OMBRIX::kNumEnvelopes> msegRateSync { { 6, 6, 6, 6 } };
    float msegTimeScale = 1.0f;
    std::array<float, OMBRIX::kNumEnvelopes> msegTime { { 1.0f, 1.0f, 1.0f, 1.0f } };            ///< seconds
    std::array<float, OMBRIX::kNumEnvelopes> msegReleaseTime { { 0.05f, 0.05f, 0.05f, 0.05f } }; ///< seconds

    // Group 10: filters
    int filter1Type = 0;            ///< 0..12
    float filter1Cutoff = 20000.0f; ///< Hz
    float filter1Resonance = 0.0f;
    float filter1EnvAmount = 0.0f;
    int filter2Type = 0;
    float filter2Cutoff = 20000.0f; ///< Hz
    float filter2Resonance = 0.0f;
    float filter2EnvAmount = 0.0f;
    int filterRouting = 0; ///< 0 serial, 1 parallel
    float filterBalance = 0.5f;
    bool filterLink = false;
    float filter1Drive = 0.0f;
    float filter2Drive = 0.0f;
    int filter1Character = 0;
    int filter2Character = 0;
    float keytrack = 0.0f;
    int oversampling = 0; ///< 0 1x, 1 2x, 2 4x

    // Group 11: the eight global LFOs
    std::array<LfoSettings, OMBRIX::kNumLfos> lfo {};

    // Group 12
    float glideTime = 0.0f; ///< seconds

    // Group 13: block transport, written by the audio callback
    double tempoBpm = 0.0;
    double ppqPosition = 0.0;    ///< quarter notes at the block start
    double ppqBarStart = 0.0;    ///< quarter notes at the last bar start
    double samplePosition = 0.0; ///< samples at the block start
    bool transportPlaying = false;
    bool transportStarted = false;
    bool transportJumped = false;
    bool transportFreeRunning = false;
    double lastHostPpq = 0.0;
    bool hostMoving = false;
    bool transportRunning = false;

    // Group 14: modulation slots
    std::array<ModulationSlot, OMBRIX::kNumModulationSlots> modSlots {};

    // Group 15: arpeggiator
    bool arpOn = false;
    int arpMode = 0;
    int arpOctaves = 1;
    int arpRateSync = 0;
    float arpGate = 0.0f;
    float arpSwing = 0.0f;
    std::array<bool, OMBRIX::kNumArpSteps> arpStepOn {};
    std::array<float, OMBRIX::kNumArpSteps> arpStepVelocity {};
    std::array<float, OMBRIX::kNumArpSteps> arpStepGate {};
    std::array<float, OMBRIX::kNumArpSteps> arpStepProbability {};
    std::array<int, OMBRIX::kNumArpSteps> arpStepRatchet {};
    std::array<int, OMBRIX::kNumArpSteps> arpStepPitch {};
    std::array<float, OMBRIX::kNumArpSteps> arpStepHumanizeTiming {};
    std::array<float, OMBRIX::kNumArpSteps> arpStepHumanizeVelocity {};
    int arpCurrentStep = 0; ///< written by the audio callback while ARP_ON is on

    // Group 16: single-instance FX
    int distAlgo = 0;
    float distDrive = 0.0f, distTone = 0.0f, distMix = 0.0f, distBitdepth = 0.0f, distRatereduce = 0.0f, distDownsample = 0.0f;
    float eqLowGain = 0.0f, eqMidFreq = 0.0f, eqMidGain = 0.0f, eqHighGain = 0.0f, eqMidQ = 0.0f;
    float delayTime = 0.0f; ///< ms
    int delayRateSync = 0;
    bool delaySync = false, delayPingPong = false;
    float delayFeedback = 0.0f, delayTone = 0.0f, delayModRate = 0.0f, delayModDepth = 0.0f, delayMix = 0.0f;
    float reverbSize = 0.0f, reverbTone = 0.0f, reverbPreDelay = 0.0f, reverbWidth = 0.0f, reverbMix = 0.0f;
    int reverbAlgorithm = 0;
    float reverbLowDecay = 0.5f, reverbCharacter = 0.0f;
    bool reverbFreeze = false;
    float reverbDucking = 0.0f;
    bool reverbBypass = false;

    /** The fixed delay tap pattern, tap 1..8; no parameter writes it. */
    std::array<float, 8> delayTapTimeMultiplier { { 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f } };
    std::array<float, 8> delayTapLevel { { 1.0f, 0.8f, 0.65f, 0.5f, 0.4f, 0.3f, 0.22f, 0.16f } };
    std::array<float, 8> delayTapPan { { 0.0f, -0.5f, 0.5f, -1.0f, 1.0f, -0.75f, 0.75f, 0.0f } };
    std::array<float, 8> delayTapFeedback { { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f } };

    float chorusRate = 0.0f, chorusDepth = 0.0f, chorusFeedback = 0.0f, chorusCentreDelay = 0.0f, chorusMix = 0.0f;
    float phaserRate = 0.0f, phaserDepth = 0.0f, phaserFeedback = 0.0f, phaserCentreFreq = 0.0f, phaserMix = 0.0f;
    float parallaxWidth = 1.2f, parallaxDepth = 0.24f, parallaxBloom = 0.22f, parallaxCenterLock = 0.72f,
          parallaxSkew = 0.0f, parallaxPrecedence = 6.0f, parallaxAir = 0.18f, parallaxAnchor = 140.0f, parallaxMix = 0.0f;
    float fractureRate = 0.42f;
    bool fractureSync = true;
    float fractureSwing = 56.0f, fractureSlice = 72.0f;
    int fractureRepeat = 2;
    float fractureGate = 0.74f, fractureChance = 0.65f, fractureJitter = 0.18f, fractureReverse = 0.12f,
          fractureSpread = 0.25f, fractureMix = 0.0f;
    float prismFocus = 2600.0f, prismSpan = 2.0f, prismWarp = 0.1f, prismDiffuse = 0.25f, prismMemory = 0.2f,
          prismTilt = 1.5f, prismSplit = 0.25f, prismMix = 0.0f;

    // Group 17: the lane whose arrays an FX module reads in updateParameters; -1 none (modules read lane 0)
    int currentFxLane = -1;

    // Group 18: EQ lanes
    std::array<OMBRIX::OeqSettings, OMBRIX::kNumFxLanes> oeqLanes;

    // Group 19: FX lane values, indexed by lane 0..7
    template <typename T>
    using PerLane = std::array<T, OMBRIX::kNumFxLanes>;

    static PerLane<float> filledLane (float value) noexcept
    {
        PerLane<float> lane {};
        lane.fill (value);
        return lane;
    }

    PerLane<int> laneDistAlgo {};
    PerLane<float> laneDistDrive {}, laneDistTone = filledLane (0.5f), laneDistMix {},
                                     laneDistBitdepth = filledLane (16.0f), laneDistRatereduce {}, laneDistDownsample {};
    PerLane<float> laneEqLowGain = filledLane (0.5f), laneEqMidFreq = filledLane (0.5f), laneEqMidGain = filledLane (0.5f),
                   laneEqMidQ = filledLane (1.0f), laneEqHighGain = filledLane (0.5f);
    PerLane<float> laneDelayTime = filledLane (250.0f), laneDelayFeedback = filledLane (0.25f), laneDelayMix {},
                   laneDelayTone = filledLane (0.5f), laneDelayModRate = filledLane (0.5f), laneDelayModDepth {};
    PerLane<int> laneDelayRateSync { { 5, 5, 5, 5, 5, 5, 5, 5 } };
    PerLane<bool> laneDelaySync {}, laneDelayPingPong {};
    PerLane<float> laneDelayRhythm {}, laneDelaySpread {}, laneDelayCharacter {};

    /** Per lane, tap 1..8 at index 0..7. */
    PerLane<std::array<float, 8>> laneDelayTapTimeMultiplier;
    PerLane<std::array<float, 8>> laneDelayTapLevel;
    PerLane<std::array<float, 8>> laneDelayTapPan {};
    PerLane<std::array<float, 8>> laneDelayTapFeedback;

    PerLane<float> laneReverbSize = filledLane (0.5f), laneReverbTone = filledLane (0.5f), laneReverbPreDelay {},
                   laneReverbWidth = filledLane (1.0f), laneReverbMix {};
    PerLane<int> laneReverbAlgorithm {};
    PerLane<float> laneReverbLowDecay = filledLane (0.5f), laneReverbCharacter {};
    PerLane<bool> laneReverbFreeze {};
    PerLane<float> laneReverbDucking {};
    PerLane<bool> laneReverbBypass {};
    PerLane<float> laneChorusRate = filledLane (0.5f), laneChorusDepth = filledLane (0.35f), laneChorusFeedback {},
                   laneChorusCentreDelay = filledLane (7.0f), laneChorusMix {};
    PerLane<float> lanePhaserRate = filledLane (1.0f), lanePhaserDepth = filledLane (0.5f), lanePhaserFeedback {},
                   lanePhaserCentreFreq = filledLane (1000.0f), lanePhaserMix {};
    PerLane<float> laneParallaxWidth = filledLane (1.2f), laneParallaxDepth = filledLane (0.24f),
                   laneParallaxBloom = filledLane (0.22f), laneParallaxCenterLock = filledLane (0.72f),
                   laneParallaxSkew {}, laneParallaxPrecedence = filledLane (6.0f), laneParallaxAir = filledLane (0.18f),
                   laneParallaxAnchor = filledLane (140.0f), laneParallaxMix {};
    PerLane<float> laneFractureRate = filledLane (0.42f);
    PerLane<bool> laneFractureSync { { true, true, true, true, true, true, true, true } };
    PerLane<float> laneFractureSwing = filledLane (56.0f), laneFractureSlice = filledLane (72.0f);
    PerLane<int> laneFractureRepeat { { 2, 2, 2, 2, 2, 2, 2, 2 } };
    PerLane<float> laneFractureGate = filledLane (0.74f), laneFractureChance = filledLane (0.65f),
                   laneFractureJitter = filledLane (0.18f), laneFractureReverse = filledLane (0.12f),
                   laneFractureSpread = filledLane (0.25f), laneFractureMix {};
    PerLane<float> lanePrismFocus = filledLane (2600.0f), lanePrismSpan = filledLane (2.0f), lanePrismWarp = filledLane (0.1f),
                   lanePrismDiffuse = filledLane (0.25f), lanePrismMemory = filledLane (0.2f), lanePrismTilt = filledLane (1.5f),
                   lanePrismSplit = filledLane (0.25f), lanePrismMix {};
    PerLane<int> laneDynMode {};
    PerLane<float> laneDynDrive {}, laneDynThreshold = filledLane (-18.0f), laneDynRatio = filledLane (4.0f),
                                    laneDynAmount = filledLane (0.5f), laneDynAttack = filledLane (10.0f), laneDynRelease = filledLane (120.0f),
                                    laneDynKnee = filledLane (6.0f), laneDynMakeup {};
    PerLane<bool> laneDynAutoMakeup { { true, true, true, true, true, true, true, true } };
    PerLane<float> laneDynOutput {}, laneDynCeiling = filledLane (-1.0f), laneDynMix = filledLane (1.0f),
                                     laneDynScHpf = filledLane (80.0f);
    PerLane<int> laneDynDetector { { 2, 2, 2, 2, 2, 2, 2, 2 } };
    PerLane<float> laneDynUpdownBalance {};
    PerLane<int> laneDynBandMode {};
    PerLane<float> laneDynLowXover = filledLane (120.0f), laneDynHighXover = filledLane (2500.0f),
                   laneDynLowTrim {}, laneDynMidTrim {}, laneDynHighTrim {};
    PerLane<int> laneDynClip { { 1, 1, 1, 1, 1, 1, 1, 1 } }, laneDynQuality { { 1, 1, 1, 1, 1, 1, 1, 1 } };

    // Group 20
    int globalWtQuality = 0;
    int voices = 8; ///< how many voices may sound at once, 1..kNumVoices
    int osc1UnisonMode = 0;
    int osc2UnisonMode = 0;

    // Group 21: MSEG shapes shared with the editor; message thread only
    std::array<std::shared_ptr<const std::vector<OMBRIX::Envelopes::ModPoint>>, OMBRIX::kNumEnvelopes> msegPoints;
    std::array<std::shared_ptr<const std::vector<OMBRIX::Envelopes::SegmentShape>>, OMBRIX::kNumEnvelopes> msegShapes;

    // Group 22: output meter, written by the audio thread and read by the editor
    std::atomic<float> rmsLevelLeftDb { -100.0f };   ///< dB, -100 silence
    std::atomic<float> rmsLevelRightDb { -100.0f };  ///< dB
    std::atomic<float> peakLevelLeftDb { -100.0f };  ///< dB
    std::atomic<float> peakLevelRightDb { -100.0f }; ///< dB
    std::atomic<bool> clipped { false };             ///< set when a sample exceeded 1.0; the editor clears it

    // Group 23: macros
    std::array<MacroSlot, OMBRIX::kNumMacros> macros {};

    // Group 24: Delta oscillator, FM and sync
    int deltaWave = 0;
    float deltaRatio = 1.0f;
    float deltaLevel = 0.0f;
    float deltaFeedback = 0.0f;
    float deltaAmount = 0.0f;
    int fmAlgo = 0;
    float fmDepthAB = 0.0f;
    float fmDepthDA = 0.0f;
    float fmDepthDB = 0.0f;
    float fmDepthBA = 0.0f;
    int syncMode = 0;
    float syncAmount = 1.0f;
};
} // namespace OMBRIX
