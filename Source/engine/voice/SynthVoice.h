/*
    SynthVoice: one of the synthesiser's 16 voices.

    The processor creates the voices, tells each its host, its index and its
    Diver Uror part, prepares them with the device rate and block size, and
    points them at its engine settings (which a voice copies into its own
    VoiceBlockValues once per stretch) and at the published MSEG shapes. The
    synthesiser starts and stops notes on a voice and asks it for each
    stretch of the block between MIDI events.

    Timing. A stretch is cut into segments of 16 host-rate samples. Once per
    segment the voice takes its modulation, sets its envelope parameters and
    captures its filter values; the render core then runs the oscillators,
    ramps and envelopes per sample at the internal rate (host rate × 1, 2 or
    4) into the voice's scratch buffer. After downsampling the filter section
    runs segment by segment at the host rate, and the result is added into
    the output with the pan. Once the segments of a stretch repeat one
    another (no route, ramp, glide or side envelope moves them), the rest of
    the stretch renders in one render core call, and the filter pass takes
    segments that continue one another with the same values in one go; both
    give the samples the segments one by one would give.

    Threads. Everything here runs on the audio thread inside the
    synthesiser's lock, except prepareToPlay (called while the audio callback
    is stopped). The only lock the voice takes is the MSEG publication's, to
    copy two shared pointers per envelope once per block. Nothing in the
    block render allocates once the voice is prepared; the segment loop reads
    shared data through pointers loaded once per call.

    Engines. Engine type 0 plays the virtual-analog oscillator, every other
    type but 2 the wavetable oscillator (or the Forge oscillator when the
    oscillator's Forge mode is on). Type 2 pins the oscillator's current
    sample (and its prepared pitch/time set) for the note and plays it
    through the sample player, or through the ZEROZIZODA grain engine while
    the oscillator's grain field is on. The processor hands the tables over
    on the message thread; the oscillators swap them lock-free. A Forge-mode
    oscillator for which the Diver Uror coordinator has an engine installed
    plays that engine instead: the render core collects its unison
    frequencies per sample and the voice's Diver Uror host renders it after
    the sample loop.
*/
#pragma once

#include "engine/envelopes/DahdsrEnvelope.h"
#include "engine/envelopes/MsegEnvelope.h"
#include "engine/filters/DualFilterUnit.h"
#include "engine/oscillators/DeltaOscillator.h"
#include "engine/oscillators/ForgeOscillator.h"
#include "engine/oscillators/SampleOscillator.h"
#include "engine/oscillators/ZerozIzodaEngine.h"
#include "engine/oscillators/SubOscillator.h"
#include "engine/oscillators/VirtualAnalogOscillator.h"
#include "engine/oscillators/WavetableOscillator.h"
#include "engine/voice/FilterSegment.h"
#include "engine/voice/ForgeLiveVoiceHost.h"
#include "engine/modulation/ModulationOutput.h"
#include "engine/notedna/NoteDnaVoiceLocks.h"
#include "engine/voice/VoiceModulation.h"
#include "engine/voice/MsegShapePublication.h"
#include "engine/voice/PolyphaseOversampler.h"
#include "engine/voice/RoutedStretch.h"
#include "engine/voice/VoiceMemoryReach.h"
#include "engine/voice/VoiceBlockValues.h"
#include "engine/voice/VoiceConstants.h"
#include "engine/voice/VoiceCutFade.h"
#include "engine/voice/VoiceHost.h"
#include "engine/voice/VoiceRamps.h"
#include "engine/samples/PitchTimePreparedSet.h"
#include "engine/wavetable/SamplePublication.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX
{
struct BlockTransport;
struct EngineSettings;
} // namespace OMBRIX

namespace OMBRIX::Voice
{
class SynthVoice : public juce::SynthesiserVoice
{
public:
    /** A note a voice may glide from. */
    struct GlideSource
    {
        bool valid = false;
        float note = 0.0f; ///< MIDI note number
    };

    /** A view of the render buffer that the render core writes. */
    struct RenderTarget
    {
        float* const* channels = nullptr; ///< channel write pointers
        int numChannels = 0;              ///< channel count; channel 1 is written only when at least 2
        int startSample = 0;              ///< first sample written
        int numSamples = 0;               ///< samples written, at most kMaxRenderSamples
    };

    SynthVoice();
    ~SynthVoice() override;

