/*
    DiverUrorEngineHost: the parameters Diver Uror binds
    (DiverUrorParameters) and the engines of both oscillators bound to them,
    for engine tests that drive the engines without the processor's
    coordinator: a slot is chosen here as the coordinator writes it (an
    engine chosen resets the oscillator's controls to that engine's
    defaults; the oscillator live or off) and handed to the engines.
*/
#pragma once

#include "engine/forge/RdnaOscillatorEngines.h"
#include "support/DiverUrorParameters.h"

#include <array>

namespace OMBRIX::Testing
{
struct DiverUrorEngineHost : DiverUrorParameters,
                             private obfl::RdnaParameterAccess
{
    DiverUrorEngineHost() { engines.bind (*this); }

    /** Chooses the oscillator's engine and applies the slots; false when its activation failed. */
    bool selectEngine (int oscillatorIndex, const juce::String& engineId)
    {
        engines.clearActivationError (oscillatorIndex);

        if (engineIds[(size_t) oscillatorIndex] != engineId)
        {
            engineIds[(size_t) oscillatorIndex] = engineId;
            engines.resetControlsToDefaults (oscillatorIndex, engineId);
        }

        return applySlots (oscillatorIndex);
    }

    /** Switches the oscillator live or off and applies the slots; false when its activation failed. */
    bool setLive (int oscillatorIndex, bool live)
    {
        liveModes[(size_t) oscillatorIndex] = live;
        return applySlots (oscillatorIndex);
    }

    /** The engine the oscillator's slot names (empty before one is chosen). */
    const juce::String& engineIdOf (int oscillatorIndex) const { return engineIds[(size_t) oscillatorIndex]; }

    /** Whether the oscillator's slot is live. */
    bool isLive (int oscillatorIndex) const { return liveModes[(size_t) oscillatorIndex]; }

    /** One block of n samples of the engines' audio side, sub-blocks included. */
    void runBlock (int n, const float* modulation = nullptr, bool voiceModulatedA = false)
    {
        DiverUrorParameters::runBlock (engines, n, modulation, voiceModulatedA);
    }

    obfl::RdnaOscillatorEngines engines;

private:
    bool applySlots (int oscillatorIndex)
    {
        engines.applySlots ({ obfl::RdnaOscillatorEngines::slotStateOf (liveModes[0], engineIds[0]),
                              obfl::RdnaOscillatorEngines::slotStateOf (liveModes[1], engineIds[1]) });
        return engines.getActivationError (oscillatorIndex).isEmpty();
    }

    std::atomic<float>* rawValue (const juce::String& parameterId) override { return parameters.getRawParameterValue (parameterId); }

    void setNormalised (const juce::String& parameterId, float normalised) override
    {
        if (auto* parameter = parameters.getParameter (parameterId))
            parameter->setValueNotifyingHost (normalised);
    }

    std::array<juce::String, 2> engineIds;
    std::array<bool, 2> liveModes {};
};
} // namespace OMBRIX::Testing
