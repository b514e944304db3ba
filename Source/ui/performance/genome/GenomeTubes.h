/*
    The building blocks of the genome's geometry: vector arithmetic with
    the normalisations' fall-backs, the hashes that vary bases and tilts,
    and the tubes every rung part is made of.
*/
#pragma once

#include "ui/performance/genome/GenomeGeometry.h"

#include <cmath>

namespace OMBRIX::UI::Genome
{
inline GenomeVec3 operator+ (GenomeVec3 a, GenomeVec3 b) noexcept { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
inline GenomeVec3 operator- (GenomeVec3 a, GenomeVec3 b) noexcept { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
inline GenomeVec3 operator- (GenomeVec3 a) noexcept { return { -a.x, -a.y, -a.z }; }
inline GenomeVec3 operator* (GenomeVec3 a, float s) noexcept { return { a.x * s, a.y * s, a.z * s }; }
inline float dot (GenomeVec3 a, GenomeVec3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline GenomeVec3 cross (GenomeVec3 a, GenomeVec3 b) noexcept { return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x }; }
inline float length (GenomeVec3 a) noexcept { return std::sqrt (dot (a, a)); }

/** v divided by its length, or the fall-back when the length is at most 1e-6. */
inline GenomeVec3 normalised (GenomeVec3 v, GenomeVec3 fallback) noexcept
{
    const auto l = length (v);
    return l > 1.0e-6f ? v * (1.0f / l) : fallback;
}

/** The 0..1 number lowbias32 gives for v. */
float unitHash (std::uint32_t v) noexcept;

/** normalise (v - (v . axis) axis), falling back to axis x (0, 1, 0), then to (0, 0, 1). */
GenomeVec3 perpendicularComponent (GenomeVec3 axis, GenomeVec3 v) noexcept;

/** What a tube's vertices carry besides their geometry. */
struct GenomeTubeTag
{
    float s01 = 0.0f, baseType = 0.0f, role = 0.0f, strand = 2.0f;
};

/** A tube of at least 4 sides from p0 to p1 into the vertex and index lists; the hardware roles get caps. */
void appendTube (std::vector<GenomeMeshVertex>& vertices, std::vector<std::uint32_t>& indices, GenomeVec3 p0, GenomeVec3 p1, float radius,
                 int sides, const GenomeTubeTag& tag);

/** Triangles joining rings of sides vertices from first on. */
void appendTubeIndices (std::vector<std::uint32_t>& indices, int rings, int sides, std::uint32_t first);

/** A rung and the frame its ornaments are laid out in. */
struct GenomeRungFrame
{
    GenomeVec3 endA, endB, dir, up, side;
    int sides = 4;
    float s01 = 0.0f, baseType = 0.0f;
    int index = 0;
};

/** The ornaments of a rung of 20 or more sides: the mid-rung spindle and its company, then the end sleeves. */
void appendRungOrnaments (GenomeMesh& mesh, const GenomeMeshSettings& settings, const GenomeRungFrame& rung);
} // namespace OMBRIX::UI::Genome