    //==============================================================================
    // Links the processor sets
    /** Tells the voice which host plays it; it must outlive the voice. */
    void setHost (const OMBRIX::Voice::VoiceHost& hostToUse) noexcept { host = &hostToUse; }

    /** Gives the voice's Diver Uror part the coordinator and its voice index. */
    void setDiverUrorPart (obfl::RdnaOscillatorEngines& coordinator, int voiceIndex) noexcept;

    /** The voice's Diver Uror host (tests). */
    const OMBRIX::Voice::ForgeLiveVoiceHost& getForgeLiveVoice() const noexcept { return forgeLiveVoice; }

    /** Sets the voice's own index, 0..15. */
    void setVoiceIndex (int index) noexcept { voiceIndex = index; }

    /** Links block values of the caller's own (tests, offline renders); the processor's engine settings take precedence. Null: neutral values. */
    void setSettings (const OMBRIX::Voice::VoiceBlockValues* newSettings) noexcept;

    /** The values the voice reads, or null. */
    const OMBRIX::Voice::VoiceBlockValues* getSettings() const noexcept { return settings; }

    /** Reseeds the voice's random sources (note seeds, noise, the Delta noise), so that a render repeats
        sample for sample; tests and offline renders use it. Each voice starts from a random seed. */
    void seedRandomSources (juce::int64 seed) noexcept;

    /** Points the voice at the published MSEG shapes (null: the MSEGs keep what they hold). The
        publication must outlive the voice: the voice pins the shapes it installed until it goes. */
    void setMsegShapes (const OMBRIX::Voice::MsegShapePublication* publication) noexcept { msegShapes = publication; }

    /** Takes the published MSEG shapes and step grids, as every rendered block does first; audio thread.
        For a block in which the voice is not rendered because it is silent. */
    void installMsegShapes();

    /** True when a render would add nothing: no note plays and no cut-short note fades out. */
    bool isSilent() const noexcept { return ! isVoiceActive() && ! cutFade.isActive(); }

    //==============================================================================
    // Table hand-over, message thread only (the processor holds its oscillator-table lock)
    /** Gives oscillator 1 or 2 its wavetable (empty silences it); other numbers change nothing. */
    void setOscillatorWavetable (int oscillator, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Gives oscillator 1 or 2's Forge oscillator its Forge table; other numbers change nothing. */
    void setForgeWavetable (int oscillator, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    /** Gives oscillator 1 or 2's wavetable and Forge oscillators their DNA Flux target (empty: no blend). */
    void setDnaFluxWavetable (int oscillator, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table);

    //==============================================================================
    // Sample hand-over
    /** Points the voice at the sample publications of oscillator 1 and 2 (null: none); any thread. A voice
        pins a Sample-engine oscillator's current sample at its note start and lets go when the note ends. */
    void setSamplePublications (const OMBRIX::Wavetable::SamplePublication* oscillator1, const OMBRIX::Wavetable::SamplePublication* oscillator2) noexcept;

    /** The sample oscillator 1 or 2 pinned for the current note, null when none. */
    const OMBRIX::Wavetable::SampleSourceHolder* getPinnedSample (int oscillator) const noexcept;

    /** Points the voice at the prepared-set publications of oscillator 1 and 2 (null: none); any thread. A
        voice that pinned a sample at its note start also pins the current prepared set for the note. */
    void setPitchTimePublications (const OMBRIX::Sampling::PreparedSetPublication* oscillator1, const OMBRIX::Sampling::PreparedSetPublication* oscillator2) noexcept;

    /** The prepared set oscillator 1 or 2 pinned for the current note, null when none. */
    const OMBRIX::Sampling::PreparedSetHolder* getPinnedPreparedSet (int oscillator) const noexcept;

    /** What oscillator 1 or 2 plays for the current note: the pinned sample, one of its prepared renders or nothing. */
    OMBRIX::Sampling::PreparedSampleChoice getSampleChoice (int oscillator) const noexcept;

    /** Stops the sample engines and lets go of every pinned sample and prepared set; the processor calls
        it before its publications go. */
    void releaseSamplePins() noexcept;

    /** Message thread: oscillator 1 or 2's grain engine publishes telemetry while an editor view shows it. */
    void setGrainTelemetryEnabled (int oscillator, bool enabled) noexcept;

    /** Any thread: the latest grain telemetry of oscillator 1 or 2; false when none was published yet
        or the reads kept colliding with the writer. */
    bool readGrainTelemetry (int oscillator, OMBRIX::Oscillators::GrainTelemetry& out) const noexcept;

    //==============================================================================
    /** Prepares the voice for a rate in Hz (44100 when not finite or not above 0), a block size and a channel count (each at least 1). */
    void prepareToPlay (double sampleRate, int blockSize, int numOutputChannels);

    /** Backs with pages, without writing them, the buffers of the parts in reach (the filter models,
        oversamplers and Diver Uror arenas it names), so that the block a part starts playing in takes no
        page faults. Any thread but the audio thread, after prepareToPlay and not during the next one. */
    void makeResident (const OMBRIX::Voice::VoiceMemoryReach& reach) const noexcept;

    /** Makes rate (Hz) the rate of the oscillators, envelopes and per-sample ramps; held notes keep sounding. */
    void setInternalSampleRate (double rate) noexcept;

    /** Passes the host tempo and beat position to the four MSEGs. */
    void updateHostTempo (const OMBRIX::BlockTransport& transport) noexcept;

    //==============================================================================
    bool canPlaySound (juce::SynthesiserSound*) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int newPitchWheelValue) override;
    void controllerMoved (int controllerNumber, int newControllerValue) override;
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    //==============================================================================
    // The block render in three stages, so that the synthesiser can filter many
    // voices together: renderNextBlock is the three in a row for one voice.
    /** Stage 1: the MSEG shapes, the settings and the oscillators of the stretch into the voice's
        scratch at the host rate; true when the voice sounds and waits for its filter pass. */
    bool renderOscillatorStage (juce::AudioBuffer<float>& output, int startSample, int numSamples);

    /** Stage 2: the filter pass of voices whose stage 1 rendered the same stretch. */
    static void filterTogether (SynthVoice* const* voices, int count) noexcept;

    /** Stage 3: a cut-short note's fade and, when stage 1 rendered, the mix into the output and the
        voice's end once its amplitude envelope has ended. */
    void finishBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples, bool rendered) noexcept;

