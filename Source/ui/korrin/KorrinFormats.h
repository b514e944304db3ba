/*
    The texts both Korrin views show for their settings and results: lengths,
    tempos, sample classes, strengths, note names, the quality flags the
    engine raises and the one-line report of a loaded result, and the fixed
    length presets. Pure functions; any thread.
*/
#pragma once

#include "services/korrin/KorrinCandidate.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ombrix::korrin
{
/** "4.0 s", "12.5 s", "12 s": one decimal below 10 s or off a whole second; limited to 0.5..120. */
juce::String formatKorrinSeconds (double seconds);
/** "120", "99.5": limited to 40..300; no unit. */
juce::String formatKorrinBpm (double bpm);
/** "Auto" for none, the class table's label, else the id in words ("my_class" → "My class"). */
juce::String formatKorrinSampleClass (const juce::String& id);
/** "Base" for 0, else two decimals; limited to 0..2. */
juce::String formatKorrinStrength (double strength);
/** "C3" for 60, "C#3" for 61; limited to 0..127. */
juce::String korrinNoteName (int note);

/** The 15 length presets in seconds, 0.5 to 120. */
const std::vector<double>& korrinLengthPresets();

/** The words for one of the engine's quality flags; an unknown flag with its "_" as spaces. */
juce::String korrinQualityFlagLabel (const juce::String& flag);
/** Class, loop, root note and cents (or why there is none) and each flag, joined by "  ·  ". */
juce::String describeKorrinResult (const KorrinCandidate& slot);
} // namespace ombrix::korrin
