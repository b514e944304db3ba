/*
    VoiceModulation: a voice's per-segment modulation. For every segment of
    at most 16 samples the voice hands it its source values, the block's 32
    routes and its parameter base values; it builds the voice's own routes
    (with the note's route-depth locks), evaluates the matrix once and turns
    the result into the targets of the voice's ramped values.

    For every destination the layers combine in one order: the parameter's
    base value (already carrying the note's Note DNA lock, which the voice
    applies when it reads its settings), then the matrix offset (added, or
    applied through the destination's range or the cutoff law), then the
    destination's clamp; pitch wheel and global fine tune come last.

    Audio thread only; no allocation, no lock: the routes and the matrix
    output are members, reused for every segment.
*/
#pragma once

#include "engine/modulation/ModulationMatrix.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace OMBRIX::NoteDNA
{
struct NoteDnaNoteLocks;
}

namespace OMBRIX::Modulation
{
/** Number of oscillators a voice modulates. */
constexpr int kNumVoiceOscillators = 2;

/** Number of macros. */
constexpr int kNumVoiceMacros = 8;

/** True for the destinations a voice applies itself: ids 1..40, 73..111, 120..128 and 183..190. */
bool isPerVoiceModulationDestination (int destinationId) noexcept;

/** True when a voice evaluates the route: a voice source (1..23 or 25), no FX lane, and either a
    per-voice destination without grain destination or a grain destination on an oscillator
    whose ZEROZIZODA grain engine is active. */
bool isModulationSlotEvaluableForVoice (const OMBRIX::ModulationSlot& slot, bool zerozizodaOsc1, bool zerozizodaOsc2) noexcept;

/** True when route routeIndex of the routes may take the note's lock on its depth parameter. */
bool routeDepthLockQualifies (const std::array<OMBRIX::ModulationSlot, OMBRIX::Modulation::kNumModulationRouteSlots>& routes, int routeIndex,
                              bool zerozizodaOsc1, bool zerozizodaOsc2) noexcept;

/** The depth route routeIndex plays on this note: the note's lock on its MODn_DEPTH parameter
    applied to depth, when the note holds one whose mode the target allows (null: no locks). */
float lockedRouteDepth (const OMBRIX::NoteDNA::NoteDnaNoteLocks* noteLocks, int routeIndex, float depth) noexcept;

/** What the voice knows of its sources at a segment. */
struct VoiceModulationSourceState
{
    const juce::AudioBuffer<float>* modulationSignals = nullptr; ///< LFO1-8, then macros 1-8, per sample; may be null
    int segmentOffset = 0;                                       ///< first sample of the segment in the buffer
    int segmentLength = 1;                                       ///< samples in the segment, 1..16
    std::array<float, 4> envelopeValues {};                      ///< Amp, Filter, Mod 1, Mod 2 levels, 0..1
    float velocity = 0.0f;                                       ///< 0..1
    int noteNumber = 60;                                         ///< MIDI note
    int arpPosition = 0;                                         ///< arpeggiator step 0..15
    float modWheel = 0.0f;                                       ///< 0..1
    bool haveSettings = true;                                    ///< the block's settings are linked
    std::array<float, kNumVoiceMacros> macroValues {};           ///< MACRO1..8 as the note plays them, 0..1
    std::array<float, kNumVoiceMacros> macroOffsets {};          ///< the processor's "Macro1 Value".. offsets
    unsigned lfosRead = 0xffu;                                   ///< the LFOs a refill reads, bit k for LFO k + 1
};

/** The sample of the signal buffer a segment's sources are read at: its last sample, within the buffer. */
int segmentSourceSample (int bufferLength, int segmentOffset, int segmentLength) noexcept;

/** Fills the 25 source values of a segment; the Delta source stays 0 (the render core makes it per sample). */
void fillVoiceModulationSources (const VoiceModulationSourceState& state, OMBRIX::Modulation::ModulationSourceValues& sources) noexcept;

/** Fills again only the sources that change from segment to segment (the LFOs in state.lfosRead, the
    envelopes and, without settings, the macro signals) in sources that fillVoiceModulationSources filled
    from the same state. */
void refillVoiceModulationSegmentSources (const VoiceModulationSourceState& state, OMBRIX::Modulation::ModulationSourceValues& sources) noexcept;

/** The parameter values the modulation starts from, in their own units, as the note plays them. */
struct VoiceModulationBaseValues
{
    std::array<float, kNumVoiceOscillators> semitone {};                   ///< note's semitone offset, -48..48
    std::array<float, kNumVoiceOscillators> unlockedSemitone {};           ///< the parameter's own value, which the render core adds
    std::array<float, kNumVoiceOscillators> fineCents {};                  ///< cents
    std::array<float, kNumVoiceOscillators> tablePosition {};              ///< 0..1
    std::array<float, kNumVoiceOscillators> pulseWidth { { 0.5f, 0.5f } }; ///< 0.05..0.95
    float fmAmount = 0.0f;                                                 ///< FM_AMOUNT, never locked
    std::array<float, kNumVoiceOscillators> unisonDetune {};
    std::array<float, kNumVoiceOscillators> unisonSpread {};
    std::array<float, kNumVoiceOscillators> unisonBlend {};
    std::array<float, kNumVoiceOscillators> unisonDrift {};
    std::array<float, kNumVoiceOscillators> unisonPhaseRandom {}; ///< fixed at note start
    float mix = 0.0f;                                             ///< 0..1
    float subLevel = 0.0f;
    float noiseLevel = 0.0f;
    float noiseColour = 0.0f;                                              ///< no matrix destination
    std::array<float, kNumVoiceOscillators> sampleGain { { 1.0f, 1.0f } }; ///< 0..2
    float pan = 0.0f;
    std::array<float, kNumVoiceOscillators> level { { 1.0f, 1.0f } };
    std::array<float, 2> cutoffHz { { 20000.0f, 20000.0f } }; ///< the block's filter snapshot, Hz
    std::array<float, 2> resonance {};                        ///< 0..1
    std::array<float, 2> drive {};
    float filterBalance = 0.5f;
    std::array<float, kNumVoiceOscillators> warpAmount {};
    std::array<float, kNumVoiceOscillators> dnaFluxAmount {}; ///< 0..1
    float deltaRatio = 1.0f;                                  ///< 0.25..32
    float deltaFeedback = 0.0f;
    float deltaLevel = 0.0f;
    float deltaAmount = 0.0f;
    float syncAmount = 0.0f;
    float fmDepthAB = 0.0f; ///< 0..4
    float fmDepthDA = 0.0f;
    float fmDepthDB = 0.0f;
    float fmDepthBA = 0.0f;
    float pitchWheel = 0.0f; ///< -1..1; two semitones at full bend
};

/** The targets of the voice's ramped values for one segment. */
struct VoiceModulationTargets
{
    std::array<float, kNumVoiceOscillators> pitchOffset {}; ///< semitones added to the oscillator's own semitone
    std::array<float, kNumVoiceOscillators> fineCents {};
    std::array<float, kNumVoiceOscillators> tablePosition {};
    std::array<float, kNumVoiceOscillators> pulseWidth {};
    float fmAmount = 0.0f;
    std::array<float, kNumVoiceOscillators> unisonDetune {};
    std::array<float, kNumVoiceOscillators> unisonSpread {};
    std::array<float, kNumVoiceOscillators> unisonBlend {};
    std::array<float, kNumVoiceOscillators> unisonPhaseRandom {};
    std::array<float, kNumVoiceOscillators> unisonDrift {};
    float mix = 0.0f;
    float subLevel = 0.0f;
    float noiseLevel = 0.0f;
    float noiseColour = 0.0f;
    std::array<float, kNumVoiceOscillators> sampleGain {};
    float pan = 0.0f;
    std::array<float, kNumVoiceOscillators> level {};
    std::array<float, 2> cutoffHz {}; ///< Hz, 20..20000
    std::array<float, 2> resonance {};
    std::array<float, 2> drive {};
    float filterBalance = 0.0f;
    std::array<float, kNumVoiceOscillators> warpAmount {};
    std::array<float, kNumVoiceOscillators> dnaFluxAmount {};
    float deltaRatio = 1.0f;
    float deltaFeedback = 0.0f;
    float deltaLevel = 0.0f;
    float deltaAmount = 0.0f;
    float syncAmount = 0.0f;
    float fmDepthAB = 0.0f;
    float fmDepthDA = 0.0f;
    float fmDepthDB = 0.0f;
    float fmDepthBA = 0.0f;
    std::array<float, 2> phaseSweepHz {}; ///< phase filter sweeps, unclamped
};

class VoiceModulation
{
public:
    /** The latest results of the cutoff law for each filter slot, kept where several voices look:
        routes that read the same LFOs move every voice's cutoff alike, so the first voice of a
        render call to map a cutoff spares the others its power. A voice maps a cutoff at the start
        of each stretch of its block before the next voice renders, so each slot keeps a result for
        each of a block's stretches. */
    // The last inputs and result of a costly mapping, reused while both inputs hold bit for bit.
    struct MappingMemo
    {
        float value = 0.0f, amount = 0.0f, result = 0.0f;
        bool valid = false;
    };

