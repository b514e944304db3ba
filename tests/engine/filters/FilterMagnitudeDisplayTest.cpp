// The filter display query: cutoff override, filter prefix and flat answers.
#include "engine/filters/FilterMagnitudeDisplay.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;

TEST (FilterMagnitudeDisplayTest, CutoffOverrideReplacesTheParameter)
{
    FilterDisplaySettings bandPass;
    bandPass.type = 3;
    bandPass.cutoffHz = 2000;
    bandPass.resonance = 0.3f;

    // A band-pass is 0 dB exactly at the cutoff it was given.
    EXPECT_NEAR (computeFilterMagnitudeAt (bandPass, 2000, 0.0f, 48000), 1.0, 1e-3);
    EXPECT_NEAR (computeFilterMagnitudeAt (bandPass, 800, 800.0f, 48000), 1.0, 1e-3);
    EXPECT_LT (computeFilterMagnitudeAt (bandPass, 2000, 800.0f, 48000), 0.5);
}

TEST (FilterMagnitudeDisplayTest, FlatWithoutSampleRateOrForUnknownTypes)
{
    FilterDisplaySettings settings;
    settings.cutoffHz = 500;

    EXPECT_EQ (computeFilterMagnitudeAt (settings, 5000, 0.0f, 0.0), 1.0);

    for (const auto type : { 13, -1, 100 })
    {
        settings.type = type;

        for (const auto f : { 20.0, 1000.0, 20000.0 })
            EXPECT_EQ (computeFilterMagnitudeAt (settings, f, 0.0f, 48000), 1.0);
    }
}

TEST (FilterMagnitudeDisplayTest, IndexZeroIsFilterOneAndEveryOtherIndexFilterTwo)
{
    EXPECT_EQ (filterParameterPrefix (0), "FILTER1_");
    EXPECT_EQ (filterParameterPrefix (1), "FILTER2_");
    EXPECT_EQ (filterParameterPrefix (5), "FILTER2_");
    EXPECT_EQ (filterParameterPrefix (-1), "FILTER2_");
}
