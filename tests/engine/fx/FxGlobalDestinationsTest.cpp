// The lane-less global FX destinations: each of the 26 moves its value
// exactly as that value's lane destination does, and the two amounts add.
// A module whose table names the wrong destination for a value, or none,
// sounds different under one of them.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/FxModulationIndex.h"
#include "engine/fx/VavavovuzEngine.h"

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using Lane = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

constexpr int kLane = 3;

struct Destinations
{
    const char* type;
    Lane lane;
    Global global;
};

constexpr Destinations kDestinations[] {
    { "Distortion", Lane::distDrive, Global::distDrive },
    { "Distortion", Lane::distMix, Global::distMix },
    { "Distortion", Lane::distTone, Global::distTone },
    { "EQ", Lane::eqLowGain, Global::eqLowGain },
    { "EQ", Lane::eqMidFreq, Global::eqMidFreq },
    { "EQ", Lane::eqMidGain, Global::eqMidGain },
    { "EQ", Lane::eqHighGain, Global::eqHighGain },
    { "Delay", Lane::delayTime, Global::delayTime },
    { "Delay", Lane::delayFeedback, Global::delayFeedback },
    { "Delay", Lane::delayMix, Global::delayMix },
    { "Delay", Lane::delayTone, Global::delayTone },
    { "Delay", Lane::delayModRate, Global::delayModRate },
    { "Delay", Lane::delayModDepth, Global::delayModDepth },
    { "Reverb", Lane::reverbSize, Global::reverbSize },
    { "Reverb", Lane::reverbMix, Global::reverbMix },
    { "Reverb", Lane::reverbTone, Global::reverbTone },
    { "Reverb", Lane::reverbPreDelay, Global::reverbPreDelay },
    { "Reverb", Lane::reverbWidth, Global::reverbWidth },
    { "Reverb", Lane::reverbLowDecay, Global::reverbLowDecay },
    { "Reverb", Lane::reverbCharacter, Global::reverbCharacter },
    { "Chorus", Lane::chorusRate, Global::chorusRate },
    { "Chorus", Lane::chorusDepth, Global::chorusDepth },
    { "Chorus", Lane::chorusMix, Global::chorusMix },
    { "Phaser", Lane::phaserRate, Global::phaserRate },
    { "Phaser", Lane::phaserDepth, Global::phaserDepth },
    { "Phaser", Lane::phaserMix, Global::phaserMix },
};

/** Settings of the lane under which each of those values is heard: half wet, the EQ's mid band raised, short
    modulated echoes, and a half-wide reverb whose network uses its character and low decay (Event Horizon). */
void makeEveryValueHeard (EngineSettings& settings)
{
    const auto l = (size_t) kLane;
    settings.laneDistDrive[l] = 12.0f;
    settings.laneDistMix[l] = 0.5f;
    settings.laneEqMidGain[l] = 0.8f;
    settings.laneDelayTime[l] = 40.0f;
    settings.laneDelayModDepth[l] = 0.5f;
    settings.laneDelayMix[l] = 0.5f;
    settings.laneReverbAlgorithm[l] = 1;
    settings.laneReverbMix[l] = 0.5f;
    settings.laneReverbWidth[l] = 0.5f;
    settings.laneChorusMix[l] = 0.5f;
    settings.lanePhaserMix[l] = 0.5f;
}

/** Half a second of noise through a new module of the type on the lane, under the two amounts. */
juce::AudioBuffer<float> render (const Destinations& destinations, float laneAmount, float globalAmount)
{
    FxTest::Controls controls;
    makeEveryValueHeard (*controls.settings);
    controls.modulation.offsets[(size_t) Vavavovuz::fxLaneOffsetIndex (destinations.lane, kLane)] = laneAmount;
    controls.modulation.offsets[(size_t) destinations.global] = globalAmount;

    auto module = VavavovuzEngine::createModule (destinations.type);
    module->prepare (FxTest::specFor());
    // The module learns its lane before its first block, so that block's lane amounts are the lane's too.
    controls.settings->currentFxLane = kLane;
    module->updateParameters (*controls.settings);
    auto signal = FxTest::noise (2, 24000, 0.5f);
    FxTest::run (*module, controls, signal, kLane);
    return signal;
}
} // namespace

TEST (FxGlobalDestinations, EachMovesItsValueAsItsLaneDestinationDoesAndTheirAmountsAdd)
{
    for (const auto& destinations : kDestinations)
    {
        const auto name = juce::String (destinations.type) + " destination " + juce::String ((int) destinations.lane);
        const auto unmodulated = render (destinations, 0.0f, 0.0f);
        const auto byLane = render (destinations, 0.375f, 0.0f);

        EXPECT_FALSE (FxTest::identical (byLane, unmodulated)) << name << ": the lane amount is heard";
        EXPECT_TRUE (FxTest::identical (render (destinations, 0.0f, 0.375f), byLane)) << name << ": the global amount moves the same value as much";
        EXPECT_TRUE (FxTest::identical (render (destinations, 0.25f, 0.125f), byLane)) << name << ": the two amounts add";
    }
}
