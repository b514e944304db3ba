/*
 * Turns a sample oscillator's pitch/time settings into tree properties and back. The writer leaves
 * out each setting that is off or zero, so an absent property and a default value mean the same.
 * The reader checks each stored number before it takes it, and handles the source tempo before the
 * fit setting, which depends on it.
 */
#include "processor/samples/SampleTempoState.h"

#include <cmath>

namespace OMBRIX::Sampling
{
namespace
{
const juce::Identifier ptPlayback { "ptPlayback" };
const juce::Identifier ptTempo { "ptTempo" };
const juce::Identifier ptSourceBpm { "ptSourceBpm" };
const juce::Identifier ptSourceBeats { "ptSourceBeats" };
const juce::Identifier ptTempoProvenance { "ptTempoProvenance" };
const juce::Identifier ptRootCents { "ptRootCents" };

bool isUsableBpm (double bpm) noexcept { return std::isfinite (bpm) && bpm > 0.0 && bpm <= 999.0; }

void setOrRemove (juce::ValueTree& tree, const juce::Identifier& key, bool condition, const juce::var& value)
{
    if (condition)
        tree.setProperty (key, value, nullptr); // notifies only when the value changes
    else
        tree.removeProperty (key, nullptr);
}

// These words are the stored form. readSampleTempoSettings maps the same three back to 1, 2 and 3,
// so changing one here alone would make saved values read as 0.
juce::String provenanceText (std::int32_t provenance)
{
    switch (provenance)
    {
        case 1: return "grid";
        case 2: return "estimated";
        case 3: return "manual";
        default: return {};
    }
}
} // namespace

void writeSampleTempoSettings (const SampleTempoSettings& s, juce::ValueTree& tree)
{
    const auto tempo = s.hasSourceTempo();
    setOrRemove (tree, ptPlayback, s.keepLength == 1, "keepLength");
    setOrRemove (tree, ptTempo, s.fitToProject == 1, "fit");
    setOrRemove (tree, ptSourceBpm, tempo, s.sourceBpm);
    // Beats and provenance are kept only beside a source tempo; once the tempo is gone, their old
    // properties are removed too.
    setOrRemove (tree, ptSourceBeats, tempo && s.sourceBeats > 0, s.sourceBeats);
    setOrRemove (tree, ptTempoProvenance, tempo && s.tempoProvenance != 0, provenanceText (s.tempoProvenance));
    setOrRemove (tree, ptRootCents, s.rootCents != 0.0, s.rootCents);
}

SampleTempoSettings readSampleTempoSettings (const juce::ValueTree& tree)
{
    SampleTempoSettings s;

    if (! tree.isValid())
        return s;

    s.keepLength = tree.getProperty (ptPlayback).toString() == "keepLength" ? 1 : 0;

    if (const auto bpm = (double) tree.getProperty (ptSourceBpm, 0.0); isUsableBpm (bpm))
    {
        s.sourceBpm = bpm;
        const auto beats = (int) tree.getProperty (ptSourceBeats, 0);
        s.sourceBeats = beats >= 1 ? beats : 0;
        const auto provenance = tree.getProperty (ptTempoProvenance).toString();
        s.tempoProvenance = provenance == "grid" ? 1 : provenance == "estimated" ? 2
                                                   : provenance == "manual"      ? 3
                                                                                 : 0;
    }

    if (const auto cents = (double) tree.getProperty (ptRootCents, 0.0); std::isfinite (cents) && std::abs (cents) <= 100.0)
        s.rootCents = cents;

    // This comes last because fit needs a tempo that passed the check above: with a stored tempo
    // of 1200, "fit" is dropped. When it holds, keepLength is forced on even if its own property
    // is missing.
    if (tree.getProperty (ptTempo).toString() == "fit" && s.hasSourceTempo())
    {
        s.fitToProject = 1;
        s.keepLength = 1;
    }

    return s;
}
} // namespace OMBRIX::Sampling