    struct SharedCutoffMappings
    {
        static constexpr int kEntriesPerSlot = 4;
        std::array<std::array<MappingMemo, kEntriesPerSlot>, kNumVoiceOscillators> slots {};
        std::array<int, kNumVoiceOscillators> nextReplaced {}; ///< the entry each slot's next new result takes
    };

    /** The mappings this voice shares with others, or null to map its cutoffs alone. */
    void shareCutoffMappings (SharedCutoffMappings* shared) noexcept { sharedCutoffs = shared; }

    /** Builds the voice's routes from the block's, evaluates the matrix with the sources and fills the
        targets; returns the matrix output, valid until the next call. zerozizoda flags which
        oscillators play through their grain engine (both false without settings, which also
        leaves the route depths unlocked). noteLocks are the note's Note DNA locks, or null. */
    const OMBRIX::ModulationOutput& update (const std::array<OMBRIX::ModulationSlot, OMBRIX::Modulation::kNumModulationRouteSlots>& blockRoutes,
                                            const std::array<bool, kNumVoiceOscillators>& zerozizoda, bool haveSettings,
                                            const OMBRIX::Modulation::ModulationSourceValues& sources, const VoiceModulationBaseValues& base,
                                            VoiceModulationTargets& targets,
                                            const OMBRIX::NoteDNA::NoteDnaNoteLocks* noteLocks = nullptr) noexcept;

