// A few thousand hostile prompts read as Zovodev reads them: each gives the
// same reading twice, the intent keeps every value within 0..1, and the
// analysis of one (the prompt's intent and a candidate's recipe) takes
// under 2 ms however long or broken the prompt is.
#include <gtest/gtest.h>

#include "support/PromptReadingFuzz.h"

#include <time.h>

using namespace ombrix::intent;

TEST (PromptReadingFuzz, EveryPromptReadsTheSameTwiceWithinItsBoundsAndItsTime)
{
    // The thread's own CPU time: the suite runs many tests side by side, and a wall clock counts the time
    // this thread waited for a core as the analysis's own.
    const auto threadMs = []
    {
        timespec now {};
        clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
        return (double) now.tv_sec * 1000.0 + (double) now.tv_nsec / 1.0e6;
    };
    double slowestMs = 0.0;
    std::string slowest;
    int prompts = 0;

    OMBRIX::Testing::forEachFuzzedPrompt (3000, [&] (const std::string& bytes)
                                          {
        ++prompts;
        ASSERT_EQ (OMBRIX::Testing::readPromptFully (bytes), OMBRIX::Testing::readPromptFully (bytes));

        const auto prompt = promptTextFromUtf8 (bytes.data(), bytes.size());
        const auto intent = analysePrompt (prompt, {}, {});
        const auto& t = intent.targets;

        for (const auto value : { t.brightness, t.movement, t.bassEnergy, t.noisiness, t.width, t.aggression, t.warmth, t.wetness,
                                  t.pluckiness, t.sustain, t.analog, t.digital, t.metallic, t.formant })
            ASSERT_TRUE (value >= 0.0f && value <= 1.0f);

        ASSERT_FALSE (intent.descriptors.isEmpty());

        // The fastest of three runs, so a run that shared its core does not count against it.
        auto fastestMs = 1.0e9;
        for (int run = 0; run < 3; ++run)
        {
            const auto start = threadMs();
            const auto analysed = analysePrompt (prompt, {}, juce::MemoryBlock ("salt", 4));
            const auto recipe = analyseCandidateIntent (analysed, run);
            fastestMs = std::min (fastestMs, threadMs() - start);
            ASSERT_FALSE (recipe.layers.isEmpty());
        }

        if (fastestMs > slowestMs)
        {
            slowestMs = fastestMs;
            slowest = bytes.substr (0, 80);
        } });

    EXPECT_EQ (prompts, 3000);
    EXPECT_LT (slowestMs, 2.0) << "the slowest prompt began " << juce::String::fromUTF8 (slowest.data(), (int) slowest.size()).quoted();
    RecordProperty ("slowestAnalysisMs", juce::String (slowestMs, 3).toStdString());
    RecordProperty ("slowestPromptStart", juce::String::fromUTF8 (slowest.data(), (int) slowest.size()).toStdString());
}
