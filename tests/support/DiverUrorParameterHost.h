/*
    DiverUrorParameterHost: the parameters Diver Uror binds
    (DiverUrorParameters) and the processor's coordinator bound to them and
    to their state tree, for tests that drive the coordinator without the
    synthesizer.
*/
#pragma once

#include "processor/forge/RdnaCoordinator.h"
#include "support/DiverUrorParameters.h"

#include <memory>

namespace OMBRIX::Testing
{
struct DiverUrorParameterHost : DiverUrorParameters
{
    DiverUrorParameterHost()
    {
        coordinator = std::make_unique<obfl::RdnaCoordinator>();
        coordinator->bindParameters (parameters);
        coordinator->attach (parameters.state);
    }

    ~DiverUrorParameterHost() override { coordinator.reset(); }

    /** One block of n samples of the coordinator's audio side, sub-blocks included. */
    void runBlock (int n, const float* modulation = nullptr, bool voiceModulatedA = false)
    {
        DiverUrorParameters::runBlock (*coordinator, n, modulation, voiceModulatedA);
    }

    std::unique_ptr<obfl::RdnaCoordinator> coordinator;
};
} // namespace OMBRIX::Testing
