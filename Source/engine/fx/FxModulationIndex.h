/*
    Where the FX modules find their amounts in the block's ModulationOutput.

    The FX-lane section holds, for each of the 73 FX-lane destinations in the
    menu order of their rows, eight amounts indexed by lane. The main section
    holds one lane-less amount for each of the older global FX destinations
    (DistDrive ... PhaserMix), which a module adds to its lane amount.
*/
#pragma once

#include "engine/modulation/ModulationOutput.h"
#include "engine/EngineConstants.h"

namespace Vavavovuz
{
/** The FX-lane destinations, in the order of their rows in the destination menu. */
enum class FxLaneTarget : int
{
    delayTime,
    delayFeedback,
    delayMix,
    delayTone,
    delayModRate,
    delayModDepth,
    delayRhythm,
    delaySpread,
    delayCharacter,
    reverbSize,
    reverbMix,
    reverbTone,
    reverbPreDelay,
    reverbWidth,
    reverbLowDecay,
    reverbCharacter,
    chorusRate,
    chorusDepth,
    chorusFeedback,
    chorusCentreDelay,
    chorusMix,
    phaserRate,
    phaserDepth,
    phaserFeedback,
    phaserCentreFreq,
    phaserMix,
    parallaxWidth,
    parallaxDepth,
    parallaxBloom,
    parallaxCenterLock,
    parallaxSkew,
    parallaxPrecedence,
    parallaxAir,
    parallaxAnchor,
    parallaxMix,
    distDrive,
    distMix,
    distTone,
    eqLowGain,
    eqMidFreq,
    eqMidGain,
    eqMidQ,
    eqHighGain,
    fractureRate,
    fractureSwing,
    fractureSlice,
    fractureGate,
    fractureChance,
    fractureJitter,
    fractureReverse,
    fractureSpread,
    fractureMix,
    prismFocus,
    prismSpan,
    prismWarp,
    prismDiffuse,
    prismMemory,
    prismTilt,
    prismSplit,
    prismMix,
    dynDrive,
    dynThreshold,
    dynRatio,
    dynAmount,
    dynAttack,
    dynRelease,
    dynKnee,
    dynMakeup,
    dynOutput,
    dynCeiling,
    dynMix,
    dynUpDown,
    dynScHpf,
    count
};

static_assert ((int) FxLaneTarget::count == 73);

/** Index in ModulationOutput::offsets of a lane destination's amount for a lane 0..7. */
constexpr int fxLaneOffsetIndex (FxLaneTarget target, int lane) noexcept
{
    return OMBRIX::ModulationSection::fxLane + OMBRIX::kNumFxLanes * (int) target + lane;
}

/** Number of modulated values of one EQ band: frequency, Q, gain, dynamics threshold, dynamics amount. */
constexpr int kNumOeqBandTargets = 5;

/** Index in ModulationOutput::offsets of an EQ amount: lane 0..7, band 0..5, value 0..4 in the band order. */
constexpr int oeqOffsetIndex (int lane, int band, int value) noexcept
{
    return OMBRIX::ModulationSection::eq + 6 * kNumOeqBandTargets * lane + kNumOeqBandTargets * band + value;
}

/** Indices in ModulationOutput::offsets of the lane-less global FX destinations. */
enum class FxGlobalTarget : int
{
    distDrive = OMBRIX::ModulationSection::main + 12,
    distMix,
    distTone,
    eqLowGain,
    eqMidFreq,
    eqMidGain,
    eqHighGain,
    delayTime,
    delayFeedback,
    delayMix,
    delayTone,
    delayModRate,
    delayModDepth,
    reverbSize,
    reverbMix,
    reverbTone,
    reverbPreDelay,
    reverbWidth,
    reverbLowDecay,
    reverbCharacter,
    chorusRate,
    chorusDepth,
    chorusMix,
    phaserRate,
    phaserDepth,
    phaserMix
};
} // namespace Vavavovuz
