/*
    What the sample editor uses of the processor: the oscillators' samples
    (snapshots, publications, load, locate, clear, the focused oscillator),
    the undo history its engine switch opens one step in, the editor's Note
    DNA service its controls write through, the file chooser its LOAD,
    REPLACE and LOCATE open, and the voices' grain frames its grain views
    draw. The editor's child factory fills it.
*/
#pragma once

#include "engine/oscillators/GrainTelemetry.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::Processor
{
class OscillatorSamples;
class UndoHistory;
} // namespace OMBRIX::Processor

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct SampleEditorSources
{
    /** Asks the user for a sample file (locate: for a missing one) and calls back with the choice, an
        empty file when cancelled. */
    using ChooseFile = std::function<void (bool locate, std::function<void (const juce::File&)> chosen)>;

    SampleEditorSources (OMBRIX::Processor::OscillatorSamples& s, OMBRIX::Processor::UndoHistory* u = nullptr, NoteDnaInteractionService* n = nullptr, ChooseFile choose = {})
        : samples (s), undo (u), noteDna (n), chooseFile (std::move (choose))
    {
    }

    OMBRIX::Processor::OscillatorSamples& samples;
    OMBRIX::Processor::UndoHistory* undo; ///< null: edits open no named step
    NoteDnaInteractionService* noteDna;   ///< null for none
    ChooseFile chooseFile;                ///< empty: the bay opens its own chooser
    /** Switches the voices' grain telemetry of an oscillator (1 or 2) on while some consumer shows it;
        empty: none is collected. */
    std::function<void (int oscillator, const void* consumer, bool interested)> grainInterest;
    /** The merged grain frame of an oscillator's voices; false when none published one. */
    std::function<bool (int oscillator, Oscillators::GrainTelemetry& out)> grainFrame;
};
} // namespace OMBRIX::UI
