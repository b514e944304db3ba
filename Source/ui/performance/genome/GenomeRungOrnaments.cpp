// The ornaments of the finest rungs (20 or more sides): a spindle with its
// coil, struts and fins in the middle, sleeves and bar rings at each end,
// and from 30 sides hubs, a clamp and a further bar ring.
#include "ui/performance/genome/GenomeTubes.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

// Emits every ornament through tube(), with lengths as multiples of the rung radius r, so the
// whole set scales with it. It holds references to the mesh and the rung, so both must outlive the
// builder.
class OrnamentBuilder
{
public:
    OrnamentBuilder (GenomeMesh& target, const GenomeMeshSettings& settings, const GenomeRungFrame& rungFrame)
        : mesh (target), r (settings.rungRadius), rung (rungFrame)
    {
    }

    void tube (GenomeVec3 p0, GenomeVec3 p1, float radius, int sides, float role, float strand)
    {
        // The rung's position and base type are shared by all its pieces; only role and strand
        // differ from piece to piece.
        appendTube (mesh.rungVertices, mesh.rungIndices, p0, p1, radius, sides, { rung.s01, rung.baseType, role, strand });
    }

    void disc (GenomeVec3 centre, GenomeVec3 axis, float halfThickness, float radius, int sides, float role, float strand)
    {
        // The thickness is applied to both sides of the centre, so the disc is twice halfThickness
        // deep, provided axis has unit length.
        tube (centre - axis * halfThickness, centre + axis * halfThickness, radius, sides, role, strand);
    }

    void barRing (GenomeVec3 p, GenomeVec3 d, GenomeVec3 u, GenomeVec3 v, float ringRadius, float barRadius, float halfLength, float strand)
    {
        d = normalised (d, { 1.0f, 0.0f, 0.0f });
        // d and u are replaced before v is worked out, because v's second argument is the cross
        // product of the new values.
        u = normalised (u, { 0.0f, 1.0f, 0.0f });
        v = normalised (v, cross (d, u));
        for (int i = 0; i < 6; ++i)
        {
            // Six bars stand 60 degrees apart on the circle, each running parallel to d rather
            // than along the circle.
            const auto theta = kTwoPi * (float) i / 6.0f;
            const auto c = p + u * (ringRadius * std::cos (theta)) + v * (ringRadius * std::sin (theta));
            tube (c - d * halfLength, c + d * halfLength, barRadius, 6, 15.0f, strand);
        }
    }

    // Approximates a helix with straight tubes, each starting where the last one ended. The end
    // discs, at 0.62 r, reach past the wire's outer edge at 0.5 r + 0.07 r = 0.57 r.
    void coil (GenomeVec3 p0, GenomeVec3 p1, GenomeVec3 d, GenomeVec3 u, GenomeVec3 v, float turns, float strand)
    {
        const auto l = 0.5f * r;
        // Fourteen segments per turn with a floor of 24: 6 turns give 84 and 7 give 98, while a
        // single turn would get 24 instead of 14.
        const auto segments = juce::jmax ((int) (14.0f * turns), 24);
        // This is the helix point at phi = 0, so the first segment joins the curve without a jump.
        auto previous = p0 + u * l;
        for (int i = 1; i <= segments; ++i)
        {
            const auto m = (float) i / (float) segments;
            const auto phi = kTwoPi * turns * m;
            const auto point = p0 * (1.0f - m) + p1 * m + u * (l * std::cos (phi)) + v * (l * std::sin (phi));
            tube (previous, point, 0.07f * r, 6, 14.0f, strand);
            previous = point;
        }
        disc (p0, d, 0.105f * r, 0.62f * r, 10, 13.0f, strand);
        disc (p1, d, 0.105f * r, 0.62f * r, 10, 13.0f, strand);
    }

