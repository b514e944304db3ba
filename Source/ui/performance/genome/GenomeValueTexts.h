/*
    The texts of the genome's values: the sample text stored with each
    visible rung's value, and the range and value texts of the page's
    readout. Ids with rules of their own (unison modes, delay patterns,
    wavetable slots, bit depths) come first; the shared value formatting
    and the parameter's own text follow. Stateless; message thread.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::Wavetable
{
struct WavetableCatalogEntry;
}

namespace OMBRIX::UI::Genome
{
/** Supplies the text of a wavetable-slot parameter's value (id, value in slots); set by the page. */
using GenomeValueTextProvider = std::function<juce::String (const juce::String& parameterId, float value)>;

/** The text stored with a value sample: the id's own rule, the provider for the slot parameters, the shared
    formatting, the parameter's own text (at most 96 characters), else the value with four decimals. */
juce::String genomeSampleText (const juce::String& parameterId, float normalised, float value,
                               const juce::RangedAudioParameter* parameter, const GenomeValueTextProvider& provider);

/** True when the id, trimmed and lower-cased, ends with the lower-cased name. */
bool idMatches (const juce::String& parameterId, const juce::String& name);

/** The readout's range text ("Mode 3 / 7", "Slot 5 / 64", "Pattern 2 / 5"); empty for other ids. A slot
    parameter's total is its range end, or 4096 without a parameter. */
juce::String readoutRangeText (const juce::String& parameterId, float value, const juce::RangedAudioParameter* parameter);

/** The readout's value text (percentages, bit depths); empty for other ids. */
juce::String readoutValueText (const juce::String& parameterId, float value);

/** x clamped to 0..1 as a whole percentage, halves rounded to even ("50%"). */
juce::String percentLabel (float x);

/** The entry's display name (or stable id when that is empty) after its last "/", trimmed. */
juce::String wavetableSlotLabel (const OMBRIX::Wavetable::WavetableCatalogEntry& entry);
} // namespace OMBRIX::UI::Genome
