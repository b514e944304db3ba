// A search needle finds what lower-casing the whole field and looking for the
// lower-cased, trimmed search text finds, in every script.
#include <gtest/gtest.h>

#include "processor/state/PresetSearchNeedle.h"

using namespace ombrix;

TEST (PresetSearchNeedle, FindsWhatALowerCasedCopyOfTheFieldContains)
{
    const juce::String fields[] = {
        "Padded Lead",
        "PADDED",
        "",
        "pa",
        juce::CharPointer_UTF8 ("\u00c9clair \u00c4rger"),     // Éclair Ärger
        juce::CharPointer_UTF8 ("\u03a9mega \u03c9mega"),      // Ωmega ωmega
        juce::CharPointer_UTF8 ("Stra\u00dfe"),                // Straße
        juce::CharPointer_UTF8 ("\u65e5\u672c Drone"),         // 日本 Drone
        juce::CharPointer_UTF8 ("\U0001d11e Clef \U0001d11e"), // 𝄞 Clef 𝄞
        "aaab",
    };
    const juce::String searches[] = {
        "pad",
        "  PAD ",
        "padded lead!",
        "",
        "   ",
        "a",
        "aab",
        juce::CharPointer_UTF8 ("\u00e9cl"),     // écl
        juce::CharPointer_UTF8 ("\u00c4RGER"),   // ÄRGER
        juce::CharPointer_UTF8 ("\u03c9"),       // ω
        juce::CharPointer_UTF8 ("\u00df"),       // ß
        juce::CharPointer_UTF8 ("\u672c d"),     // 本 d
        juce::CharPointer_UTF8 ("\U0001d11e c"), // 𝄞 c
        "drone ",
    };

    for (const auto& search : searches)
    {
        const PresetSearchNeedle needle (search);
        const auto lowered = search.trim().toLowerCase();
        EXPECT_EQ (needle.isEmpty(), lowered.isEmpty()) << search;
        for (const auto& field : fields)
            EXPECT_EQ (needle.isIn (field), field.toLowerCase().contains (lowered)) << "\"" << search << "\" in \"" << field << "\"";
    }
}
