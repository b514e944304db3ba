/*
    DiverUrorParameters: a processor that owns only the parameters Diver
    Uror binds (FL_A_P01..FL_B_P24 and both oscillators' Mutate and DNA Flux
    parameters, with the ranges of the real layout), for tests that drive
    Diver Uror without the synthesizer; and one block of its audio side.
*/
#pragma once

#include "support/SilentProcessor.h"

namespace OMBRIX::Testing
{
struct DiverUrorParameters : SilentProcessor
{
    DiverUrorParameters()
        : SilentProcessor ("diver uror host"), parameters (*this, nullptr, "PARAMS_V2", makeLayout())
    {
    }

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

    /** One block of n samples of the engines' audio side, sub-blocks included. */
    template <typename Engines>
    static void runBlock (Engines& engines, int n, const float* modulation, bool voiceModulatedA)
    {
        engines.processControls (n, false, modulation, 48, voiceModulatedA, false);

        if (engines.isHopAlignedRendering())
        {
            for (int p = 0; p < n;)
            {
                const auto m = engines.nextSubBlockLength (n - p);
                engines.renderEngines (p, false);
                engines.finishSubBlock (m);
                p += m;
            }
        }

        engines.finishBlock (n);
    }

    juce::AudioProcessorValueTreeState parameters;
};
} // namespace OMBRIX::Testing
