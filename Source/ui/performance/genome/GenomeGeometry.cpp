/*
 * Generates the double helix as plain vertex and index arrays. genomeMeshSettingsFor turns a
 * quality tier and a detail factor into counts; buildGenomeMesh then lays frames along a curved
 * spine, winds two strands around it, adds thin filaments and finally places rungs, markers and
 * node points. The later steps read the frame and backbone samples by index, so these have to be
 * complete first. The variation comes from integer hashes of indices and the seed, so equal
 * settings give the same mesh, and genomeRungSample can find a rung again without any stored
 * record.
 */
#include "ui/performance/genome/GenomeGeometry.h"

#include "ui/performance/genome/GenomeTubes.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
// Also bounds the marker tags, which run from 64 to 127.
constexpr int kMaxSemanticRungs = 64;

// x runs evenly from -1.2 at s = 0 to 1.2 at s = 1, while y and z bend the curve with sines whose
// frequencies differ.
GenomeVec3 spinePoint (float s) noexcept
{
    return { 2.4f * s - 1.2f, 0.18f * std::sin (kTwoPi * (0.9f * s + 0.08f)) + 0.06f * std::sin (kTwoPi * (2.1f * s - 0.19f)),
             0.34f * std::sin (kTwoPi * (0.66f * s - 0.05f)) + 0.18f * (s - 0.5f) };
}

// A central difference that becomes one-sided at the ends, where s is held within 0..1. It is not
// divided by the step, since only the direction is used.
GenomeVec3 spineTangent (float s) noexcept
{
    constexpr float h = 1.0f / 512.0f;
    return normalised (spinePoint (juce::jmin (s + h, 1.0f)) - spinePoint (juce::jmax (s - h, 0.0f)), { 1.0f, 0.0f, 0.0f });
}

// Of the roles used here, 4, 5, 6, 13 and 15 are closed tubes, while 2, 3, 7 and 16 stay open. The
// marker counts further down depend on 13 and 15 being in this set.
bool hasCaps (float role) noexcept
{
    const auto r = (int) role;
    return r == 4 || r == 5 || r == 6 || (r >= 11 && r <= 15);
}

/** Ends of rung j's sample m. */
void rungEnds (const GenomeMesh& mesh, const GenomeMeshSettings& settings, size_t m, GenomeVec3& a, GenomeVec3& b) noexcept
{
    const auto& p = mesh.frameSamples[m].position;
    // With a span of 1 the ends would lie exactly on the strand centres; a smaller span stops the
    // rung short of them.
    const auto reach = settings.helixRadius * settings.rungSpan;
    a = p + mesh.backboneSamples[m].radialA * reach;
    b = p + mesh.backboneSamples[m].radialB * reach;
}

void appendStrandTube (GenomeMesh& mesh, const GenomeMeshSettings& settings, int sides, bool strandB)
{
    const auto first = (std::uint32_t) mesh.backboneVertices.size();
    for (size_t i = 0; i < mesh.backboneSamples.size(); ++i)
    {
        const auto& frame = mesh.frameSamples[i];
        const auto& sample = mesh.backboneSamples[i];
        const auto radial = strandB ? sample.radialB : sample.radialA;
        const auto centre = strandB ? sample.strandB : sample.strandA;
        // The two strands store opposite tangents, so they run antiparallel as seen by whatever
        // reads the vertices.
        const auto tangent = strandB ? -frame.tangent : frame.tangent;
        const auto side = normalised (cross (tangent, radial), { 0.0f, 1.0f, 0.0f });
        // The hash takes the sample index, and a rung hashes the sample it sits on with the same
        // seed, so strand and rung carry the same base where they meet.
        const auto base = baseTypeHash ((std::uint32_t) i, (std::uint32_t) settings.seed);
        for (int j = 0; j < sides; ++j)
        {
            const auto theta = kTwoPi * (float) j / (float) sides;
            const auto d = normalised (radial * std::cos (theta) + side * std::sin (theta), radial);
            // The seam has no duplicate vertex: u ends at (sides - 1) / sides and the indices wrap
            // around to the ring's first vertex.
            mesh.backboneVertices.push_back ({ centre + d * settings.backboneRadius, d, tangent, (float) j / (float) sides, frame.s01, frame.s01,
                                               strandB ? 1.0f : 0.0f, base, 0.0f });
        }
    }
    appendTubeIndices (mesh.backboneIndices, (int) mesh.backboneSamples.size(), sides, first);
}

