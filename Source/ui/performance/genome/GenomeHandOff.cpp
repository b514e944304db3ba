/*
 * Passes two pending slots from the page to the renderer, each with its own dirty flag, so a take
 * of one leaves the other waiting. The setters and reset fill a slot and raise its flag; the
 * matching take empties the slot and lowers it. A cleared slot is also marked dirty, because the
 * renderer learns of the clearing only by taking the empty slot.
 */
#include "ui/performance/genome/GenomeHandOff.h"

namespace OMBRIX::UI::Genome
{
void GenomeHandOff::setSemanticList (const GenomeSnapshot& snapshot, bool enabled)
{
    // The copy allocates, so it is made before the lock.
    auto rungs = snapshot.rungs;
    const std::lock_guard<std::mutex> lock (handOffMutex);
    pendingSemantic.rungs = std::move (rungs);
    pendingSemantic.sourceToken = snapshot.generation;
    pendingSemantic.layoutToken = snapshot.structureRevision;
    pendingSemantic.enabled = enabled && ! pendingSemantic.rungs.empty();
    semanticDirty = true;
}

void GenomeHandOff::setRegionRuns (const GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled)
{
    const std::lock_guard<std::mutex> lock (handOffMutex);
    pendingRuns.runs = runs;
    pendingRuns.count = juce::jlimit (0, kMaxRegionRuns, count);
    pendingRuns.stamp = stamp;
    pendingRuns.enabled = enabled && pendingRuns.count > 0;
    runsDirty = true;
}

void GenomeHandOff::reset()
{
    // Declared outside the locked block, so the old rungs are freed after the mutex is released.
    std::vector<GenomeRung> released;
    {
        const std::lock_guard<std::mutex> lock (handOffMutex);
        released.swap (pendingSemantic.rungs);
        pendingSemantic = {};
        semanticDirty = true;
        pendingRuns = {};
        runsDirty = true;
    }
}

bool GenomeHandOff::takeSemanticList (GenomeSemanticSlot& current)
{
    // Receives the renderer's old rungs and frees them after the unlock.
    GenomeSemanticSlot previous;
    {
        const std::lock_guard<std::mutex> lock (handOffMutex);
        if (! semanticDirty)
            return false;
        previous = std::move (current);
        current = std::move (pendingSemantic);
        // The move leaves the tokens and enabled flag behind.
        pendingSemantic = {};
        semanticDirty = false;
    }
    return true;
}

bool GenomeHandOff::takeRegionRuns (GenomeRegionRunSlot& current)
{
    const std::lock_guard<std::mutex> lock (handOffMutex);
    if (! runsDirty)
        return false;
    current = pendingRuns;
    pendingRuns = {};
    runsDirty = false;
    return true;
}
} // namespace OMBRIX::UI::Genome
