/*
 * Turns saved lock data into checked numbers and works out what a parameter plays under a lock.
 * The parsers report failure through their return value and write their output only on success.
 * The mapping and apply functions instead replace non-finite input and clamp, so they give a
 * result even for values that were never validated. In the apply path only mode 1 counts as
 * absolute; any other mode value is handled as relative.
 */
#include "engine/notedna/NoteDnaLockModel.h"

#include "engine/modulation/ModulationValueMapping.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Modulation;

namespace OMBRIX::NoteDNA
{
bool parseNoteDnaLockMode (const juce::String& text, std::uint8_t& mode) noexcept
{
    if (text == "rel")
        mode = 0;
    else if (text == "abs")
        mode = 1;
    else
        return false;

    return true;
}

bool readStrictInt (const juce::var& value, int& result)
{
    if (value.isInt())
    {
        result = (int) value;
        return true;
    }

    if (value.isInt64())
    {
        const auto wide = (juce::int64) value;

        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            return false;

        result = (int) wide;
        return true;
    }

    // Doubles and booleans end here as failures, since just integers and text are read.
    if (! value.isString())
        return false;

    const auto text = value.toString();
    auto p = text.getCharPointer();
    const auto negative = *p == '-';

    if (negative)
        ++p;

    if (p.isEmpty())
        return false;

    juce::int64 magnitude = 0;

    for (; ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (c < '0' || c > '9')
            return false;

        magnitude = magnitude * 10 + (c - '0');

        // The limit is one above the largest int so that "-2147483648" can pass; the positive
        // "2147483648" is refused after the loop. Testing after each digit also keeps a long text
        // from overflowing the 64-bit magnitude.
        if (magnitude > (juce::int64) std::numeric_limits<int>::max() + 1)
            return false;
    }

    const auto signedValue = negative ? -magnitude : magnitude;

    if (signedValue > std::numeric_limits<int>::max())
        return false;

    result = (int) signedValue;
    return true;
}

bool isValidNoteDnaLockValue (std::uint8_t mode, float value) noexcept
{
    if (! std::isfinite (value))
        return false;

    return mode == 1 ? value >= 0.0f && value <= 1.0f : value >= -1.0f && value <= 1.0f;
}

float noteDnaDiscreteToNormalised (const NoteDnaTargetInfo& row, int index) noexcept
{
    const auto lo = row.discreteMin;
    const auto hi = row.discreteMax;

    // Leaving here when lo equals hi avoids a division by zero below.
    if (row.isDiscrete == 0 || lo >= hi)
        return 0.0f;

    const auto clamped = juce::jlimit (lo, hi, index);
    return juce::jlimit (0.0f, 1.0f, (float) (clamped - lo) / (float) (hi - lo));
}

int noteDnaDiscreteIndexFromNormalised (const NoteDnaTargetInfo& row, float normalised) noexcept
{
    const auto lo = row.discreteMin;
    const auto hi = row.discreteMax;

    if (row.isDiscrete == 0 || lo >= hi)
        return lo;

    const auto x = std::isfinite (normalised) ? juce::jlimit (0.0f, 1.0f, normalised) : 0.0f;
    // With the default rounding mode ties go to the even step: on 0..3 a position of 0.5 gives 1.5
    // and so step 2, while on 0..1 it gives 0.5 and so step 0.
    const auto steps = std::nearbyint ((float) (hi - lo) * x);
    return juce::jlimit (lo, hi, lo + (int) steps);
}

namespace
{
float snapInteger (const NoteDnaTargetInfo& row, float x) noexcept
{
    const auto& range = row.range;

    if (row.valueKind != (std::uint8_t) NoteDnaValueKind::Integer || ! (range.interval > 0.0f))
        return x;

    // Steps count from the range's start, not from zero. The clamp below matters when the interval
    // does not divide the range evenly and rounding passes the end.
    const auto snapped = std::round ((x - range.start) / range.interval) * range.interval + range.start;
    return juce::jlimit (range.start, range.end, snapped);
}
} // namespace

float applyNoteDnaLock (const NoteDnaTargetInfo& row, float base, std::uint8_t mode, float value) noexcept
{
    const auto& range = row.range;
    // A base that is not a number plays as the range's start.
    const auto b = ! std::isfinite (base) || base < range.start ? range.start : juce::jmin (base, range.end);

    if (row.isDiscrete != 0)
        return b;

    if (mode == 1)
    {
        const auto v = std::isfinite (value) ? juce::jlimit (0.0f, 1.0f, value) : 0.0f;
        // On an integer row of 1..8 without skew, 0.5 maps to 4.5, which snapInteger turns into 5.
        const auto x = juce::jlimit (range.start, range.end, range.convertFrom0to1 (v));
        return snapInteger (row, x);
    }

    const auto a = std::isfinite (value) ? juce::jlimit (-1.0f, 1.0f, value) : 0.0f;

    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Frequency)
        return modulateCutoffHz (b, a);

    const auto moved = applyBipolarModulation (b, a, range);

    if (row.valueKind == (std::uint8_t) NoteDnaValueKind::Integer)
        return snapInteger (row, juce::jlimit (range.start, range.end, moved));

    return moved;
}
} // namespace OMBRIX::NoteDNA
