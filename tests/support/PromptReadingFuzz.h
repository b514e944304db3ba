// Hostile prompts for the prompt reading: words of the lexicons with
// misspellings, negations and intensity words between every kind of
// separator, long runs of one word or one token, and raw bytes with
// invalid UTF-8, up to 4096 bytes each, the same ones on every run.
#pragma once

#include "intent/compiler/IntentAnalysisStage.h"
#include "intent/prompt/PromptAnalysis.h"
#include "intent/prompt/PromptLexicons.h"
#include "intent/prompt/PromptModeCues.h"
#include "intent/prompt/PromptText.h"
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace OMBRIX::Testing
{
/** The longest fuzzed prompt, in bytes: twice what is read. */
constexpr int kMaxFuzzPromptBytes = 4096;

/** Calls check with count prompts as raw bytes, the same ones on every run. */
inline void forEachFuzzedPrompt (int count, const std::function<void (const std::string&)>& check)
{
    using namespace ombrix::intent;
    juce::StringArray words;

    for (const auto& entry : descriptorLexicon())
        words.add (entry.phrase);
    for (const auto& entry : soundTypeLexicon())
        words.add (entry.phrase);
    for (const auto& pair : phraseSynonyms())
        words.add (pair.phrase);
    for (const auto& modifier : intensityModifiers())
        words.add (modifier.modifier);
    words.addArray (negationPrefixes());
    words.addArray ({ "close echo", "make it", "sounds like", "www.example.org", "a@b", "2024", "chord", "effects", "İ", "K" });

    const char* const separators[] = { " ", "  ", "\t", "\r\n", ",", "!!", "-", "\xc3\xbc", "\xe3\x80\x80", "\xf0\x9f\x8e\xb9" };
    juce::Random random (105);

    for (int i = 0; i < count; ++i)
    {
        std::string prompt;
        const auto limit = (size_t) (1 + random.nextInt (kMaxFuzzPromptBytes));

        switch (random.nextInt (6))
        {
            case 0: // raw bytes, most of them invalid UTF-8
                while (prompt.size() < limit)
                    prompt += (char) random.nextInt (256);
                break;

            case 1: // one word again and again, which each rewriting may lengthen
            {
                const auto word = words[random.nextInt (words.size())].toStdString();
                while (prompt.size() + word.size() + 1 < limit)
                    prompt += word + " ";
                break;
            }

            case 2: // one long token
                while (prompt.size() < limit)
                    prompt += (char) ('a' + random.nextInt (26));
                break;

            case 3: // made-up words long enough to be spelling-corrected, none alike
                while (prompt.size() < limit)
                {
                    for (int letters = 5 + random.nextInt (6); --letters >= 0;)
                        prompt += (char) ('a' + random.nextInt (26));

                    prompt += ' ';
                }
                break;

            default: // words, some misspelt, between separators, with a stray byte now and then
                while (prompt.size() < limit)
                {
                    auto word = words[random.nextInt (words.size())].toStdString();

                    if (! word.empty() && random.nextInt (4) == 0)
                        word[(size_t) random.nextInt ((int) word.size())] = (char) ('a' + random.nextInt (26));

                    if (random.nextInt (8) == 0)
                        word = std::string (random.nextBool() ? "VERY " : "no ") + word;

                    if (random.nextInt (20) == 0)
                        word += (char) (0x80 + random.nextInt (128));

                    prompt += word + separators[random.nextInt ((int) std::size (separators))];
                }
                break;
        }

        check (prompt.substr (0, limit));
    }
}

/** Everything the engine reads from one prompt's bytes, as text: the intent, the mode cue and the recipes of the
    first eight attempts. */
inline juce::String readPromptFully (const std::string& bytes)
{
    using namespace ombrix::intent;
    const auto prompt = promptTextFromUtf8 (bytes.data(), bytes.size());
    const auto intent = analysePrompt (prompt, {}, juce::MemoryBlock ("fuzz", 4));
    const auto cue = detectPromptModeCues (prompt);

    auto text = OMBRIX::Platform::toSingleLineJson (promptIntentToJson (intent)) + "\n" + (cue ? seedModeName (*cue) : juce::String ("no cue"));

    for (int attempt = 0; attempt < 8; ++attempt)
        text << "\n"
             << OMBRIX::Platform::toSingleLineJson (analyseCandidateIntent (intent, attempt).toJson());

    return text;
}
/** Reads count fuzzed prompts fully, twice each, expecting the same text: for the sanitizer builds, which look for
    what a hostile prompt does to memory and arithmetic on the way. */
inline void expectFuzzedPromptsReadTheSameTwice (int count)
{
    int prompts = 0;

    forEachFuzzedPrompt (count, [&prompts] (const std::string& bytes)
                         {
        ++prompts;
        ASSERT_EQ (readPromptFully (bytes), readPromptFully (bytes)); });

    EXPECT_EQ (prompts, count);
}
} // namespace OMBRIX::Testing
