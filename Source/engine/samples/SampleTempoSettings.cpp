/*
 * Decides whether a record carries a usable tempo and whether two records are equal, comparing
 * doubles exactly, so 120.0 and 120.0000001 count as different tempos.
 */
#include "engine/samples/SampleTempoSettings.h"

#include <cmath>

namespace OMBRIX::Sampling
{
bool SampleTempoSettings::hasSourceTempo() const noexcept
{
    return std::isfinite (sourceBpm) && sourceBpm > 0.0;
}

bool SampleTempoSettings::operator== (const SampleTempoSettings& o) const noexcept
{
    return keepLength == o.keepLength && fitToProject == o.fitToProject && sourceBpm == o.sourceBpm
           && sourceBeats == o.sourceBeats && tempoProvenance == o.tempoProvenance && rootCents == o.rootCents;
}
} // namespace OMBRIX::Sampling