    //==============================================================================
    // Envelope reads
    /** The present value 0..1 of envelope 0..3 (Amp, Filter, Mod 1, Mod 2) without advancing it: for displays. */
    float getEnvelopeDisplayValue (int envelope) const noexcept;

    /** The time in seconds envelope 0..3 has played (DAHDSR elapsed time or MSEG position) without advancing it. */
    double getEnvelopeDisplaySeconds (int envelope) const noexcept;

    /** True while envelope 0..3 plays its MSEG for the current note. */
    bool usesMsegEnvelope (int envelope) const noexcept;

    /** The DAHDSR envelope of slot 0..3 (clamped). */
    const OMBRIX::Envelopes::DahdsrEnvelope& getDahdsr (int envelope) const noexcept;

    /** The MSEG envelope of slot 0..3 (clamped). */
    OMBRIX::Envelopes::MsegEnvelope& getMseg (int envelope) noexcept;

    /** Any thread: the step grid of envelope 0..3 (steps clamped to 1..128), taken into its MSEG at the next block. */
    void setMsegStepGrid (int envelope, bool enabled, int steps) noexcept;

    //==============================================================================
    // Read-only state for the processor's displays and for tests
    /** Host rate in Hz. */
    double getHostSampleRate() const noexcept { return hostSampleRate; }

    /** Internal rate in Hz: host rate × oversampling factor. */
    double getInternalSampleRate() const noexcept { return internalSampleRate; }

    /** 0 none, 1 the 2x oversampler, 2 the 4x oversampler. */
    int getOversamplingIndex() const noexcept { return oversamplingIndex; }

    /** The sounding note number (the glide's present value). */
    float getSoundingNote() const noexcept { return glide.getCurrentValue(); }

    /** Semitones per second of the running glide, 0 when none. */
    float getGlideRate() const noexcept { return glideRate; }

    /** True while the sounding note still moves towards the played note. */
    bool isGliding() const noexcept { return glide.isSmoothing(); }

    /** The voice's oscillator 0 (A) or 1 (B) of the virtual-analog engine. */
    const OMBRIX::Oscillators::VirtualAnalogOscillator& getVaOscillator (int index) const noexcept { return vaOscillators[(size_t) juce::jlimit (0, 1, index)]; }

