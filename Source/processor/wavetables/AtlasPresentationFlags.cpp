/*
 * Turns a presentation level into its switches and, separately, into its stage name; the two
 * mappings share no table, so a new level has to be entered in both.
 */
#include "processor/wavetables/AtlasPresentationFlags.h"

namespace OMBRIX::Processor
{
AtlasPresentationFlags atlasPresentationFlags (int level) noexcept
{
    AtlasPresentationFlags f;

    if (level == 1)
        return f;

    // For 0 or 9 this is false, which turns the stable revision on through its negated test and
    // keeps the material, sculpted and ownership switches off.
    const auto known = level >= 2 && level <= 8;
    f.cameraV2 = f.cameraFit = f.cameraPoseTuning = f.cameraScaleTuning = f.costInstrumentation = true;
    f.stableFallbackRevision = ! known || level >= 3;
    f.materialV2 = known && level >= 5;
    f.sculptedFallback = known && level >= 6;
    f.runtimeOwnership = known && level >= 7;
    f.frontLite = level == 8;
    return f;
}

const char* atlasPresentationStageName (int level) noexcept
{
    switch (level)
    {
        case 1: return "Legacy Baseline";
        case 2: return "Camera V2";
        case 3: return "Camera V2 + Stable Fallback Revision";
        case 4: return "Full First Milestone";
        case 5: return "Camera V2 + Material V2";
        case 6: return "Camera V2 + Material V2 + Sculpted Fallback";
        case 7: return "Camera V2 + Material V2 + Sculpted Fallback + Runtime Ownership";
        default: return "Full Presentation V2";
    }
}
} // namespace OMBRIX::Processor
