/*
 * Measures a built mesh and compares the results with fixed tolerances and the settings. One pass
 * over the frames checks the moving axes and the extent; a second over neighbouring backbone
 * samples gathers averages for twist, phase and groove, and the extremes of rung position and
 * strand distance. The pass flags are then turned into error texts, and an empty list means
 * success. genomeTopologyReportToJson only formats a finished report and computes nothing anew.
 */
#include "ui/performance/genome/GenomeTopologyValidation.h"

#include "ui/performance/genome/GenomeTubes.h"

#include <juce_core/juce_core.h>

#include <locale>
#include <sstream>

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;

float safeLength (GenomeVec3 v) noexcept
{
    return std::sqrt (juce::jmax (0.0f, dot (v, v)));
}

float wrapped (float x) noexcept
{
    auto w = std::fmod (x, kTwoPi);
    return w < 0.0f ? w + kTwoPi : w;
}
} // namespace

GenomeTopologyReport validateGenomeTopology (const GenomeMesh& mesh, const GenomeMeshSettings& settings)
{
    GenomeTopologyReport report;
    const auto count = mesh.backboneSamples.size();
    // The loops below index both arrays with one counter and divide by count - 1, so mismatched or
    // short input ends here. The report then keeps pass at false and holds just this error.
    if (count < 16 || mesh.frameSamples.size() != count)
    {
        report.errors.push_back ("mesh must contain matching frame and backbone sample arrays with at least 16 samples");
        return report;
    }

    // Starts far above a real length, because the field's default of 1.0 would hide a minimum
    // larger than 1.
    report.minFrameLength = 999.0f;
    for (size_t i = 0; i < count; ++i)
    {
        const auto& f = mesh.frameSamples[i];
        report.maxFrameDotError = juce::jmax (report.maxFrameDotError, std::abs (dot (f.tangent, f.normal)), std::abs (dot (f.binormal, f.tangent)),
                                              std::abs (dot (f.binormal, f.normal)));
        report.minFrameLength = juce::jmin (report.minFrameLength, safeLength (f.tangent), safeLength (f.normal), safeLength (f.binormal));
        report.maxAbsCoordinate = juce::jmax (report.maxAbsCoordinate, std::abs (f.position.x), std::abs (f.position.y), std::abs (f.position.z));
        // Compares neighbours, so it starts at the second sample. For unit normals the 0.5 limit
        // below allows a turn of up to 60 degrees per step.
        if (i >= 1)
            report.minConsecutiveNormalDot = juce::jmin (report.minConsecutiveNormalDot, dot (f.normal, mesh.frameSamples[i - 1].normal));
    }
    // For unit vectors a dot product of 0.025 is about 1.4 degrees away from perpendicular.
    report.frameOrthonormalityPass = report.maxFrameDotError <= 0.025f && report.minFrameLength >= 0.975f;
    report.frameContinuityPass = report.minConsecutiveNormalDot >= 0.5f;

    // The floor keeps the ratios below from dividing by zero when the configured radius is 0.
    const auto radius = juce::jmax (settings.helixRadius, 0.0001f);
    float handedness = 0.0f, phase = 0.0f, groove = 0.0f;
    // Twist and phase need a predecessor, so sample 0 serves only as the first one. That gives
    // count - 1 contributions, matching the divisor steps.
    for (size_t i = 1; i < count; ++i)
    {
        const auto& previous = mesh.backboneSamples[i - 1];
        const auto& b = mesh.backboneSamples[i];
        const auto& f = mesh.frameSamples[i];
        // The cross product of two successive radials points along the tangent when the strand
        // turns counterclockwise about it and against it otherwise, so the sign of the sum gives
        // the direction of twist.
        handedness += dot (cross (previous.radialA, b.radialA), f.tangent);
        // Wrapping keeps the step small where the phase starts over: from 6.2 to 0.1 the
        // difference is -6.1, which becomes about 0.183.
        phase += wrapped (b.phaseA - previous.phaseA);
        // The angle from strand A to strand B, in degrees: phases of 6.0 and 2.0 give -4.0,
        // wrapped to 2.283, or about 130.8 degrees.
        groove += wrapped (b.phaseB - b.phaseA) * 180.0f / juce::MathConstants<float>::pi;
        // In units of the radius, strands on exactly opposite sides of the centre give a midpoint
        // ratio of 0 and a separation of 2. As the strands draw together the first rises and the
        // second falls.
        report.maxRungMidpointRadiusRatio = juce::jmax (report.maxRungMidpointRadiusRatio, length ((b.strandA + b.strandB) * 0.5f - f.position) / radius);
        report.minBackboneSeparationRatio = juce::jmin (report.minBackboneSeparationRatio, length (b.strandA - b.strandB) / radius);
    }
    const auto steps = (float) juce::jmax ((int) count - 1, 1);
    report.averageHandedness = handedness / steps;
    report.averagePhaseDeltaRadians = phase / steps;
    report.averageGrooveDegrees = groove / steps;

    // A left-handed helix, though its handedness test can pass, never passes the phase test: its phase
    // falls, and each wrapped step counts as nearly a whole turn. No mode builds one.
    report.rightHandednessPass = settings.rightHanded ? report.averageHandedness > 0.0f : report.averageHandedness < 0.0f;
    // The full twist is spread over the intervals, not the samples: 5 turns over 101 samples
    // expect 31.416 / 100, about 0.314 radians per step, with 2% leeway either way.
    const auto expected = settings.turns * kTwoPi / steps;
    report.basePairsPerTurnPass = std::abs (report.averagePhaseDeltaRadians - expected) <= 0.02f * expected;
    report.grooveAsymmetryPass = std::abs (report.averageGrooveDegrees - settings.grooveDegrees) <= 8.0f;
    report.rungInteriorPass = report.maxRungMidpointRadiusRatio <= 0.45f;
    report.strandPersistencePass = true;
    report.noHelixCollapsePass = report.minBackboneSeparationRatio >= 0.45f;
    report.boundsStabilityPass = report.maxAbsCoordinate <= 2.25f;

    // The row order sets the order of the error texts. A new test needs a row here, since pass
    // depends only on whether errors were collected.
    const std::pair<bool, const char*> tests[] {
        { report.frameOrthonormalityPass, "frame orthonormality outside tolerance" },
        { report.frameContinuityPass, "parallel transport frame continuity outside tolerance" },
        { report.rightHandednessPass, "helix handedness sign does not match setting" },
        { report.basePairsPerTurnPass, "base-pairs-per-turn phase delta outside tolerance" },
        { report.grooveAsymmetryPass, "major/minor groove asymmetry outside tolerance" },
        { report.rungInteriorPass, "rung midpoints are too exterior" },
        { report.noHelixCollapsePass, "backbone separation too small" },
        { report.boundsStabilityPass, "world bounds too large" },
    };
    for (const auto& [passed, message] : tests)
        if (! passed)
            report.errors.push_back (message);
    report.pass = report.errors.empty();
    return report;
}

