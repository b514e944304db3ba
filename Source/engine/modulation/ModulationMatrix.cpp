#include "engine/modulation/ModulationMatrix.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/oscillators/GrainControlTable.h"

#include <cstring>

namespace
{
namespace Section = OMBRIX::ModulationSection;

constexpr int kFirstRouteDepthDestination = 191;
constexpr int kLastRouteDepthDestination = 222;
constexpr int kNumFxLanes = 8;
constexpr float kDepthDeadZone = 0.000001f;

struct NamedField
{
    const char* name;
    int index;
    float factor;
};

// The oscillator and main sections, by destination name. The factors give
// the offset in the parameter's own unit: cents, hertz, seconds and so on.
constexpr NamedField kNamedFields[] = {
    { "FineTune", 48, 1.0f },
    { "Pitch", 49, 1.0f },
    { "Osc1 Pitch", 50, 1.0f },
    { "Osc2 Pitch", 51, 1.0f },
    { "Osc1 Fine", 52, 100.0f },
    { "Osc2 Fine", 53, 100.0f },
    { "Osc1 Level", 54, 1.0f },
    { "Osc2 Level", 55, 1.0f },
    { "Uni1 Detune", 56, 1.0f },
    { "Uni1 Spread", 57, 1.0f },
    { "Uni2 Detune", 58, 1.0f },
    { "Uni2 Spread", 59, 1.0f },
    { "Uni1 Blend", 60, 1.0f },
    { "Uni1 PhaseRand", 61, 1.0f },
    { "Uni1 Drift", 62, 1.0f },
    { "Uni2 Blend", 63, 1.0f },
    { "Uni2 PhaseRand", 64, 1.0f },
    { "Uni2 Drift", 65, 1.0f },
    { "PW1", 66, 1.0f },
    { "PW2", 67, 1.0f },
    { "WT Pos 1", 68, 1.0f },
    { "WT Pos 2", 69, 1.0f },
    { "Forge1 Pos", 70, 1.0f },
    { "Forge2 Pos", 71, 1.0f },
    { "Warp1 Amt", 72, 1.0f },
    { "Warp2 Amt", 73, 1.0f },
    { "DNA Flux 1", 74, 1.0f },
    { "DNA Flux 2", 75, 1.0f },
    { "Sample1 Start", 76, 1.0f },
    { "Sample1 Gain", 77, 1.0f },
    { "Sample2 Start", 78, 1.0f },
    { "Sample2 Gain", 79, 1.0f },
    { "Sample1 XFade", 80, 200.0f },
    { "Sample2 XFade", 81, 200.0f },
    { "Sample1 Var", 82, 1.0f },
    { "Sample2 Var", 83, 1.0f },

    { "Cutoff 1", 374, 1.0f },
    { "Reso 1", 375, 1.0f },
    { "Drive 1", 376, 1.0f },
    { "Cutoff 2", 377, 1.0f },
    { "Reso 2", 378, 1.0f },
    { "Drive 2", 379, 1.0f },
    { "Filt Bal", 380, 1.0f },
    { "Mix", 381, 1.0f },
    { "FM Amt", 382, 1.0f },
    { "Pan", 383, 1.0f },
    { "Sub Lvl", 384, 1.0f },
    { "Noise Lvl", 385, 1.0f },
    { "DistDrive", 386, 1.0f },
    { "DistMix", 387, 1.0f },
    { "DistTone", 388, 1.0f },
    { "EQLow", 389, 1.0f },
    { "EQMidF", 390, 1.0f },
    { "EQMidG", 391, 1.0f },
    { "EQHigh", 392, 1.0f },
    { "DelayTime", 393, 1.0f },
    { "DelayFdbk", 394, 1.0f },
    { "DelayMix", 395, 1.0f },
    { "DelayTone", 396, 1.0f },
    { "DelayModRate", 397, 1.0f },
    { "DelayModDepth", 398, 1.0f },
    { "ReverbSize", 399, 1.0f },
    { "ReverbMix", 400, 1.0f },
    { "ReverbTone", 401, 1.0f },
    { "ReverbPreDelay", 402, 1.0f },
    { "ReverbWidth", 403, 1.0f },
    { "ReverbLowDecay", 404, 1.0f },
    { "ReverbCharacter", 405, 1.0f },
    { "ChorusRate", 406, 1.0f },
    { "ChorusDepth", 407, 1.0f },
    { "ChorusMix", 408, 1.0f },
    { "PhaserRate", 409, 1.0f },
    { "PhaserDepth", 410, 1.0f },
    { "PhaserMix", 411, 1.0f },
    { "PhaseFilt1 Swp", 412, 8000.0f },
    { "PhaseFilt2 Swp", 413, 8000.0f },
    { "MSEG Time", 414, 2.0f },
    { "Amp MSEG Time", 415, 2.0f },
    { "Filt MSEG Time", 416, 2.0f },
    { "Mod1 MSEG Time", 417, 2.0f },
    { "Mod2 MSEG Time", 418, 2.0f },
    { "Amp MSEG Rel", 419, 2.0f },
    { "Filt MSEG Rel", 420, 2.0f },
    { "Mod1 MSEG Rel", 421, 2.0f },
    { "Mod2 MSEG Rel", 422, 2.0f },
    // Within each envelope the delay follows the release.
    { "Amp Atk", 423, 2.0f },
    { "Amp Hld", 424, 2.0f },
    { "Amp Dec", 425, 2.0f },
    { "Amp Sus", 426, 1.0f },
    { "Amp Rel", 427, 2.0f },
    { "Amp Dly", 428, 2.0f },
    { "Amp Crv", 429, 1.0f },
    { "Filt Atk", 430, 2.0f },
    { "Filt Hld", 431, 2.0f },
    { "Filt Dec", 432, 2.0f },
    { "Filt Sus", 433, 1.0f },
    { "Filt Rel", 434, 2.0f },
    { "Filt Dly", 435, 2.0f },
    { "Filt Crv", 436, 1.0f },
    { "Mod1 Atk", 437, 2.0f },
    { "Mod1 Hld", 438, 2.0f },
    { "Mod1 Dec", 439, 2.0f },
    { "Mod1 Sus", 440, 1.0f },
    { "Mod1 Rel", 441, 2.0f },
    { "Mod1 Dly", 442, 2.0f },
    { "Mod1 Crv", 443, 1.0f },
    { "Mod2 Atk", 444, 2.0f },
    { "Mod2 Hld", 445, 2.0f },
    { "Mod2 Dec", 446, 2.0f },
    { "Mod2 Sus", 447, 1.0f },
    { "Mod2 Rel", 448, 2.0f },
    { "Mod2 Dly", 449, 2.0f },
    { "Mod2 Crv", 450, 1.0f },
    { "Macro1 Value", 451, 1.0f },
    { "Macro2 Value", 452, 1.0f },
    { "Macro3 Value", 453, 1.0f },
    { "Macro4 Value", 454, 1.0f },
    { "Macro5 Value", 455, 1.0f },
    { "Macro6 Value", 456, 1.0f },
    { "Macro7 Value", 457, 1.0f },
    { "Macro8 Value", 458, 1.0f },
    { "LFO1 Rate", 459, 20.0f },
    { "LFO2 Rate", 460, 20.0f },
    { "LFO3 Rate", 461, 20.0f },
    { "LFO4 Rate", 462, 20.0f },
    { "LFO5 Rate", 463, 20.0f },
    { "LFO6 Rate", 464, 20.0f },
    { "LFO7 Rate", 465, 20.0f },
    { "LFO8 Rate", 466, 20.0f },
    { "Delta Ratio", 467, 1.0f },
    { "Delta Fdbk", 468, 1.0f },
    { "Delta Level", 469, 1.0f },
    { "Delta Amt", 470, 1.0f },
    { "FM A->B", 471, 4.0f },
    { "FM D->A", 472, 4.0f },
    { "FM D->B", 473, 4.0f },
    { "FM B->A", 474, 4.0f },
    { "Sync Amt", 475, 1.0f },
};

// Per destination id: its oscillator/main field and factor, and its FX-lane
// index (its place among the FX-lane rows of the menu), built once from the
// destination table so the evaluation itself only indexes arrays.
struct DestinationFields
{
    std::array<int, kModulationDestinationIdCount> fieldIndex {};
    std::array<float, kModulationDestinationIdCount> factor {};
    std::array<int, kModulationDestinationIdCount> fxLaneIndex {};