// A thin tube that winds around one strand. The radius is a share of the backbone radius, twist
// counts turns over the whole length, and phase is the starting angle from the strand's outward
// direction. The salt separates the wobble and the base pattern of one filament from another's.
struct Filament
{
    bool strandB;
    float radiusShare, twist, phase, lift, role;
    std::uint32_t salt;
};

void appendFilament (GenomeMesh& mesh, const GenomeMeshSettings& settings, int sides, const Filament& f)
{
    if (mesh.backboneSamples.size() < 2)
        return;
    const auto rho = f.radiusShare * settings.backboneRadius;
    const auto e = (float) f.salt;
    const auto first = (std::uint32_t) mesh.backboneVertices.size();
    for (size_t i = 0; i < mesh.backboneSamples.size(); ++i)
    {
        const auto& frame = mesh.frameSamples[i];
        const auto& sample = mesh.backboneSamples[i];
        const auto o = sample.s01;
        // This is baseTypeHash with the index moved by the salt, so a filament does not repeat the
        // strand's own pattern.
        const auto base = unitHash ((f.salt + (std::uint32_t) i) * 9781u + (std::uint32_t) settings.seed * 6271u) > 0.54f ? 1.0f : 0.0f;
        const auto point = f.strandB ? sample.strandB : sample.strandA;
        const auto radial = f.strandB ? sample.radialB : sample.radialA;
        const auto stored = f.strandB ? -frame.tangent : frame.tangent;
        const auto side = normalised (cross (frame.tangent, radial), frame.binormal);
        // The angle adds a small wave of at most 0.18 radians to the steady twist and the starting
        // phase.
        const auto alpha = 0.18f * std::sin (kTwoPi * (3.0f * o + 0.071f * e)) + kTwoPi * f.twist * o + f.phase;
        const auto dir = normalised (radial * std::cos (alpha) + side * std::sin (alpha), radial);
        const auto wobble = std::sin (kTwoPi * (7.0f * o + 0.137f * e));
        // The centre lies 0.72 rho above the strand surface, plus the lift, while the tube radius
        // varies between 0.84 and 1.16 rho. Apart from the lift, the filament therefore stays
        // partly sunk in the strand, without a gap.
        const auto distance = f.lift + settings.backboneRadius + 0.72f * rho;
        const auto tubeRadius = (1.0f + 0.16f * wobble) * rho;
        const auto q = normalised (cross (stored, dir), { 0.0f, 1.0f, 0.0f });
        for (int m = 0; m < sides; ++m)
        {
            const auto theta = kTwoPi * (float) m / (float) sides;
            const auto nrm = normalised (dir * std::cos (theta) + q * std::sin (theta), dir);
            mesh.backboneVertices.push_back ({ point + dir * distance + nrm * tubeRadius, nrm, stored, (float) m / (float) sides, o, o,
                                               f.strandB ? 1.0f : 0.0f, base, f.role });
        }
    }
    appendTubeIndices (mesh.backboneIndices, (int) mesh.backboneSamples.size(), sides, first);
}

