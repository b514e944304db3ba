// Hostile MSEG texts for the readers of shapes: fixed seeds mutated at
// random (tokens that break numbers, brackets, duplicated runs), and a few
// hand-made ones at the readers' limits.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace OMBRIX::Testing
{
/** Calls check with count mutated texts, the same ones on every run. */
inline void forEachMutatedMsegText (int count, const std::function<void (const juce::String&)>& check)
{
    const juce::StringArray seeds {
        R"({"points":[{"t":0,"l":0,"c":0.5},{"t":0.2,"l":1},{"t":1,"l":0.25,"c":-1}],"segments":[2,5],"segTension":[0.5,-0.5]})",
        R"({"env":{"points":[{"t":0,"l":0},{"t":1,"l":1}],"segments":[1]},"lfo":{"points":[{"t":0,"l":0.5},{"t":1,"l":0.5}]}})",
        R"({"points":[{"t":0},{"t":0.25},{"t":0.5}],"segments":[16,16],"stepGridEnabled":true,"stepGridSteps":2,"stepVisualStyle":"sequencer"})",
    };
    const juce::StringArray tokens { "1e999", "-1e999", "NaN", "nan", "Infinity", "1e20", "-2147483649", "{", "}", "[", "]",
                                     ",", ":", "\"", "\"t\":", "0", "-", "e", ".", "null", "true", "\"segments\":[", "\"points\":[" };
    juce::Random random (6402);

    for (int i = 0; i < count; ++i)
    {
        auto text = seeds[random.nextInt (seeds.size())];

        for (int edits = 1 + random.nextInt (6); --edits >= 0;)
        {
            const auto at = random.nextInt (text.length() + 1);

            switch (random.nextInt (3))
            {
                case 0: text = text.substring (0, at) + tokens[random.nextInt (tokens.size())] + text.substring (at); break;
                case 1: text = text.substring (0, at) + text.substring (at + 1 + random.nextInt (8)); break;
                default: text = text.substring (0, at) + text.substring (at, at + random.nextInt (40)) + text.substring (at); break;
            }
        }

        check (text);
    }
}

/** A shape of count points, each written with the given time, level and curve texts. */
inline juce::String makeMsegTextWithPoints (int count, const juce::String& t = "0.5", const juce::String& l = "0.5", const juce::String& c = "0")
{
    juce::String text ("{\"points\":[");

    for (int i = 0; i < count; ++i)
        text << (i > 0 ? "," : "") << "{\"t\":" << (t == "i" ? juce::String (i) : t) << ",\"l\":" << l << ",\"c\":" << c << "}";

    return text + "]}";
}
} // namespace OMBRIX::Testing
