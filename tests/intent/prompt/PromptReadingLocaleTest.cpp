// One table of prompt readings, as the fixture runner prints them, written
// again under a decimal-comma locale and, where the system has them, under
// the Turkish and German ones: case folding and number texts never follow
// the process locale, so every reading is the same text.
#include <gtest/gtest.h>

#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/prompt/PromptAnalysis.h"
#include "platform/JsonWriter.h"
#include "support/DecimalCommaLocale.h"

#include <clocale>
#include <regex>

using namespace ombrix::intent;
using OMBRIX::Testing::ScopedGlobalLocale;
using OMBRIX::Testing::systemLocale;

namespace
{
const char* const kPrompts[] = { "BRIGHT Dark PAD", "VIBRATO PIZZICATO STRINGS", "no reverb, intimate", "very bright riser", "liquid metallic bass" };

/** Every prompt's intent and the recipe of its third attempt, as the runner writes them. */
juce::StringArray readings()
{
    juce::StringArray lines;

    for (const auto* prompt : kPrompts)
    {
        const auto intent = analysePrompt (prompt, {}, juce::MemoryBlock ("salt", 4));
        lines.add (OMBRIX::Platform::toSingleLineJson (promptIntentToJson (intent)));
        lines.add (OMBRIX::Platform::toSingleLineJson (analyseCandidateIntent (intent, 2).toJson()));
    }

    return lines;
}
} // namespace

TEST (PromptReadingLocales, OneTableOfReadingsInEveryLocale)
{
    const auto reference = []
    { const ScopedGlobalLocale c (std::locale::classic()); return readings(); }();

    // The reference itself: upper case read as lower case, numbers with points.
    EXPECT_TRUE (reference[0].contains ("\"descriptors\": [\"dark_drone_pad\", \"dark\", \"bright\"]")) << reference[0];
    EXPECT_TRUE (reference[0].contains ("\"brightness\": 0.4")) << reference[0];
    EXPECT_TRUE (reference[2].contains ("\"soundType\": \"pluck\"")) << reference[2];
    EXPECT_FALSE (std::regex_search (reference.joinIntoString ("\n").toStdString(), std::regex ("[0-9],[0-9]"))) << "no decimal comma anywhere";

    {
        SCOPED_TRACE ("decimal comma");
        const ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
        const auto lines = readings();
        for (int i = 0; i < reference.size(); ++i)
            EXPECT_EQ (lines[i], reference[i]);
    }

    for (const auto* name : { "tr_TR.UTF-8", "de_DE.UTF-8" })
    {
        if (const auto locale = systemLocale (name))
        {
            SCOPED_TRACE (name);
            const ScopedGlobalLocale scoped (*locale);
            const auto lines = readings();
            for (int i = 0; i < reference.size(); ++i)
                EXPECT_EQ (lines[i], reference[i]);
        }
    }
}