// Builds one rung between a and b from nested tubes, adding parts as the side count grows. The
// number of parts depends on sides alone and not on j, which the reservation in buildGenomeMesh
// relies on.
void appendRung (GenomeMesh& mesh, const GenomeMeshSettings& settings, size_t m, GenomeVec3 a, GenomeVec3 b, int sides, float baseType, int j)
{
    const auto& frame = mesh.frameSamples[m];
    const auto& backbone = mesh.backboneSamples[m];
    const auto s01 = frame.s01;
    const auto r = settings.rungRadius;
    const auto L = [&] (float f)
    { return a * (1.0f - f) + b * f; };

    const auto dir = normalised (b - a, { 1.0f, 0.0f, 0.0f });
    const auto v = perpendicularComponent (dir, frame.tangent);
    auto side = normalised (cross (dir, v), frame.normal);
    // Each rung is rolled around its own axis by a hash of its index: up to 0.21 radians either
    // way, or 0.1 for coarse rungs.
    const auto tilt = (unitHash ((std::uint32_t) j * 193u + 17u) - 0.5f) * (sides < 8 ? 0.2f : 0.42f);
    const auto up = normalised (side * std::sin (tilt) + v * std::cos (tilt), v);
    // side is rebuilt from the rolled up direction so that dir, up and side are perpendicular
    // again; the rails below are offset along the last two.
    if (length (cross (dir, up)) > 1.0e-6f)
        side = normalised (cross (dir, up), side);

    auto& vertices = mesh.rungVertices;
    auto& indices = mesh.rungIndices;
    // The strand tag is 0 or 1 for parts at one strand's end and 2 for parts that belong to
    // neither.
    const auto tube = [&] (GenomeVec3 p0, GenomeVec3 p1, float radius, int tubeSides, float role, float strand = 2.0f)
    { appendTube (vertices, indices, p0, p1, radius, tubeSides, { s01, baseType, role, strand }); };

    tube (L (0.18f), L (0.82f), 0.46f * r, sides, 2.0f);
    tube (L (0.2f), L (0.8f), 0.28f * r, sides, 16.0f);
    // The wider tubes at both ends reach in to 0.17 and out from 0.83, so they overlap this one,
    // which spans 0.13 to 0.87, and leave no gap.
    tube (L (0.13f), L (0.87f), 0.92f * r, sides, 3.0f);
    tube (L (0.03f), L (0.17f), 1.55f * r, sides, 4.0f);
    tube (L (0.83f), L (0.97f), 1.55f * r, sides, 4.0f);
    const auto beadHalf = (sides < 10 ? 0.36f : 0.42f) * r;
    for (auto c : { 0.28f, 0.40f, 0.52f, 0.64f, 0.76f })
        tube (L (c) - dir * beadHalf, L (c) + dir * beadHalf, 1.08f * r, sides, 5.0f);
    tube (a - dir * (0.62f * r), a + dir * (0.62f * r), 1.95f * r, sides, 6.0f, 0.0f);
    tube (b - dir * (0.62f * r), b + dir * (0.62f * r), 1.95f * r, sides, 6.0f, 1.0f);

    // Detail comes in steps. At tier 0 the five detail levels give 6, 10, 14, 18 and 22 rung
    // sides: the rails start at the second level and the ornaments below appear at the last.
    if (sides >= 8)
    {
        const auto railSides = juce::jmax (sides / 2, 4);
        for (auto sign : { 1.0f, -1.0f })
            tube (L (0.18f) + up * (sign * 1.45f * r), L (0.82f) + up * (sign * 1.45f * r), 0.22f * r, railSides, 7.0f);
        if (sides > 9)
            for (auto sign : { 1.0f, -1.0f })
                tube (L (0.18f) + side * (sign * 1.18f * r), L (0.82f) + side * (sign * 1.18f * r), 0.16f * r, railSides, 7.0f);
        // Joins the rung's end to a point inside the strand, 0.35 backbone radii inward of its
        // centre, so the tube's open-air end is hidden in the strand.
        tube (a, backbone.strandA - backbone.radialA * (0.35f * settings.backboneRadius), 0.72f * r, railSides, 6.0f, 0.0f);
        tube (b, backbone.strandB - backbone.radialB * (0.35f * settings.backboneRadius), 0.72f * r, railSides, 6.0f, 1.0f);
    }

    if (sides >= 20)
        appendRungOrnaments (mesh, settings, { a, b, dir, up, side, sides, s01, baseType, j });
}

// A semantic marker: a ring of capped 6-sided segments with capped 7-sided ticks across it.
constexpr int kMarkerSegments = 32, kMarkerSegmentSides = 6, kMarkerTicks = 6, kMarkerTickSides = 7;

constexpr size_t cappedTubeVertices (int sides) noexcept
{
    // Two rings plus one centre vertex for each cap, as appendTube writes them.
    return (size_t) (2 * sides + 2);
}

constexpr size_t cappedTubeIndices (int sides) noexcept
{
    // The wall takes 6 indices per side and the two caps 3 each. appendTube and this count have to
    // change together.
    return (size_t) (12 * sides);
}

// One marker comes to 32 * 14 + 6 * 16 = 544 vertices and, below, 32 * 72 + 6 * 84 = 2808 indices.
constexpr size_t kMarkerVertices = kMarkerSegments * cappedTubeVertices (kMarkerSegmentSides) + kMarkerTicks * cappedTubeVertices (kMarkerTickSides);
constexpr size_t kMarkerIndices = kMarkerSegments * cappedTubeIndices (kMarkerSegmentSides) + kMarkerTicks * cappedTubeIndices (kMarkerTickSides);

