// The conversions between a Note DNA target's plain values, the values its
// locks store and the texts of its discrete indices, over catalogue rows.
#include "ui/notedna/NoteDnaValueConversions.h"

#include "processor/TarnwickAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::UI;
namespace Targets = OMBRIX::NoteDNA;

// An unknown id fails the expectation but still yields a usable reference, target 0, so the test
// runs on with the wrong row. When a later check fails too, read the id printed here first.
const NoteDnaTargetInfo& row (const char* parameterId)
{
    const auto* found = findNoteDnaTargetByParameterId (parameterId);
    EXPECT_NE (found, nullptr) << parameterId;
    return found != nullptr ? *found : getNoteDnaTarget (0);
}

// Each value picks one call in the switch below. relative and absolute go through the same
// function and differ only in the mode argument, 0 or 1.
enum class Conversion
{
    relative,
    absolute,
    clamp,
    snap,
    normalise
};

struct ConversionCase
{
    const char* what;
    const char* parameterId;
    Conversion conversion;
    // parent counts only for the two lock conversions; the clamp, snap and normalise cases leave
    // it at 0 because their calls never receive it. x is a plain value, or an index on a discrete
    // row.
    float parent, x, expected;
};

TEST (NoteDnaValueConversions, ConvertPlainValuesToStoredValuesAndRoundAsTheirRowsNeed)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    // A relative lock stores the distance from the parent divided by the room on that side, both
    // taken as range positions. From 0.5 down to 0.25 that is -0.25 / 0.5 = -0.5. On the cutoff
    // curve 1000 Hz lies at (980 / 19980)^0.45, about 0.257, so from a parent at the top it stores
    // about -0.743. The two rounding rules differ on purpose: 2.5 becomes 3 on the semitone row
    // but 2 on the discrete one.
    const ConversionCase cases[] = {
        { "REL against a parent at the top stores 0", "MIX", Conversion::relative, 1.0f, 1.0f, 0.0f },
        { "REL against a parent at the bottom reaches +1", "MIX", Conversion::relative, 0.0f, 1.0f, 1.0f },
        { "REL halfway down from a parent at 0.5", "MIX", Conversion::relative, 0.5f, 0.25f, -0.5f },
        { "REL on the cutoff curve: 1000 to 1000 Hz", "FILTER1_CUTOFF", Conversion::relative, 1000.0f, 1000.0f, 0.0f },
        { "REL on the cutoff curve: 1000 to 20000 Hz", "FILTER1_CUTOFF", Conversion::relative, 1000.0f, 20000.0f, 1.0f },
        { "REL on the cutoff curve: 20000 to 1000 Hz", "FILTER1_CUTOFF", Conversion::relative, 20000.0f, 1000.0f,
          std::pow (980.0f / 19980.0f, 0.45f) - 1.0f },
        { "ABS stores the range position of the clamped value", "MIX", Conversion::absolute, 0.0f, 7.0f, 1.0f },
        { "discrete locks store the normalised index", "FILTER1_CHARACTER", Conversion::absolute, 0.0f, 2.0f, 2.0f / 3.0f },
        { "integer rows snap halves away from zero", "OSC1_SEMITONE", Conversion::clamp, 0.0f, 2.5f, 3.0f },
        { "integer rows snap halves away from zero (0.5)", "OSC1_SEMITONE", Conversion::clamp, 0.0f, 0.5f, 1.0f },
        { "values beyond the range are clamped", "OSC1_SEMITONE", Conversion::clamp, 0.0f, 99.0f, 48.0f },
        { "a NaN reads as the range start", "OSC1_SEMITONE", Conversion::clamp, 0.0f, nan, -48.0f },
        { "discrete indices snap halves to even (0.5)", "FILTER1_CHARACTER", Conversion::snap, 0.0f, 0.5f, 0.0f },
        { "discrete indices snap halves to even (1.5)", "FILTER1_CHARACTER", Conversion::snap, 0.0f, 1.5f, 2.0f },
        { "discrete indices snap halves to even (2.5)", "FILTER1_CHARACTER", Conversion::snap, 0.0f, 2.5f, 2.0f },
        { "discrete indices stay within their bounds", "FILTER1_CHARACTER", Conversion::snap, 0.0f, 9.0f, 3.0f },
        { "a NaN index reads as the minimum", "FILTER1_CHARACTER", Conversion::snap, 0.0f, nan, 0.0f },
        { "continuous rows snap as they clamp", "OSC1_SEMITONE", Conversion::snap, 0.0f, 2.5f, 3.0f },
        { "a discrete index normalises between its bounds", "FILTER1_CHARACTER", Conversion::normalise, 0.0f, 1.0f, 1.0f / 3.0f },
        { "a continuous value normalises in its range", "OSC1_SEMITONE", Conversion::normalise, 0.0f, 0.0f, 0.5f },
        { "normalising clamps", "OSC1_SEMITONE", Conversion::normalise, 0.0f, -99.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        const auto& target = row (c.parameterId);
        float actual = 0.0f;
        switch (c.conversion)
        {
            case Conversion::relative: actual = toNoteDnaLockValue (target, c.parent, 0, c.x); break;
            case Conversion::absolute: actual = toNoteDnaLockValue (target, c.parent, 1, c.x); break;
            case Conversion::clamp: actual = clampNoteDnaValue (target, c.x); break;
            case Conversion::snap: actual = snapNoteDnaValue (target, c.x); break;
            case Conversion::normalise: actual = normaliseNoteDnaValue (target, c.x); break;
        }
        // A NaN result fails here too, since no comparison with NaN holds; the NaN inputs
        // therefore have to come out as a real range start.
        EXPECT_NEAR (actual, c.expected, 1.0e-5f) << c.what;
    }
}

