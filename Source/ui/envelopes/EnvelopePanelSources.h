/*
    What the envelope panel uses: the editor's Note DNA service, the
    processor's change broadcasts, the MSEG shapes the voices play, the
    sound's undo history, the envelope levels the audio thread publishes
    and the tempo. The editor's factory fills it; the panel never sees the
    processor.
*/
#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

namespace OMBRIX::Processor
{
class DisplayTelemetry;
class MsegShapes;
class UndoHistory;
} // namespace OMBRIX::Processor

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

struct EnvelopePanelSources
{
    NoteDnaInteractionService* noteDna;                   ///< the editor's Note DNA service the mode switch writes through; null for none
    juce::ChangeBroadcaster& changes;                     ///< the processor's broadcasts (preset loads, restores, MSEG changes)
    OMBRIX::Processor::MsegShapes& msegShapes;            ///< the shapes the voices play, when the state holds none
    OMBRIX::Processor::UndoHistory& undoHistory;          ///< the sound's undo history, for the named MSEG edits
    const OMBRIX::Processor::DisplayTelemetry& telemetry; ///< the envelope levels the playhead follows
    const std::atomic<double>& tempo;                     ///< the block's tempo, bpm
};
} // namespace OMBRIX::UI