void appendSemanticMarker (GenomeMesh& mesh, const GenomeMeshSettings& settings, const GenomeRungSample& rung, int marker)
{
    const auto e = 4.15f * settings.rungRadius;
    // The base field carries 64 plus the marker's number in place of a base of 0 or 1, so marker 3
    // is tagged 67 and can be told from an ordinary rung part.
    const GenomeTubeTag ring { rung.s01, 64.0f + (float) marker, 15.0f, 2.0f };
    const auto pointAt = [&] (int i)
    {
        const auto theta = kTwoPi * (float) i / (float) kMarkerSegments;
        // The circle lies in the plane across the rung's axis, so it encircles the rung at its
        // midpoint.
        return rung.midpoint + (rung.normal * std::cos (theta) + rung.binormal * std::sin (theta)) * e;
    };
    // The last segment ends at a full turn, which closes the ring on its first point.
    for (int i = 1; i <= kMarkerSegments; ++i)
        appendTube (mesh.rungVertices, mesh.rungIndices, pointAt (i - 1), pointAt (i), 0.115f * settings.rungRadius, kMarkerSegmentSides, ring);
    auto tick = ring;
    tick.role = 13.0f;
    for (int i = 0; i < kMarkerTicks; ++i)
    {
        const auto theta = kTwoPi * (float) i / (float) kMarkerTicks;
        const auto d = normalised (rung.normal * std::cos (theta) + rung.binormal * std::sin (theta), rung.normal);
        const auto centre = rung.midpoint + d * e;
        appendTube (mesh.rungVertices, mesh.rungIndices, centre - rung.axis * (0.46f * settings.rungRadius),
                    centre + rung.axis * (0.46f * settings.rungRadius), 0.155f * settings.rungRadius, kMarkerTickSides, tick);
    }
}
} // namespace

//==============================================================================
float unitHash (std::uint32_t x) noexcept
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // The low 24 bits fit a float's precision exactly, so the result is at least 0 and stays below
    // 1.
    return (float) (x & 0xFFFFFFu) * (1.0f / 16777216.0f);
}

float baseTypeHash (std::uint32_t a, std::uint32_t b) noexcept
{
    // The hash exceeds 0.54 for about 46 percent of inputs. Indices wrap modulo 2^32, which
    // unsigned arithmetic defines.
    return unitHash (a * 9781u + b * 6271u) > 0.54f ? 1.0f : 0.0f;
}

GenomeVec3 perpendicularComponent (GenomeVec3 axis, GenomeVec3 v) noexcept
{
    // When v is parallel to the axis nothing remains of it, and a direction across the axis is
    // used instead; the second fallback serves an axis along y.
    return normalised (v - axis * dot (v, axis), normalised (cross (axis, { 0.0f, 1.0f, 0.0f }), { 0.0f, 0.0f, 1.0f }));
}

int genomeRungCount (const GenomeMeshSettings& settings) noexcept
{
    // The floor of 8 also keeps the rung spacing from dividing by zero, since it divides by the
    // count less one.
    return juce::jmax ((int) std::lround (settings.turns * settings.basePairsPerTurn), 8);
}

float lodFactorForLevel (int level) noexcept
{
    static constexpr float factors[] { 1.0f, 1.6f, 2.4f, 3.0f, 3.6f };
    return factors[(size_t) juce::jlimit (0, 4, level)];
}

// Samples grow more slowly than sides as the factor rises. Tier 2 with factor 2.4 gives 2.19 *
// 256, or 561 samples, 34 backbone sides and 19 rung sides. At tier 3 with factor 3.6 the limits
// cut the samples to 768 and the backbone sides to 48.
GenomeMeshSettings genomeMeshSettingsFor (int tier, int seed, float factor, int semanticRungCount) noexcept
{
    static constexpr int baseSamples[] { 144, 192, 256, 320 };
    static constexpr int baseBackboneSides[] { 8, 12, 14, 18 };
    static constexpr int baseRungSides[] { 6, 8, 8, 10 };
    const auto t = (size_t) juce::jlimit (0, 3, tier);
    const auto f = juce::jlimit (1.0f, 3.6f, factor);
    GenomeMeshSettings settings;
    settings.sampleCount = juce::jlimit (96, 768, (int) std::lround (((f - 1.0f) * 0.85f + 1.0f) * (float) baseSamples[t]));
    settings.backboneSides = juce::jlimit (6, 48, (int) std::lround ((float) baseBackboneSides[t] * f));
    settings.rungSides = juce::jlimit (5, 36, (int) std::lround ((float) baseRungSides[t] * f));
    settings.seed = seed;
    settings.semanticRungCount = semanticRungCount;
    settings.rightHanded = true;
    return settings;
}

