/*
    FxPanelContext: what a module panel of the FX rack reads besides its
    parameters: the editor its knobs route through, the parameter state they
    bind to, the FX engine's chain for the running module of the panel's lane,
    the display publisher for the delay's tap frames and the editor's activity
    clock its feed and displays run by. The chain and the publisher may be
    null; a panel then shows its parameters alone.
*/
#pragma once

#include "ui/editor/EditorServices.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Processor
{
class DisplayPublisher;
}
namespace Vavavovuz
{
class VavavovuzEngine;
}

namespace OMBRIX::UI
{
class ActivityClock;
}

namespace Vavavovuz
{
struct FxPanelContext
{
    OMBRIX::UI::EditorServices& editor;
    juce::AudioProcessorValueTreeState& parameters;
    const Vavavovuz::VavavovuzEngine* chain = nullptr;
    OMBRIX::Processor::DisplayPublisher* displays = nullptr;
    OMBRIX::UI::ActivityClock& activity;
};
} // namespace Vavavovuz
