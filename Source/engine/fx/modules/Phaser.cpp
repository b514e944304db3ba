#include "engine/fx/modules/Phaser.h"

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f };
const juce::NormalisableRange<float> rateRange { 0.01f, 20.0f };
const juce::NormalisableRange<float> feedbackRange { 0.0f, 0.95f };
const juce::NormalisableRange<float> centreRange { 20.0f, 20000.0f, 1.0f, 0.3f };
} // namespace

Phaser::Phaser()
{
    phaser.setMix (mix);
}

Phaser::Resolved Phaser::resolveValues() const noexcept
{
    return { { resolve (rate, rateOffset, rateRange), resolve (depth, depthOffset, unitRange),
               resolve (feedback, feedbackOffset, feedbackRange), resolve (mix, mixOffset, unitRange) },
             resolve (centreFreq, centreOffset, centreRange) };
}

void Phaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    // The phaser's mixer starts at the module's mix rather than ramping in from its own default.
    phaser.setMix (resolveValues().state.mix);
    phaser.prepare (spec);
    visualFeed.prepare ((int) spec.numChannels);
}

void Phaser::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;
    rate = settings.lanePhaserRate[l];
    depth = settings.lanePhaserDepth[l];
    feedback = settings.lanePhaserFeedback[l];
    centreFreq = settings.lanePhaserCentreFreq[l];
    mix = settings.lanePhaserMix[l];
}

void Phaser::applyModulation (const ModulationOutput& modulation) noexcept
{
    const auto l = clampLane (lane);
    rateOffset = laneAmount (modulation, Target::phaserRate, l) + globalAmount (modulation, Global::phaserRate);
    depthOffset = laneAmount (modulation, Target::phaserDepth, l) + globalAmount (modulation, Global::phaserDepth);
    feedbackOffset = laneAmount (modulation, Target::phaserFeedback, l);
    centreOffset = laneAmount (modulation, Target::phaserCentreFreq, l);
    mixOffset = laneAmount (modulation, Target::phaserMix, l) + globalAmount (modulation, Global::phaserMix);
}

void Phaser::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto resolved = resolveValues();

    phaser.setRate (resolved.state.rate);
    phaser.setDepth (resolved.state.depth);
    phaser.setFeedback (resolved.state.feedback);
    phaser.setCentreFrequency (resolved.centreHz);
    phaser.setMix (resolved.state.mix);
    phaser.process (context);

    visualFeed.write (context.getOutputBlock(), resolved.state);
}
