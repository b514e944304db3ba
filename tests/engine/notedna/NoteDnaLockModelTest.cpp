// The lock model's pieces: modes, strict integers, the value rules, the
// discrete index mappings and the value a parameter takes under a lock.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaLockModel.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::NoteDNA;

TEST (NoteDnaLockModel, ModesStrictIntegersAndValueRules)
{
    // The start value 9 is neither mode, so the checks for 0 and 1 can pass only if the parser
    // writes its result.
    std::uint8_t mode = 9;
    EXPECT_TRUE (parseNoteDnaLockMode ("rel", mode));
    EXPECT_EQ (mode, 0);
    EXPECT_TRUE (parseNoteDnaLockMode ("abs", mode));
    EXPECT_EQ (mode, 1);
    // Matching is case-sensitive, and an empty string does not fall back to a default mode.
    EXPECT_FALSE (parseNoteDnaLockMode ("Abs", mode));
    EXPECT_FALSE (parseNoteDnaLockMode ("", mode));

    // Integers count if they fit an int, whatever their width. Strings may hold only digits after
    // an optional minus, so "+1", " 1" and "1.0" fail. Doubles and bools are refused even when
    // their value is whole, as with 2.0.
    const struct
    {
        juce::var value;
        bool ok;
        int result;
    } ints[] = {
        { 7, true, 7 },
        { (juce::int64) -2147483648LL, true, std::numeric_limits<int>::min() },
        { (juce::int64) 2147483648LL, false, 0 },
        { "-12", true, -12 },
        { "2147483647", true, 2147483647 },
        { "2147483648", false, 0 },
        { "-2147483648", true, std::numeric_limits<int>::min() },
        { "+1", false, 0 },
        { " 1", false, 0 },
        { "1.0", false, 0 },
        { "-", false, 0 },
        { "", false, 0 },
        { 2.0, false, 0 },
        { true, false, 0 },
    };

    for (const auto& c : ints)
    {
        int result = 0;
        EXPECT_EQ (readStrictInt (c.value, result), c.ok) << c.value.toString();
        // The output is compared only after success; what a refused value leaves in result is not
        // fixed by this test.
        if (c.ok)
        {
            EXPECT_EQ (result, c.result) << c.value.toString();
        }
    }

    // Absolute locks (mode 1) take 0 to 1, ends included; relative locks (mode 0) take -1 to 1.
    // Values that are not finite are refused.
    EXPECT_TRUE (isValidNoteDnaLockValue (1, 0.0f));
    EXPECT_TRUE (isValidNoteDnaLockValue (1, 1.0f));
    EXPECT_FALSE (isValidNoteDnaLockValue (1, -0.1f));
    EXPECT_TRUE (isValidNoteDnaLockValue (0, -1.0f));
    EXPECT_FALSE (isValidNoteDnaLockValue (0, 1.01f));
    EXPECT_FALSE (isValidNoteDnaLockValue (0, std::numeric_limits<float>::infinity()));
}

TEST (NoteDnaLockModel, DiscreteIndicesMapToAndFromTheirMirrorTiesToEven)
{
    const auto& twoChoices = *findNoteDnaTargetByParameterId ("FILTER_LINK"); // 0..1
    const auto& fourChoices = *findNoteDnaTargetByParameterId ("OSC1_WAVE");  // 0..3
    const auto& continuous = *findNoteDnaTargetByParameterId ("PAN");

    // The position is scaled by the highest index and a tie goes to the even neighbour: 0.5 * 1 =
    // 0.5 gives 0, while 0.5 * 3 = 1.5 gives 2.
    EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (twoChoices, 0.5f), 0);
    EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (twoChoices, 0.51f), 1);
    EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (fourChoices, 0.5f), 2);
    // Positions past 1 are clamped first, so 7.0 gives the last index. A continuous row has no
    // indices and answers 0.
    EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (fourChoices, 7.0f), 3);
    EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (continuous, 0.7f), 0);
    EXPECT_FLOAT_EQ (noteDnaDiscreteToNormalised (fourChoices, 2), 2.0f / 3.0f);
    // Index 9 is past the last one, 3, and ends at 1.0 instead of 9 / 3.
    EXPECT_EQ (noteDnaDiscreteToNormalised (fourChoices, 9), 1.0f);
    EXPECT_EQ (noteDnaDiscreteToNormalised (continuous, 1), 0.0f);

    // Each index must survive the trip to its normalised value and back, or a stored choice would
    // change when read again.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ (noteDnaDiscreteIndexFromNormalised (fourChoices, noteDnaDiscreteToNormalised (fourChoices, i)), i);
}

