/*
 * Builds the tables in two passes over the frames, since phase unwrapping needs the harmonics of
 * every frame before the first waveform is rendered.
 */
#include "engine/generators/bioformant/OrganismRebuild.h"

#include "engine/generators/bioformant/HarmonicSpectrum.h"
#include "engine/generators/bioformant/WaveformStage.h"

namespace OMBRIX::Generators::Bioformant
{
void buildOrganismTables (const ParameterValues& values, OrganismTables& tables)
{
    const auto in = readInputs (values);

    for (int f = 0; f < kTableFrames; ++f)
    {
        auto& amplitude = tables.amplitude[(size_t) f];
        auto& phase = tables.phase[(size_t) f];
        amplitude.fill (0.0f);
        phase.fill (0.0f);
        synthesizeHarmonics (in, f, amplitude, phase);
    }

    // Must stay between the loops: rendering reads the phases this call changes.
    unwrapPhaseTracks (in, tables);

    for (int f = 0; f < kTableFrames; ++f)
    {
        auto& frame = tables.frames[(size_t) f];
        renderFrameWaveform (tables.amplitude[(size_t) f], tables.phase[(size_t) f], frame);

        // The shaper needs this frame's state and statistics, so they are computed again at x = f
        // / 63, which reaches 1 on frame 63.
        const auto state = computeFrameState (in, (float) f / 63.0f);
        const auto profile = buildAreaProfile (in, state);
        const auto stats = analyseAreaProfile (profile, state);
        applyTissueShaper (in, f, state, stats, frame);
        finaliseFrame (in, frame);
    }
}
} // namespace OMBRIX::Generators::Bioformant
