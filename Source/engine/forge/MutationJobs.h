/*
    The mutation jobs the Forge generator thread runs besides its Forge
    renders: DNA Flux tables (kept up to date by the processor's timer while
    an oscillator's DNA Flux is on) and the Mutate actions of the oscillator
    panels (a mutated catalogue table, or mutated Live Forge material).

    A job travels from the message thread to the generator thread and back
    as one record: the request with its source, then the same record with
    the result added. Everything a job needs is in the record (the source
    table or the Forge snapshot, the mode, the seed, the controls), so the
    thread reads nothing of the processor and the result is reproducible
    from the record alone.
*/
#pragma once

#include "engine/forge/ForgeSnapshot.h"
#include "engine/wavetable/MutateEngine.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Forge
{
/** What a DNA Flux table is made from. */
struct DnaFluxRequest
{
    int32_t mutateMode = 2;   ///< Mutate mode 0..7
    float amount = 1.0f;      ///< always 1
    juce::int64 seed = 0;     ///< 0: the thread draws one
    float density = 1.0f;     ///< raw parameter value, 0.5..2
    float decay = 1.0f;       ///< raw parameter value, 0.5..2
    float gain = 1.0f;        ///< raw parameter value, 0.5..2
    bool sourceForge = false; ///< the source is the oscillator's Forge table
};

/** True when two requests make the same table: equal mode, seed and source choice, controls within 1e-6. */
bool isSameDnaFluxRequest (const DnaFluxRequest& a, const DnaFluxRequest& b) noexcept;

/** One DNA Flux table to build for oscillator 1 or 2. */
struct DnaFluxJob
{
    int32_t oscillator = 1;
    DnaFluxRequest request;
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> source; ///< the table to mutate
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> result; ///< empty until built, and when the mutation failed
};

/** Removes every job of the oscillator, keeping the order of the others. */
void dropQueuedDnaFluxJobs (std::deque<DnaFluxJob>& queue, int oscillator);

/** Builds the job's table: a seed of 0 is replaced by a fresh one, the raw controls are mapped onto 0..1.
    The mutation itself cannot be cut short; shouldAbandon is asked before it and before the table is built
    from its frames, and a true answer leaves the result empty. */
void runDnaFluxJob (DnaFluxJob& job, const std::function<bool()>& shouldAbandon);

//==============================================================================
/** One Mutate action of oscillator 1 or 2. */
struct MutateJob
{
    int32_t oscillator = 1;
    bool forgeMaterial = false;                              ///< mutate the snapshot's Live Forge material instead of source
    OMBRIX::Forge::ForgeSnapshot snapshot;                   ///< the Live Forge state, for a Forge Mutate
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> source; ///< the catalogue table, for a wavetable Mutate
    int32_t sourceSlot = 0;                                  ///< the slot the source came from
    int32_t mode = 2;                                        ///< Mutate mode
    float amount = 0.0f;                                     ///< Mutate amount 0..1
    std::uint64_t seed = 0;                                  ///< the seed the result is rebuilt from
    OMBRIX::Wavetable::MutateSmfSettings controls;
    std::uint32_t serial = 0;                                ///< the requester's count, to tell a superseded result
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> result; ///< empty until built, and when the mutation failed
};

/** Builds the job's table. A Forge Mutate renders 256 frames of the snapshot first (stopping early, with no
    result, when shouldAbandon answers true) and names the result "Live Forge 1" or "Live Forge 2". A
    wavetable Mutate asks shouldAbandon before and after its mutation, as a DNA Flux job does. */
void runMutateJob (MutateJob& job, const std::function<bool()>& shouldAbandon);
} // namespace OMBRIX::Forge
