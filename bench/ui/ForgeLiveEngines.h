/*
    The engines the Forge benchmarks put in the two slots of the Diver Uror
    view: a classic saw in OSC A and the harmonic manifold in OSC B.
*/
#pragma once

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/forge/ForgeLivePanel.h"

namespace OMBRIX::Bench
{
inline void chooseForgeLiveEngines (OMBRIX::Processor::TarnwickAudioProcessor& processor, OMBRIX::UI::ForgeLivePanel& panel)
{
    auto& coordinator = processor.getDiverUrorCoordinator();
    coordinator.selectEngine (processor.parameters.state, 0, "forge.classic_saw");
    coordinator.selectEngine (processor.parameters.state, 1, "hme");
    panel.refreshFromState();
}
} // namespace OMBRIX::Bench
