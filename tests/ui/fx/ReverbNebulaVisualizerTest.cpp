// The reverb nebula: how a frame becomes level columns, where the columns sit, which history entries the
// expanded view draws and how strongly, and that the history ring keeps the newest 64 entries.
#include "support/GuiHarness.h"
#include "ui/fx/ReverbNebulaMath.h"
#include "ui/fx/ReverbNebulaVisualizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using namespace Vavavovuz;

// v must be above zero, as log10 (0) is minus infinity; the silent rows below therefore state the
// -100 floor directly. db (0.5) is about -6.02.
float db (double v)
{
    return (float) (20.0 * std::log10 (v));
}

TEST (ReverbNebula, AColumnsLevelIsMostlyItsPeakAndPartlyItsRms)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The level is 0.65 x peak + 0.35 x rms, both in dB. In the second row one value of 1 in four
    // gives a peak of 0 dB and an rms of sqrt (1 / 4) = 0.5, so about -2.11 dB. In the last row
    // the NaN adds nothing to the sum but still counts in the divisor: sqrt (3 x 0.25 / 4) is
    // about 0.433.
    const struct
    {
        std::array<float, 4> values;
        int count;
        float expected;
    } cases[] = {
        { { 0.5f, 0.5f, 0.5f, 0.5f }, 4, db (0.5) },                              // peak and rms agree
        { { 1.0f, 0.0f, 0.0f, 0.0f }, 4, 0.65f * 0.0f + 0.35f * db (0.5) },       // rms of one in four
        { { -0.1f, 0.0f, 0.0f, 0.0f }, 4, 0.65f * db (0.1) + 0.35f * db (0.05) }, // the magnitude counts
        { { 0.1f, 0.0f, 0.0f, 0.0f }, 1, db (0.1) },                              // one value: its own square
        { { 0.0f, 0.0f, 0.0f, 0.0f }, 4, -100.0f },                               // silence sits on the floor
        { { 1.0e-9f, 0.0f, 0.0f, 0.0f }, 4, -100.0f },                            // so does almost-silence
        { { 4.0f, 4.0f, 4.0f, 4.0f }, 4, 0.0f },                                  // over 0 dB is clamped
        { { nan, 0.5f, 0.5f, 0.5f }, 4, 0.65f * db (0.5) + 0.35f * db (std::sqrt (0.75 * 0.25)) },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (nebulaLevelDb (c.values.data(), c.count), c.expected, 1e-3f) << c.values[0] << " x" << c.count;
    // Zero values must give the floor without reading the pointer or dividing by the count.
    EXPECT_EQ (nebulaLevelDb (nullptr, 0), -100.0f);
}

TEST (ReverbNebula, TheDryEnvelopeIsTheInputAndTheWetTheOutput)
{
    ReverbTelemetryFrame frame;
    frame.sampleRate = 96000.0;
    frame.dryEnvelope.fill (1.0f);
    // Each of the 128 columns covers four envelope values, so column 127 covers 508 to 511. The
    // rest of the wet envelope is left at its default and must come out at the floor.
    for (size_t i = 0; i < 4; ++i)
        frame.wetEnvelope[508 + i] = 0.5f; // only the last column
    NebulaColumns entry;
    nebulaColumnsFromFrame (frame, entry);
    EXPECT_EQ (entry.input[0], 0.0f);
    EXPECT_EQ (entry.input[127], 0.0f);
    EXPECT_EQ (entry.output[0], -100.0f);
    EXPECT_NEAR (entry.output[127], db (0.5), 1e-3f);
    EXPECT_EQ (entry.sampleRate, 96000.0);
}

TEST (ReverbNebula, ColumnsAboveTwentyKilohertzShareTheRightEdge)
{
    const juce::Rectangle<float> plot (10.0f, 0.0f, 300.0f, 100.0f);
    std::array<float, NebulaColumns::kNumColumns> x {};
    // The limits fit column i standing for i / 127 of half the sample rate. At 48 kHz column 105
    // is about 19843 Hz and column 106 about 20031 Hz; at 44.1 kHz column 115 is about 19966 Hz
    // and column 116 about 20140 Hz.
    for (const auto& [rate, firstAtEdge] : { std::pair { 48000.0, 106 }, std::pair { 44100.0, 116 } })
    {
        nebulaColumnPositions (plot, rate, x);
        EXPECT_EQ (x[0], 10.0f) << "0 Hz is held to 20 Hz, the left edge";
        EXPECT_LT (x[(size_t) firstAtEdge - 1], 310.0f) << rate;
        for (int i = firstAtEdge; i < NebulaColumns::kNumColumns; ++i)
            EXPECT_FLOAT_EQ (x[(size_t) i], 310.0f) << rate << " column " << i;
        for (int i = 1; i < firstAtEdge; ++i)
            EXPECT_GT (x[(size_t) i], x[(size_t) i - 1]) << "the axis rises to the edge";
    }
    // An unusable rate must still give a drawable position, since a NaN coordinate would spoil the
    // whole path.
    nebulaColumnPositions (plot, std::numeric_limits<double>::quiet_NaN(), x);
    EXPECT_TRUE (std::isfinite (x[64]));
}

