/*
    The genome's geometry, built on the CPU from a settings record: two
    backbone strands wound around a gently curving spine, filaments winding
    around each strand, one rung per base pair with its parts (and, on
    fine meshes, ornaments), a node at each rung end and ring markers around
    the rungs that carry the page's semantic entries. Pure functions of the
    settings, deterministic for a seed, with no OpenGL; the mesh pass
    validates and uploads what they build.
*/
#pragma once

#include <cstdint>
#include <vector>

namespace OMBRIX::UI::Genome
{
struct GenomeVec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct GenomeMeshSettings
{
    int sampleCount = 224;          ///< samples along the spine; at least 16 are used
    int backboneSides = 14;         ///< at least 6 are used
    int rungSides = 8;              ///< at least 4 are used; ornaments from 20
    float turns = 5.0f;             ///< helix turns over the whole spine
    float basePairsPerTurn = 10.5f; ///< rungs per turn
    float helixRadius = 0.118f;
    float backboneRadius = 0.0125f;
    float rungRadius = 0.0065f; ///< the unit of every rung thickness
    float rungSpan = 0.7f;      ///< rung end distance from the spine, as a share of helixRadius
    float grooveDegrees = 144.0f;
    float phaseOffset = 0.0f; ///< radians
    int seed = 1337;
    int semanticRungCount = 0; ///< 0..64
    /** The winding. A left-handed helix is built mirrored, but no mode uses one: the topology check's
        phase test expects the right-handed winding and would fail it. */
    bool rightHanded = true;
};

struct GenomeMeshVertex
{
    GenomeVec3 position, normal, tangent;
    float u = 0.0f, v = 0.0f;
    float s01 = 0.0f;
    float strand = 0.0f;   ///< 0 strand A, 1 strand B, 2 a rung part of neither end
    float baseType = 0.0f; ///< 0 or 1; 64 + the marker's index on semantic markers
    float materialRole = 0.0f;
};

struct GenomeNodePoint
{
    GenomeVec3 position;
    float radius = 0.0f, s01 = 0.0f, strand = 0.0f, baseType = 0.0f;
    float seed = 0.0f; ///< 0..1
};

struct GenomeFrameSample
{
    GenomeVec3 position, tangent, normal, binormal;
    float s01 = 0.0f;
};

struct GenomeBackboneSample
{
    GenomeVec3 strandA, strandB, radialA, radialB;
    float phaseA = 0.0f, phaseB = 0.0f, s01 = 0.0f;
};

struct GenomeRungSample
{
    GenomeVec3 midpoint, axis, normal, binormal;
    float s01 = 0.0f, baseType = 0.0f;
    bool valid = false;
};

struct GenomeMesh
{
    std::vector<GenomeMeshVertex> backboneVertices;
    std::vector<std::uint32_t> backboneIndices;
    std::vector<GenomeMeshVertex> rungVertices;
    std::vector<std::uint32_t> rungIndices;
    std::vector<GenomeNodePoint> nodePoints;
    std::vector<GenomeFrameSample> frameSamples;
    std::vector<GenomeBackboneSample> backboneSamples;
};

/** The whole mesh of the settings. */
GenomeMesh buildGenomeMesh (const GenomeMeshSettings& settings);

/** Rung j of a mesh built from the settings; valid false (and zeros) outside its rungs. */
GenomeRungSample genomeRungSample (const GenomeMesh& mesh, const GenomeMeshSettings& settings, int rungIndex);

/** The number of rungs the settings give: lround(turns x base pairs per turn), at least 8. */
int genomeRungCount (const GenomeMeshSettings& settings) noexcept;

/** The sides of a filament tube for the backbone's sides: half of them, at most 8, at least 5. */
int filamentSides (int backboneSides) noexcept;

/** The density factor of a level of detail: 1.0, 1.6, 2.4, 3.0 and, from level 4, 3.6. */
float lodFactorForLevel (int level) noexcept;

/** The settings of a quality tier 0..3 at a density factor (limited to 1..3.6), right-handed. */
GenomeMeshSettings genomeMeshSettingsFor (int tier, int seed, float factor, int semanticRungCount) noexcept;

/** The parallel-transport frames of count samples along the spine. */
std::vector<GenomeFrameSample> buildFrameSamples (int count);

/** 0 or 1: the pseudo-random base of (a, b). */
float baseTypeHash (std::uint32_t a, std::uint32_t b) noexcept;
} // namespace OMBRIX::UI::Genome
