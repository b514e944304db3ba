// Which seed mode a prompt's wording asks for, group by group in their
// order of precedence, with whole-word matching and no spelling repair.
#include <gtest/gtest.h>

#include "intent/prompt/PromptModeCues.h"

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
