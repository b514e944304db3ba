/*
 * Turns the route slots and one set of source values into an offset per target. Slots are first
 * decoded into a plan holding each slot's kind, its snapped depth and the list of active slots.
 * Evaluation then runs two passes over that list: route-depth routes adjust the depths of other
 * routes, after which the remaining routes add source times depth to their targets, and the EQ
 * offsets are clamped last. One evaluator serves two ways of clearing the output, in full or by a
 * list of earlier writes. When every route is a plain add, a flat list of adds can replace the
 * evaluator.
 */
#include "engine/modulation/ModulationMatrix.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/oscillators/GrainControlTable.h"

using namespace OMBRIX;

namespace OMBRIX::Modulation
{
namespace
{
namespace Section = OMBRIX::ModulationSection;

// Both a range check and a subtraction rely on these two bounds: a destination's distance from the
// first id is the index of the slot it drives, so the ids must stay consecutive and in slot order.
constexpr int kFirstRouteDepthDestination = OMBRIX::ModulationDestinations::routeDepth (1);
constexpr int kLastRouteDepthDestination = OMBRIX::ModulationDestinations::routeDepth (kNumModulationRouteSlots);
constexpr int kNumFxLanes = 8;
// A snapped depth is either 0 or at least 0.0005 in size, so this margin catches just the routes
// whose depth came out as 0.
constexpr float kDepthDeadZone = 0.000001f;

// Per destination id: its oscillator/main field and factor, and its FX-lane
// index (its place among the FX-lane rows of the menu), built once from the
// destination table's rows by their ids, so the evaluation itself only
// indexes arrays.
struct DestinationFields
{
    std::array<int, kModulationDestinationIdCount> fieldIndex {};
    std::array<float, kModulationDestinationIdCount> factor {};
    std::array<int, kModulationDestinationIdCount> fxLaneIndex {};