TEST (NoteDnaValueConversions, NameDiscreteIndicesByTheirOwnTablesBeforeTheParameterText)
{
    TarnwickAudioProcessor processor;
    const auto* character = processor.parameters.getParameter ("FILTER1_CHARACTER");
    ASSERT_NE (character, nullptr);
    const auto& filterCharacter = getNoteDnaTarget (Targets::FILTER1_CHARACTER);

    // The last argument is the filter type, and the same index reads differently under each: index
    // 2 is "Tube" for type 0 and "Damping 6.4 kHz" for type 7.
    EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 2, character, 0.0f), "Tube");
    EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 2, character, 7.0f), "Damping 6.4 kHz");
    EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 3, character, 12.0f), "24 dB/oct");
    EXPECT_EQ (noteDnaDiscreteValueText (getNoteDnaTarget (Targets::FILTER2_CHARACTER), 0, character, 11.0f), "Low-Pass");
    // A type that is fractional, out of bounds or NaN selects no table, so the text comes from the
    // parameter at the normalised index: 2 of 0..3 gives 2/3.
    for (const auto type : { 2.5f, 13.0f, -1.0f, std::numeric_limits<float>::quiet_NaN() })
        EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 2, character, type), character->getText (2.0f / 3.0f, 128))
            << "no whole filter type " << type << ": the parameter's own text";
    EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 2, nullptr, 2.5f), "2") << "no parameter: the number";
    // Index 9 is brought down to 3, the last one, before the lookup. Without that order the table
    // would be read past its end.
    EXPECT_EQ (noteDnaDiscreteValueText (filterCharacter, 9, nullptr, 0.0f), "Hard") << "the index is clamped first";

    const char* unisonNames[] = { "Classic", "Hyper", "Diffused", "Binaural", "Chaos", "Shadow", "Fifth" };
    // Neither a parameter nor a valid filter type is passed, so these names can come only from the
    // target's own table. Both oscillators must share the seven names in this order.
    for (const auto id : { Targets::OSC1_UNISON_MODE, Targets::OSC2_UNISON_MODE })
        for (int index = 0; index < 7; ++index)
            EXPECT_EQ (noteDnaDiscreteValueText (getNoteDnaTarget (id), index, nullptr, -1.0f), unisonNames[index]);
}
} // namespace
