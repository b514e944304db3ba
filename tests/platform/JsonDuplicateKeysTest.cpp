// A member name given twice in one object is found however it is spelled
// or hidden, while the same name in different objects, names inside
// strings and names in arrays are not mistaken for repeats.
#include <gtest/gtest.h>

#include "platform/JsonDuplicateKeys.h"

using OMBRIX::Platform::jsonHasDuplicateKeys;

TEST (JsonDuplicateKeys, RepeatsInOneObjectAreFoundAndNothingElse)
{
    const struct
    {
        const char* text;
        bool repeated;
    } cases[] = {
        { R"({"a": 1, "b": 2})", false },
        { R"({"a": 1, "a": 2})", true },
        { R"({"a": {"b": 1}, "b": {"a": 1}})", false },
        { R"({"a": [{"k": 1}, {"k": 2}]})", false },
        { R"({"x": {"k": 1, "k": 2}})", true },
        { R"({"a": {"b": 1}, "a": 2})", true },
        { R"({"a": "\"b\": 1, \"a\": 2"})", false },
        { R"({"a": 1, "\u0061": 2})", true },
        { R"({"a\"": 1, "a": 2})", false },
        { R"({"a": 'x", "a": "y', "b": 1})", false },
        { R"({"a": 1, "b": '"', "a": 2})", true },
        { R"(["a", "a", {"a": 1}])", false },
        { R"({"A": 1, "a": 2})", false },
        { R"({"a": 1})", false },
        { R"({"a": 1}})", true },
        { R"({"a)", true },
        { "{}", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (jsonHasDuplicateKeys (juce::String::fromUTF8 (c.text)), c.repeated) << c.text;
}
