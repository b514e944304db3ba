/*
 * Builds a value text and a range text by trying sources from the most specific to the most
 * general and keeping the first that isn't empty. The parameter is only inspected for its choices
 * here and handed on to the formatters. Both texts share the same choice index, so they can't
 * disagree about which choice is meant.
 */
#include "ui/performance/GenomeReadoutTexts.h"

#include "ui/controls/ParameterValueFormatting.h"
#include "ui/performance/genome/GenomeValueTexts.h"

#include <cmath>

namespace OMBRIX::UI::Performance
{
GenomeReadoutTexts genomeReadoutTexts (const Genome::GenomeParameterEntry& entry, const Genome::GenomeValueSample& sample,
                                       const juce::RangedAudioParameter* parameter)
{
    GenomeReadoutTexts texts;
    const auto& id = entry.paramId;
    // The cast gives null for a null parameter as well as for one of another type, so both take
    // the paths without choices.
    const auto* choice = dynamic_cast<const juce::AudioParameterChoice*> (parameter);
    const bool hasChoices = choice != nullptr && ! choice->choices.isEmpty();
    // The sample's value is read as an index, not as 0..1: with four choices 1.6 rounds to 2 and
    // reads "Choice 3 / 4", while 7 is limited to 3.
    const auto choiceIndex = hasChoices ? juce::jlimit (0, choice->choices.size() - 1, (int) std::lround (sample.value)) : 0;

    if (hasChoices)
        texts.value = choice->choices[choiceIndex];
    else if (id == "FILTER1_CUTOFF")
        texts.value = formatFrequency (sample.value, false);
    else if (texts.value = Genome::readoutValueText (id, sample.value); texts.value.isEmpty())
        if (const auto formatted = formatParameterValue (id, sample.value, parameter); formatted.handled)
            texts.value = formatted.text;
    // Also catches a choice whose name is empty. Without a sample text, 0.5 reads "0.500".
    if (texts.value.isEmpty())
        texts.value = sample.text.isNotEmpty() ? sample.text : juce::String (sample.value, 3);

    if (hasChoices)
        texts.range = "Choice " + juce::String (choiceIndex + 1) + " / " + juce::String (choice->choices.size());
    else if (id == "FILTER1_CUTOFF")
        texts.range = "20 Hz - 20 kHz";
    else if (texts.range = Genome::readoutRangeText (id, sample.value, parameter); texts.range.isEmpty())
    {
        // An entry's own range text goes before the 0..1 test, so such an entry reads as a
        // percentage only when it has no text.
        if (id == "FILTER1_ENV_AMOUNT")
            texts.range = "-10 kHz - +10 kHz";
        else if (entry.rangeOrChoices.isNotEmpty())
            texts.range = entry.rangeOrChoices;
        else if (entry.rangeStart == 0.0f && entry.rangeEnd == 1.0f)
            texts.range = "0% - 100%";
    }
    if (texts.range.isEmpty())
        texts.range = entry.controlType;
    return texts;
}
} // namespace OMBRIX::UI::Performance