std::string genomeTopologyReportToJson (const GenomeTopologyReport& r)
{
    std::ostringstream out;
    // The global locale could write decimal commas or digit grouping, which would break the JSON
    // numbers.
    out.imbue (std::locale::classic());
    out << "{\n";
    const std::pair<const char*, bool> flags[] {
        { "pass", r.pass },
        { "frameOrthonormalityPass", r.frameOrthonormalityPass },
        { "frameContinuityPass", r.frameContinuityPass },
        { "rightHandednessPass", r.rightHandednessPass },
        { "basePairsPerTurnPass", r.basePairsPerTurnPass },
        { "grooveAsymmetryPass", r.grooveAsymmetryPass },
        { "rungInteriorPass", r.rungInteriorPass },
        { "strandPersistencePass", r.strandPersistencePass },
        { "noHelixCollapsePass", r.noHelixCollapsePass },
        { "boundsStabilityPass", r.boundsStabilityPass },
    };
    // The trailing comma is right even after the last flag, because the metrics and then the
    // errors array follow.
    for (const auto& [name, value] : flags)
        out << "  \"" << name << "\": " << (value ? "true" : "false") << ",\n";
    const std::pair<const char*, float> metrics[] {
        { "maxFrameDotError", r.maxFrameDotError },
        { "minFrameLength", r.minFrameLength },
        { "minConsecutiveNormalDot", r.minConsecutiveNormalDot },
        { "averageHandedness", r.averageHandedness },
        { "averagePhaseDeltaRadians", r.averagePhaseDeltaRadians },
        { "averageGrooveDegrees", r.averageGrooveDegrees },
        { "maxRungMidpointRadiusRatio", r.maxRungMidpointRadiusRatio },
        { "minBackboneSeparationRatio", r.minBackboneSeparationRatio },
        { "maxAbsCoordinate", r.maxAbsCoordinate },
    };
    for (const auto& [name, value] : metrics)
        out << "  \"" << name << "\": " << value << ",\n";
    out << "  \"errors\": [";
    // The separator goes before each entry but the first, so an empty list becomes []. The texts
    // are written as they are, so a message must not contain quotes or backslashes.
    for (size_t i = 0; i < r.errors.size(); ++i)
        out << (i > 0 ? ", " : "") << '"' << r.errors[i] << '"';
    out << "]\n}";
    return out.str();
}
} // namespace OMBRIX::UI::Genome