    /** Message thread: the table oscillator 0 (A) or 1 (B) of the wavetable engine holds. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getOscillatorWavetable (int index) const { return wavetableOscillators[(size_t) juce::jlimit (0, 1, index)].getWavetable(); }

    /** Message thread: the Forge table oscillator 0 (A) or 1 (B) of the Forge engine holds. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getForgeWavetable (int index) const { return forgeOscillators[(size_t) juce::jlimit (0, 1, index)].getWavetable(); }

    /** The sample player of oscillator 0 (A) or 1 (B). */
    const OMBRIX::Oscillators::SampleOscillator& getSamplePlayer (int index) const noexcept { return samplePlayers[(size_t) juce::jlimit (0, 1, index)]; }

    /** The grain engine of oscillator 0 (A) or 1 (B). */
    const OMBRIX::Oscillators::ZerozIzodaEngine& getGrainEngine (int index) const noexcept { return grainEngines[(size_t) juce::jlimit (0, 1, index)]; }

    //==============================================================================
    /** The glide source the synthesiser sets before a note-on; consumed and reset by startNote. */
    GlideSource pendingGlideSource;
    /** The MIDI channel of the pending glide source; 1 when idle. */
    int glideChannel = 1;

    /** The glide source of the note now playing. */
    GlideSource noteGlideSource;
    /** Velocity of the note now playing, 0..1. */
    float velocity = 1.0f;
    /** Note number of the note now playing. */
    int noteNumber = 60;
    /** Mod-wheel value, 0..1. */
    float modWheelValue = 0.0f;
    /** Pitch bend, -1..1. */
    float pitchBend = 0.0f;
    /** Notes started on this voice. */
    int noteCounter = 0;
    /** Glide time of the note now playing in milliseconds. */
    float glideTimeMs = 0.0f;
    /** Unison voice counts of oscillator A and B, fixed at note start, 1..16. */
    std::array<int, 2> unisonVoices { { 1, 1 } };
    /** Unison phase randomisation of oscillator A and B at note start, 0..1. */
    std::array<float, 2> unisonPhaseRandom {};
    /** Sample root note 0..127 of oscillator A and B at note start. */
    std::array<int, 2> sampleRootNote { { 60, 60 } };
    /** Sample play mode of oscillator A and B at note start (0 "One-Shot", 1 "Gate", 2 "Loop"). */
    std::array<int, 2> sampleMode { { 1, 1 } };
    /** Reverse playback of oscillator A and B at note start. */
    std::array<bool, 2> sampleReverse {};
    /** Arpeggiator step 0..15 of the note now playing; 0 for a note the arpeggiator did not play. */
    int arpPosition = 0;

    //==============================================================================
    // Display snapshot, refreshed by the render core
    float displayPitch = 0.0f;            ///< semitones of oscillator A's offset
    float displayCutoff = 20000.0f;       ///< Hz, Filter 1
    float displayResonance = 0.0f;        ///< 0..1, Filter 1
    float displayFm = 0.0f;               ///< A→B depth
    float displayWarp = 0.0f;             ///< oscillator A warp amount
    std::array<float, 2> displayMorph {}; ///< clamped wavetable positions of A and B, 0..1

    //==============================================================================
    // Set by the processor: the record the voice renders from and the block's modulation.
    /** The processor's engine settings; null until the first snapshot. Read before the linked block values. */
    const OMBRIX::EngineSettings* engineSettings = nullptr;
    /** Set when the voice must re-read all its settings at its next block. */
    bool settingsChanged = true;
    /** The processor's filter revision the voice last applied; 0 forces a refresh. */
    std::uint32_t appliedFilterRevision = 0;
    /** The processor's modulation buffer: LFO1..8 on channels 0..7, the macros on 8..15. */
    const juce::AudioBuffer<float>* modulationBuffer = nullptr;
    /** Set by the synthesiser for each render call: the route evaluations its voices share, or null. */
    OMBRIX::Voice::RoutedStretchShare* routedStretches = nullptr;
    /** The Note DNA table the processor pinned for the block, or null (no locks apply). */
    const OMBRIX::NoteDNA::NoteDnaRuntimeTable* noteDnaTable = nullptr;

    /** The locks of the note now playing, as the voice copied them. */
    const OMBRIX::NoteDNA::NoteDnaVoiceLocks& getNoteDnaLocks() const noexcept { return noteDnaLocks; }

private:
    using Ramp = OMBRIX::Voice::RampId;

