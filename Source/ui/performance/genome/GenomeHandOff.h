/*
    The slots through which the page hands the genome's semantic rungs and
    region runs to the renderer: the page writes a slot whole under the
    hand-off mutex and marks it dirty; the render thread takes it under the
    same mutex, and the slot returns to its empty form. A slot written twice
    before the render thread runs keeps only the second version. The mutex
    is held only for the copy and never together with another.
*/
#pragma once

#include "ui/performance/genome/GenomeSceneState.h"
#include "ui/performance/genome/GenomeTypes.h"

#include <array>
#include <mutex>
#include <vector>

namespace OMBRIX::UI::Genome
{
/** The most region runs a frame draws. */
inline constexpr int kMaxRegionRuns = 24;

using GenomeRegionRuns = std::array<GenomeRegionRun, kMaxRegionRuns>;

struct GenomeSemanticSlot
{
    std::vector<GenomeRung> rungs;
    juce::int64 sourceToken = 0; ///< the snapshot's generation
    juce::int64 layoutToken = 0; ///< the snapshot's structure revision
    bool enabled = false;
};

struct GenomeRegionRunSlot
{
    GenomeRegionRuns runs {};
    juce::int64 stamp = 0;
    int count = 0; ///< 0..kMaxRegionRuns
    bool enabled = false;
};

class GenomeHandOff
{
public:
    /** The snapshot's rungs; enabled only when there are any. Message thread. */
    void setSemanticList (const GenomeSnapshot& snapshot, bool enabled);

    /** The runs in use (count limited to 0..24); enabled only with a count above 0. Message thread. */
    void setRegionRuns (const GenomeRegionRuns& runs, int count, juce::int64 stamp, bool enabled);

    /** Empties both slots (marked dirty, so the renderer drops what it shows). Message thread. */
    void reset();

    /** Moves a dirty semantic slot into current; false when nothing new. Render thread. */
    bool takeSemanticList (GenomeSemanticSlot& current);

    /** Copies a dirty run slot into current; false when nothing new. Render thread. */
    bool takeRegionRuns (GenomeRegionRunSlot& current);

private:
    std::mutex handOffMutex;
    GenomeSemanticSlot pendingSemantic;
    bool semanticDirty = false;
    GenomeRegionRunSlot pendingRuns;
    bool runsDirty = false;
};
} // namespace OMBRIX::UI::Genome
