/*
    What the envelope panel uses of the processor: its change broadcasts,
    the MSEG shapes the voices play, the sound's undo history, the envelope
    levels the audio thread publishes and the tempo. The editor's factory
    fills it; the panel never sees the processor's header.
*/
#pragma once

#include <juce_events/juce_events.h>

#include <atomic>

class DisplayTelemetry;
class MsegShapes;
class TarnwickAudioProcessor;
class UndoHistory;

namespace OMBRIX::UI
{
struct EnvelopePanelSources
{
    TarnwickAudioProcessor& processor; ///< only the key the Note DNA controls find their service by
    juce::ChangeBroadcaster& changes;  ///< the processor's broadcasts (preset loads, restores, MSEG changes)
    MsegShapes& msegShapes;            ///< the shapes the voices play, when the state holds none
    UndoHistory& undoHistory;          ///< the sound's undo history, for the named MSEG edits
    const DisplayTelemetry& telemetry; ///< the envelope levels the playhead follows
    const std::atomic<double>& tempo;  ///< the block's tempo, bpm
};
} // namespace OMBRIX::UI