    DestinationFields()
    {
        fieldIndex.fill (-1);
        factor.fill (1.0f);
        fxLaneIndex.fill (-1);

        int fxLanePosition = 0;
        for (const auto& row : modulationDestinationTable)
        {
            if (row.id < 0 || row.id >= kModulationDestinationIdCount)
                continue;
            if (row.group == kFxLaneDestinationGroup)
                fxLaneIndex[(size_t) row.id] = fxLanePosition++;
            for (const auto& field : kNamedFields)
                if (std::strcmp (field.name, row.name) == 0)
                {
                    fieldIndex[(size_t) row.id] = field.index;
                    factor[(size_t) row.id] = field.factor;
                }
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

    static void finish (ModulationOutput& output) noexcept
    {
        for (int i = Section::eq; i < Section::main; ++i)
            output.offsets[(size_t) i] = juce::jlimit (-1.0f, 1.0f, output.offsets[(size_t) i]);
    }
};

struct ListedOffsets
{
    ModulationWrites& writes;
    bool overflowed = false;

    void clear (ModulationOutput& output) noexcept
    {
        if (writes.count < 0)
            output.offsets.fill (0.0f);
        else
            for (int i = 0; i < writes.count; ++i)
                output.offsets[writes.index[(size_t) i]] = 0.0f;

        writes.count = 0;
    }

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
        if (k == j || slots[k].src == 0 || kinds[k] == 0 || isRouteDepthRoute (slots[k]))
            continue;
        add (Section::routeDepth + k, snapModulationValue (driver.depth) * modulationSourceValue (driver.src, sources));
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
                written.note ((size_t) (Section::grain + slot.grainDst - 1));
                break;
            case 2:
            {
                const auto e = slot.oeqDst - 1;
                add ((size_t) (Section::eq + 30 * slot.lane + 5 * (e / 5) + e % 5), v);
                break;
            }
            case 4:
                add ((size_t) (Section::diverUror + slot.flDst - 1), v);
                break;
            default:
            {
                if (isRouteDepthDestination (slot.dst) || ! isValidDestinationId (slot.dst))
                    break;
                const auto d = (size_t) slot.dst;
                if (fields.fieldIndex[d] >= 0)
                    add ((size_t) fields.fieldIndex[d], v * fields.factor[d]);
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
        const auto d = (size_t) slot.dst;

        // Only a main destination without an FX lane, whose offset is not clamped, is one plain add.
        if (plan.kinds[i] != 1 || isRouteDepthDestination (slot.dst) || ! isValidDestinationId (slot.dst)
            || fields.fieldIndex[d] < 0 || (fields.fieldIndex[d] >= Section::eq && fields.fieldIndex[d] < Section::main)
            || slot.lane >= 0)
        {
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

    for (int a = 0; a < adds.count; ++a)
        output.offsets[adds.adds[(size_t) a].field] = 0.0f;

    for (int a = 0; a < adds.count; ++a)
    {
        const auto& add = adds.adds[(size_t) a];
        const auto v = modulationSourceValue (add.source, sources) * add.depth;
        output.offsets[add.field] += v * add.factor;
    }
}

int modulationOutputIndexForDestination (int destinationId) noexcept
{
    return isValidDestinationId (destinationId) ? destinationFields().fieldIndex[(size_t) destinationId] : -1;
}

float modulationFactorForDestination (int destinationId) noexcept
{
    return isValidDestinationId (destinationId) ? destinationFields().factor[(size_t) destinationId] : 1.0f;
}
