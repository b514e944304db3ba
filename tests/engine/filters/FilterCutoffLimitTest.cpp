// The highest frequency a filter model designs for is the same for every
// model: 0.45 × the sample rate, and never more than 20 kHz. A table over the
// thirteen types at 22.05, 44.1, 96 and 192 kHz shows that a control above
// that limit sounds exactly like the limit, while a control below it still
// acts.
#include <gtest/gtest.h>

#include "FilterTestHelpers.h"
#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterModelFactory.h"

#include <algorithm>
#include <string>

using namespace OMBRIXFilters;
using FilterTestHelpers::makeNoise;
using FilterTestHelpers::processSignal;

namespace
{
constexpr double kRates[] = { 22050.0, 44100.0, 96000.0, 192000.0 };
constexpr float kHighestNoteHz = 12543.85f; // note 127: the comb's pitch runs up to four times it
constexpr float kLowNoteHz = 220.0f;

/** The limit as it is specified, computed here rather than by the code under test. */
float specifiedLimitHz (double rate) { return std::min (20000.0f, (float) (0.45 * rate)); }

/** A model of the type with settled controls: its smoothers have reached them and its
    state is cleared, so two renders differ only by what the controls designed. */
std::vector<float> render (int type, double rate, float cutoffHz, float keyHz)
{
    auto model = createFilterModel (type);
    model->prepare ({ rate, 512, 2 });
    model->setParameters (cutoffHz, 0.6f, 0.3f, 1, keyHz);
    processSignal (*model, std::vector<float> (8192, 0.0f), 2, 512);
    model->reset();
    return processSignal (*model, makeNoise (2048, 0.5f, 5), 2, 512);
}

bool isFrequencyControlled (int type)
{
    // Formant and Vowel map the control to a formant shift, Comb to a pitch around the note.
    return type != formant && type != vowel && type != comb;
}
} // namespace

TEST (FilterCutoffLimit, TheSharedLimitIsAFixedShareOfTheRateUpTo20kHz)
{
    for (const auto rate : kRates)
    {
        EXPECT_FLOAT_EQ (maxCutoffHzFor (rate), specifiedLimitHz (rate)) << rate;
        EXPECT_FLOAT_EQ (limitCutoffHz (1.0e6f, rate), specifiedLimitHz (rate)) << rate;
        EXPECT_FLOAT_EQ (limitCutoffHz (1.0f, rate), kMinCutoffHz) << rate;
    }

    EXPECT_FLOAT_EQ (maxCutoffHzFor (22050.0), 9922.5f);
    EXPECT_FLOAT_EQ (maxCutoffHzFor (44100.0), 19845.0f);
}

TEST (FilterCutoffLimit, AboveTheLimitEveryTypeSoundsAsAtTheLimit)
{
    for (const auto rate : kRates)
    {
        const auto limit = specifiedLimitHz (rate);

        for (int type = 0; type < kNumFilterTypes; ++type)
        {
            SCOPED_TRACE ("type " + std::to_string (type) + " at " + std::to_string ((int) rate) + " Hz");

            if (isFrequencyControlled (type))
            {
                // The top of the control range, 20 kHz, lies above the limit at 22.05 and 44.1 kHz.
                EXPECT_EQ (render (type, rate, 20000.0f, kLowNoteHz), render (type, rate, limit, kLowNoteHz));
                EXPECT_NE (render (type, rate, limit, kLowNoteHz), render (type, rate, 0.9f * limit, kLowNoteHz))
                    << "below the limit the cutoff still acts";
            }
            else if (type == comb)
            {
                // Under the highest note both controls tune the comb above the limit.
                EXPECT_EQ (render (type, rate, 20000.0f, kHighestNoteHz), render (type, rate, 19000.0f, kHighestNoteHz));
                EXPECT_NE (render (type, rate, 20000.0f, kLowNoteHz), render (type, rate, 19000.0f, kLowNoteHz))
                    << "at a low note both tunings lie below the limit";
            }
            else
            {
                // The formants reach at most twice the highest table frequency (7200 Hz), below the
                // limit at every rate here, so the whole control range acts.
                EXPECT_NE (render (type, rate, 20000.0f, kLowNoteHz), render (type, rate, 19000.0f, kLowNoteHz));
            }
        }
    }
}
