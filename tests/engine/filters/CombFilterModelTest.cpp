// The comb rings at the played note, transposed two octaves down or up by the
// ends of the cutoff control.
#include "engine/filters/CombFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

namespace
{
constexpr double rate = 44100.0;
constexpr float keyHz = 220.5f; // 200 samples per period at 44.1 kHz

/** The lag (in samples) of the strongest autocorrelation peak of the comb's
        impulse response, that is the period it rings at. */
int ringingPeriod (float cutoffHz)
{
    CombFilterModel model;
    model.prepare ({ rate, 256, 2 });
    model.setParameters (cutoffHz, 0.9f, 0.5f, 0, keyHz);

    // The delay length follows the tuning one block late.
    processSignal (model, std::vector<float> (256, 0.0f), 2, 256);

    std::vector<float> impulse (8192, 0.0f);
    impulse[0] = 0.1f;
    const auto response = processSignal (model, impulse, 2, 256);

    int bestLag = 0;
    double bestCorrelation = 0.0;

    for (int lag = 20; lag < 2000; ++lag)
    {
        double correlation = 0.0;

        for (size_t n = 0; n + (size_t) lag < response.size(); ++n)
            correlation += (double) response[n] * response[n + (size_t) lag];

        if (correlation > bestCorrelation)
        {
            bestCorrelation = correlation;
            bestLag = lag;
        }
    }

    return bestLag;
}
} // namespace

TEST (CombFilterModelTest, RingsAtThePlayedNote)
{
    // The loop (delay line plus its one-sample all-pass) lasts one period of
    // the comb frequency.
    struct Case
    {
        float cutoffHz;
        double periodSamples;
    };
    const Case cases[] = {
        { 10010.0f, rate / keyHz },       // the note itself
        { 20.0f, 4.0 * rate / keyHz },    // two octaves down
        { 20000.0f, rate / keyHz / 4.0 }, // two octaves up
    };

    for (const auto& c : cases)
        EXPECT_NEAR (ringingPeriod (c.cutoffHz), c.periodSamples, 0.5) << c.cutoffHz;
}

TEST (CombFilterModelTest, NoFeedbackIsAFeedForwardComb)
{
    CombFilterModel model;
    model.prepare ({ rate, 256, 1 });
    model.setParameters (10010.0f, 0.0f, 0.5f, 0, keyHz);
    processSignal (model, std::vector<float> (256, 0.0f), 1, 256);

    std::vector<float> impulse (1024, 0.0f);
    impulse[0] = 1.0f;
    const auto response = processSignal (model, impulse, 1, 256);

    // The line is one sample shorter than the period (the feedback loop's
    // all-pass supplies the last sample), so the single echo comes at 199.
    EXPECT_FLOAT_EQ (response[0], 1.0f);
    EXPECT_NEAR (response[199], 1.0f, 1e-6f);
    EXPECT_NEAR (response[200], 0.0f, 1e-6f);
    EXPECT_NEAR (response[398], 0.0f, 1e-6f);
}