    // Works in fractions of its own span, not of the rung. midRung() passes 0.3 to 0.7 of the
    // rung, so M (0.2) lies at 0.38 and M (0.8) at 0.62 of it. The coil and the thin core both fit
    // inside the 0.82 r body.
    void spindle (GenomeVec3 a0, GenomeVec3 a1, GenomeVec3 d, GenomeVec3 u, GenomeVec3 v, float turns, float strand)
    {
        const auto M = [&] (float x)
        { return a0 * (1.0f - x) + a1 * x; };
        tube (M (0.2f), M (0.8f), 0.82f * r, 18, 3.0f, strand);
        disc (M (0.2f), d, 0.12f * r, 0.98f * r, 12, 13.0f, strand);
        disc (M (0.8f), d, 0.12f * r, 0.98f * r, 12, 13.0f, strand);
        tube (M (0.2f), M (0.8f), 0.12f * r, 8, 12.0f, strand);
        coil (M (0.28f), M (0.72f), d, u, v, turns, strand);
    }

    // k scales every dimension of the hub, including thicknesses, so one shape serves at full size
    // on the rung ends and at 0.58 in the middle.
    void hub (GenomeVec3 p, GenomeVec3 d, GenomeVec3 u, GenomeVec3 v, float phase, float strand, float k)
    {
        const auto h = 0.105f * r * k;
        disc (p, d, h, 0.72f * r * k, 14, 11.0f, strand);
        disc (p, d, 1.35f * h, 0.48f * r * k, 12, 13.0f, strand);
        disc (p, d, 0.55f * h, 0.22f * r * k, 10, 2.0f, strand);
        for (int i = 0; i < 3; ++i)
        {
            const auto angle = kTwoPi * (float) i / 3.0f + phase;
            const auto spoke = normalised (u * std::cos (angle) + v * std::sin (angle), u);
            // Each spoke passes through the centre to both sides, so three tubes at 120 degree
            // steps show as six arms 60 degrees apart.
            tube (p - spoke * (0.54f * r * k), p + spoke * (0.54f * r * k), 0.055f * r * k, 6, 12.0f, strand);
        }
        barRing (p, d, u, v, 0.58f * r * k, 0.045f * r * k, 0.04f * r * k, strand);
    }

    // Two wheels side by side along h, both facing e. Their centres are 1.45 m apart and their
    // radii add up to 1.92 m, so they overlap when seen along e.
    void clamp (GenomeVec3 p, GenomeVec3 e, GenomeVec3 h, GenomeVec3 w, float phase, float k)
    {
        const auto m = 0.56f * r * k;
        const auto o = 1.45f * m / 2.0f;
        const auto f = 0.095f * r * k;
        const auto q1 = p - h * o, q2 = p + h * o;
        disc (q1, e, f, m, 14, 11.0f, 2.0f);
        disc (q2, e, f, 0.92f * m, 14, 11.0f, 2.0f);
        tube (q1, q2, 0.065f * r * k, 6, 12.0f, 2.0f);
        // Pulling each end in by 0.7 m leaves 0.05 m of the 1.45 m span; a factor above 0.725
        // would make the ends cross.
        tube (q1 + h * (0.7f * m), q2 - h * (0.7f * m), 0.06f * r * k, 6, 13.0f, 2.0f);
        for (int i = 0; i < 4; ++i)
        {
            const auto theta = kTwoPi * (float) i / 4.0f + phase;
            const auto d1 = normalised (h * std::cos (theta) + w * std::sin (theta), h);
            // theta enters negated here, so a growing phase turns the second wheel's spokes
            // against the first's, with a constant offset of 0.36 radians.
            const auto d2 = normalised (h * std::cos (0.36f - theta) + w * std::sin (0.36f - theta), w);
            tube (q1 - d1 * (0.55f * m), q1 + d1 * (0.55f * m), 0.045f * r * k, 6, 12.0f, 2.0f);
            tube (q2 - d2 * (0.5f * m), q2 + d2 * (0.5f * m), 0.042f * r * k, 6, 12.0f, 2.0f);
        }
    }