    DestinationFields()
    {
        // Ids that no row claims, such as 54 to 56, keep -1 in both index arrays, so a route
        // holding one writes nothing.
        fieldIndex.fill (-1);
        factor.fill (1.0f);
        fxLaneIndex.fill (-1);

        int fxLanePosition = 0;
        for (const auto& row : modulationDestinationTable)
        {
            if (row.id < 0 || row.id >= kModulationDestinationIdCount)
                continue;
            // The counter follows row order, not id order, so moving a group-10 row shifts the
            // FX-lane offsets of the rows it passes. With 73 rows the highest offset is 476 + 8 *
            // 72 + 7 = 1059, the last one in the output.
            if (row.group == kFxLaneDestinationGroup)
                fxLaneIndex[(size_t) row.id] = fxLanePosition++;
            fieldIndex[(size_t) row.id] = row.field;
            factor[(size_t) row.id] = row.factor;
        }
    }
};

const DestinationFields& destinationFields() noexcept
{
    static const DestinationFields fields;
    return fields;
}

// Built before the first audio callback, not on the audio thread's first
// evaluation.
[[maybe_unused]] const DestinationFields& destinationFieldsAtStartUp = destinationFields();

bool isRouteDepthDestination (int destination) noexcept
{
    return destination >= kFirstRouteDepthDestination && destination <= kLastRouteDepthDestination;
}

bool isRouteDepthRoute (const ModulationSlot& slot) noexcept
{
    return routeTargetKind (slot) == 1 && isRouteDepthDestination (slot.dst);
}

bool isValidDestinationId (int destination) noexcept
{
    return destination >= 0 && destination < kModulationDestinationIdCount;
}
} // namespace

// The first matching test wins when a slot has several targets set: grainDst 4 with dst 20 gives 3
// and dst is ignored. An EQ target without a complete lane binding is passed over, so the slot can
// still count as kind 4 or 1.
int routeTargetKind (const ModulationSlot& slot) noexcept
{
    if (slot.grainDst >= 1 && slot.grainDst <= 18)
        return 3;
    if (slot.oeqDst >= 1 && slot.oeqDst <= 30 && slot.laneBindingValid && slot.lane >= 0 && slot.lane < kNumFxLanes
        && slot.instanceSerial != 0 && slot.laneGeneration != 0)
        return 2;
    if (slot.flDst >= 1 && slot.flDst <= 48)
        return 4;
    return slot.dst != 0 ? 1 : 0;
}

// Maps the id to its place in the value array, which differs from id order because LFO5-8 (ids
// 9-12) sit at 4-7, ahead of the envelopes (ids 5-8) at 8-11. Mod wheel, id 25, takes 15, which
// leaves macros 16-23 and Delta 24 at their own ids.
float modulationSourceValue (int sourceId, const ModulationSourceValues& sources) noexcept
{
    // Source ids in value order: LFO1-4, LFO5-8, envelopes, velocity, note,
    // arp position, mod wheel, macros, Delta.
    auto position = -1;
    if (sourceId >= 1 && sourceId <= 4)
        position = sourceId - 1;
    else if (sourceId >= 9 && sourceId <= 12)
        position = sourceId - 5;
    else if (sourceId >= 5 && sourceId <= 8)
        position = sourceId + 3;
    else if (sourceId >= 13 && sourceId <= 15)
        position = sourceId - 1;
    else if (sourceId == 25)
        position = 15;
    else if (sourceId >= 16 && sourceId <= 23)
        position = sourceId;
    else if (sourceId == 24)
        position = 24;
    return position >= 0 ? sources.values[(size_t) position] : 0.0f;
}

void applyGrainModulation (bool grainEnabledOsc1, bool grainEnabledOsc2, int grainDestination, float amount,
                           ModulationOutput& output) noexcept
{
    // Destinations 1-9 belong to oscillator 1 and 10-18 to oscillator 2. The range test also
    // guards the table lookup below, whose result is dereferenced directly.
    const auto forOsc1 = grainDestination >= 1 && grainDestination <= 9;
    const auto forOsc2 = grainDestination >= 10 && grainDestination <= 18;
    if ((forOsc1 && grainEnabledOsc1) || (forOsc2 && grainEnabledOsc2))
        output.offsets[(size_t) (Section::grain + grainDestination - 1)] += amount * OMBRIX::Oscillators::findGrainControl (grainDestination)->modulationSpan;
}

namespace
{
// Which offsets an evaluation clears and clamps: all of them, or those the
// last evaluation into the output wrote and those this one writes.
struct AllOffsets
{
    static void clear (ModulationOutput& output) noexcept { output.offsets.fill (0.0f); }
    static void note (size_t) noexcept {}

    // Clamps after all adds, not at each one: routes of 0.8, 0.7 and -0.6 on one band parameter
    // sum to 0.9, whereas clamping on the way would give 0.4.
    static void finish (ModulationOutput& output) noexcept
    {
        for (int i = Section::eq; i < Section::main; ++i)
            output.offsets[(size_t) i] = juce::jlimit (-1.0f, 1.0f, output.offsets[(size_t) i]);
    }
};

struct ListedOffsets
{
    // The caller's record, held by reference so that the list survives this evaluation and tells
    // the next one what to clear. It describes one output and must not be shared between outputs.
    ModulationWrites& writes;
    bool overflowed = false;

    void clear (ModulationOutput& output) noexcept
    {
        if (writes.count < 0)
            output.offsets.fill (0.0f);
        else
            for (int i = 0; i < writes.count; ++i)
                output.offsets[writes.index[(size_t) i]] = 0.0f;

        // The old list has been used up by now; resetting it earlier would leave the previous
        // offsets standing.
        writes.count = 0;
    }

    // The same index may be listed more than once, and each entry takes up capacity.
    void note (size_t index) noexcept
    {
        if (writes.count < ModulationWrites::kCapacity)
            writes.index[(size_t) writes.count++] = (std::uint16_t) index;
        else
            overflowed = true;
    }

