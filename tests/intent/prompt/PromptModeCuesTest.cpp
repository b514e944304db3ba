// Which seed mode a prompt's wording asks for, group by group in their
// order of precedence, with whole-word matching and no spelling repair.
#include <gtest/gtest.h>

#include <map>

#include "intent/prompt/PromptModeCues.h"
#include "intent/prompt/PromptWordRows.h"

using namespace ombrix::intent;

TEST (PromptModeCues, TheFirstGroupThatMatchesDecides)
{
    const auto create = std::optional<SeedMode> (SeedMode::CreateFromInit);
    const auto vary = std::optional<SeedMode> (SeedMode::VariationOfCurrent);
    const auto library = std::optional<SeedMode> (SeedMode::RetrievalSeed);
    const std::optional<SeedMode> none;

    const std::vector<std::pair<const char*, std::optional<SeedMode>>> cases {
        { "sounds like a warm pad, make it brighter", library }, // library before transform
        { "Something like a classic string pad", library },
        { "make a bass", create },
        { "make it a bass", vary }, // a transform phrase before the named sound
        { "bass", create },         // a sound-type phrase
        { "violin", create },       // an instrument word
        { "more reverb", vary },    // only the weak group
        { "reverb", vary },
        { "bright and airy", none },
        { "newest", none },         // whole words: not "new"
        { "a label", none },        // not "a la"
        { "make it briter", vary }, // "make it"; the misspelling stays
        { "brigter", none },
        { "", none },
    };

    for (const auto& [prompt, mode] : cases)
        EXPECT_EQ (detectPromptModeCues (prompt), mode) << prompt;

    EXPECT_TRUE (mentionsSoundOrInstrument (" a kalimba line "));
    EXPECT_TRUE (mentionsSoundOrInstrument (" chord stab "));
    EXPECT_FALSE (mentionsSoundOrInstrument (" bright and airy "));
}

TEST (PromptModeCues, EveryCuePhraseAloneAsksForTheModeOfItsGroup)
{
    // A weak transform word that also names a sound ("arp") is read as the sound: that group comes first.
    const std::map<juce::String, SeedMode> modeOf { { "library", SeedMode::RetrievalSeed },
                                                    { "create", SeedMode::CreateFromInit },
                                                    { "transform", SeedMode::VariationOfCurrent },
                                                    { "weak transform", SeedMode::VariationOfCurrent } };
    int phrases = 0;
    for (const auto& line : juce::StringArray::fromLines (OMBRIX::Testing::PromptWordRows::kModeCueGroups))
    {
        const auto group = line.upToFirstOccurrenceOf (" | ", false, false);
        ASSERT_EQ (modeOf.count (group), 1u) << group;
        juce::StringArray cues;
        cues.addTokens (line.fromFirstOccurrenceOf (" | ", false, false), ",", {});
        cues.trim();
        for (const auto& cue : cues)
        {
            ++phrases;
            const auto named = group == "weak transform" && mentionsSoundOrInstrument (" " + cue + " ");
            EXPECT_EQ (detectPromptModeCues (cue), std::optional<SeedMode> (named ? SeedMode::CreateFromInit : modeOf.at (group)))
                << group << ": \"" << cue << "\"";
        }
    }
    EXPECT_EQ (phrases, 10 + 17 + 75 + 34);
}
