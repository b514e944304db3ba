/*
    What the Forge page uses of the processor, handed over by the editor's
    root so the page never reaches for the processor itself: the parameter
    state (whose tree keeps the page's view choice), the editor's activity
    clock its animated views run by, and for the Diver Uror view the
    coordinator, its preview service and the editor's Note DNA service (any
    may be missing: the view then shows its frame, its material views stay
    empty, its orbs write no Note DNA). Sends need the Forge hand-over, and
    take the undo history, the processor's change broadcast, a delayed-call
    poster and the settings file when given (without a hand-over the page
    sends nothing; without a poster it waits on JUCE's timers; without a
    settings file it uses the process's UI settings). The wavetable
    selection's user-library scan lists the Forge recipes saved from the page.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace OMBRIX::Processor
{
class ForgeHandover;
class UndoHistory;
class WavetableSelection;
} // namespace OMBRIX::Processor

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace OMBRIX::UI
{
class ActivityClock;
class NoteDnaInteractionService;

struct ForgePageSources
{
    juce::AudioProcessorValueTreeState& parameters;
    ActivityClock& activity;
    obfl::RdnaCoordinator* diverUror = nullptr;
    NoteDnaInteractionService* noteDna = nullptr;
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews {};
    OMBRIX::Processor::ForgeHandover* forge = nullptr;
    OMBRIX::Processor::UndoHistory* undo = nullptr;
    juce::ChangeBroadcaster* changes = nullptr;
    /** Runs a call on the message thread after a delay in ms. */
    std::function<void (int delayMs, std::function<void()> call)> callAfter {};
    juce::PropertiesFile* settings = nullptr;
    /** Rescanned after a recipe is saved to the user library, so the oscillators list it; may be missing. */
    OMBRIX::Processor::WavetableSelection* wavetables = nullptr;
};
} // namespace OMBRIX::UI