    /** update for a later segment of the same call: the routes of the last update with new sources. */
    const OMBRIX::ModulationOutput& updateSources (const OMBRIX::Modulation::ModulationSourceValues& sources, const VoiceModulationBaseValues& base,
                                                   VoiceModulationTargets& targets) noexcept;

    /** updateSources for routes that move only the filters (routesMoveOnlyFilters): fills the
        targets' filter values alone, the others keep what the last update gave them. */
    const OMBRIX::ModulationOutput& updateFilterSources (const OMBRIX::Modulation::ModulationSourceValues& sources, const VoiceModulationBaseValues& base,
                                                         VoiceModulationTargets& targets) noexcept;

    /** updateFilterSources that leaves each cutoff target as its moved normalised position 0..1,
        for a caller that maps the positions of many segments to hertz at once
        (normalisedToCutoffHzLanes). */
    const OMBRIX::ModulationOutput& updateFilterPositions (const OMBRIX::Modulation::ModulationSourceValues& sources, const VoiceModulationBaseValues& base,
                                                           VoiceModulationTargets& targets) noexcept;

    /** True when every route of the last update drives the cutoff, resonance or drive of a filter
        slot, so that the routes move nothing the oscillators read. */
    bool routesMoveOnlyFilters() const noexcept;

    /** The LFOs the routes of the last update read, bit k for LFO k + 1: the sources of the others
        are never read, so a refill may leave them. */
    unsigned lfosRead() const noexcept;

    /** The routes of the last update, with the depths the note plays. */
    const OMBRIX::Modulation::ModulationMatrixInput& getRoutes() const noexcept { return routes; }

    /** The matrix output of the last update. */
    const OMBRIX::ModulationOutput& getOutput() const noexcept { return output; }

    /** The offsets the filter targets read: cutoff, resonance and drive of both slots, the
        balance and both phase sweeps. */
    using FilterOffsets = std::array<float, 9>;

    /** The plain adds that updateFilterPositions evaluates, when every one reads an LFO (the
        processor's signals, which all voices read alike); null otherwise. */
    const OMBRIX::Modulation::ModulationAdds* lfoFilterAdds() const noexcept;

    /** The filter offsets as an evaluation of the adds starts from them: the adds' own cleared. */
    FilterOffsets filterOffsetsBeforeAdds() const noexcept;

    /** The filter offsets as they stand. */
    FilterOffsets filterOffsets() const noexcept;

    /** Sets the filter offsets to what an evaluation of the same adds and sources gave elsewhere. */
    void setFilterOffsets (const FilterOffsets& offsets) noexcept;

private:
    enum Mapped
    {
        semitoneMap = 0,
        tablePositionMap = 2,
        pulseWidthMap = 4,
        cutoffMap = 6,
        resonanceMap = 8,
        mixMap = 10,
        deltaRatioMap,
        normalisedCutoffMap, // the base cutoffs' normalised positions, which hold while a route moves them
        numMapped = normalisedCutoffMap + 2
    };

    template <typename Map>
    float mapped (int which, float value, float amount, Map&& map) noexcept;
    float modulatedCutoffHz (size_t slot, float normalisedCutoff, float amount) noexcept;
    void fillFilterTargets (const VoiceModulationBaseValues& base, VoiceModulationTargets& targets, bool cutoffPositions = false) noexcept;
    void evaluateFilterSources (const OMBRIX::Modulation::ModulationSourceValues& sources) noexcept;

    OMBRIX::Modulation::ModulationMatrixInput routes;
    OMBRIX::Modulation::ModulationPlan plan;
    OMBRIX::ModulationOutput output;
    OMBRIX::Modulation::ModulationWrites outputWrites;
    OMBRIX::Modulation::ModulationAdds filterAdds; // the plan as plain adds, while its routes move only the filters
    std::array<MappingMemo, numMapped> memos {};
    SharedCutoffMappings* sharedCutoffs = nullptr;
};
} // namespace OMBRIX::Modulation
