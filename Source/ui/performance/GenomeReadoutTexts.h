/*
    What the performance page's floating readout says about a genome entry:
    its value and the range it moves in, from the entry, its value sample and
    the live parameter. Choices read as the chosen text and "Choice n / m";
    ids with rules of their own (cutoff, envelope amount, slots, modes) come
    next; the shared value formatting and the sample's own text follow.
    Stateless; message thread.
*/
#pragma once

#include "ui/performance/genome/GenomeTypes.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI::Performance
{
struct GenomeReadoutTexts
{
    juce::String value, range;
};

GenomeReadoutTexts genomeReadoutTexts (const Genome::GenomeParameterEntry& entry, const Genome::GenomeValueSample& sample,
                                       const juce::RangedAudioParameter* parameter);
} // namespace OMBRIX::UI::Performance
