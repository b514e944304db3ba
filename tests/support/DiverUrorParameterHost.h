/*
    DiverUrorParameterHost: a processor that owns only the parameters the
    Diver Uror coordinator binds (FL_A_P01..FL_B_P24 and both oscillators'
    Mutate and DNA Flux parameters, with the ranges of the real layout), and a
    coordinator bound to them, for engine tests that drive the coordinator
    without the synthesizer.
*/
#pragma once

#include "engine/forge/RdnaCoordinator.h"
#include "support/SilentProcessor.h"

#include <memory>

namespace OMBRIX::Testing
{
struct DiverUrorParameterHost : SilentProcessor
{
    DiverUrorParameterHost()
        : SilentProcessor ("diver uror host"), parameters (*this, nullptr, "PARAMS_V2", makeLayout())
    {
        coordinator = std::make_unique<obfl::RdnaCoordinator>();
        coordinator->bindParameters (parameters);
        coordinator->attach (parameters.state);
    }

    ~DiverUrorParameterHost() override { coordinator.reset(); }

    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        juce::AudioProcessorValueTreeState::ParameterLayout layout;

        for (const auto* slot : { "A", "B" })
            for (int i = 1; i <= 24; ++i)
                layout.add (std::make_unique<juce::AudioParameterFloat> (
                    juce::ParameterID { juce::String ("FL_") + slot + "_P" + juce::String (i).paddedLeft ('0', 2), 1 },
                    juce::String ("Diver Uror ") + slot + " " + juce::String (i), juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));

        for (const auto* osc : { "OSC1_", "OSC2_" })
        {
            const juce::String p (osc);
            layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { p + "MUTATE_MODE", 1 }, p + "mode", 0, 9, 2));
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { p + "MUTATE_AMOUNT", 1 }, p + "amount", juce::NormalisableRange<float> (0.0f, 1.0f), 0.0f));
            layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { p + "DNAFLUX_ENABLE", 1 }, p + "flux", 0.0f, 1.0f, 0.0f));
            layout.add (std::make_unique<juce::AudioParameterInt> (juce::ParameterID { p + "DNAFLUX_MODE", 1 }, p + "flux mode", 0, 9, 0));

            for (const auto* smf : { "MUTATE_SMF_DENSITY", "MUTATE_SMF_DECAY", "MUTATE_SMF_GAIN", "DNAFLUX_SMF_DENSITY",
                                     "DNAFLUX_SMF_DECAY", "DNAFLUX_SMF_GAIN" })
                layout.add (std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { p + smf, 1 }, p + smf, juce::NormalisableRange<float> (0.5f, 2.0f), 1.0f));
        }

        return layout;
    }

    /** Sets a parameter's plain value, notifying the host. */
    void set (const juce::String& id, float plain)
    {
        auto* parameter = parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    }

    /** A parameter's plain value. */
    float get (const juce::String& id) const { return parameters.getRawParameterValue (id)->load(); }

    /** One block of n samples of the coordinator's audio side, sub-blocks included. */
    void runBlock (int n, const float* modulation = nullptr, bool voiceModulatedA = false)
    {
        coordinator->processControls (n, false, modulation, 48, voiceModulatedA, false);

        if (coordinator->isHopAlignedRendering())
        {
            for (int p = 0; p < n;)
            {
                const auto m = coordinator->nextSubBlockLength (n - p);
                coordinator->renderEngines (p, false);
                coordinator->finishSubBlock (m);
                p += m;
            }
        }

        coordinator->finishBlock (n);
    }

    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<obfl::RdnaCoordinator> coordinator;
};
} // namespace OMBRIX::Testing
