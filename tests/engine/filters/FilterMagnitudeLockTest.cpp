// Magnitude locks of the thirteen filter types. Each row is the response of a
// model measured once from its impulse response at five frequencies, written
// here as literals: a change to a model that moves its response by more than
// the lock's tolerance fails, and the failure prints the row as measured now,
// for a commit that means to change the sound. That the response graph draws
// these same responses is FilterMagnitudeDisplayTest's to show.
#include "engine/filters/FilterModelFactory.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace OMBRIXFilters;

namespace
{
constexpr double kRate = 48000.0;
constexpr std::array<double, 5> kFrequenciesHz { { 100.0, 440.0, 1400.0, 4500.0, 12000.0 } };

/** One measured setting of a type: its controls and its response in dB at kFrequenciesHz. */
struct LockedResponse
{
    int type;
    float cutoffHz, resonance;
    int character;
    std::array<double, 5> db;
};

// Measured with the impulse response below: drive 0, note 261.63 Hz.
const LockedResponse kLockedResponses[] = {
    // 0 "LP24 Ladder"
    { 0, 300.0f, 0.2f, 0, { -0.768, -14.503, -49.642, -90.008, -127.419 } },
    { 0, 1500.0f, 0.6f, 1, { -2.936, -2.145, 7.499, -32.606, -68.478 } },
    { 0, 6000.0f, 0.4f, 2, { -2.509, -2.454, -1.917, 4.336, -25.423 } },
    // 1 "LP12"
    { 1, 300.0f, 0.2f, 0, { 1.002, -1.462, -26.408, -47.518, -68.274 } },
    { 1, 1500.0f, 0.6f, 1, { 0.038, 0.775, 16.868, -18.577, -40.180 } },
    { 1, 6000.0f, 0.4f, 2, { 0.002, 0.042, 0.436, 6.575, -13.686 } },
    // 2 "HP12"
    { 2, 300.0f, 0.2f, 0, { -18.083, 5.193, 0.398, 0.036, 0.003 } },
    { 2, 1500.0f, 0.6f, 1, { -47.001, -20.579, 15.663, 0.965, 0.084 } },
    { 2, 6000.0f, 0.4f, 2, { -72.054, -46.268, -25.723, 1.163, 1.625 } },
    // 3 "BP12"
    { 3, 300.0f, 0.2f, 0, { -8.542, 1.866, -13.005, -23.741, -34.135 } },
    { 3, 1500.0f, 0.6f, 1, { -23.511, -9.904, 16.265, -8.806, -20.048 } },
    { 3, 6000.0f, 0.4f, 2, { -36.024, -23.113, -12.643, 3.869, -6.031 } },
    // 4 "Notch"
    { 4, 300.0f, 0.2f, 0, { -0.021, -0.235, -0.008, -0.001, 0.000 } },
    { 4, 1500.0f, 0.6f, 1, { 0.000, -0.002, -0.879, -0.003, 0.000 } },
    { 4, 6000.0f, 0.4f, 2, { 0.000, 0.000, -0.002, -0.101, -0.010 } },
    // 5 "Peak"
    { 5, 300.0f, 0.2f, 0, { 1.917, 8.509, 0.786, 0.072, 0.006 } },
    { 5, 1500.0f, 0.6f, 1, { 0.077, 1.488, 22.307, 1.835, 0.168 } },
    { 5, 6000.0f, 0.4f, 2, { 0.004, 0.084, 0.853, 10.305, 3.000 } },
    // 6 "Formant"
    { 6, 300.0f, 0.2f, 0, { -21.462, 11.784, -7.558, -30.804, -40.930 } },
    { 6, 1500.0f, 0.6f, 1, { -23.015, 5.908, -9.609, -29.559, -39.552 } },
    { 6, 6000.0f, 0.4f, 2, { -27.078, -10.358, -1.943, -26.843, -35.768 } },
    // 7 "Comb"
    { 7, 300.0f, 0.2f, 0, { -12.245, -10.521, -6.984, 4.479, 4.107 } },
    { 7, 1500.0f, 0.6f, 1, { 1.784, -6.826, 0.968, 1.782, 6.558 } },
    { 7, 6000.0f, 0.4f, 2, { 1.049, 3.025, 2.950, 3.309, 2.804 } },
    // 8 "Morph"
    { 8, 300.0f, 0.2f, 0, { -1.647, -6.051, -17.668, -28.358, -38.751 } },
    { 8, 1500.0f, 0.6f, 1, { -23.984, -11.107, -3.107, -7.241, -9.819 } },
    { 8, 6000.0f, 0.4f, 2, { -10.190, -10.006, -8.549, -3.460, -8.140 } },
    // 9 "Vowel"
    { 9, 300.0f, 0.2f, 0, { -14.329, -5.203, 7.070, -10.388, -21.528 } },
    { 9, 1500.0f, 0.6f, 1, { -11.476, -34.776, 0.287, -9.412, -21.079 } },
    { 9, 6000.0f, 0.4f, 2, { -20.241, -3.711, -17.406, -2.825, -16.420 } },
    // 10 "Phase Filter"
    { 10, 300.0f, 0.2f, 0, { -0.750, -0.903, 0.751, 1.831, 0.022 } },
    { 10, 1500.0f, 0.6f, 1, { 3.026, -3.917, 4.257, -4.013, 5.401 } },
    { 10, 6000.0f, 0.4f, 2, { 3.876, 0.468, -2.161, -1.263, 3.352 } },
    // 11 "SEM"
    { 11, 300.0f, 0.2f, 0, { 1.002, -1.463, -26.408, -47.519, -68.274 } },
    { 11, 1500.0f, 0.6f, 1, { 0.942, 1.280, 12.127, -5.141, -4.330 } },
    { 11, 6000.0f, 0.4f, 2, { -4.259, -4.246, -4.107, -0.107, -3.601 } },
    // 12 "Varislope LPF"
    { 12, 300.0f, 0.2f, 0, { -0.182, -10.638, -20.246, -30.229, -37.958 } },
    { 12, 1500.0f, 0.6f, 1, { -12.676, -6.061, -15.588, -34.248, -49.523 } },
    { 12, 6000.0f, 0.4f, 2, { -9.797, -9.491, -6.596, -17.946, -38.766 } },
};

/** Lock tolerance in dB, and the level under which a response is only held to stay under it (the
    measurement's own rounding dominates down there). */
constexpr double kLockToleranceDb = 0.01;
constexpr double kFloorDb = -80.0;

/** The model's response in dB at kFrequenciesHz: an impulse of 0.01 after 8192 samples of silence
    (so every control smoother has settled), 32768 samples of response, one DFT bin per frequency. */
std::array<double, 5> measureResponse (const LockedResponse& row)
{
    constexpr int settle = 8192, length = 32768;
    constexpr float impulse = 0.01f;

    auto model = createFilterModel (row.type);
    model->prepare ({ kRate, 512, 2 });
    model->setParameters (row.cutoffHz, row.resonance, 0.0f, row.character, kDisplayKeyFrequencyHz);
    model->settleAfterReset();

    std::vector<float> input ((size_t) (settle + length), 0.0f);
    input[(size_t) settle] = impulse;
    const auto output = FilterTestHelpers::processSignal (*model, input, 2, 512);
    const std::vector<float> response (output.begin() + settle, output.end());

    std::array<double, 5> db {};

    for (size_t k = 0; k < kFrequenciesHz.size(); ++k)
        db[k] = 20.0 * std::log10 (FilterTestHelpers::dftMagnitude (response, kFrequenciesHz[k], kRate) / impulse);

    return db;
}

juce::String describe (const LockedResponse& row, const std::array<double, 5>& db)
{
    juce::String text;
    text << "{ " << row.type << ", " << juce::String (row.cutoffHz, 1) << "f, " << juce::String (row.resonance, 1) << "f, "
         << row.character << ", {";

    for (size_t k = 0; k < db.size(); ++k)
        text << (k == 0 ? " " : ", ") << juce::String (db[k], 3);

    return text + " } }";
}
} // namespace

TEST (FilterMagnitudeLock, EveryTypeKeepsItsMeasuredResponse)
{
    std::array<int, kNumFilterTypes> rowsPerType {};

    for (const auto& row : kLockedResponses)
    {
        ++rowsPerType[(size_t) row.type];
        const auto measured = measureResponse (row);

        for (size_t k = 0; k < kFrequenciesHz.size(); ++k)
        {
            if (row.db[k] < kFloorDb)
                EXPECT_LT (measured[k], kFloorDb) << "type " << row.type << " at " << kFrequenciesHz[k] << " Hz; now "
                                                  << describe (row, measured);
            else
                EXPECT_NEAR (measured[k], row.db[k], kLockToleranceDb)
                    << "type " << row.type << ", cutoff " << row.cutoffHz << " Hz, at " << kFrequenciesHz[k]
                    << " Hz; the row measures now " << describe (row, measured);
        }
    }

    for (int type = 0; type < kNumFilterTypes; ++type)
        EXPECT_EQ (rowsPerType[(size_t) type], 3) << "type " << type << " needs its three settings";
}
