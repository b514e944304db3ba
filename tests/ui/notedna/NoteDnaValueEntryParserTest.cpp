// The value entry's reader over the four kinds of target it scales for: a
// time in seconds, a time in milliseconds, a range within 0..1 and a
// frequency - with the units each accepts, the clamping and snapping of
// what it reads, and the texts it refuses.
#include "ui/notedna/NoteDnaValueEntryParser.h"

#include <gtest/gtest.h>

#include <optional>

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;

const NoteDnaTargetInfo& row (const char* parameterId)
{
    const auto* found = findNoteDnaTargetByParameterId (parameterId);
    EXPECT_NE (found, nullptr) << parameterId;
    return found != nullptr ? *found : getNoteDnaTarget (0);
}

TEST (NoteDnaValueEntryParser, ReadsNativeUnitsForEachKindOfTarget)
{
    // Attack: seconds, 0.0005..4. Grain size: milliseconds, 5..500. Mix: 0..1. Cutoff: 20..20000 Hz.
    const auto& seconds = row ("ATTACK");
    const auto& milliseconds = row ("OSC1_GRAIN_SIZE_MS");
    const auto& unit = row ("MIX");
    const auto& cutoff = row ("FILTER1_CUTOFF");
    ASSERT_EQ (seconds.valueKind, (std::uint8_t) NoteDnaValueKind::Time);
    ASSERT_GT (seconds.range.end, 1.001f);
    ASSERT_NE (milliseconds.valueKind, (std::uint8_t) NoteDnaValueKind::Time);
    ASSERT_EQ (milliseconds.range.end, 500.0f);

    const std::optional<float> refused;
    struct Case
    {
        const char* text;
        std::optional<float> seconds, milliseconds, unit, cutoff;
    };
    const Case cases[] = {
        { "1,5 s", 1.5f, 500.0f, 1.0f, 1500.0f }, // 1500 ms, clamped where the range ends sooner
        { "250ms", 0.25f, 250.0f, 1.0f, 250.0f },
        { "2 kHz", 4.0f, 500.0f, 1.0f, 2000.0f },
        { "440hz", 4.0f, 440.0f, 1.0f, 440.0f },
        { "50%", refused, refused, 0.5f, refused }, // a percentage only of a range within -1..1
        { "1e3", 4.0f, 500.0f, 1.0f, 1000.0f },
        { "", refused, refused, refused, refused },
        { "abc", refused, refused, refused, refused },
        { "1 000", refused, refused, refused, refused },
        { "inf", refused, refused, refused, refused },
        { "  0.75 sec ", 0.75f, 500.0f, 1.0f, 750.0f },
        { "+0.2", 0.2f, 5.0f, 0.2f, 20.0f },
        { "+-0.2", refused, refused, refused, refused },
        { "1e40", refused, refused, refused, refused }, // beyond a float
    };
    for (const auto& c : cases)
    {
        const std::pair<const NoteDnaTargetInfo*, std::optional<float>> columns[] = {
            { &seconds, c.seconds }, { &milliseconds, c.milliseconds }, { &unit, c.unit }, { &cutoff, c.cutoff }
        };
        for (const auto& [target, expected] : columns)
        {
            const auto parsed = parseNoteDnaValueEntry (*target, c.text);
            ASSERT_EQ (parsed.has_value(), expected.has_value()) << '"' << c.text << "\" on " << target->parameterId;
            if (expected.has_value())
            {
                EXPECT_NEAR (*parsed, *expected, std::abs (*expected) * 1.0e-5f) << '"' << c.text << "\" on " << target->parameterId;
            }
        }
    }
}

TEST (NoteDnaValueEntryParser, SnapsSteppedTargetsAndReadsTheirOwnSuffixes)
{
    const auto& semitone = row ("OSC1_SEMITONE");
    ASSERT_EQ (semitone.valueKind, (std::uint8_t) NoteDnaValueKind::Integer);
    EXPECT_EQ (parseNoteDnaValueEntry (semitone, "3.4 st"), 3.0f);
    EXPECT_EQ (parseNoteDnaValueEntry (semitone, "-2,6st"), -3.0f);
    EXPECT_EQ (parseNoteDnaValueEntry (semitone, "999"), semitone.range.end);

    EXPECT_EQ (parseNoteDnaValueEntry (row ("OSC1_FINE"), "-12.5 ct"), -12.5f);
    EXPECT_EQ (parseNoteDnaValueEntry (row ("DELTA_RATIO"), "2.5x"), 2.5f);
}
} // namespace
