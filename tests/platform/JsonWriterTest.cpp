// The JSON writer lays values out as JUCE's single-line writer does, but caps
// decimal places, keeps text outside ASCII as UTF-8 and writes only valid JSON.
#include <gtest/gtest.h>

#include "platform/JsonWriter.h"
#include "support/DecimalCommaLocale.h"

#include <cmath>
#include <limits>

using OMBRIX::Platform::formatJsonDouble;
using OMBRIX::Platform::toSingleLineJson;

namespace
{
juce::var object (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    auto* o = new juce::DynamicObject();
    for (const auto& [name, value] : members)
        o->setProperty (name, value);
    return o;
}
} // namespace

TEST (JsonWriter, MatchesJuceWhereJuceIsExact)
{
    // Values whose JUCE text has at most 15 decimals and only ASCII: both writers must agree to the byte.
    juce::Array<juce::var> list { 1, -7, juce::var ((juce::int64) 1 << 40), 364.0, 1.5, 12.345678901234567,
                                  123456.78901234567, 1.0e7, 1.2345678901e10, -3.7e-27, 1.0e-6, 0.0, true, false,
                                  juce::var(), "plain \"quoted\" \\ text\n\t\r" };
    const juce::var nested = object ({ { "b", list }, { "a", object ({}) }, { "empty", juce::Array<juce::var>() }, { "inner", object ({ { "x", 2.25 } }) } });

    for (const auto& value : list)
        EXPECT_EQ (toSingleLineJson (value), juce::JSON::toString (value, true)) << value.toString();

    EXPECT_EQ (toSingleLineJson (nested), juce::JSON::toString (nested, true));
}

TEST (JsonWriter, DoublesCarryAtMostTheGivenDecimals)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        { 0.12345678901234567, "0.123456789012346" },
        { 0.5, "0.5" },
        { (double) 0.8f, "0.800000011920929" },
        { 0.000012345678901234567, "0.000012345678901" },
        { 0.1, "0.1" },
        { -2.0, "-2.0" },
        { -0.0, "0.0" }, // equal plans hash equal
        { 2.5e-7, "2.5e-7" },
        { std::numeric_limits<double>::quiet_NaN(), "null" },
        { std::numeric_limits<double>::infinity(), "null" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatJsonDouble (c.value), c.text) << c.value;

    EXPECT_EQ (formatJsonDouble (1.0 / 3.0, 4), "0.3333");

    // The same texts when the process writes numbers with a decimal comma, as a host in a German locale may set.
    const OMBRIX::Testing::ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());

    for (const auto& c : cases)
        EXPECT_EQ (formatJsonDouble (c.value), c.text) << c.value;

    EXPECT_EQ (formatJsonDouble (1.5e7), "1.5e7");
    EXPECT_EQ (formatJsonDouble (364.0), "364.0");
    EXPECT_EQ (toSingleLineJson (juce::Array<juce::var> { 0.25, 1234567.0 }), "[0.25, 1.234567e6]");
}

TEST (JsonWriter, TextStaysUtf8AndControlCharactersAreEscaped)
{
    const auto text = juce::String::fromUTF8 ("Caf\xc3\xa9 \xf0\x9f\x8e\xb9") + juce::String::charToString (7);
    const auto json = toSingleLineJson (object ({ { "name", text } }));

    EXPECT_EQ (json, juce::String::fromUTF8 ("{\"name\": \"Caf\xc3\xa9 \xf0\x9f\x8e\xb9\\u0007\"}"));
    EXPECT_EQ (juce::JSON::parse (json).getProperty ("name", {}).toString(), text);
}

TEST (JsonWriter, ObjectMembersKeepTheOrderTheyWereSet)
{
    EXPECT_EQ (toSingleLineJson (object ({ { "z", 1 }, { "a", 2 }, { "m", juce::Array<juce::var> { 1, "x" } } })),
               "{\"z\": 1, \"a\": 2, \"m\": [1, \"x\"]}");
}

TEST (JsonWriter, MultiLineLayoutMatchesJuce)
{
    // Nested objects and arrays, empty ones included, at several depths.
    const juce::var value = object ({ { "name", "Untitled" },
                                      { "x", 0.5 },
                                      { "version", 2 },
                                      { "list", juce::Array<juce::var> { object ({ { "a", juce::Array<juce::var>() }, { "b", 1 } }), object ({}), 3 } },
                                      { "empty", object ({}) },
                                      { "nested", object ({ { "deeper", object ({ { "flag", true } }) } }) } });

    EXPECT_EQ (OMBRIX::Platform::toMultiLineJson (value), juce::JSON::toString (value, false));
    EXPECT_EQ (OMBRIX::Platform::toMultiLineJson (juce::Array<juce::var>()), "[]");
    EXPECT_EQ (OMBRIX::Platform::toMultiLineJson ((double) 0.3f), "0.300000011920929") << "decimals capped in this layout too";
}