int filamentSides (int backboneSides) noexcept
{
    // Half the strand's sides, held to 5..8: 8 sides give 5, 14 give 7 and 34 give 8.
    const auto k = juce::jmin (juce::jmax (backboneSides, 6) / 2, 8);
    return k < 6 ? 5 : k;
}

// Carries one normal along the spine by the smallest rotation between neighbouring tangents. A
// normal computed afresh from a fixed up direction could flip or spin where the curve turns, and
// the strands would twist with it.
std::vector<GenomeFrameSample> buildFrameSamples (int count)
{
    std::vector<GenomeFrameSample> frames;
    frames.reserve ((size_t) juce::jmax (count, 0));
    const auto t0 = spineTangent (0.0f);
    // The start needs a direction that is not nearly parallel to the tangent, or the projection
    // below would leave almost nothing.
    const GenomeVec3 reference = std::abs (t0.y) > 0.92f ? GenomeVec3 { 0.0f, 0.0f, 1.0f } : GenomeVec3 { 0.0f, 1.0f, 0.0f };
    auto normal = normalised (reference - t0 * dot (reference, t0), { 0.0f, 1.0f, 0.0f });
    auto previous = t0;
    for (int i = 0; i < count; ++i)
    {
        const auto s = count > 1 ? (float) i / (float) (count - 1) : 0.0f;
        const auto tangent = spineTangent (s);
        const auto axis = cross (previous, tangent);
        // Tangents that hardly differ give no usable axis, so the normal is kept as it is and the
        // division by l is avoided.
        if (const auto l = length (axis); l > 1.0e-5f)
        {
            const auto theta = std::atan2 (l, juce::jlimit (-1.0f, 1.0f, dot (previous, tangent)));
            const auto k = axis * (1.0f / l);
            normal = normal * std::cos (theta) + cross (k, normal) * std::sin (theta) + k * (dot (k, normal) * (1.0f - std::cos (theta)));
        }
        // Takes out the part along the tangent that rounding leaves behind; without this the error
        // would build up over hundreds of samples.
        normal = normalised (normal - tangent * dot (normal, tangent), { 0.0f, 1.0f, 0.0f });
        const auto binormal = normalised (cross (tangent, normal), { 0.0f, 0.0f, 1.0f });
        frames.push_back ({ spinePoint (s), tangent, normal, binormal, s });
        previous = tangent;
    }
    return frames;
}

