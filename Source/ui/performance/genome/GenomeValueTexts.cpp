/*
 * Chooses the words shown for a parameter's value, by trying rules from the most specific to the
 * most general. genomeSampleText falls through the provider, the shared formatting and the
 * parameter's own text until one gives a non-empty string, and ends with a plain number. The two
 * readout functions instead return an empty string for ids they have no rule for. Both sides share
 * the id tests and delayPattern, so a sample's name and the readout's number refer to the same
 * pattern.
 */
#include "ui/performance/genome/GenomeValueTexts.h"

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "ui/controls/ParameterValueFormatting.h"

#include <cmath>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::UI::Genome
{
namespace
{
// A name's place in these tables is the value it stands for. The limits 0..6 and 0..4 used for
// indexing follow from the seven and five entries, so a change to a table needs its limit and the
// "/ 7" or "/ 5" of the readout changed too.
const char* const kUnisonModeNames[] { "Classic", "Hyper", "Diffused", "Binaural", "Chaos", "Shadow", "Fifth" };
const char* const kDelayPatternNames[] { "Quarter notes / linear", "Eighth notes", "Dotted eighths", "Triplets", "Gallop" };

bool isUnisonMode (const juce::String& id)
{
    return id == "OSC1_UNISON_MODE" || id == "OSC2_UNISON_MODE";
}

bool isWavetableSlot (const juce::String& id)
{
    return id == "OSC1_WT_TABLE" || id == "OSC2_WT_TABLE";
}

bool isDelayRhythm (const juce::String& id)
{
    return id == "DELAY_RHYTHM" || id.endsWithIgnoreCase ("_delay_rhythm");
}

/** 0..4: the delay pattern a rhythm value 0..1 selects. */
int delayPattern (float value)
{
    // The factor stays just under 5 so that 1.0 still lands on the last pattern: 1.0 gives floor
    // (4.999) = 4, 0.5 gives floor (2.4995) = 2 and 0.1 gives 0.
    return juce::jlimit (0, 4, (int) std::floor (juce::jlimit (0.0f, 1.0f, value) * 4.999f));
}
} // namespace

juce::String genomeSampleText (const juce::String& parameterId, float normalised, float value,
                               const juce::RangedAudioParameter* parameter, const GenomeValueTextProvider& provider)
{
    if (isUnisonMode (parameterId))
        return kUnisonModeNames[juce::jlimit (0, 6, juce::roundToInt (value))];
    if (isDelayRhythm (parameterId))
        return kDelayPatternNames[delayPattern (value)];
    // An empty answer from the provider is not an error; the value then passes on to the
    // formatting below.
    if (isWavetableSlot (parameterId) && provider != nullptr)
        if (auto text = provider (parameterId, value); text.isNotEmpty())
            return text;
    if (const auto formatted = formatParameterValue (parameterId, value, parameter); formatted.handled && formatted.text.isNotEmpty())
        return formatted.text;
    if (parameter != nullptr)
        if (auto text = parameter->getText (normalised, 96); text.isNotEmpty())
            return text;
    return juce::String (value, 4);
}

bool idMatches (const juce::String& parameterId, const juce::String& name)
{
    return paramIdMatches (parameterId.trim().toLowerCase(), name);
}

juce::String readoutRangeText (const juce::String& parameterId, float value, const juce::RangedAudioParameter* parameter)
{
    if (isUnisonMode (parameterId))
        return "Mode " + juce::String (juce::jlimit (1, 7, juce::roundToInt (value) + 1)) + " / 7";
    if (isWavetableSlot (parameterId))
    {
        // The total is raised to the slot when the range ends lower, so the text never counts past
        // its own total: value 70 with a range end of 64 reads "Slot 70 / 70". Values below 1 read
        // as slot 1.
        const auto slot = juce::jmax (1, juce::roundToInt (value));
        const auto end = parameter != nullptr ? juce::roundToInt (parameter->getNormalisableRange().end) : 4096;
        return "Slot " + juce::String (slot) + " / " + juce::String (juce::jmax (slot, end));
    }
    if (isDelayRhythm (parameterId))
        return "Pattern " + juce::String (delayPattern (value) + 1) + " / 5";
    return {};
}

juce::String readoutValueText (const juce::String& parameterId, float value)
{
    for (const auto* name : { "OSC1_WT_POSITION", "OSC2_WT_POSITION", "OSC1_UNISON_BLEND", "OSC2_UNISON_BLEND", "OSC1_UNISON_PHASE_RAND",
                              "OSC2_UNISON_PHASE_RAND", "OSC1_UNISON_DRIFT", "OSC2_UNISON_DRIFT" })
        if (idMatches (parameterId, name))
            return formatPercent (value);
    if (idMatches (parameterId, "DIST_BITDEPTH"))
        return juce::String (juce::jlimit (1, 32, juce::roundToInt (value))) + " bits";
    return {};
}

juce::String percentLabel (float x)
{
    // nearbyint follows the current rounding mode, by default to even on a tie: 0.125 is 12.5 and
    // gives "12%", 0.375 is 37.5 and gives "38%".
    return juce::String ((int) std::nearbyint (juce::jlimit (0.0f, 1.0f, x) * 100.0f)) + "%";
}

juce::String wavetableSlotLabel (const WavetableCatalogEntry& entry)
{
    // A name without "/" is kept whole; "Pads/Warm" becomes "Warm".
    const auto& name = entry.displayName.isNotEmpty() ? entry.displayName : entry.stableId;
    return name.fromLastOccurrenceOf ("/", false, false).trim();
}
} // namespace OMBRIX::UI::Genome
