/*
    What the Diver Uror view uses of the processor: the parameter state
    (whose tree holds the slots' engines and modes, and whose FL_ parameters
    are the engine controls), the Diver Uror coordinator that binds them and
    publishes the engines' modulated values, the preview service that
    renders their material, the editor's activity clock its refresh runs
    by, and the editor's Note DNA service the source orbs write through. Without a coordinator the view shows its frame only.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace obfl
{
class RdnaCoordinator;
class RdnaPreviewService;
} // namespace obfl

namespace OMBRIX::UI
{
class ActivityClock;
class NoteDnaInteractionService;

struct ForgeLiveSources
{
    juce::AudioProcessorValueTreeState& parameters;
    ActivityClock& activity;
    obfl::RdnaCoordinator* diverUror = nullptr;
    NoteDnaInteractionService* noteDna = nullptr;
    /** The preview renderer, made with its thread on first use; empty: no previews. */
    std::function<obfl::RdnaPreviewService&()> diverUrorPreviews {};
};
} // namespace OMBRIX::UI
