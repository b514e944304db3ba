/*
    The check every rebuilt genome mesh passes before it is uploaded: the
    frames are orthonormal and continuous, the helix turns the configured
    way with the configured phase advance and groove, the rungs stay inside
    it, the strands stay apart and the world extent is bounded. A failed
    report travels as a fixed JSON text inside the renderer's failure
    text. Pure functions; any thread.
*/
#pragma once

#include "ui/performance/genome/GenomeGeometry.h"

#include <string>
#include <vector>

namespace OMBRIX::UI::Genome
{
struct GenomeTopologyReport
{
    bool pass = false;
    bool frameOrthonormalityPass = false;
    bool frameContinuityPass = false;
    bool rightHandednessPass = false;
    bool basePairsPerTurnPass = false;
    bool grooveAsymmetryPass = false;
    bool rungInteriorPass = false;
    bool strandPersistencePass = false;
    bool noHelixCollapsePass = false;
    bool boundsStabilityPass = false;
    float maxFrameDotError = 0.0f;
    float minFrameLength = 1.0f;
    float minConsecutiveNormalDot = 1.0f;
    float averageHandedness = 0.0f;
    float averagePhaseDeltaRadians = 0.0f;
    float averageGrooveDegrees = 0.0f;
    float maxRungMidpointRadiusRatio = 0.0f;
    float minBackboneSeparationRatio = 999.0f;
    float maxAbsCoordinate = 0.0f;
    std::vector<std::string> errors; ///< one per failed test, in test order
};

/** Checks the mesh against the settings it was built from. */
GenomeTopologyReport validateGenomeTopology (const GenomeMesh& mesh, const GenomeMeshSettings& settings);

/** The report as the fixed JSON text of the renderer's failure message (no escaping). */
std::string genomeTopologyReportToJson (const GenomeTopologyReport& report);
} // namespace OMBRIX::UI::Genome
