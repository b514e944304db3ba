// The EQ lane rows as the snapshot sanitises them: continuous rows clamp and
// keep their last good value across a NaN, choices must be whole numbers in
// range, the mode falls back to 0, a missing parameter gives the default.
#include <gtest/gtest.h>

#include "processor/fx/OeqLaneSettings.h"

#include <limits>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Row numbers index kOeqParamSpecs. A band takes nine rows, so offset 5 in band 2 is row 9 + 5 =
// 14.
constexpr int kBand1Type = 0, kBand1Freq = 1, kBand2Slope = 9 + 5;

// Binds one row to a value that the test owns. The binding keeps a pointer to the member beside
// it, so the object has to stay where it was built; the atomic member already rules out copying.
struct BoundRow
{
    explicit BoundRow (int rowToBind, bool present = true) : row (rowToBind)
    {
        // A null pointer is how a binding says that the layout lacks the parameter.
        binding.value = present ? &value : nullptr;
        binding.kind = kOeqParamSpecs[(size_t) row].kind;
    }

    // Stores the raw value, then sanitises it as a snapshot would. The same binding serves
    // successive calls, which lets a good value from one read answer for a NaN in the next.
    float read (float raw)
    {
        value.store (raw);
        return OMBRIX::sanitiseOeqRowValue (binding, kOeqParamSpecs[(size_t) row], row);
    }

    int row;
    std::atomic<float> value { 0.0f };
    OeqLaneBindings::Binding binding;
};
} // namespace

TEST (OeqLaneSettings, SanitisesEachKindOfRow)
{
    struct Case
    {
        const char* description;
        int row;
        bool present;
        std::vector<float> raw; // read in order; the last result is checked
        float expected;
    };

    // In the infinity case 30000 is first clamped to 20000, and that clamped figure is what comes
    // back, not the raw one. Type 2.5 gives 2 because 2 is the default of band 1, not through
    // rounding; 9.0 gives 2 for the same reason.
    const Case cases[] = {
        { "frequency above range clamps", kBand1Freq, true, { 50000.0f }, 20000.0f },
        { "frequency NaN before any good value gives the default", kBand1Freq, true, { kNaN }, 80.0f },
        { "frequency NaN keeps the last good value", kBand1Freq, true, { 440.0f, kNaN }, 440.0f },
        { "infinite frequency keeps the last good clamped value", kBand1Freq, true, { 30000.0f, std::numeric_limits<float>::infinity() }, 20000.0f },
        { "band type 2.5 gives the default type", kBand1Type, true, { 2.5f }, 2.0f },
        { "band type within a millionth rounds", kBand1Type, true, { 4.0000005f }, 4.0f },
        { "band type out of range gives the default", kBand1Type, true, { 9.0f }, 2.0f },
        { "slope NaN gives the default", kBand2Slope, true, { kNaN }, 1.0f },
        { "lane mode 3 gives 0", OMBRIX::kOeqModeRow, true, { 3.0f }, 0.0f },
        { "lane mode 2", OMBRIX::kOeqModeRow, true, { 2.0f }, 2.0f },
        { "output above range clamps", OMBRIX::kOeqOutputRow, true, { 40.0f }, 24.0f },
        { "output NaN without a good value gives 0", OMBRIX::kOeqOutputRow, true, { kNaN }, 0.0f },
        { "a missing band row gives its default", kBand1Freq, false, { 1.0f }, 80.0f },
        { "a missing mode gives 0", OMBRIX::kOeqModeRow, false, { 1.0f }, 0.0f },
    };

    for (const auto& c : cases)
    {
        // A fresh binding for each case keeps a last good value from leaking into the next one,
        // which the "NaN before any good value" case depends on.
        BoundRow bound (c.row, c.present);
        float result = 0.0f;

        for (const auto raw : c.raw)
            result = bound.read (raw);

        EXPECT_FLOAT_EQ (result, c.expected) << c.description;
    }
}

TEST (OeqLaneSettings, EngineSettingsStartWithTheDefaultBandsInEveryLane)
{
    EngineSettings settings;
    const float frequencies[] = { 80.0f, 250.0f, 1000.0f, 4000.0f, 8000.0f, 50.0f };
    // Band types are whole-number choices, so they are compared exactly, while the frequencies go
    // through a float comparison.
    const int types[] = { 2, 4, 4, 4, 3, 5 };

    for (const auto& lane : settings.oeqLanes)
    {
        for (size_t b = 0; b < 6; ++b)
        {
            EXPECT_FLOAT_EQ (lane.bands[b].frequencyHz, frequencies[b]);
            EXPECT_EQ (lane.bands[b].type, types[b]);
            // The sixth band, at 50 Hz, is the one that starts disabled.
            EXPECT_EQ (lane.bands[b].enabled, b < 5);
            EXPECT_EQ (lane.bands[b].slope, 1);
        }

        EXPECT_EQ (lane.mode, 0);
        EXPECT_FLOAT_EQ (lane.outputGainDb, 0.0f);
    }

    for (const auto& lfo : settings.lfo)
    {
        EXPECT_TRUE (lfo.bipolar);
        EXPECT_FLOAT_EQ (lfo.rateHz, 0.5f);
        EXPECT_EQ (lfo.rateSync, 6);
    }

    // -1 means no lane here, because 0 is a real lane.
    EXPECT_EQ (settings.currentFxLane, -1);
    EXPECT_EQ (settings.modSlots[31].lane, -1);
    // One factor per delay tap, falling from 1.0 at the first to 0.31 at the eighth, and the same
    // in each lane.
    const float feedback[] = { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f };

    for (const auto& lane : settings.laneDelayTapFeedback)
        for (size_t t = 0; t < 8; ++t)
            EXPECT_FLOAT_EQ (lane[t], feedback[t]);
}