GenomeMesh buildGenomeMesh (const GenomeMeshSettings& settings)
{
    GenomeMesh mesh;
    // These floors hold even for settings that did not come from genomeMeshSettingsFor.
    const auto n = juce::jmax (settings.sampleCount, 16);
    const auto sides = juce::jmax (settings.backboneSides, 6);
    const auto rungSides = juce::jmax (settings.rungSides, 4);
    const auto groove = settings.grooveDegrees * juce::MathConstants<float>::pi / 180.0f;
    mesh.frameSamples = buildFrameSamples (n);

    // There are n - 1 gaps between n samples, so the last sample completes the full number of
    // turns.
    auto step = settings.turns * kTwoPi / (float) (n - 1);
    if (! settings.rightHanded)
        step = -step;
    mesh.backboneSamples.reserve ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        const auto& f = mesh.frameSamples[(size_t) i];
        const auto phi = (float) i * step + settings.phaseOffset;
        GenomeBackboneSample sample;
        sample.radialA = normalised (f.normal * std::cos (phi) + f.binormal * std::sin (phi), f.normal);
        // Strand B is strand A turned by the groove angle at every sample, which keeps the two
        // grooves' widths constant along the helix.
        sample.radialB = normalised (f.normal * std::cos (phi + groove) + f.binormal * std::sin (phi + groove), f.normal);
        sample.strandA = f.position + sample.radialA * settings.helixRadius;
        sample.strandB = f.position + sample.radialB * settings.helixRadius;
        sample.phaseA = phi;
        sample.phaseB = phi + groove;
        sample.s01 = f.s01;
        mesh.backboneSamples.push_back (sample);
    }

    // The reservation counts two strand tubes and four filaments, with 6 indices for each quad
    // between two rings. Another filament would need this sum raised to avoid a regrowth.
    const auto k = filamentSides (sides);
    mesh.backboneVertices.reserve ((size_t) (n * (2 * sides + 4 * k)));
    mesh.backboneIndices.reserve ((size_t) (6 * (n - 1) * (2 * sides + 4 * k)));
    appendStrandTube (mesh, settings, sides, false);
    appendStrandTube (mesh, settings, sides, true);
    const auto pi = juce::MathConstants<float>::pi;
    // The phases lie near pi, so the filaments start on the side of the strand that faces the
    // helix axis. Those on strand B twist the other way.
    for (const auto& filament : { Filament { false, 0.185f, 0.22f, pi + 0.2f, 0.0008f, 9.0f, 301 },
                                  Filament { true, 0.185f, -0.18f, pi - 0.18f, 0.0008f, 9.0f, 401 },
                                  Filament { false, 0.13f, 0.58f, pi + 1.02f, 0.0004f, 10.0f, 701 },
                                  Filament { true, 0.13f, -0.54f, pi - 0.96f, 0.0004f, 10.0f, 801 } })
        appendFilament (mesh, settings, k, filament);

    const auto rungs = genomeRungCount (settings);
    const auto spacing = (float) (n - 1) / (float) juce::jmax (rungs - 1, 1);
    const auto semantic = juce::jlimit (0, kMaxSemanticRungs, settings.semanticRungCount);
    // The semantic rungs are centred by the same arithmetic as semanticRungStart, which has to
    // agree for a marker to belong to the expected rung.
    const auto semanticStart = rungs / 2 < semantic / 2 ? 0 : juce::jmin (juce::jmax (rungs - semantic, 0), rungs / 2 - semantic / 2);
    for (int j = 0; j < rungs; ++j)
    {
        // Rungs sit on existing samples: with 192 samples and 41 rungs the spacing is 4.775, so
        // rung 2 takes sample 10. genomeRungSample repeats this mapping.
        const auto m = (size_t) juce::jmin ((int) std::lround ((float) j * spacing), n - 1);
        const auto base = baseTypeHash ((std::uint32_t) m, (std::uint32_t) settings.seed);
        GenomeVec3 a, b;
        rungEnds (mesh, settings, m, a, b);
        appendRung (mesh, settings, m, a, b, rungSides, base, j);
        if (j == 0)
        {
            // Every rung has the first one's parts: room for all of them and the markers is made once,
            // where growing by doubling copied the fine meshes several times over.
            mesh.rungVertices.reserve (mesh.rungVertices.size() * (size_t) rungs + (size_t) semantic * kMarkerVertices);
            mesh.rungIndices.reserve (mesh.rungIndices.size() * (size_t) rungs + (size_t) semantic * kMarkerIndices);
            mesh.nodePoints.reserve (2 * (size_t) rungs);
        }
        if (semantic > 0 && j >= semanticStart && j < semanticStart + semantic)
            appendSemanticMarker (mesh, settings, genomeRungSample (mesh, settings, j), j - semanticStart);

        const auto& sample = mesh.backboneSamples[m];
        const auto seedA = unitHash ((std::uint32_t) m * 31u + (std::uint32_t) settings.seed);
        const auto seedB = unitHash ((std::uint32_t) m * 47u + (std::uint32_t) settings.seed);
        // Every seventh node is larger, at j = 0, 7, 14 on strand A and 3, 10, 17 on strand B, so
        // the large ones are staggered.
        mesh.nodePoints.push_back ({ sample.strandA, (j % 7 == 0 ? 4.8f : 3.2f) * settings.backboneRadius, sample.s01, 0.0f, base, seedA });
        mesh.nodePoints.push_back ({ sample.strandB, (j % 7 == 3 ? 4.8f : 3.2f) * settings.backboneRadius, sample.s01, 1.0f, base, seedB });
    }
    return mesh;
}

