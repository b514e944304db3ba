/*
 * Builds tempo settings from a generated sample's hint, taking over only values that pass a range
 * check.
 */
#include "processor/samples/OscillatorSampleRecords.h"

#include <cmath>

namespace OMBRIX::Processor
{
OMBRIX::Sampling::SampleTempoSettings tempoSettingsFromHint (const PendingGeneratedSample& hint)
{
    OMBRIX::Sampling::SampleTempoSettings settings;

    if (hint.hasRoot && std::isfinite (hint.rootCents) && std::abs (hint.rootCents) <= 100.0)
        settings.rootCents = hint.rootCents;

    // The later choice for loops needs this too: a tempo of 0 or 1200 is refused, and Fit to
    // Project with it.
    const auto tempoAccepted = hint.tempoBpm > 0.0 && std::isfinite (hint.tempoBpm) && hint.tempoBpm <= 999.0;

    if (tempoAccepted)
    {
        settings.sourceBpm = hint.tempoBpm;
        settings.sourceBeats = hint.tempoBeats >= 1 ? hint.tempoBeats : 0;
        settings.tempoProvenance = hint.tempoKind;
    }

    // A loop on a grid tempo (kind 1) gets both settings, one on an estimated tempo (kind 2)
    // neither, and a pitched loop does not reach the second branch.
    if (hint.isLoop)
    {
        if (hint.tempoKind == 1 && tempoAccepted)
            settings.keepLength = settings.fitToProject = 1;
    }
    else if (hint.isPitched && hint.hasRoot)
    {
        settings.keepLength = 1;
    }

    return settings;
}
} // namespace OMBRIX::Processor
