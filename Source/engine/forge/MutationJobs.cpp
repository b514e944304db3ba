/*
 * Turns a source table or a Forge snapshot into a mutated table held in the job's result. Both run
 * functions clear that result first, so an early return for a missing source, an abandoned job or
 * a failed step leaves it null. DNA Flux and catalogue mutations share one helper, while Forge
 * material is rendered, mutated as frames and then built into a set. The functions take no lock
 * themselves, so the caller must own the job or queue during the call.
 */
#include "engine/forge/MutationJobs.h"

#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/MutateSeeds.h"
#include "engine/wavetable/WavetableSet.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Forge
{
namespace
{
bool near (float a, float b) noexcept
{
    return std::abs (a - b) <= 1.0e-6f;
}

// A stop asked for during the mutation drops its result before the costly table build.
std::shared_ptr<WavetableSet> mutateUnlessAbandoned (const WavetableSet& source, int mode, float amount, std::uint64_t seed,
                                                     const OMBRIX::Wavetable::MutateSmfSettings& controls,
                                                     const std::function<bool()>& shouldAbandon)
{
    if (shouldAbandon())
        return {};

    auto table = OMBRIX::Wavetable::mutateWavetableSet (source, mode, amount, seed, controls);
    return shouldAbandon() ? nullptr : table;
}
} // namespace

bool isSameDnaFluxRequest (const DnaFluxRequest& a, const DnaFluxRequest& b) noexcept
{
    return a.mutateMode == b.mutateMode && a.seed == b.seed && a.sourceForge == b.sourceForge
           && near (a.density, b.density) && near (a.decay, b.decay) && near (a.gain, b.gain);
}

// The kept jobs are moved into a second queue in one pass and swapped in: jobs for oscillators 1,
// 2, 1, 2 become 2, 2 when 1 is dropped.
void dropQueuedDnaFluxJobs (std::deque<DnaFluxJob>& queue, int oscillator)
{
    std::deque<DnaFluxJob> kept;

    for (auto& job : queue)
        if (job.oscillator != oscillator)
            kept.push_back (std::move (job));

    queue.swap (kept);
}

void runDnaFluxJob (DnaFluxJob& job, const std::function<bool()>& shouldAbandon)
{
    using namespace OMBRIX::Wavetable;

    job.result.reset();

    if (job.source == nullptr)
        return;

    auto seed = job.request.seed;

    // The drawn seed stays in the local variable. The request keeps its 0 and so still compares
    // equal to another request with seed 0.
    if (seed == 0)
        seed = (juce::int64) ((std::uint64_t) juce::Time::currentTimeMillis() ^ nextThreadRandomSeed());

    const MutateSmfSettings controls { smfControlFromParameter (job.request.density),
                                       smfControlFromParameter (job.request.decay),
                                       smfControlFromParameter (job.request.gain) };

    job.result = mutateUnlessAbandoned (*job.source, job.request.mutateMode, job.request.amount, (std::uint64_t) seed, controls,
                                        shouldAbandon);
}

void runMutateJob (MutateJob& job, const std::function<bool()>& shouldAbandon)
{
    using namespace OMBRIX::Wavetable;

    job.result.reset();

    if (! job.forgeMaterial)
    {
        if (job.source != nullptr)
            job.result = mutateUnlessAbandoned (*job.source, job.mode, job.amount, job.seed, job.controls, shouldAbandon);

        return;
    }

    juce::AudioBuffer<float> frames;

    if (! renderForgeMutateFrames (job.snapshot, frames, shouldAbandon))
        return;

    // The material is mutated as frames: the set it would make in between is never played.
    const auto* samples = frames.getReadPointer (0);
    const std::vector<float> material (samples, samples + frames.getNumSamples());
    std::vector<float> flat;
    auto seed = job.seed;

    // From here on shouldAbandon is no longer asked, so a job that got past the render runs to its
    // end.
    if (! mutateFrameBuffer (material, flat, kForgeTableFrames, kForgeFrameSize, job.mode, job.amount, seed, job.controls))
        return;

    auto table = std::make_shared<WavetableSet>();

    // The new set reaches the result only once it has accepted the frames; otherwise the result
    // stays null.
    if (table->assignFrames (flat, liveForgeTableName (job.oscillator)))
        job.result = std::move (table);
}
} // namespace OMBRIX::Forge
