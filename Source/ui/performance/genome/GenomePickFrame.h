/*
    Where the semantic rungs landed on screen in one drawn frame: made on
    the render thread with the same camera the shaders use, published as an
    immutable shared frame, and read by the page's picking on the message
    thread without touching OpenGL.
*/
#pragma once

#include "ui/performance/genome/GenomeCamera.h"
#include "ui/performance/genome/GenomeGeometry.h"
#include "ui/performance/genome/GenomeTypes.h"

#include <memory>
#include <vector>

namespace OMBRIX::UI::Genome
{
struct GenomePickEntry
{
    juce::Identifier label; ///< the rung's strand id
    GenomeVec3 midpoint;
    GenomeVec3 axis;                              ///< unit, strand A end to strand B end
    float innerRadius = 0.0f, outerRadius = 0.0f; ///< world units
    float screenX = 0.0f, screenY = 0.0f;         ///< pixels from the top-left corner
    float pickRadius = 16.0f;                     ///< pixels, 10..72
    float depth = 0.0f;                           ///< distance in front of the camera
};

struct GenomePickFrame
{
    int kind = 1;
    juce::int64 sourceToken = 0; ///< the genome snapshot's generation
    std::uint64_t sequence = 0;
    int viewportWidth = 0, viewportHeight = 0;
    GenomeMatrix modelView {}, projection {}, modelViewProjection {};
    std::vector<GenomePickEntry> entries;
};

/** What one pick frame is made from. */
struct GenomePickSources
{
    const GenomeMesh& mesh;
    const GenomeMeshSettings& settings;
    const std::vector<GenomeRung>& semanticRungs;
    int semanticRungCount = 0;
    juce::int64 sourceToken = 0;
    std::uint64_t sequence = 0;
    int viewportWidth = 1, viewportHeight = 1;
    GenomeCameraPose pose;
};

/** The frame of the semantic rungs that project, or null when none does. */
std::shared_ptr<const GenomePickFrame> buildPickFrame (const GenomePickSources& sources);
} // namespace OMBRIX::UI::Genome
