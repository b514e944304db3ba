/*
    The modulation matrix: a pure function from the 32 route slots and one set
    of source values to one offset per destination. The processor evaluates it
    with the global sources three times per block, and every sounding voice
    once per block with its own sources; never per sample, since per-sample
    movement comes from the LFOs and envelopes themselves. It keeps no state,
    allocates nothing and looks nothing up by name, so it is safe on the audio
    thread.
*/
#pragma once

#include "engine/modulation/ModulationOutput.h"
#include "engine/ModulationSlot.h"

#include <array>
#include <cstdint>

namespace OMBRIX::Modulation
{
/** Number of modulation route slots. */
constexpr int kNumModulationRouteSlots = 32;

/** Number of modulation source values (the sources other than "Off"). */
constexpr int kNumModulationSourceValues = 25;

struct ModulationMatrixInput
{
    bool grainEnabledOsc1 = false; ///< oscillator 1 plays through its grain engine
    bool grainEnabledOsc2 = false; ///< oscillator 2 plays through its grain engine
    std::array<OMBRIX::ModulationSlot, kNumModulationRouteSlots> slots {};
};

/** The 25 source values in their fixed order: LFO1-LFO8, the four envelopes,
    velocity, note, arpeggiator position, mod wheel, macros 1-8, Delta. */
struct ModulationSourceValues
{
    std::array<float, kNumModulationSourceValues> values {};
};

/** What a slot drives: 0 none, 1 a main destination, 2 an EQ band, 3 a grain setting, 4 Diver Uror. */
int routeTargetKind (const OMBRIX::ModulationSlot& slot) noexcept;

/** The value of source id 1..25; 0 for any other id. */
float modulationSourceValue (int sourceId, const ModulationSourceValues& sources) noexcept;

/** Adds amount (scaled to the grain parameter's units) to grain destination 1..18 when that oscillator's grain flag is set. */
void applyGrainModulation (bool grainEnabledOsc1, bool grainEnabledOsc2, int grainDestination, float amount,
                           OMBRIX::ModulationOutput& output) noexcept;

/** Evaluates the matrix into output (overwritten completely) and returns it. */
OMBRIX::ModulationOutput& evaluateModMatrix (const ModulationMatrixInput& input, const ModulationSourceValues& sources,
                                             OMBRIX::ModulationOutput& output) noexcept;

/** The offsets an evaluation wrote, so that the next evaluation into the same output clears
    those alone instead of all of them. */
struct ModulationWrites
{
    static constexpr int kCapacity = 3 * kNumModulationRouteSlots; ///< a slot writes at most three offsets

    std::array<std::uint16_t, kCapacity> index {};
    int count = -1; ///< offsets listed; -1 when the output may hold anything (before the first evaluation)
};

/** The slots of an input that drive something, decoded once for the evaluations of that input. */
struct ModulationPlan
{
    std::array<int, kNumModulationRouteSlots> kinds {};           ///< routeTargetKind of a slot with a source, else 0
    std::array<float, kNumModulationRouteSlots> depths {};        ///< the snapped depth of each active slot
    std::array<std::uint8_t, kNumModulationRouteSlots> active {}; ///< the active slots, ascending
    int numActive = 0;
};

/** Decodes the input's slots into the plan. */
void planModMatrix (const ModulationMatrixInput& input, ModulationPlan& plan) noexcept;

/** evaluateModMatrix with the plan of the input, into an output that only evaluations with the
    same writes record write: the same offsets, clearing only what the last evaluation wrote. */
OMBRIX::ModulationOutput& evaluateModMatrix (const ModulationMatrixInput& input, const ModulationPlan& plan,
                                             const ModulationSourceValues& sources, OMBRIX::ModulationOutput& output,
                                             ModulationWrites& writes) noexcept;

/** A plan whose every route adds its source times its depth to one main or oscillator offset:
    those adds in the order the matrix makes them, with the offsets they write. */
struct ModulationAdds
{
    struct Add
    {
        int source = 0;          ///< source id 1..25
        std::uint16_t field = 0; ///< the output offset the route adds to
        float depth = 0.0f;      ///< the route's snapped depth
        float factor = 1.0f;     ///< the destination's unit factor
    };

    std::array<Add, kNumModulationRouteSlots> adds {};
    int count = -1; ///< adds listed; -1 when some route does more than one plain add
};

/** Lists the plan's routes as plain adds; count is -1 when a route drives another route's depth,
    an EQ band, a grain setting, Diver Uror or an FX lane. */
void listModulationAdds (const ModulationMatrixInput& input, const ModulationPlan& plan, ModulationAdds& adds) noexcept;

/** evaluateModMatrix with the plan the adds list, into the output the last such evaluation wrote
    (its writes are the adds' offsets): the same offsets, from the adds alone. */
void evaluateModulationAdds (const ModulationAdds& adds, const ModulationSourceValues& sources, OMBRIX::ModulationOutput& output) noexcept;

/** The output offset that a main or oscillator destination id writes, or -1 when it has none. */
int modulationOutputIndexForDestination (int destinationId) noexcept;
} // namespace OMBRIX::Modulation
