/*
    What the FX bay page uses: the FX rack (the engine's slot table, the EQ
    instances and the module states), the undo history its chain edits are
    named steps of, the broadcaster of the processor's change messages, the
    editor's Note DNA service its source bar's orbs write through, and the
    display publisher whose tap frames the delay panels show.
    Any of them may be null; the page then goes without that part.
*/
#pragma once

namespace OMBRIX::Processor
{
class DisplayPublisher;
}
namespace Vavavovuz
{
class FxRack;
}
namespace OMBRIX::Processor
{
class UndoHistory;
}

namespace juce
{
class ChangeBroadcaster;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;
}

namespace Vavavovuz
{
struct FxBaySources
{
    Vavavovuz::FxRack* rack = nullptr;
    OMBRIX::Processor::UndoHistory* undo = nullptr;
    juce::ChangeBroadcaster* broadcaster = nullptr;
    OMBRIX::UI::NoteDnaInteractionService* noteDna = nullptr;
    OMBRIX::Processor::DisplayPublisher* displays = nullptr; ///< the delay panels' tap frames
};
} // namespace Vavavovuz
