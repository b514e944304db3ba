// The badge and step readout texts of the envelope editor.
#include "ui/envelopes/MsegEditorTexts.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Envelopes;

TEST (MsegEditorTexts, BadgeNamesTheFaceModeAndSteps)
{
    // A plain char literal is read by juce::String as ASCII, so the bullet has to come in through
    // fromUTF8.
    const auto bullet = juce::String::fromUTF8 (" \xe2\x80\xa2 ");
    EXPECT_EQ (msegBadgeText ({ false, false, false, 0, 0, 3 }), "DAHDSR");
    EXPECT_EQ (msegBadgeText ({ true, false, false, 0, 2, 3 }), "Env MSEG" + bullet + "anchored");
    EXPECT_EQ (msegBadgeText ({ true, false, false, 0, 3, 4 }), "Env MSEG");
    EXPECT_EQ (msegBadgeText ({ true, true, false, 0, 3, 4 }), "LFO MSEG");
    EXPECT_EQ (msegBadgeText ({ true, true, true, 1, 16, 17 }), "LFO Step" + bullet + "Sequencer" + bullet + "16 steps");
    EXPECT_EQ (msegBadgeText ({ true, true, true, 0, 0, 1 }), "LFO Step" + bullet + "Classic");
}

TEST (MsegEditorTexts, StepValuesAndReadout)
{
    // The step index counts from 0 and is shown from 1, so 2 reads S3. Levels span 48 semitones
    // around 0.5: (0.75 - 0.5) * 48 is +12.
    EXPECT_EQ (msegStepReadoutText (2, 16, 0.75), "S3/16  +12");
    EXPECT_EQ (msegStepValueText (0.5), "+0");
    EXPECT_EQ (msegStepValueText (1.0), "+24");
    // (0.35 - 0.5) * 48 is -7.2, shown rounded to -7.
    EXPECT_EQ (msegStepValueText (0.35), "-7");
}