// Recomputes a rung's frame from the mesh. The settings have to be those the mesh was built with,
// or the count, the chosen sample and the rung's reach no longer match it. An empty mesh or an
// index out of range gives back a sample without valid set.
GenomeRungSample genomeRungSample (const GenomeMesh& mesh, const GenomeMeshSettings& settings, int j)
{
    const auto rungs = genomeRungCount (settings);
    const auto n = (int) juce::jmin (mesh.backboneSamples.size(), mesh.frameSamples.size());
    GenomeRungSample sample;
    if (n <= 0 || j < 0 || j >= rungs)
        return sample;
    const auto m = (size_t) juce::jmin ((int) std::lround ((float) juce::jmax (n - 1, 1) / (float) (rungs - 1) * (float) j), n - 1);
    GenomeVec3 a, b;
    rungEnds (mesh, settings, m, a, b);
    sample.axis = normalised (b - a, { 1.0f, 0.0f, 0.0f });
    sample.normal = perpendicularComponent (sample.axis, mesh.frameSamples[m].tangent);
    sample.binormal = normalised (cross (sample.axis, sample.normal), mesh.frameSamples[m].normal);
    sample.midpoint = (a + b) * 0.5f;
    sample.s01 = mesh.frameSamples[m].s01;
    sample.baseType = baseTypeHash ((std::uint32_t) m, (std::uint32_t) settings.seed);
    sample.valid = true;
    return sample;
}

//==============================================================================
void appendTubeIndices (std::vector<std::uint32_t>& indices, int rings, int sides, std::uint32_t first)
{
    // Expects rings * sides vertices in a row from first, ring after ring. Fewer than two rings
    // give no triangles.
    for (int i = 0; i + 1 < rings; ++i)
        for (int j = 0; j < sides; ++j)
        {
            const auto v = [&] (int ring, int index)
            { return first + (std::uint32_t) (ring * sides + index % sides); };
            // Two triangles per quad. With 6 sides, j = 5 asks for index 6, which wraps to 0 and
            // closes the tube.
            indices.insert (indices.end(), { v (i, j), v (i + 1, j), v (i + 1, j + 1), v (i, j), v (i + 1, j + 1), v (i, j + 1) });
        }
}

void appendTube (std::vector<GenomeMeshVertex>& vertices, std::vector<std::uint32_t>& indices, GenomeVec3 p0, GenomeVec3 p1, float radius,
                 int sides, const GenomeTubeTag& tag)
{
    sides = juce::jmax (sides, 4);
    const auto dir = normalised (p1 - p0, { 1.0f, 0.0f, 0.0f });
    // A tube along y has no cross product with y, so z takes its place.
    const auto side1 = normalised (cross (dir, { 0.0f, 1.0f, 0.0f }), { 0.0f, 0.0f, 1.0f });
    const auto side2 = normalised (cross (dir, side1), { 0.0f, 1.0f, 0.0f });
    const auto first = (std::uint32_t) vertices.size();
    const auto capped = hasCaps (tag.role);
    for (int j = 0; j < sides; ++j)
    {
        const auto theta = kTwoPi * (float) j / (float) sides;
        const auto d = normalised (side2 * std::sin (theta) + side1 * std::cos (theta), side1);
        vertices.push_back ({ p0 + d * radius, d, dir, (float) j / (float) sides, 0.0f, tag.s01, tag.strand, tag.baseType, tag.role });
    }
    // The far ring shares the near ring's directions.
    for (int j = 0; j < sides; ++j)
    {
        const auto& near = vertices[first + (size_t) j];
        // The new vertex is complete before push_back can move the array, so near is not read
        // after a reallocation.
        vertices.push_back ({ p1 + near.normal * radius, near.normal, dir, near.u, 1.0f, tag.s01, tag.strand, tag.baseType, tag.role });
    }
    const auto v = [&] (int ring, int j)
    { return first + (std::uint32_t) (ring * sides + j % sides); };
    for (int j = 0; j < sides; ++j)
        indices.insert (indices.end(), { v (0, j), v (1, j), v (1, j + 1), v (0, j), v (1, j + 1), v (0, j + 1) });
    if (! capped)
        return;
    // The cap centres follow the two rings, at first + 2 * sides and the next index. The rim
    // vertices are shared with the wall and keep their outward normals.
    const auto c0 = first + (std::uint32_t) (2 * sides);
    vertices.push_back ({ p0, -dir, dir, 0.5f, 0.0f, tag.s01, tag.strand, tag.baseType, tag.role });
    for (int j = 0; j < sides; ++j)
        indices.insert (indices.end(), { c0, v (0, j + 1), v (0, j) });
    const auto c1 = c0 + 1;
    vertices.push_back ({ p1, dir, dir, 0.5f, 1.0f, tag.s01, tag.strand, tag.baseType, tag.role });
    // The two caps run round in opposite orders because they face opposite ways.
    for (int j = 0; j < sides; ++j)
        indices.insert (indices.end(), { c1, v (1, j), v (1, j + 1) });
}
} // namespace OMBRIX::UI::Genome
