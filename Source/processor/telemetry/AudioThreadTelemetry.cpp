/*
    The display evaluation of the modulation matrix, which the display
    telemetry runs once per block on the audio thread.
*/
#include "processor/telemetry/AudioThreadTelemetry.h"

#include "engine/ChangeHash.h"
#include "engine/modulation/ModulationValueMapping.h"

using namespace OMBRIX::Modulation;

using namespace OMBRIX;

namespace OMBRIX::Telemetry
{
namespace
{
constexpr int kFirstFilterDestination = 8; // "Cutoff 1"
constexpr int kLastFilterDestination = 14; // "Filt Bal"

// Where the offsets the display reads sit in a ModulationOutput.
constexpr size_t kTablePositionOffset[] = { 68, 69 }, kForgePositionOffset[] = { 70, 71 };
// Filter 2's offsets each sit three places after filter 1's, so index f selects the same filter in
// all three tables.
constexpr size_t kCutoffOffset[] = { 374, 377 }, kResonanceOffset[] = { 375, 378 }, kDriveOffset[] = { 376, 379 };
constexpr size_t kBalanceOffset = 380;

const juce::NormalisableRange<float> kResonanceRange { 0.0f, 1.0f };
} // namespace

// Feeds the ids in slot order and leaves the slot's other fields out: swapping two different
// filter routes changes the sequence hashed, while editing another field of a route does not.
std::uint64_t computeFilterRouteHash (const std::array<ModulationSlot, kNumModulationRouteSlots>& slots) noexcept
{
    OMBRIX::ChangeHash hash;
    auto fed = false;

    for (const auto& slot : slots)
    {
        // Both bounds are inclusive: a slot with source 3 is fed for destinations 8 and 14, but
        // not for 7 or 15.
        if (slot.src == 0 || slot.dst < kFirstFilterDestination || slot.dst > kLastFilterDestination)
            continue;

        hash.addInt32 (slot.src);
        hash.addInt32 (slot.dst);
        fed = true;
    }

    if (! fed)
        return 0;

    // 0 is reserved for no filter route, so a hash that happens to come out as 0 is reported as 1.
    return hash.get() == 0 ? 1 : hash.get();
}

void evaluateDisplayModulation (const DisplayModulationInput& input, DisplayModulationValues& values) noexcept
{
    ModulationMatrixInput matrixInput;
    matrixInput.slots = input.slots;

    // Source positions: LFO1-8, envelopes, velocity, note, arp position, mod wheel, macros, Delta.
    ModulationSourceValues sources;
    for (size_t i = 0; i < 8; ++i)
        sources.values[i] = input.lfoValues[i];
    for (size_t i = 0; i < 4; ++i)
        sources.values[8 + i] = input.envelopeLevels[i];
    sources.values[12] = input.voiceActive ? input.velocity : 0.0f;
    // Centred on note 60: note 90 gives 0.5 and note 30 gives -0.5. Without an active voice the
    // source is 0, as for note 60.
    sources.values[13] = input.voiceActive ? (float) (input.noteNumber - 60) / 60.0f : 0.0f;
    sources.values[15] = input.modWheel;
    // The offset is added before the matrix runs, so routes from this macro see the moved value;
    // 0.8 with an offset of 0.5 enters as 1.0.
    for (size_t i = 0; i < 8; ++i)
        sources.values[16 + i] = juce::jlimit (0.0f, 1.0f, input.macroValues[i] + input.macroOffsets[i]);

    ModulationOutput output;
    evaluateModMatrix (matrixInput, sources, output);
    const auto& m = output.offsets;

    for (size_t f = 0; f < 2; ++f)
    {
        // Only the final sum is limited, so opposing offsets cancel: 0.9 + 0.4 - 0.4 stays 0.9.
        values.tablePosition[f] = juce::jlimit (0.0f, 1.0f, m[kTablePositionOffset[f]] + input.tablePosition[f] + m[kForgePositionOffset[f]]);
        values.cutoffHz[f] = modulateCutoffHz (input.cutoffHz[f], m[kCutoffOffset[f]]);
        values.resonance[f] = applyBipolarModulation (input.resonance[f], m[kResonanceOffset[f]], kResonanceRange);
        values.drive[f] = juce::jlimit (0.0f, 1.0f, m[kDriveOffset[f]] + input.drive[f]);
    }

    values.balance = juce::jlimit (0.0f, 1.0f, m[kBalanceOffset] + input.balance);
    values.filterRouteHash = computeFilterRouteHash (input.slots);
}
} // namespace OMBRIX::Telemetry
