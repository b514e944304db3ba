/*
 * Resolves the phaser's five values once a block and runs them through a SixStagePhaser.
 * updateParameters stores the lane and the bases, and applyModulation stores the offsets for the
 * lane last stored; neither touches the phaser. process joins the two through resolveValues, sets
 * the phaser, runs it and hands the output and values to the visual feed.
 */
#include "engine/fx/modules/Phaser.h"

#include "engine/AudibleBand.h"

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

// This table and the four below are indexed by Phaser::Value, so a value that is added or moved
// needs the same place in all five.
const std::array<juce::NormalisableRange<float>, Phaser::kNumValues> kRanges {
    juce::NormalisableRange<float> { 0.01f, 20.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 0.95f },
    juce::NormalisableRange<float> { OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 1.0f, 0.3f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, Phaser::kNumValues> kStartValues { 1.0f, 0.5f, 0.0f, 1000.0f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Phaser::kNumValues> kLanes {
    &EngineSettings::lanePhaserRate, &EngineSettings::lanePhaserDepth, &EngineSettings::lanePhaserFeedback,
    &EngineSettings::lanePhaserCentreFreq, &EngineSettings::lanePhaserMix
};

constexpr std::array<Target, Phaser::kNumValues> kTargets { Target::phaserRate, Target::phaserDepth, Target::phaserFeedback,
                                                            Target::phaserCentreFreq, Target::phaserMix };

// The feedback and the centre frequency have no global target, so their places hold nullopt to
// keep the indices in step.
constexpr std::array<FXModule::GlobalTarget, Phaser::kNumValues> kGlobals { Global::phaserRate, Global::phaserDepth, std::nullopt,
                                                                            std::nullopt, Global::phaserMix };
} // namespace

Phaser::Phaser()
    : base (kStartValues)
{
    phaser.setMix (base[mix]);
}

Phaser::Resolved Phaser::resolveValues() const noexcept
{
    const auto values = resolveAll (base, offsets, kRanges);
    // The braces fill the state by position: rate, depth, feedback, mix. The centre frequency sits
    // before the mix in Value but goes in its own field.
    return { { values[rate], values[depth], values[feedback], values[mix] }, values[centreFreq] };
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
    readLaneValues (settings, kLanes, lane, base);
}

void Phaser::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

void Phaser::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto resolved = resolveValues();

    phaser.setRate (resolved.state.rate);
    phaser.setDepth (resolved.state.depth);
    phaser.setFeedback (resolved.state.feedback);
    // The phaser places the centre against its current sample rate, so setting it every block also
    // renews that place after prepare changes the rate.
    phaser.setCentreFrequency (resolved.centreHz);
    phaser.setMix (resolved.state.mix);
    phaser.process (context);

    visualFeed.write (context.getOutputBlock(), resolved.state);
}
} // namespace Vavavovuz