    /** Per-call values of the render core that do not ramp. */
    struct CoreInputs
    {
        std::array<int, 2> semitone {};
        std::array<int, 2> unisonMode {};
        std::array<int, 2> engineKind {}; // 0 virtual analog, 1 wavetable, 2 sample
        std::array<bool, 2> forge {};     // Forge oscillator instead of the wavetable one
        std::array<int, 2> warpMode {};
        std::array<bool, 2> dnaFluxEnable {};
        int wavetableQuality = 0;
        int syncMode = 0;
        // The sample engine's block values of A and B, before the note's locks.
        std::array<OMBRIX::Oscillators::SampleSettings, 2> sample {};
        std::array<OMBRIX::Oscillators::GrainParameters, 2> grain {};
        std::array<float, 2> sampleGain { { 1.0f, 1.0f } };
        std::array<bool, 2> grainEnable {};
    };

    /** What the sample engines of A and B play with during one render call. */
    struct SampleCallInputs
    {
        std::array<bool, 2> grainOn {};
        std::array<OMBRIX::Oscillators::SampleSettings, 2> settings {};
        std::array<OMBRIX::Oscillators::SampleModulation, 2> modulation {};
        std::array<OMBRIX::Oscillators::GrainParameters, 2> grain {};
        std::array<OMBRIX::Oscillators::GrainModulation, 2> grainModulation {};
        std::array<float, 2> regionStart {}, regionEnd { { 1.0f, 1.0f } };
    };

    // Note handling
    const OMBRIX::Voice::VoiceBlockValues& currentBlockValues() noexcept;
    const OMBRIX::Voice::VoiceBlockValues& baseBlockValues() noexcept;

