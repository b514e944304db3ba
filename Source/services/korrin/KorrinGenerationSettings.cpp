/*
 * Puts edited settings into their normal form, in place, and maps the make kind to and from its
 * saved text.
 */
#include "services/korrin/KorrinGenerationSettings.h"

#include <cmath>

namespace ombrix::korrin
{
void normaliseGenerationSettings (GenerationSettings& settings)
{
    // A NaN or infinite length becomes 4.0, as clamping cannot repair a NaN; 300 becomes 120 and
    // 0.1 becomes 0.5.
    settings.lengthSec = std::isfinite (settings.lengthSec) ? juce::jlimit (0.5, 120.0, settings.lengthSec) : 4.0;
    settings.bars = juce::jlimit (1, 32, settings.bars);
    if (! isSampleClassAllowedForMake (settings.make, settings.sampleClass))
        settings.sampleClass.clear();

    auto& bpm = settings.bpmOverride;
    // The negated test also catches NaN, which then means no override; 25 becomes 40 and 500
    // becomes 300.
    if (! (bpm > 0.0))
        bpm = 0.0;
    else if (std::isinf (bpm))
        bpm = 120.0;
    else
        bpm = juce::jlimit (40.0, 300.0, bpm);

    if (! isKnownSampleClass (settings.sampleClass))
        settings.sampleClass.clear();
    settings.variants = juce::jlimit (1, 4, settings.variants);
    if (settings.seed < 0)
        settings.seedLocked = false;
}

juce::String makeKindStateText (int make)
{
    switch (make)
    {
        case static_cast<int> (MakeKind::soundEffect):
            return "sfx";
        case static_cast<int> (MakeKind::instrument):
            return "instrument";
        case static_cast<int> (MakeKind::music):
            return "music";
        // Automatic and unknown values share this text, which makeKindFromStateText reads back as
        // automatic, so an unknown number does not survive the round trip.
        default:
            return "legacy";
    }
}

int makeKindFromStateText (const juce::String& text)
{
    if (text == "sfx")
        return static_cast<int> (MakeKind::soundEffect);
    if (text == "instrument")
        return static_cast<int> (MakeKind::instrument);
    if (text == "music")
        return static_cast<int> (MakeKind::music);
    return static_cast<int> (MakeKind::automatic);
}
} // namespace ombrix::korrin
