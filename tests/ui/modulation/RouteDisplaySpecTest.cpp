// The display rule of each destination and the short names of target ids.
#include <gtest/gtest.h>

#include "ui/modulation/RouteDisplaySpec.h"

using namespace OMBRIX::UI;

TEST (RouteDisplaySpec, TheRuleOfEachRangeAndNoneOutsideTheTable)
{
    struct Case
    {
        int destination;
        RouteDisplayKind kind;
        float scale;
        const char* unit;
    };
    // Many rows sit on edges of the table. 246 still has a rule while 247 has none, -1 and 300 lie
    // outside altogether, and 55 has no rule although numbers on both sides of it do. A
    // destination without a rule gets scale 0 and an empty unit.
    const Case cases[] = {
        { 0, RouteDisplayKind::None, 0.0f, "" },
        { 1, RouteDisplayKind::SemitoneTravel, 1.0f, "stTravel" },
        { 5, RouteDisplayKind::Cents, 100.0f, "ct" },
        { 8, RouteDisplayKind::CutoffTravel, 1.0f, "cutoffTravel" },
        { 55, RouteDisplayKind::None, 0.0f, "" },
        { 57, RouteDisplayKind::LfoRate, 20.0f, "Hz" },
        { 73, RouteDisplayKind::SweepHz, 8000.0f, "Hz" },
        { 75, RouteDisplayKind::Plain, 2.0f, "" },
        { 87, RouteDisplayKind::Seconds, 2.0f, "s" },
        { 88, RouteDisplayKind::Travel, 1.0f, "travel" },
        { 120, RouteDisplayKind::RatioTravel, 1.0f, "ratioNorm" },
        { 124, RouteDisplayKind::FmDepth, 4.0f, "FM" },
        { 187, RouteDisplayKind::Plain, 200.0f, "" },
        { 191, RouteDisplayKind::Percent, 1.0f, "" },
        { 222, RouteDisplayKind::Percent, 1.0f, "" },
        { 246, RouteDisplayKind::Travel, 1.0f, "travel" },
        { 247, RouteDisplayKind::None, 0.0f, "" },
        { 300, RouteDisplayKind::None, 0.0f, "" },
        { -1, RouteDisplayKind::None, 0.0f, "" },
    };

    for (const auto& c : cases)
    {
        // The lane and the parameter id are the same for each row, because they must pass through
        // unchanged even when the destination has no rule.
        const auto spec = makeRouteDisplaySpec (c.destination, 3, "SOME_ID");
        EXPECT_EQ (spec.kind, c.kind) << c.destination;
        EXPECT_FLOAT_EQ (spec.scale, c.scale) << c.destination;
        EXPECT_EQ (spec.unit, juce::String (c.unit)) << c.destination;
        EXPECT_EQ (spec.destination, c.destination);
        EXPECT_EQ (spec.lane, 3);
        EXPECT_EQ (spec.paramId, "SOME_ID");
    }
}

TEST (ModulationTargetDisplayName, NamesTargetsByWholeIdSuffixOrTheIdItself)
{
    // The id is trimmed and matched without regard to case. "mix" needs the whole id, so "xmix"
    // falls through and comes back as it is, while "x_OSC1_PW" is found by its suffix. An
    // unmatched id gets spaces for its underscores and otherwise keeps its case, except that a
    // leading "osc1" becomes "Osc1". Blank input gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        { " mix ", "Osc Mix" },
        { "xmix", "xmix" },
        { "PAN", "Pan" },
        { "osc1_pw", "Osc1 PW" },
        { "x_OSC1_PW", "Osc1 PW" },
        { "OSC2_MUTATE_SMF_GAIN", "Mutation Gain" },
        { "LFO3_RATE", "LFO3 RATE" },
        { "FILTER1_CUTOFF", "FILTER1 CUTOFF" },
        { "osc1_forge_mode", "Osc1 forge mode" },
        { "   ", "" },
    };

    // Wrapping the expected name in a juce::String compares the text, not the addresses of two
    // literals.
    for (const auto& [id, name] : cases)
        EXPECT_EQ (modulationTargetDisplayName (id), juce::String (name)) << id;

    // The label is trimmed and compared as a whole word without regard to case, and an empty label
    // counts as generic. "Targets" shows that a mere prefix is not enough.
    EXPECT_TRUE (isGenericTargetLabel (" Target "));
    EXPECT_TRUE (isGenericTargetLabel ("PARAMETER"));
    EXPECT_TRUE (isGenericTargetLabel (""));
    EXPECT_FALSE (isGenericTargetLabel ("Targets"));
}
