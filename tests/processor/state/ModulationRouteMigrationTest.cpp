// The destinations that moved into the FX lanes, and what the route migration makes of a route:
// the whole table both ways, the plan for one route, and a sound saved before the lanes with a
// route to every moved destination, which loads with each route driving the parameter it names.
#include <gtest/gtest.h>

#include "processor/state/ModulationRouteMigration.h"
#include "engine/fx/FxModulationIndex.h"
#include "engine/modulation/ModulationOutput.h"
#include "processor/modulation/ModulationRoutes.h"
#include "processor/state/StateTestHelpers.h"
#include "support/RenderHarness.h"

#include <algorithm>
#include <iterator>
#include <map>

using namespace OMBRIX;

using namespace Vavavovuz;

TEST (ModulationRouteMigration, MovedDestinationsMapToTheirLaneIdsAndOthersToThemselves)
{
    const std::pair<int, int> cases[] = { { 41, 159 }, { 47, 165 }, { 48, 134 }, { 53, 139 }, { 65, 140 }, { 66, 141 }, { 67, 147 }, { 72, 152 }, { 129, 142 }, { 133, 146 }, { 0, 0 }, { 40, 40 }, { 54, 54 }, { 134, 134 }, { 246, 246 } };

    for (const auto& [from, to] : cases)
        EXPECT_EQ (ombrix::mapLegacyModulationDestination (from), to) << from;
}

TEST (ModulationRouteMigration, RoutesFollowTheirDestinationIntoTheLanesOfTheCurrentChain)
{
    const auto target = [] (int destination, int lane, const char* parameterId, const char* display)
    {
        FxModTarget t;
        t.destinationId = destination;
        t.lane = lane;
        t.laneParameterId = parameterId;
        t.displayText = display;
        return t;
    };

    // Two lanes hold a module with destination 134; the first listed is lane 3.
    const std::vector<FxModTarget> chain { target (140, 1, "lane1_mix", "Delay 1 · Mix"),
                                           target (134, 3, "lane3_drive", "Drive 3 · Drive"),
                                           target (134, 3, "lane3_tone", "Drive 3 · Tone"),
                                           target (134, 5, "lane5_drive", "Drive 5 · Drive") };

    struct Case
    {
        const char* name;
        int destination;
        int lane;
        const char* parameterId;
        const std::vector<FxModTarget>* targets;
        int expectedDestination;
        bool moved;
        int expectedLane; ///< -1: the route's lane properties are left alone
        const char* expectedParameterId;
    };

    const std::vector<FxModTarget> none;
    const Case cases[] = {
        { "old id without a lane moves to the first lane that has it", 48, -1, "", &chain, 134, true, 3, "lane3_drive" },
        { "old id keeps its id while the chain has no such target", 48, -1, "", &none, 48, false, -1, "" },
        { "old id with no target of its new id stays", 41, -1, "", &chain, 41, false, -1, "" },
        { "old id that already has a lane is not moved", 48, 5, "", &chain, 48, false, -1, "" },
        { "a destination that never moved is left alone", 12, -1, "", &chain, 12, false, -1, "" },
        { "a lane destination takes its lane's target", 134, 5, "", &chain, 134, false, 5, "lane5_drive" },
        { "a lane destination keeps the parameter it names", 134, 3, "lane3_tone", &chain, 134, false, 3, "lane3_tone" },
        { "an unknown parameter id falls back to the lane's first target", 134, 3, "gone", &chain, 134, false, 3, "lane3_drive" },
        { "a lane past the last is never found", 134, 9, "", &chain, 134, false, -1, "" },
        { "a lane that holds no such module is left alone", 134, 1, "", &chain, 134, false, -1, "" },
    };

    for (const auto& c : cases)
    {
        const auto plan = ombrix::planRouteMigration (c.destination, c.lane, c.parameterId, *c.targets);
        EXPECT_EQ (plan.destinationId, c.expectedDestination) << c.name;
        EXPECT_EQ (plan.destinationMoved, c.moved) << c.name;
        ASSERT_EQ (plan.laneTarget.has_value(), c.expectedLane >= 0) << c.name;

        if (plan.laneTarget.has_value())
        {
            EXPECT_EQ (plan.laneTarget->lane, c.expectedLane) << c.name;
            EXPECT_EQ (plan.laneTarget->laneParameterId, juce::String (c.expectedParameterId)) << c.name;
        }
    }
}

