/*
 * Reads loosely typed JSON values without failing: a wrong type falls back to an empty value. The
 * integer readers form a chain, where korrinInt narrows the result of korrinInt64, which goes
 * through korrinNumber for doubles and texts, so the finite check and the clamps apply along the
 * way.
 */
#include "services/korrin/KorrinJsonFields.h"

#include <cmath>
#include <limits>

namespace ombrix::korrin
{
juce::var korrinMember (const juce::var& object, const char* name)
{
    if (auto* dynamic = object.getDynamicObject())
        return dynamic->getProperty (juce::Identifier (name));
    return {};
}

bool korrinHasMember (const juce::var& object, const char* name)
{
    if (auto* dynamic = object.getDynamicObject())
        return dynamic->hasProperty (juce::Identifier (name));
    return false;
}

juce::String korrinText (const juce::var& value)
{
    if (value.isVoid() || value.isUndefined() || value.isObject() || value.isArray())
        return {};
    return value.toString();
}

double korrinNumber (const juce::var& value)
{
    double number = 0.0;
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        number = static_cast<double> (value);
    else if (value.isString())
        number = value.toString().trim().getDoubleValue();
    // Text such as "1e999" can parse to infinity; it reads as 0 here, so the clamp in korrinInt64
    // never meets a NaN.
    return std::isfinite (number) ? number : 0.0;
}

std::int64_t korrinInt64 (const juce::var& value)
{
    if (value.isInt() || value.isInt64() || value.isBool())
        return static_cast<juce::int64> (value);
    // A double or a numeric text: clamped to the 64-bit range before the conversion.
    const auto number = std::trunc (korrinNumber (value));
    // Just under 2^63 (about 9.22e18), so the cast stays defined; 1e30 becomes 9.2e18.
    constexpr auto limit = 9.2e18;
    return static_cast<std::int64_t> (juce::jlimit (-limit, limit, number));
}

std::int32_t korrinInt (const juce::var& value)
{
    const auto wide = korrinInt64 (value);
    return static_cast<std::int32_t> (juce::jlimit<std::int64_t> (std::numeric_limits<std::int32_t>::min(),
                                                                  std::numeric_limits<std::int32_t>::max(), wide));
}

bool korrinBool (const juce::var& value)
{
    if (value.isBool() || value.isInt() || value.isInt64())
        return static_cast<bool> (value);
    if (value.isDouble())
        return korrinNumber (value) != 0.0;
    // The text "2" is true and "0.5" is false, because texts go through the truncating integer
    // reader.
    if (value.isString())
        return value.toString().trim().equalsIgnoreCase ("true") || korrinInt64 (value) != 0;
    return false;
}

juce::var korrinObject()
{
    return juce::var (new juce::DynamicObject());
}

// Changes the object the var points to, so a const reference is enough; a non-object is left alone
// without notice.
void korrinPut (const juce::var& object, const char* name, const juce::var& value)
{
    if (auto* dynamic = object.getDynamicObject())
        dynamic->setProperty (juce::Identifier (name), value);
}

const juce::Array<juce::var>& korrinArray (const juce::var& value)
{
    // Static, so the returned reference outlives the call; in the other case it points into the
    // value's own array.
    static const juce::Array<juce::var> none;
    if (auto* array = value.getArray())
        return *array;
    return none;
}
} // namespace ombrix::korrin