    void finish (ModulationOutput& output) noexcept
    {
        if (overflowed)
        {
            AllOffsets::finish (output);
            // The list is incomplete, so the next evaluation has to clear the whole output.
            writes.count = -1;
            return;
        }

        // Clamping is idempotent, so an offset listed twice is clamped as once.
        for (int i = 0; i < writes.count; ++i)
            if (const auto k = writes.index[(size_t) i]; k >= Section::eq && k < Section::main)
                output.offsets[k] = juce::jlimit (-1.0f, 1.0f, output.offsets[k]);
    }
};

template <typename Offsets>
ModulationOutput& evaluateInto (const ModulationMatrixInput& input, const ModulationPlan& plan,
                                const ModulationSourceValues& sources, ModulationOutput& output, Offsets& written) noexcept
{
    const auto& fields = destinationFields();
    const auto& slots = input.slots;
    written.clear (output);

    const auto add = [&] (size_t index, float value)
    {
        output.offsets[index] += value;
        written.note (index);
    };

    // A slot without a source is never read for its kind, so most patches,
    // with few routes, take only their few slots, and a patch without any
    // route ends here with all offsets 0.
    if (plan.numActive == 0)
        return output;

    const auto& kinds = plan.kinds;
    // A copy, because the plan is const and serves further evaluations, while modulated depths
    // hold for this one alone.
    auto effectiveDepth = plan.depths;
    // Route-depth routes move other routes' depths. They read raw depths, so
    // depth modulation never chains.
    for (int a = 0; a < plan.numActive; ++a)
    {
        const auto j = (size_t) plan.active[(size_t) a];
        const auto& driver = slots[j];
        if (kinds[j] != 1 || ! isRouteDepthDestination (driver.dst))
            continue;
        const auto k = (size_t) (driver.dst - kFirstRouteDepthDestination);
        // A target slot that is the driver itself, is idle or is a route-depth route gets no sum,
        // and its routeDepth offset stays 0.
        if (k == j || slots[k].src == 0 || kinds[k] == 0 || isRouteDepthRoute (slots[k]))
            continue;
        add (Section::routeDepth + k, snapModulationValue (driver.depth) * modulationSourceValue (driver.src, sources));
        // Reads back the running sum, so several drivers of one route add up: a depth of 0.5 with
        // drivers giving 0.3 and 0.1 becomes 0.8, then 0.9. The depth is rebuilt from the slot
        // each time, so no driver counts twice.
        const auto added = output.offsets[Section::routeDepth + k];
        effectiveDepth[k] = snapModulationValue (juce::jlimit (-1.0f, 1.0f, snapModulationValue (slots[k].depth) + added));
    }

    for (int a = 0; a < plan.numActive; ++a)
    {
        const auto i = (size_t) plan.active[(size_t) a];
        const auto& slot = slots[i];
        const auto depth = effectiveDepth[i];
        if (depth > -kDepthDeadZone && depth < kDepthDeadZone)
            continue;
        const auto v = modulationSourceValue (slot.src, sources) * depth;

        switch (kinds[i])
        {
            case 3:
                applyGrainModulation (input.grainEnabledOsc1, input.grainEnabledOsc2, slot.grainDst, v, output);
                // Noted even if the oscillator's grain flag is off and nothing was added; clearing
                // an offset that is already 0 does no harm.
                written.note ((size_t) (Section::grain + slot.grainDst - 1));
                break;
            case 2:
            {
                const auto e = slot.oeqDst - 1;
                // Thirty offsets per lane, five per band: lane 2 with oeqDst 8 gives e = 7, band
                // 1, parameter 2, and offset 134 + 60 + 5 + 2 = 201.
                add ((size_t) (Section::eq + 30 * slot.lane + 5 * (e / 5) + e % 5), v);
                break;
            }
            case 4:
                add ((size_t) (Section::diverUror + slot.flDst - 1), v);
                break;
            default:
            {
                // Route-depth routes did their work in the first pass. The id check must come
                // before the array lookups, since any nonzero dst, even a negative one, counts as
                // kind 1.
                if (isRouteDepthDestination (slot.dst) || ! isValidDestinationId (slot.dst))
                    break;
                const auto d = (size_t) slot.dst;
                if (fields.fieldIndex[d] >= 0)
                    add ((size_t) fields.fieldIndex[d], v * fields.factor[d]);
                // Each destination has eight neighbouring offsets, one per lane: FX-lane index 3
                // on lane 2 lands at 476 + 24 + 2 = 502. Without a valid lane nothing is added
                // here.
                if (slot.lane >= 0 && slot.lane < kNumFxLanes && fields.fxLaneIndex[d] >= 0)
                    add ((size_t) (Section::fxLane + kNumFxLanes * fields.fxLaneIndex[d] + slot.lane), v);
                break;
            }
        }
    }

    written.finish (output);
    return output;
}
} // namespace

// Rewrites the kind and depth of every slot, so a plan can be reused. Entries of active beyond
// numActive may be stale and must not be read.
void planModMatrix (const ModulationMatrixInput& input, ModulationPlan& plan) noexcept
{
    plan.numActive = 0;

    for (size_t i = 0; i < input.slots.size(); ++i)
    {
        const auto& slot = input.slots[i];
        plan.kinds[i] = slot.src != 0 ? routeTargetKind (slot) : 0;
        plan.depths[i] = 0.0f;

        if (plan.kinds[i] != 0)
        {
            plan.depths[i] = snapModulationValue (slot.depth);
            plan.active[(size_t) plan.numActive++] = (std::uint8_t) i;
        }
    }
}

ModulationOutput& evaluateModMatrix (const ModulationMatrixInput& input, const ModulationSourceValues& sources,
                                     ModulationOutput& output) noexcept
{
    ModulationPlan plan;
    planModMatrix (input, plan);
    AllOffsets all;
    return evaluateInto (input, plan, sources, output, all);
}

ModulationOutput& evaluateModMatrix (const ModulationMatrixInput& input, const ModulationPlan& plan,
                                     const ModulationSourceValues& sources, ModulationOutput& output,
                                     ModulationWrites& writes) noexcept
{
    ListedOffsets listed { writes };
    return evaluateInto (input, plan, sources, output, listed);
}

void listModulationAdds (const ModulationMatrixInput& input, const ModulationPlan& plan, ModulationAdds& adds) noexcept
{
    const auto& fields = destinationFields();
    adds.count = 0;

    for (int a = 0; a < plan.numActive; ++a)
    {
        const auto i = (size_t) plan.active[(size_t) a];
        const auto& slot = input.slots[i];
        // A negative dst turns into a huge index here, which is harmless only because the id check
        // below short-circuits before d is used.
        const auto d = (size_t) slot.dst;

        // Only a main destination without an FX lane, whose offset is not clamped, is one plain add.
        if (plan.kinds[i] != 1 || isRouteDepthDestination (slot.dst) || ! isValidDestinationId (slot.dst)
            || fields.fieldIndex[d] < 0 || (fields.fieldIndex[d] >= Section::eq && fields.fieldIndex[d] < Section::main)
            || slot.lane >= 0)
        {
            // One unsuitable route rules out the whole list, even if its depth is 0, and the
            // caller then needs the full evaluation.
            adds.count = -1;
            return;
        }

        // Without route-depth routes every route plays its planned depth.
        const auto depth = plan.depths[i];

        if (depth > -kDepthDeadZone && depth < kDepthDeadZone)
            continue;

        adds.adds[(size_t) adds.count++] = { slot.src, (std::uint16_t) fields.fieldIndex[d], depth, fields.factor[d] };
    }
}

void evaluateModulationAdds (const ModulationAdds& adds, const ModulationSourceValues& sources, ModulationOutput& output) noexcept
{
    jassert (adds.count >= 0);

    // Clears in a loop of its own because two adds may share a field; clearing inside the adding
    // loop would wipe the first one's share.
    for (int a = 0; a < adds.count; ++a)
        output.offsets[adds.adds[(size_t) a].field] = 0.0f;

    for (int a = 0; a < adds.count; ++a)
    {
        const auto& add = adds.adds[(size_t) a];
        const auto v = modulationSourceValue (add.source, sources) * add.depth;
        // Multiplies in the same order as the full evaluation, source by depth and then by factor,
        // so rounding agrees between the two.
        output.offsets[add.field] += v * add.factor;
    }
}

int modulationOutputIndexForDestination (int destinationId) noexcept
{
    return isValidDestinationId (destinationId) ? destinationFields().fieldIndex[(size_t) destinationId] : -1;
}
} // namespace OMBRIX::Modulation
