/*
 * Turns a voice's modulation routes and source values into the target values its oscillators,
 * mixer and filters play. The free functions decide which routes count for a voice, apply the
 * note's depth locks and fill the source table. VoiceModulation::update copies the block's routes,
 * applies the locks, plans the matrix and evaluates it; the later update calls reuse those routes
 * and that plan, so update has to run first. Evaluation leaves offsets in output, which are added
 * to the base values or mapped with them through a range, and costly mappings are remembered per
 * target. When the active routes move nothing but filter values, a short list of adds can stand in
 * for the whole matrix.
 */
#include "engine/voice/VoiceModulation.h"
#include "engine/dsp/SameBits.h"

#include "engine/modulation/ModulationValueMapping.h"
#include "engine/notedna/NoteDnaLockModel.h"
#include "engine/notedna/NoteDnaRouteLocks.h"
#include "engine/notedna/NoteDnaRuntimeTable.h"
#include "engine/wavetable/CutoffNormalisation.h"

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Parameters;

using namespace OMBRIX::NoteDNA;

using namespace OMBRIX;

namespace OMBRIX::Modulation
{
namespace
{
// Source 24 lies inside the range of valid source ids but is refused by both route tests below.
constexpr int kDeltaModSource = 24;
constexpr int kModWheelSource = 25;
// Each of these destinations is the depth of another route: 191 names slot 0 and 222 names slot
// 31.
constexpr int kFirstRouteDepthDestination = 191;
constexpr int kLastRouteDepthDestination = 222;

// Where the fields a voice reads sit in a ModulationOutput.
namespace Field
{
// The indices must match the layout the matrix evaluation writes. A single index that is used with
// + o is the first of two neighbours, so oscLevel is 54 for the first oscillator and 55 for the
// second. fineTune and pitch are single fields that both oscillators read.
constexpr size_t fineTune = 48, pitch = 49, oscPitch = 50, oscFine = 52, oscLevel = 54;
// These pairs are not all neighbours, so each oscillator's index is written out.
constexpr size_t uniDetune[] = { 56, 58 }, uniSpread[] = { 57, 59 }, uniBlend[] = { 60, 63 },
                 uniPhaseRand[] = { 61, 64 }, uniDrift[] = { 62, 65 };
constexpr size_t pulseWidth = 66, tablePosition = 68, forgePosition = 70, warp = 72, dnaFlux = 74;
constexpr size_t sampleGain[] = { 77, 79 };
constexpr size_t cutoff[] = { 374, 377 }, resonance[] = { 375, 378 }, drive[] = { 376, 379 };
constexpr size_t filterBalance = 380, mix = 381, fmAmount = 382, pan = 383, subLevel = 384, noiseLevel = 385;
constexpr size_t phaseSweep = 412;
constexpr size_t deltaRatio = 467, deltaFeedback = 468, deltaLevel = 469, deltaAmount = 470;
constexpr size_t fmAB = 471, fmDA = 472, fmDB = 473, fmBA = 474, syncAmount = 475;
} // namespace Field

// "FineTune" is given in cents for both oscillators: 100 cents at full depth.
constexpr float kFineTuneCents = 100.0f;

const juce::NormalisableRange<float> kSemitoneRange { -48.0f, 48.0f };
const juce::NormalisableRange<float> kUnitRange { 0.0f, 1.0f };
const juce::NormalisableRange<float> kPulseWidthRange { 0.05f, 0.95f };
// The skew of 0.3 gives low ratios most of the travel: the middle position is about 3.4, not 16.
const juce::NormalisableRange<float> kDeltaRatioRange { 0.25f, 32.0f, 0.0f, 0.3f };

bool isRouteDepthDestination (int destination) noexcept
{
    return destination >= kFirstRouteDepthDestination && destination <= kLastRouteDepthDestination;
}

// Grain destinations 1 to 9 belong to the first oscillator and 10 to 18 to the second; each half
// counts only while its oscillator's flag is set. 0 and anything above 18 give false.
bool grainDestinationIsActive (int grainDestination, bool zerozizodaOsc1, bool zerozizodaOsc2) noexcept
{
    return (grainDestination >= 1 && grainDestination <= 9 && zerozizodaOsc1)
           || (grainDestination >= 10 && grainDestination <= 18 && zerozizodaOsc2);
}
} // namespace

// The route depth destinations 191 to 222 lie outside all four ranges, which is why
// routeDepthLockQualifies tests them separately.
bool isPerVoiceModulationDestination (int destinationId) noexcept
{
    return (destinationId >= 1 && destinationId <= 40) || (destinationId >= 73 && destinationId <= 111)
           || (destinationId >= 120 && destinationId <= 128) || (destinationId >= 183 && destinationId <= 190);
}

// Accepts sources 1 to 23 and 25 with lane -1. A grain destination other than 0 takes precedence,
// and dst is then not looked at.
bool isModulationSlotEvaluableForVoice (const ModulationSlot& slot, bool zerozizodaOsc1, bool zerozizodaOsc2) noexcept
{
    const auto voiceSource = (slot.src >= 1 && slot.src <= 23) || slot.src == kModWheelSource;

    if (! voiceSource || slot.lane != -1)
        return false;

    if (slot.grainDst == 0)
        return isPerVoiceModulationDestination (slot.dst);

    return grainDestinationIsActive (slot.grainDst, zerozizodaOsc1, zerozizodaOsc2);
}

// A depth lock counts for a route that ends at an active grain destination or a per-voice
// destination, or that moves the depth of another route which itself can be evaluated for the
// voice.
bool routeDepthLockQualifies (const std::array<ModulationSlot, kNumModulationRouteSlots>& routes, int routeIndex,
                              bool zerozizodaOsc1, bool zerozizodaOsc2) noexcept
{
    if (routeIndex < 0 || routeIndex >= kNumModulationRouteSlots)
        return false;

    const auto& route = routes[(size_t) routeIndex];

    if (route.src < 1 || route.src > 25 || route.src == kDeltaModSource)
        return false;

    if (route.grainDst != 0)
        return grainDestinationIsActive (route.grainDst, zerozizodaOsc1, zerozizodaOsc2);

    if (isPerVoiceModulationDestination (route.dst))
        return true;

    if (! isRouteDepthDestination (route.dst))
        return false;

    // Destination 193 gives target 2, the slot whose depth this route moves.
    const auto target = route.dst - kFirstRouteDepthDestination;
    const auto& named = routes[(size_t) target];
    // Only one level is followed: a route on its own depth, or on a route that itself moves a
    // depth, does not qualify, so no chain or loop can arise.
    return target != routeIndex && ! isRouteDepthDestination (named.dst)
           && isModulationSlotEvaluableForVoice (named, zerozizodaOsc1, zerozizodaOsc2);
}

// Gives the depth back unchanged unless the note holds a lock for this route, the target is
// continuous and the target allows the lock's mode. The depth targets follow one another from
// MOD1_DEPTH, so route index 3 reads MOD1_DEPTH + 3.
float lockedRouteDepth (const NoteDnaNoteLocks* noteLocks, int routeIndex, float depth) noexcept
{
    if (noteLocks == nullptr || routeIndex < 0 || routeIndex >= kNumModulationRouteSlots)
        return depth;

    const auto target = OMBRIX::NoteDNA::MOD1_DEPTH + routeIndex;
    const auto* lock = noteLocks->find (target);
    const auto& row = getNoteDnaTarget (target);

    if (lock == nullptr || row.isDiscrete != 0 || ! row.allowsMode (lock->mode))
        return depth;

    return applyNoteDnaLock (row, depth, lock->mode, lock->getFloat());
}

// Picks the last sample of the segment, held inside the buffer: offset 32 and length 16 give 47,
// or 39 in a buffer of 40. The buffer must hold at least one sample, since a length of 0 would
// give -1.
int segmentSourceSample (int bufferLength, int segmentOffset, int segmentLength) noexcept
{
    return juce::jmin (bufferLength - 1, juce::jmax (0, segmentOffset + juce::jmax (segmentLength - 1, 0)));
}

// Rewrites only the values that change from segment to segment. Velocity, note, arp position and
// mod wheel stay as fillVoiceModulationSources left them, so that call has to come first for a
// note.
void refillVoiceModulationSegmentSources (const VoiceModulationSourceState& state, ModulationSourceValues& sources) noexcept
{
    auto& values = sources.values;
    const auto* signals = state.modulationSignals;
    const auto haveSignals = signals != nullptr && signals->getNumSamples() > 0;
    const auto numChannels = haveSignals ? signals->getNumChannels() : 0;
    const auto k = haveSignals ? segmentSourceSample (signals->getNumSamples(), state.segmentOffset, state.segmentLength) : 0;

    // A missing buffer or channel reads as 0, so no caller below has to test for it.
    const auto signal = [&] (int channel)
    { return channel < numChannels ? signals->getSample (channel, k) : 0.0f; };

    // An LFO no route reads keeps its value: no one reads it.
    for (auto lfos = state.lfosRead & 0xffu; lfos != 0; lfos &= lfos - 1)
    {
        // The lowest set bit is the LFO's index, and the loop step clears that bit: a mask of 5
        // reads LFO 0, then LFO 2. The loop ends at 0, for which __builtin_ctz is undefined.
        const auto lfo = __builtin_ctz (lfos);
        values[(size_t) lfo] = signal (lfo);
    }

    for (size_t envelope = 0; envelope < 4; ++envelope)
        values[8 + envelope] = state.envelopeValues[envelope];

    // With settings the macros were already worked out from the settings and their offsets, and
    // must not be overwritten here. Without them they come from channel 8 on, provided the buffer
    // has at least 16 channels.
    if (! state.haveSettings)
        for (int macro = 0; macro < kNumVoiceMacros; ++macro)
            values[16 + (size_t) macro] = numChannels >= 16 ? signal (8 + macro) : 0.0f;
}

void fillVoiceModulationSources (const VoiceModulationSourceState& state, ModulationSourceValues& sources) noexcept
{
    auto& values = sources.values;
    // Clearing first matters because the refill at the end skips LFOs that no route reads; those
    // then hold 0 and not a stale value.
    values.fill (0.0f);

    values[12] = state.velocity;
    // Middle C (60) gives 0, note 72 gives 0.2 and note 48 gives -0.2.
    values[13] = (float) (state.noteNumber - 60) / 60.0f;
    values[14] = (float) state.arpPosition / 15.0f;
    values[15] = state.modWheel;

    if (state.haveSettings)
        for (size_t m = 0; m < (size_t) kNumVoiceMacros; ++m)
            values[16 + m] = juce::jlimit (0.0f, 1.0f, state.macroValues[m] + state.macroOffsets[m]);

    refillVoiceModulationSegmentSources (state, sources);
}

// Rebuilds everything that depends on the routes, in a fixed order: choice locks, depth locks,
// plan, list of adds, evaluation. Call it again whenever the routes, the oscillator flags or the
// note's locks change; for new source values alone updateSources is enough.
const ModulationOutput& VoiceModulation::update (const std::array<ModulationSlot, kNumModulationRouteSlots>& blockRoutes,
                                                 const std::array<bool, kNumVoiceOscillators>& zerozizoda,
                                                 bool haveSettings, const ModulationSourceValues& sources,
                                                 const VoiceModulationBaseValues& base,
                                                 VoiceModulationTargets& targets,
                                                 const NoteDnaNoteLocks* noteLocks) noexcept
{
    const auto zz1 = haveSettings && zerozizoda[0];
    const auto zz2 = haveSettings && zerozizoda[1];

    routes.grainEnabledOsc1 = zz1;
    routes.grainEnabledOsc2 = zz2;
    // The note's locks on the slots' source, destination and grain destination choices come first;
    // the depth locks then apply to the routes the note plays.
    routes.slots = haveSettings && noteLocks != nullptr ? OMBRIX::NoteDNA::applyNoteDnaRouteLocks (blockRoutes, *noteLocks)
                                                        : blockRoutes;

    // Without locks every route plays its own depth.
    if (haveSettings && noteLocks != nullptr)
    {
        // Whether one route qualifies can depend on another slot, so the tests and the old depths
        // are read from this copy while the new depths go into routes.slots.
        const auto noteRoutes = routes.slots;

        for (int i = 0; i < kNumModulationRouteSlots; ++i)
            if (routeDepthLockQualifies (noteRoutes, i, zz1, zz2))
                routes.slots[(size_t) i].depth = lockedRouteDepth (noteLocks, i, noteRoutes[(size_t) i].depth);
    }

    // The plan is made after the locks, because they can change a route's source, destination and
    // depth.
    planModMatrix (routes, plan);

    // A count of -1 marks the list as unusable, which differs from an empty list;
    // evaluateFilterSources and lfoFilterAdds test for it.
    if (routesMoveOnlyFilters())
        listModulationAdds (routes, plan, filterAdds);
    else
        filterAdds.count = -1;

    return updateSources (sources, base, targets);
}

// True also when the plan has no active slot. One active route to anything else is enough to rule
// out the short list of adds.
bool VoiceModulation::routesMoveOnlyFilters() const noexcept
{
    // Cutoff 1, Reso 1, Drive 1, Cutoff 2, Reso 2 and Drive 2.
    constexpr int firstFilterDestination = 8, lastFilterDestination = 13;

    for (int a = 0; a < plan.numActive; ++a)
    {
        const auto i = (size_t) plan.active[(size_t) a];
        const auto dst = routes.slots[i].dst;

        if (plan.kinds[i] != 1 || dst < firstFilterDestination || dst > lastFilterDestination)
            return false;
    }

    return true;
}

// Remembers the last inputs and result of each target and calls map only when an input changes.
// The map may depend on nothing but value and amount, and each which must belong to one target and
// one map, or a stale result would be returned.
template <typename Map>
float VoiceModulation::mapped (int which, float value, float amount, Map&& map) noexcept
{
    // Most targets take no route at all, so their inputs hold from block to block.
    auto& memo = memos[(size_t) which];
    if (! memo.valid || ! OMBRIX::DSP::sameBits (memo.value, value) || ! OMBRIX::DSP::sameBits (memo.amount, amount))
        memo = { value, amount, map (value, amount), true };

    return memo.result;
}

namespace
{
// The lambda keeps the range by reference, so the range has to outlive it; the constants above do,
// a temporary would not.
auto bipolar (const juce::NormalisableRange<float>& range) noexcept
{
    return [&range] (float value, float amount)
    { return applyBipolarModulation (value, amount, range); };
}
} // namespace

// Looks for the same inputs among the slot's shared entries before doing the conversion, and works
// it out directly when no table is set. Lookup and replacement take no lock, so users of one table
// must not call this at the same time.
float VoiceModulation::modulatedCutoffHz (size_t slot, float normalisedCutoff, float amount) noexcept
{
    if (sharedCutoffs == nullptr)
        return modulateNormalisedCutoffHz (normalisedCutoff, amount);

    auto& entries = sharedCutoffs->slots[slot];

    for (const auto& entry : entries)
        if (entry.valid && OMBRIX::DSP::sameBits (entry.value, normalisedCutoff) && OMBRIX::DSP::sameBits (entry.amount, amount))
            return entry.result;

    auto& replaced = sharedCutoffs->nextReplaced[slot];
    auto& entry = entries[(size_t) replaced];
    // Entries are replaced in turn, regardless of how recently they were used; after the last one
    // the index returns to 0.
    replaced = (replaced + 1) % SharedCutoffMappings::kEntriesPerSlot;
    entry = { normalisedCutoff, amount, modulateNormalisedCutoffHz (normalisedCutoff, amount), true };
    return entry.result;
}

// With cutoffPositions set, targets.cutoffHz receives normalised positions instead of Hz, so the
// caller has to know which form it asked for. Drive and filter balance are plain sums without a
// limit.
void VoiceModulation::fillFilterTargets (const VoiceModulationBaseValues& base, VoiceModulationTargets& targets,
                                         bool cutoffPositions) noexcept
{
    const auto& m = output.offsets;

    for (size_t o = 0; o < (size_t) kNumVoiceOscillators; ++o)
    {
        // This map ignores its amount, so a constant 0 keeps the remembered result valid until the
        // base cutoff changes.
        const auto normalisedCutoff = mapped (normalisedCutoffMap + (int) o, base.cutoffHz[o], 0.0f,
                                              [] (float hz, float)
                                              { return cutoffHzToNormalised (hz); });
        targets.cutoffHz[o] = cutoffPositions
                                  ? pushNormalised (normalisedCutoff, m[Field::cutoff[o]])
                                  : mapped (cutoffMap + (int) o, normalisedCutoff, m[Field::cutoff[o]], [this, o] (float n, float a)
                                            { return modulatedCutoffHz (o, n, a); });
        targets.resonance[o] = mapped (resonanceMap + (int) o, base.resonance[o], m[Field::resonance[o]], bipolar (kUnitRange));
        targets.drive[o] = base.drive[o] + m[Field::drive[o]];
        targets.phaseSweepHz[o] = m[Field::phaseSweep + o];
    }

    targets.filterBalance = base.filterBalance + m[Field::filterBalance];
}

void VoiceModulation::evaluateFilterSources (const ModulationSourceValues& sources) noexcept
{
    // The update before evaluated the same plan into the output: plain adds
    // give what the whole matrix gives.
    if (filterAdds.count >= 0 && outputWrites.count >= 0)
        evaluateModulationAdds (filterAdds, sources, output);
    else
        evaluateModMatrix (routes, plan, sources, output, outputWrites);
}

namespace
{
// This order is the layout of FilterOffsets. filterOffsets, filterOffsetsBeforeAdds and
// setFilterOffsets all go through it, so values saved by one fit the others.
constexpr std::array<size_t, 9> kFilterFields { Field::cutoff[0], Field::resonance[0], Field::drive[0],
                                                Field::cutoff[1], Field::resonance[1], Field::drive[1],
                                                Field::filterBalance, Field::phaseSweep, Field::phaseSweep + 1 };

bool readsLfo (int sourceId) noexcept
{
    // LFO1-4 and LFO5-8; the ids between them are the voice's envelopes.
    return (sourceId >= 1 && sourceId <= 4) || (sourceId >= 9 && sourceId <= 12);
}
} // namespace

unsigned VoiceModulation::lfosRead() const noexcept
{
    // The evaluations read the sources of the plan's active slots alone (a route's and that of a
    // route on its depth), so those are all that count.
    auto read = 0u;

    // Source ids and LFO indices differ because the envelopes sit between the two groups: id 3
    // sets bit 2, and id 9, the fifth LFO, sets bit 4. The bits match the mask
    // refillVoiceModulationSegmentSources walks.
    for (int a = 0; a < plan.numActive; ++a)
        if (const auto src = routes.slots[(size_t) plan.active[(size_t) a]].src; readsLfo (src))
            read |= 1u << (src <= 4 ? src - 1 : src - 5);

    return read;
}

// Returns the list only when it is usable and every add reads an LFO; an empty list qualifies too.
// The pointer leads into this object, and the next update rewrites what it points to.
const ModulationAdds* VoiceModulation::lfoFilterAdds() const noexcept
{
    if (filterAdds.count < 0 || outputWrites.count < 0)
        return nullptr;

    for (int a = 0; a < filterAdds.count; ++a)
        if (! readsLfo (filterAdds.adds[(size_t) a].source))
            return nullptr;

    return &filterAdds;
}

VoiceModulation::FilterOffsets VoiceModulation::filterOffsets() const noexcept
{
    FilterOffsets offsets;

    for (size_t f = 0; f < kFilterFields.size(); ++f)
        offsets[f] = output.offsets[kFilterFields[f]];

    return offsets;
}

// Fields that an add writes are set to 0 instead of having the adds subtracted, which leaves no
// rounding residue. With a count of -1 nothing is cleared and the result equals filterOffsets.
VoiceModulation::FilterOffsets VoiceModulation::filterOffsetsBeforeAdds() const noexcept
{
    auto offsets = filterOffsets();

    for (int a = 0; a < juce::jmax (0, filterAdds.count); ++a)
        for (size_t f = 0; f < kFilterFields.size(); ++f)
            if (kFilterFields[f] == filterAdds.adds[(size_t) a].field)
                offsets[f] = 0.0f;

    return offsets;
}

// Changes only the offsets in output; the targets follow at the next call that fills them.
void VoiceModulation::setFilterOffsets (const FilterOffsets& offsets) noexcept
{
    for (size_t f = 0; f < kFilterFields.size(); ++f)
        output.offsets[kFilterFields[f]] = offsets[f];
}

// Refreshes only the filter targets. All other targets keep what the last full update wrote, so
// pass the same targets record.
const ModulationOutput& VoiceModulation::updateFilterSources (const ModulationSourceValues& sources,
                                                              const VoiceModulationBaseValues& base,
                                                              VoiceModulationTargets& targets) noexcept
{
    evaluateFilterSources (sources);
    fillFilterTargets (base, targets);
    return output;
}

// Does the same as updateFilterSources but leaves normalised cutoff positions in targets.cutoffHz.
const ModulationOutput& VoiceModulation::updateFilterPositions (const ModulationSourceValues& sources,
                                                                const VoiceModulationBaseValues& base,
                                                                VoiceModulationTargets& targets) noexcept
{
    evaluateFilterSources (sources);
    fillFilterTargets (base, targets, true);
    return output;
}

// Evaluates the whole matrix with the plan update left, then fills every target. It also renews
// outputWrites, which the quick path in evaluateFilterSources relies on.
const ModulationOutput& VoiceModulation::updateSources (const ModulationSourceValues& sources, const VoiceModulationBaseValues& base,
                                                        VoiceModulationTargets& targets) noexcept
{
    evaluateModMatrix (routes, plan, sources, output, outputWrites);
    fillFilterTargets (base, targets);
    const auto& m = output.offsets;

    for (size_t o = 0; o < (size_t) kNumVoiceOscillators; ++o)
    {
        const auto semitone = mapped (semitoneMap + (int) o, base.semitone[o], m[Field::pitch] + m[Field::oscPitch + o],
                                      bipolar (kSemitoneRange));
        // The offset is relative to the unlocked semitone, and the wheel adds 2 semitones per
        // unit: a semitone of 7, an unlocked one of 5 and a wheel of 0.5 give 7 - 5 + 1 = 3.
        targets.pitchOffset[o] = semitone - base.unlockedSemitone[o] + 2.0f * base.pitchWheel;
        // The shared fine tune field moves both oscillators alike: 0.25 adds 25 cents to each.
        targets.fineCents[o] = base.fineCents[o] + m[Field::oscFine + o] + kFineTuneCents * m[Field::fineTune];
        // Both position fields are summed before the mapping, so the range applies to their total
        // and not to each alone.
        targets.tablePosition[o] = mapped (tablePositionMap + (int) o, base.tablePosition[o],
                                           m[Field::tablePosition + o] + m[Field::forgePosition + o], bipolar (kUnitRange));
        targets.pulseWidth[o] = mapped (pulseWidthMap + (int) o, base.pulseWidth[o], m[Field::pulseWidth + o], bipolar (kPulseWidthRange));
        targets.unisonDetune[o] = base.unisonDetune[o] + m[Field::uniDetune[o]];
        targets.unisonSpread[o] = base.unisonSpread[o] + m[Field::uniSpread[o]];
        targets.unisonBlend[o] = base.unisonBlend[o] + m[Field::uniBlend[o]];
        targets.unisonPhaseRandom[o] = base.unisonPhaseRandom[o] + m[Field::uniPhaseRand[o]];
        targets.unisonDrift[o] = base.unisonDrift[o] + m[Field::uniDrift[o]];
        targets.sampleGain[o] = juce::jlimit (0.0f, 2.0f, base.sampleGain[o] + m[Field::sampleGain[o]]);
        targets.level[o] = base.level[o] + m[Field::oscLevel + o];
        targets.warpAmount[o] = base.warpAmount[o] + m[Field::warp + o];
        targets.dnaFluxAmount[o] = juce::jlimit (0.0f, 1.0f, base.dnaFluxAmount[o] + m[Field::dnaFlux + o]);
    }

    // Plain sums such as this one can leave the range of the base value; only the targets wrapped
    // in jlimit or mapped through a range are bounded here.
    targets.fmAmount = base.fmAmount + m[Field::fmAmount];
    targets.mix = mapped (mixMap, base.mix, m[Field::mix], bipolar (kUnitRange));
    targets.subLevel = base.subLevel + m[Field::subLevel];
    targets.noiseLevel = base.noiseLevel + m[Field::noiseLevel];
    // No modulation field is added to the noise colour; the base value passes straight through.
    targets.noiseColour = base.noiseColour;
    targets.pan = base.pan + m[Field::pan];

    targets.deltaRatio = mapped (deltaRatioMap, base.deltaRatio, m[Field::deltaRatio], bipolar (kDeltaRatioRange));
    targets.deltaFeedback = juce::jlimit (0.0f, 1.0f, base.deltaFeedback + m[Field::deltaFeedback]);
    targets.deltaLevel = juce::jlimit (0.0f, 1.0f, base.deltaLevel + m[Field::deltaLevel]);
    targets.deltaAmount = juce::jlimit (0.0f, 1.0f, base.deltaAmount + m[Field::deltaAmount]);
    targets.syncAmount = juce::jlimit (0.0f, 1.0f, base.syncAmount + m[Field::syncAmount]);
    targets.fmDepthAB = juce::jlimit (0.0f, 4.0f, base.fmDepthAB + m[Field::fmAB]);
    targets.fmDepthDA = juce::jlimit (0.0f, 4.0f, base.fmDepthDA + m[Field::fmDA]);
    targets.fmDepthDB = juce::jlimit (0.0f, 4.0f, base.fmDepthDB + m[Field::fmDB]);
    targets.fmDepthBA = juce::jlimit (0.0f, 4.0f, base.fmDepthBA + m[Field::fmBA]);

    return output;
}
} // namespace OMBRIX::Modulation