TEST (ReverbNebula, TheExpandedViewDrawsEachAgeOnceAndFadesWithAge)
{
    const struct
    {
        int historyCount;
        // Ages run from 0, the newest, in growing strides, and the list ends with the oldest
        // entry, historyCount - 1. For 20 entries the strides reach 17 and 19 closes the list. An
        // empty history still yields age 0, and 64 entries fill all 16 slots of the output array,
        // so the function's return value says how many are valid.
        std::vector<int> ages;
    } cases[] = {
        { 0, { 0 } },
        { 1, { 0 } },
        { 5, { 0, 1, 2, 3, 4 } },
        { 20, { 0, 1, 2, 3, 5, 7, 10, 13, 17, 19 } },
        { 64, { 0, 1, 2, 3, 5, 7, 10, 13, 17, 22, 28, 35, 43, 51, 58, 63 } },
    };
    for (const auto& c : cases)
    {
        std::array<int, 16> ages {};
        const int n = nebulaExpandedAges (c.historyCount, ages);
        EXPECT_EQ (std::vector<int> (ages.begin(), ages.begin() + n), c.ages) << c.historyCount;
    }

    EXPECT_NEAR (nebulaExpandedGhostAlpha (0.0f, 0.0f, 0.0f, false), 0.15f, 1e-6f) << "mix 0, size 0, the newest ghost";
    EXPECT_NEAR (nebulaExpandedGhostAlpha (1.0f, 1.0f, 1.0f, false), 0.06f, 1e-6f) << "the oldest keeps a trace";
    EXPECT_NEAR (nebulaExpandedGhostAlpha (1.0f, 1.0f, 0.0f, true), 0.5f, 1e-6f);
    // The flag scales the compact alpha by 0.4, here from 0.7 to 0.28. At the greatest age the
    // compact alpha reaches 0, while the expanded one stops at 0.06.
    EXPECT_NEAR (nebulaCompactGhostAlpha (0.5f, 0.0f, false), 0.7f, 1e-6f) << "one entry: mix * 0.6 + 0.4";
    EXPECT_NEAR (nebulaCompactGhostAlpha (0.5f, 0.0f, true), 0.28f, 1e-6f);
    EXPECT_EQ (nebulaCompactGhostAlpha (1.0f, 1.0f, false), 0.0f);
    EXPECT_EQ (nebulaAlphaByte (-0.5f), 0);
    // 0.5 x 255 = 127.5 is rounded up to 128; inputs outside 0 to 1 are clamped to the ends of the
    // byte.
    EXPECT_EQ (nebulaAlphaByte (0.5f), 128);
    EXPECT_EQ (nebulaAlphaByte (2.0f), 255);
}

TEST (ReverbNebula, TheHistoryKeepsTheNewestSixtyFourEntries)
{
    ReverbNebulaVisualizer view;
    EXPECT_EQ (view.getHistoryCount(), 0);
    ReverbTelemetryFrame frame;
    for (int i = 0; i < 70; ++i)
    {
        // The sample rate serves as a serial number for the entry. 70 pushes write 1000 to 1069,
        // so the 64 that survive run from 1069 at index 0 back to 1006 at index 63.
        frame.sampleRate = 1000.0 + i;
        view.pushTelemetryFrame (frame);
    }
    EXPECT_EQ (view.getHistoryCount(), ReverbNebulaVisualizer::kHistorySize);
    EXPECT_EQ (view.getEntry (0).sampleRate, 1069.0);
    EXPECT_EQ (view.getEntry (63).sampleRate, 1006.0);
}

TEST (ReverbNebula, TheNewestInputIsTheBrightTraceAndAnEmptyHistoryDrawsOnlyTheCard)
{
    OMBRIX::Testing::GuiHarness gui;
    ReverbNebulaVisualizer view;
    view.setSize (360, 128);
    // Taken before any push and in the compact layout, which is why the dark comparison below
    // reads row 10 in both passes.
    const auto empty = OMBRIX::Testing::GuiHarness::snapshot (view);
    ReverbTelemetryFrame frame;
    // The wet envelope stays silent, so its trace lies at the floor and cannot be what lights the
    // top row.
    frame.dryEnvelope.fill (1.0f); // 0 dB: the trace runs along the plot's top
    view.setMacroValues (0.5f, 0.5f, 0.0f);
    view.pushTelemetryFrame (frame);
    for (bool expanded : { false, true })
    {
        view.setExpandedView (expanded);
        const auto image = OMBRIX::Testing::GuiHarness::snapshot (view);
        const int top = expanded ? 11 : 10; // the plot starts 8 px inside the card
        EXPECT_GT (image.getPixelAt (180, top).getBrightness(), 0.55f) << expanded;
        EXPECT_LT (empty.getPixelAt (180, 10).getBrightness(), 0.3f);
    }
}
} // namespace
