/*
    ForgeLiveWarpedPreview: shows a Diver Uror preview through the
    oscillator's phase warp, as the voices will read it. The warped copy is
    recomputed only when the source's version, the warp mode or the amount
    change; its version has the top bit set so that it never equals a
    version of the preview service.
*/
#pragma once

#include "engine/forge/RdnaPreviewService.h"

namespace obfl::ui
{
/** Resamples count samples of a single cycle through the warped phase (linear, wrapping). */
void warpPreviewFrame (const float* source, float* destination, int count, int warpMode, float warpAmount) noexcept;

class ForgeLiveWarpedPreview
{
public:
    /** The source, or the warped copy when the source is a valid material preview and the warp is on
        (mode above 0, amount not 0); changed tells whether what to show differs from the last call's. */
    const RdnaPreviewResult& apply (const RdnaPreviewResult& source, int warpMode, float warpAmount, bool& changed);

private:
    RdnaPreviewResult copy;
    std::uint64_t counter = 0;
    std::uint64_t keyVersion = 0;
    int keyMode = 0;
    float keyAmount = 0.0f;
    bool active = false;
};
} // namespace obfl::ui