    // Note DNA: the block values as the note plays them
    const OMBRIX::Voice::VoiceBlockValues& lockNoteValues (const OMBRIX::Voice::VoiceBlockValues& base, bool force) noexcept;
    const OMBRIX::Voice::VoiceBlockValues& applyNoteLocks (const OMBRIX::Voice::VoiceBlockValues& base) noexcept;
    void updateNoteDnaContext (const OMBRIX::Voice::VoiceBlockValues& base) noexcept;
    float lockedValue (int target, float base) const noexcept { return noteDnaLocks.lockedValue (target, base, noteDnaContext); }
    int lockedIndex (int target, int base) const noexcept { return noteDnaLocks.lockedIndex (target, base, noteDnaContext); }
    void hardStop() noexcept;
    // Sample engines
    void pinNoteSamples (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void captureNoteSampleValues (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void startSamplePlayers (uint32_t seed) noexcept;
    void startGrainEngines (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void stopSampleEngines() noexcept;
    void applySampleBlockSettings (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void storeSampleUnisonInputs (int oscillator, const OMBRIX::Oscillators::UnisonSettings& clamped) noexcept;
    bool grainFieldOn (const OMBRIX::Voice::VoiceBlockValues& values, int oscillator) const noexcept;
    void prepareSampleCall (const OMBRIX::ModulationOutput& modulation) noexcept;
    bool renderSampleEngine (int index, float frequency, float& outLeft, float& outRight) noexcept;
    void renderSampleEngineBlock (int index, float frequency, float* outLeft, float* outRight, int numSamples) noexcept;
    void syncSampleEngine (int syncMode, float amount) noexcept;
    void startEnvelopes (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;

    // Block render
    void refreshFilterSnapshot (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void applyBlockSettings (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void applyOversampling (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    const OMBRIX::ModulationOutput& updateBlockModulation (const OMBRIX::Voice::VoiceBlockValues& values, int offset, int length,
                                                           bool firstSegment) noexcept;
    void setModulationTargets (const OMBRIX::Modulation::VoiceModulationTargets& targets) noexcept;
    /** The filter ramps' share of setModulationTargets. */
    void setFilterTargets (const OMBRIX::Modulation::VoiceModulationTargets& targets) noexcept;
    void updateEnvelopeParameters (const OMBRIX::Voice::VoiceBlockValues& values) noexcept;
    void captureFilterSegment (OMBRIX::Voice::FilterSegment& segment, int start, int length) noexcept;
    /** The segments after the first of a stretch the render core took in one call (firstLength
        of span samples from absoluteStart, at scratchStart in the scratch), each with the filter
        controls the routes give it; for routes that move only the filters. */
    void pushRoutedSegments (int absoluteStart, int scratchStart, int firstLength, int span) noexcept;
    void evaluateRoutedStretch (OMBRIX::Voice::RoutedStretch& stretch, int absoluteStart, int firstLength, int span) noexcept;
    void pushRoutedStretch (const OMBRIX::Voice::RoutedStretch& stretch, int scratchStart, int firstLength, int span) noexcept;
    /** pushRoutedStretch for ramps that stand where the recorded course started: its values are taken. */
    void followRampCourse (const OMBRIX::Voice::RoutedStretch& stretch, int scratchStart, int firstLength, int span) noexcept;
    /** Records the course of the ramps through the pieces just pushed, from where they stood before. */
    void recordRampCourse (OMBRIX::Voice::RoutedStretch& stretch, const OMBRIX::Voice::RoutedStretch::FilterRamps& before) noexcept;
    void renderSegments (const OMBRIX::Voice::VoiceBlockValues& values, int numSamples, float* const* channels,
                         int channelCount, int factor, int absoluteStart, int scratchOffset) noexcept;
    /** True when the segments after this one would repeat it: it takes the previous segment's values and nothing can move them. */
    bool segmentsRepeat (const OMBRIX::Voice::FilterSegment& segment, const OMBRIX::Voice::FilterSegment& previous) const noexcept;
    void mixIntoOutput (juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept;
    /** mixIntoOutput's stereo sums while the pan holds. */
    void addPanned (const float* left, const float* right, float* outLeft, float* outRight, int numSamples) noexcept;
    bool ampEnvelopeIdle() const noexcept;

    // Render core
    /** The render core's per-sample controls, read from the ramps. */
    struct SampleControls
    {
        float morphA, morphB, pulseWidthA, pulseWidthB, warpA, warpB, fluxA, fluxB;
        float deltaRatio, deltaFeedback, deltaLevel, deltaAmount, depthAB, depthBA, depthDA, depthDB;
        float noisePole, mix, subLevel, noiseLevel, levelA, levelB;

        /** True while something hears the Delta modulator: its own level, or its FM into A or B. */
        bool deltaRuns() const noexcept;
    };

    void renderVoice (const RenderTarget& target, const OMBRIX::ModulationOutput& modulation) noexcept;
    void readSampleControls (SampleControls& controls) noexcept;
    bool canRenderOscillatorBlocks (const SampleControls& controls, int numSamples) const noexcept;
    void renderSteadyStretch (const RenderTarget& target, const SampleControls& controls) noexcept;
    void renderCoupledStretch (const RenderTarget& target, SampleControls& controls) noexcept;
    /** renderCoupledStretch's call while pitch and controls hold and no sync runs, each oscillator playing
        as a block (nothing feeds its phase) or on the Diver Uror path outside a crossing. */
    void renderHeldDiverUrorStretch (const RenderTarget& target, const SampleControls& controls) noexcept;
    /** The held stretch's mix and Diver Uror phase inputs from the oscillator blocks, with the Delta
        modulator, the sub and the noise, or (mixHeldOscillators) without them. */
    void mixHeldSamples (const RenderTarget& target, const SampleControls& controls, float freqA, bool steadyAmp) noexcept;
    void mixHeldOscillators (const RenderTarget& target, const SampleControls& controls, bool steadyAmp) noexcept;
    /** Oscillator A's or B's sample on the Diver Uror path: its unison frequencies and inputs for the host, and
        while it crosses between engine and Forge table, the table's share of the sample in outLeft and outRight
        (silence otherwise). With pitchHeld (the pitch holds for the whole call) and no drift, the first
        sample's frequencies stand for the call's, and the host is given them alone. */
    void collectDiverUrorSample (int index, int sample, float frequency, float morph, float phaseInput, float warpAmount,
                                 float fluxAmount, bool pitchHeld, float& outLeft, float& outRight) noexcept;
    /** The unison frequencies of oscillator A's or B's sample on the Diver Uror path, as collectDiverUrorSample stores them. */
    void storeDiverUrorFrequencies (int index, int sample, float frequency, bool pitchHeld) noexcept;
    /** A held call of an oscillator on the Diver Uror path outside a crossing: what collectDiverUrorSample
        stores for each of its samples, given the same inputs, except the phase input. */
    void collectHeldDiverUrorCall (int index, int numSamples, float frequency, float warpAmount, float fluxAmount) noexcept;
    /** After the sample loop: the Diver Uror host renders the oscillators on its path into the target. */
    void renderDiverUrorOscillators (const RenderTarget& target, const OMBRIX::ModulationOutput& modulation) noexcept;
    void updatePitch (float note, float fineA, float fineB, float pitchA, float pitchB, float& freqA, float& freqB) noexcept;
    /** One sample of the sub, the noise and the Delta modulator's own output, as the mix hears them. */
    float nextCommonSources (const SampleControls& controls, float freqA, float deltaOut, bool subOn, bool noiseOn,
                             bool deltaHeard) noexcept;
    float nextNoise (float pole) noexcept;
    float nextAmpLevel() noexcept;
    bool renderOscillator (int index, float frequency, float pulseWidth, float morph, float phaseInput, float warpAmount,
                           float fluxAmount, float& outLeft, float& outRight) noexcept;
    void renderOscillatorBlock (int index, float frequency, float pulseWidth, float morph, float warpAmount, float fluxAmount,
                                float* outLeft, float* outRight, int numSamples) noexcept;
    void applySync (int syncMode, float amount) noexcept;
    void storeUnisonInputs() noexcept;
    float nextAmpEnvelopeValue() noexcept;
    /** The next numSamples Amp envelope gains, as that many nextAmpLevel calls give them; true when
        they are one steady gain, which is then written to levels[0] alone. */
    bool renderAmpLevels (float* levels, int numSamples) noexcept;
    /** Advances the Filter, Mod 1 and Mod 2 envelopes numSamples samples; the block render reads their levels. */
    void advanceSideEnvelopes (int numSamples) noexcept;

    //==============================================================================
    const OMBRIX::Voice::VoiceHost* host = nullptr;
    OMBRIX::Voice::ForgeLiveVoiceHost forgeLiveVoice;
    OMBRIX::Voice::ForgeLiveWorkArea& diverUrorWork = forgeLiveVoice.getWorkArea();
    std::array<bool, 2> diverUrorPath {};           // the oscillator plays Diver Uror in this render call
    std::array<const float*, 2> forgeTableShare {}; // crossing between engine and Forge table: the table's share per sample
    int voiceIndex = 0;
    const OMBRIX::Voice::VoiceBlockValues* settings = nullptr;
    OMBRIX::Voice::VoiceBlockValues engineValues;
    const OMBRIX::Voice::MsegShapePublication* msegShapes = nullptr;

    // Note DNA
    OMBRIX::NoteDNA::NoteDnaVoiceLocks noteDnaLocks;
    OMBRIX::NoteDNA::NoteDnaVoiceContext noteDnaContext;
    OMBRIX::Voice::VoiceBlockValues lockedValues;
    const OMBRIX::Voice::VoiceBlockValues* lockedBase = nullptr; // the values lockedValues was made from

    // Note state
    bool sounding = false;
    float glideRate = 0.0f;
    juce::SmoothedValue<float> glide { 60.0f };
    double keyFrequencyHz = 0.0;
    CoreInputs coreInputs;

    // updatePitch's last inputs and frequencies: a segment whose pitch holds
    // takes them again instead of a power and four exponentials.
    struct PitchMemo
    {
        std::array<float, 7> inputs {};
        float freqA = 0.0f, freqB = 0.0f;
        bool valid = false;
    };

    PitchMemo pitchMemo;

    // Oscillators
    std::array<OMBRIX::Oscillators::VirtualAnalogOscillator, 2> vaOscillators;
    std::array<OMBRIX::Oscillators::WavetableOscillator, 2> wavetableOscillators;
    std::array<OMBRIX::Oscillators::ForgeOscillator, 2> forgeOscillators;
    std::array<OMBRIX::Oscillators::SampleOscillator, 2> samplePlayers;
    std::array<OMBRIX::Oscillators::ZerozIzodaEngine, 2> grainEngines;
    SampleCallInputs sampleCall;
    OMBRIX::Oscillators::SubOscillator subOscillator;
    OMBRIX::Oscillators::DeltaOscillator deltaOscillator;
    juce::Random noiseRandom;
    juce::Random noteSeedRandom; // the 32-bit seed each note starts its oscillators from
    float noiseState = 0.0f;
    float lastOscBMean = 0.0f;
    // The unison inputs last given to the oscillators of A and B.
    std::array<OMBRIX::Oscillators::UnisonSettings, 2> storedUnison {};
    std::array<bool, 2> unisonStored {};
    // Oscillator A and B (left, right) of a call whose oscillators render as blocks.
    std::array<std::array<float, OMBRIX::Voice::kMaxRenderSamples>, 4> oscillatorBlocks {};
    // The Amp envelope gains of such a call.
    std::array<float, OMBRIX::Voice::kMaxRenderSamples> ampLevels {};

    // Ramps
    OMBRIX::Voice::VoiceRamps ramps;
    juce::SmoothedValue<float> panRamp;
    OMBRIX::Voice::RoutedStretch::FilterRamps filterRamps; // cutoff 1, reso 1, drive 1, cutoff 2, reso 2, drive 2, balance

    // Filter section
    OMBRIXFilters::DualFilterUnit filterUnit;
    std::array<int, 2> filterTypes { { -1, -1 } };
    struct FilterSnapshot
    {
        float keytrack = 0.0f;
        std::array<float, 2> envelopeAmount {};
        std::array<int, 2> character {};
        bool link = false;
    };
    FilterSnapshot filterSnapshot;
    bool filterSnapshotDirty = true;
    std::array<float, 2> phaseSweep {};

    // Envelopes
    std::array<OMBRIX::Envelopes::DahdsrEnvelope, OMBRIX::Voice::kNumVoiceEnvelopes> dahdsr;
    std::array<OMBRIX::Envelopes::MsegEnvelope, OMBRIX::Voice::kNumVoiceEnvelopes> mseg;
    // Written by the message thread, read once per block: single values, no lock.
    std::array<std::atomic<bool>, OMBRIX::Voice::kNumVoiceEnvelopes> msegGridEnabled {};
    std::array<std::atomic<int>, OMBRIX::Voice::kNumVoiceEnvelopes> msegGridSteps { { 1, 1, 1, 1 } };
    std::array<bool, OMBRIX::Voice::kNumVoiceEnvelopes> usesMseg {};
    std::array<std::atomic<const OMBRIX::Wavetable::SamplePublication*>, 2> samplePublications {};
    std::array<const OMBRIX::Wavetable::SampleSourceHolder*, 2> pinnedSamples {};
    std::array<std::atomic<const OMBRIX::Sampling::PreparedSetPublication*>, 2> pitchTimePublications {};
    std::array<const OMBRIX::Sampling::PreparedSetHolder*, 2> pinnedPreparedSets {};
    std::array<OMBRIX::Sampling::PreparedSampleChoice, 2> sampleChoices {};

    /** The publications the MSEGs play, each pinned until the next one is installed. */
    std::array<const OMBRIX::Voice::MsegShapePublication::Publication*, OMBRIX::Voice::kNumVoiceEnvelopes> installedMsegShapes {};
    std::array<bool, OMBRIX::Voice::kNumVoiceEnvelopes> installedMsegLoop {};
    std::array<bool, OMBRIX::Voice::kNumVoiceEnvelopes> msegShapeInstalled {};
    std::array<float, 3> envelopeValue {};

    // Per-segment modulation: the matrix evaluation with this voice's sources
    OMBRIX::Modulation::VoiceModulation voiceModulation;
    OMBRIX::Modulation::VoiceModulationSourceState modulationSourceState;
    OMBRIX::Modulation::ModulationSourceValues modulationSources;
    OMBRIX::Modulation::VoiceModulationBaseValues modulationBase;
    OMBRIX::Modulation::VoiceModulationTargets modulationTargets;
    // Set when the routes of the call are all empty: its later segments keep the first one's targets.
    bool modulationHeldForCall = false;
    bool oscillatorInputsHeldForCall = false; // no route of the call moves what the render core reads
    const OMBRIX::ModulationOutput* heldModulation = nullptr;

    // Rates, oversampling and scratch
    double hostSampleRate = OMBRIX::Voice::kDefaultSampleRate;
    double internalSampleRate = OMBRIX::Voice::kDefaultSampleRate;
    std::array<std::unique_ptr<OMBRIX::Voice::PolyphaseOversampler>, 2> oversamplers;
    int oversamplingIndex = 0;
    int maxBlockSize = 0;
    int numChannels = 2;
    juce::AudioBuffer<float> scratch;
    std::vector<OMBRIX::Voice::FilterSegment> segments;
    std::vector<float*> channelPointers;
    juce::AudioBuffer<float> segmentView; // refers to the scratch of one segment, for the filter pass
    int filterChannels = 0;               // scratch channels of the last stage 1
    int renderStartSample = 0;
    int renderFactor = 1;
    OMBRIX::Voice::VoiceCutFade cutFade;
    float lastOutputLeft = 0.0f;
    float lastOutputRight = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SynthVoice)
};
} // namespace OMBRIX::Voice
