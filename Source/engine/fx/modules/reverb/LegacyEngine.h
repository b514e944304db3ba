/*
    LegacyEngine: the reverb module's first algorithm, JUCE's reverb (a
    Freeverb-style bank of eight damped combs and four all-passes per side).
    Size sets the room size, tone the damping, and its own wet level is the
    module's mix, with no dry signal; the module mixes again around it, as
    older patches were voiced.
*/
#pragma once

#include "engine/fx/modules/reverb/ReverbEngine.h"

namespace Vavavovuz
{
class LegacyEngine : public IEngine
{
public:
    LegacyEngine();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() noexcept override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void setParameters (const ReverbEngineParams& params) noexcept override;

    /** The values last handed to JUCE's reverb. */
    const juce::Reverb::Parameters& getReverbParameters() const noexcept { return parameters; }

private:
    juce::dsp::Reverb reverb;
    juce::Reverb::Parameters parameters;
};
} // namespace Vavavovuz
