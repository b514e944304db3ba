// The fill-ins of older states: the 28 grain parameters and the 32 grain
// destinations, appended in their order, existing entries kept.
#include <gtest/gtest.h>

#include "processor/state/LegacyStateImport.h"

namespace
{
// Holds just the given entries, in the order given, so a test can predict the index where the
// filled-in ones begin.
juce::ValueTree stateWith (std::initializer_list<std::pair<const char*, double>> params)
{
    juce::ValueTree state ("PARAMS_V2");
    for (const auto& [id, value] : params)
        ombrix::appendParamChild (state, id, value);
    return state;
}
} // namespace

TEST (LegacyStateImport, AnOldStateGainsSixtyEntriesInOrder)
{
    auto state = stateWith ({ { "FILTER1_CUTOFF", 1000.0 } });
    EXPECT_EQ (ombrix::fillMissingLegacyParameters (state), 60);
    ASSERT_EQ (state.getNumChildren(), 61);

    const auto idAt = [&state] (int i)
    { return state.getChild (i).getProperty ("id").toString(); };
    // The one saved entry keeps index 0, so the 14 of OSC1 take 1 to 14, the 14 of OSC2 take 15 to
    // 28, and the 32 destinations 29 to 60.
    EXPECT_EQ (idAt (0), "FILTER1_CUTOFF");
    EXPECT_EQ (idAt (1), "OSC1_ZEROZIZODA_ENABLE");
    EXPECT_EQ (idAt (14), "OSC1_GRAIN_FREEZE");
    EXPECT_EQ (idAt (15), "OSC2_ZEROZIZODA_ENABLE");
    EXPECT_EQ (idAt (29), "MOD1_GRAIN_DST");
    EXPECT_EQ (idAt (60), "MOD32_GRAIN_DST");
    EXPECT_DOUBLE_EQ ((double) state.getChild (5).getProperty ("value"), (double) 12.0f);  // OSC1_GRAIN_DENSITY
    // 0.08f widened to double differs from the double 0.08, so the expected value goes through
    // float too.
    EXPECT_DOUBLE_EQ ((double) state.getChild (20).getProperty ("value"), (double) 0.08f); // OSC2_GRAIN_SPRAY

    EXPECT_EQ (ombrix::fillMissingLegacyParameters (state), 0) << "a second pass adds nothing";
}

TEST (LegacyStateImport, ExistingEntriesKeepTheirValuesAndIdsCompareExactly)
{
    auto state = stateWith ({ { "OSC2_GRAIN_DENSITY", 40.0 }, { "osc1_grain_position", 0.9 } });
    // The lower-case id does not count as present, so only OSC2_GRAIN_DENSITY is skipped: 60 - 1 =
    // 59.
    EXPECT_EQ (ombrix::fillMissingLegacyParameters (state), 59);
    EXPECT_DOUBLE_EQ ((double) state.getChild (0).getProperty ("value"), 40.0);
    EXPECT_TRUE (ombrix::hasParamChild (state, "OSC1_GRAIN_POSITION")) << "a different letter case is not the same id";

    // A default-constructed tree is invalid and cannot hold children, so nothing is added.
    juce::ValueTree invalid;
    EXPECT_EQ (ombrix::fillMissingLegacyParameters (invalid), 0);
}
