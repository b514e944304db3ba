// The FX modules read their amounts at the places the modulation matrix
// writes them: a route to each FX-lane destination on a lane lands exactly at
// its target's index, and each older global FX destination at its global
// index.
#include <gtest/gtest.h>

#include "engine/fx/FxModulationIndex.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationMatrix.h"

using namespace OMBRIX;

using namespace OMBRIX::Modulation;

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

// Finds the row by a linear search on its name. A name that isn't in the table records a failure
// without stopping the test, because ADD_FAILURE is not fatal, and the caller carries on with id
// 0.
int destinationIdNamed (const char* name)
{
    for (const auto& row : modulationDestinationTable)
        if (juce::String (row.name) == name)
            return row.id;

    ADD_FAILURE() << "no destination " << name;
    return 0;
}

/** The matrix output of one route from LFO1 (at 0.5) at full depth. */
ModulationOutput routeTo (int destinationId, int lane)
{
    // Only slot 0 is filled in; the other slots keep their defaults, so whatever the output holds
    // comes from this one route.
    ModulationMatrixInput input;
    input.slots[0].src = 1;
    input.slots[0].dst = destinationId;
    input.slots[0].depth = 1.0f;
    input.slots[0].lane = lane;
    // Source ids start one above their index: src 1 reads values[0]. With 0.5 there and a depth of
    // 1 the expected offset is 0.5 * 1 = 0.5, the number the tests look for.
    ModulationSourceValues sources;
    sources.values[0] = 0.5f;
    ModulationOutput output;
    return evaluateModMatrix (input, sources, output);
}
} // namespace

// Ties the order of the rows in the destination table to the order of the FxLaneTarget
// enumerators: the nth row of the lane group has to be the nth target. Reordering one without the
// other makes a route land on another target's index.
TEST (FxModulationIndex, EveryLaneTargetSitsWhereTheMatrixWritesItsRoute)
{
    auto target = 0;

    for (const auto& row : modulationDestinationTable)
    {
        if (row.group != kFxLaneDestinationGroup)
            continue;

        // Takes the lanes in turn, so target 0 is tried on lane 0, target 1 on lane 1, and so on,
        // wrapping round after kNumFxLanes targets. That covers the lane part of the index without
        // trying every pair.
        const auto lane = target % kNumFxLanes;
        const auto output = routeTo (row.id, lane);
        const auto index = (size_t) Vavavovuz::fxLaneOffsetIndex ((Target) target, lane);
        EXPECT_FLOAT_EQ (output.offsets[index], 0.5f) << row.name;

        // Sums magnitudes, so two stray offsets of opposite sign can't cancel out. The scan starts
        // at the fxLane section; offsets before it are not looked at.
        auto elsewhere = 0.0f;
        for (size_t i = OMBRIX::ModulationSection::fxLane; i < output.offsets.size(); ++i)
            if (i != index)
                elsewhere += std::abs (output.offsets[i]);

        EXPECT_EQ (elsewhere, 0.0f) << row.name;
        ++target;
    }

    // The loop only checks rows it meets, so this catches a table with too few or too many lane
    // rows.
    EXPECT_EQ (target, (int) Target::count);

    // The names where one module's targets end and the next begin.
    for (const auto& [t, name] : { std::pair { Target::delayCharacter, "Mx Delay Character" },
                                   { Target::chorusFeedback, "Mx Chorus Fdbk" },
                                   { Target::phaserCentreFreq, "Mx Phaser Centre" },
                                   { Target::distDrive, "Mx Dist Drive" },
                                   { Target::eqMidQ, "Mx EQ Mid Q" },
                                   { Target::dynScHpf, "Mx Dyn SC HPF" } })
        EXPECT_FLOAT_EQ (routeTo (destinationIdNamed (name), 5).offsets[(size_t) Vavavovuz::fxLaneOffsetIndex (t, 5)], 0.5f) << name;
}

// Compares indices without running the matrix: the enumerator's own value must equal the output
// index of the destination with that name. Each pair is looked up by name, so the order of the
// list doesn't matter.
TEST (FxModulationIndex, EveryGlobalTargetSitsAtItsDestinationsField)
{
    const std::pair<Global, const char*> globals[] = {
        { Global::distDrive, "DistDrive" },
        { Global::distMix, "DistMix" },
        { Global::distTone, "DistTone" },
        { Global::eqLowGain, "EQLow" },
        { Global::eqMidFreq, "EQMidF" },
        { Global::eqMidGain, "EQMidG" },
        { Global::eqHighGain, "EQHigh" },
        { Global::delayTime, "DelayTime" },
        { Global::delayFeedback, "DelayFdbk" },
        { Global::delayMix, "DelayMix" },
        { Global::delayTone, "DelayTone" },
        { Global::delayModRate, "DelayModRate" },
        { Global::delayModDepth, "DelayModDepth" },
        { Global::reverbSize, "ReverbSize" },
        { Global::reverbMix, "ReverbMix" },
        { Global::reverbTone, "ReverbTone" },
        { Global::reverbPreDelay, "ReverbPreDelay" },
        { Global::reverbWidth, "ReverbWidth" },
        { Global::reverbLowDecay, "ReverbLowDecay" },
        { Global::reverbCharacter, "ReverbCharacter" },
        { Global::chorusRate, "ChorusRate" },
        { Global::chorusDepth, "ChorusDepth" },
        { Global::chorusMix, "ChorusMix" },
        { Global::phaserRate, "PhaserRate" },
        { Global::phaserDepth, "PhaserDepth" },
        { Global::phaserMix, "PhaserMix" },
    };

    for (const auto& [global, name] : globals)
        EXPECT_EQ (modulationOutputIndexForDestination (destinationIdNamed (name)), (int) global) << name;
}