TEST (NoteDnaLockModel, ALockPlacesOrMovesTheValueInTheTargetsRange)
{
    // A row of its own: an integer target over the linear range 0..4 with interval 1.
    NoteDnaTargetInfo integer;
    integer.valueKind = (std::uint8_t) NoteDnaValueKind::Integer;
    integer.allowsRelative = 1;
    // Position 0.625 gives 0.625 * 4 = 2.5, which snaps to 3. Ties to even would give 2, so
    // integer targets round differently from the discrete indices above.
    integer.range = juce::NormalisableRange<float> (0.0f, 4.0f, 1.0f);

    const auto& cutoff = getNoteDnaTarget (OMBRIX::NoteDNA::FILTER1_CUTOFF);
    const auto& pan = *findNoteDnaTargetByParameterId ("PAN");
    const auto& voices = *findNoteDnaTargetByParameterId ("OSC1_UNISON_VOICES");
    const auto& semitone = getNoteDnaTarget (OMBRIX::NoteDNA::OSC1_SEMITONE);
    const auto& wave = *findNoteDnaTargetByParameterId ("OSC1_WAVE");

    // Mode 1 places the value in the range and ignores the base; mode 0 pushes the base by a
    // fraction of the way left. Pan at 0 pushed by 0.5 covers half the way to 1. Bases are clamped
    // first, so 5 becomes 1, and a NaN base falls to the range start, -1. Unison never drops below
    // one voice, and a discrete row ignores the lock value here.
    const struct
    {
        const char* what;
        // The row is held by reference, so the catalogue rows and the local integer target must
        // outlive this table.
        const NoteDnaTargetInfo& row;
        float base;
        std::uint8_t mode;
        float value;
        float expected;
    } cases[] = {
        { "integer at 0.5", integer, 1.0f, 1, 0.5f, 2.0f },
        { "integer at 0.625 rounds away from zero", integer, 1.0f, 1, 0.625f, 3.0f },
        { "absolute clamps its value", pan, 0.0f, 1, 2.0f, 1.0f },
        { "absolute pan centre", pan, 0.9f, 1, 0.5f, 0.0f },
        { "relative moves within the range", pan, 0.0f, 0, 0.5f, 0.5f },
        { "relative from a base beyond the range", pan, 5.0f, 0, 0.0f, 1.0f },
        { "a base that is not a number", pan, std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, -1.0f },
        { "unison to 0 gives 1", voices, 8.0f, 1, 0.0f, 1.0f },
        { "unison all the way down gives 1", voices, 8.0f, 0, -1.0f, 1.0f },
        { "cutoff absolute at 0", cutoff, 1000.0f, 1, 0.0f, 20.0f },
        { "cutoff relative at 0 keeps it", cutoff, 1000.0f, 0, 0.0f, 1000.0f },
        { "discrete rows keep the clamped base", wave, 0.5f, 1, 1.0f, 0.5f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (applyNoteDnaLock (c.row, c.base, c.mode, c.value), c.expected, 0.001f) << c.what;

    // A relative lock on an integer target lands on a whole step.
    for (const auto amount : { 0.013f, 0.26f, -0.77f })
    {
        // The result must be whole and not 0, so even an amount as small as 0.013 has to move the
        // target by at least one step from its base.
        const auto moved = applyNoteDnaLock (semitone, 0.0f, 0, amount);
        EXPECT_EQ (moved, std::round (moved)) << amount;
        EXPECT_NE (moved, 0.0f) << amount;
    }

    // A relative cutoff lock moves the frequency by the cutoff law, up for positive amounts.
    const auto up = applyNoteDnaLock (cutoff, 1000.0f, 0, 0.25f);
    const auto down = applyNoteDnaLock (cutoff, 1000.0f, 0, -0.25f);
    EXPECT_GT (up, 1000.0f);
    EXPECT_LT (down, 1000.0f);
    // A full push covers all of the remaining distance and lands on the upper end, just as
    // modulateCutoffHz does for 1000 Hz by 1.0.
    EXPECT_FLOAT_EQ (applyNoteDnaLock (cutoff, 1000.0f, 0, 1.0f), 20000.0f);
}