namespace
{
/** The whole table of destinations that moved into the FX lanes, as the migration must hold it:
    the old global destination, the lane destination it became, and the lane parameter that
    destination moves (its suffix after "vavavovuz_<lane>_"). Written out in full here rather
    than read from the code, so one changed entry fails. */
struct MovedDestination
{
    int from;
    int to;
    const char* laneSuffix;
    Vavavovuz::FxGlobalTarget global; ///< the lane-less target a route to the old id drives
};

using G = Vavavovuz::FxGlobalTarget;
constexpr MovedDestination kMovedDestinations[] = {
    { 41, 159, "dist_drive", G::distDrive },
    { 42, 160, "dist_mix", G::distMix },
    { 43, 161, "dist_tone", G::distTone },
    { 44, 162, "eq_low_gain", G::eqLowGain },
    { 45, 163, "eq_mid_freq", G::eqMidFreq },
    { 46, 164, "eq_mid_gain", G::eqMidGain },
    { 47, 165, "eq_high_gain", G::eqHighGain },
    { 48, 134, "delay_time", G::delayTime },
    { 49, 135, "delay_feedback", G::delayFeedback },
    { 50, 136, "delay_mix", G::delayMix },
    { 51, 137, "delay_tone", G::delayTone },
    { 52, 138, "delay_mod_rate", G::delayModRate },
    { 53, 139, "delay_mod_depth", G::delayModDepth },
    { 65, 140, "reverb_size", G::reverbSize },
    { 66, 141, "reverb_mix", G::reverbMix },
    { 67, 147, "chorus_rate", G::chorusRate },
    { 68, 148, "chorus_depth", G::chorusDepth },
    { 69, 149, "chorus_mix", G::chorusMix },
    { 70, 150, "phaser_rate", G::phaserRate },
    { 71, 151, "phaser_depth", G::phaserDepth },
    { 72, 152, "phaser_mix", G::phaserMix },
    { 129, 142, "reverb_tone", G::reverbTone },
    { 130, 143, "reverb_pre_delay", G::reverbPreDelay },
    { 131, 144, "reverb_width", G::reverbWidth },
    { 132, 145, "reverb_low_decay", G::reverbLowDecay },
    { 133, 146, "reverb_character", G::reverbCharacter },
};

const MovedDestination* movedFrom (int id)
{
    for (const auto& move : kMovedDestinations)
        if (move.from == id)
            return &move;
    return nullptr;
}
} // namespace

TEST (ModulationRouteMigration, TheWholeTableOfMovedDestinationsBothWaysAndEveryOtherIdStays)
{
    ASSERT_EQ (std::size (kMovedDestinations), 26u);

    for (const auto& move : kMovedDestinations)
    {
        EXPECT_EQ (ombrix::mapLegacyModulationDestination (move.from), move.to) << "old destination " << move.from;
        EXPECT_EQ (ombrix::laneDestinationToGlobal (move.to), move.from) << "lane destination " << move.to;
    }

    // Every destination id there is, and a little beyond: what the table does not name stays itself.
    for (int id = -1; id <= 260; ++id)
    {
        const auto isNewId = std::any_of (std::begin (kMovedDestinations), std::end (kMovedDestinations), [id] (const auto& move)
                                          { return move.to == id; });
        if (movedFrom (id) == nullptr)
        {
            EXPECT_EQ (ombrix::mapLegacyModulationDestination (id), id) << id;
        }
        if (! isNewId)
        {
            EXPECT_EQ (ombrix::laneDestinationToGlobal (id), id) << id;
        }
    }
}

TEST (ModulationRouteMigration, ASoundSavedBeforeTheLanesLoadsWithEveryRouteToAMovedDestinationDrivingItsParameter)
{
    using namespace OMBRIX::Testing;

    // A sound of an earlier build: no lane parameters and no chain, so it comes up with the six-module
    // legacy chain (Distortion, EQ, Delay, Reverb, Chorus, Phaser), and one route from Macro 1 (at
    // full) to each of the 26 destinations that moved.
    RenderHarness harness;
    auto& processor = harness.getProcessor();
    const auto legacy = editedBlob (saveState (processor), [] (juce::XmlElement& xml)
                                    {
                                        for (auto* child = xml.getFirstChildElement(); child != nullptr;)
                                        {
                                            auto* next = child->getNextElement();
                                            const auto id = child->getStringAttribute ("id");
                                            if ((id.startsWith ("vavavovuz_") && ! id.contains ("_oeq_")) || child->hasTagName ("VavavovuzChain")
                                                || child->hasTagName ("VavavovuzModuleStates"))
                                                xml.removeChildElement (child, true);
                                            child = next;
                                        }
                                        std::map<juce::String, double> values { { "MACRO1", 1.0 } };
                                        int route = 1;
                                        for (const auto& move : kMovedDestinations)
                                        {
                                            const auto prefix = "MOD" + juce::String (route++);
                                            values[prefix + "_DST"] = move.from;
                                            values[prefix + "_SRC"] = 16; // Macro 1
                                            values[prefix + "_DEPTH"] = 1.0;
                                        }
                                        for (auto* child : xml.getChildWithTagNameIterator ("PARAM"))
                                            if (const auto found = values.find (child->getStringAttribute ("id")); found != values.end())
                                                child->setAttribute ("value", found->second); });

    restore (processor, legacy);
    ASSERT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 6) << "the legacy chain";
    harness.render (RenderScore(), 512); // a block reads the routes into the engine settings

    // The chain lists no lane targets for a route to move onto, so each keeps the destination it was
    // saved with, and drives the lane-less target of the parameter the table moves it to.
    ModulationOutput output;
    processor.getModulationRoutes().evaluateGlobalModulation (0, output);
    int route = 1;
    for (const auto& move : kMovedDestinations)
    {
        const auto prefix = "MOD" + juce::String (route++);
        auto* destination = processor.parameters.getParameter (prefix + "_DST");
        ASSERT_NE (destination, nullptr) << prefix;
        EXPECT_EQ (juce::roundToInt (destination->convertFrom0to1 (destination->getValue())), move.from) << prefix;
        EXPECT_NE (output.offsets[(size_t) move.global], 0.0f)
            << prefix << ", saved to destination " << move.from << ", does not drive the " << move.laneSuffix << " it moves to (" << move.to << ")";
    }
}