    void midRung()
    {
        // Position along the rung, 0 at endA and 1 at endB.
        const auto L = [this] (float x)
        { return rung.endA * (1.0f - x) + rung.endB * x; };
        const bool fine = rung.sides >= 30;
        spindle (L (0.3f), L (0.7f), rung.dir, rung.up, rung.side, fine ? 7.0f : 6.0f, 2.0f);
        if (fine)
        {
            // The phase depends only on the rung's position and index, so neighbouring rungs are
            // turned differently while a rebuild with the same inputs gives the same angles.
            const auto psi = 2.0f * (kTwoPi * rung.s01) + 0.37f * (float) rung.index;
            // The hubs sit on opposite sides of the rung. At 1.62 r out, with a disc radius of
            // about 0.42 r, their inner edge is at 1.20 r and clears the struts, which end at 1.03
            // r.
            hub (L (0.42f) + rung.up * (1.62f * r), rung.dir, rung.up, rung.side, 0.73f * psi, 2.0f, 0.58f);
            hub (L (0.58f) - rung.up * (1.62f * r), rung.dir, rung.up, rung.side, 0.91f * psi + 0.8f, 2.0f, 0.58f);
            clamp (L (0.5f) + rung.side * (1.45f * r), rung.dir, rung.up, rung.side, psi, 0.52f);
        }
        for (auto sign : { 1.0f, -1.0f })
            tube (L (0.2f) + rung.up * (sign * 0.95f * r), L (0.8f) + rung.up * (sign * 0.95f * r), 0.08f * r, 7, 12.0f, 2.0f);
        // 0.62 is where the spindle's body ends, so the ring sits at that end.
        if (fine)
            barRing (L (0.62f), rung.dir, rung.up, rung.side, 0.72f * r, 0.052f * r, 0.045f * r, 2.0f);
        for (auto at : { 0.13f, 0.21f, 0.79f, 0.87f })
            disc (L (at), rung.dir, 0.14f * r, 1.3f * r, 12, 13.0f, 2.0f);
    }

    void endSleeves()
    {
        const auto u = unitHash ((std::uint32_t) rung.index * 1193u + 271u);
        // A u between 0 and 1 gives a twist of at most 0.12 radians either way. It depends on the
        // index alone, so both ends of a rung share it.
        const auto alpha = (u - 0.5f) * 0.24f;
        const auto t1 = normalised (rung.up * std::cos (alpha) + rung.side * std::sin (alpha), rung.up);
        // Taken from the twisted t1, so that the pair stays perpendicular around the rung's
        // direction.
        const auto t2 = normalised (cross (rung.dir, t1), rung.side);
        const bool fine = rung.sides >= 30;
        const auto sides = fine ? 18 : 14;
        for (const auto strand : { 0.0f, 1.0f })
        {
            // Points outwards from the rung at both ends, so the same offsets below build mirrored
            // sleeves. The exact float comparison holds because strand takes just the two literal
            // values.
            const auto a = rung.dir * (strand == 0.0f ? -1.0f : 1.0f);
            const auto end = strand == 0.0f ? rung.endA : rung.endB;
            const auto c = end + a * (0.18f * r);
            // The three sleeves overlap slightly along the axis, leaving no gaps: the inner one
            // ends at -0.14 r where this one starts at -0.16 r, and the outer one starts at 0.12 r
            // where this one ends at 0.16 r.
            tube (c - a * (0.16f * r), c + a * (0.16f * r), 1.78f * r, sides, 13.0f, strand);
            tube (c - a * (0.28f * r), c - a * (0.14f * r), 1.3f * r, sides, 11.0f, strand);
            tube (c + a * (0.12f * r), c + a * (0.26f * r), 1.08f * r, sides, 13.0f, strand);
            barRing (c + a * (0.05f * r), a, t1, t2, 1.36f * r, 0.066f * r, 0.052f * r, strand);
            if (fine)
                hub (c + a * (0.44f * r), a, t1, t2, kTwoPi * u + strand, strand, 1.0f);
        }
    }

private:
    GenomeMesh& mesh;
    const float r;
    const GenomeRungFrame& rung;
};
} // namespace

void appendRungOrnaments (GenomeMesh& mesh, const GenomeMeshSettings& settings, const GenomeRungFrame& rung)
{
    OrnamentBuilder builder (mesh, settings, rung);
    builder.midRung();
    builder.endSleeves();
}
} // namespace OMBRIX::UI::Genome
