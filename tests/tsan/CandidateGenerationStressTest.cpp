// Candidate generation under ThreadSanitizer: two generations at once on
// one set of shared inputs (the catalogues and the wavetable view are read
// by both), and a manager whose runs are replaced, cancelled and cut short
// by its destruction while its job is on a shared worker.
#include <gtest/gtest.h>

#include "intent/generation/GenerationFixtures.h"
#include "intent/generation/GenesisCandidateManager.h"

#include <thread>

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
void pumpFor (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace

TEST (CandidateGenerationStress, ConcurrentRunsShareOnlyWhatIsImmutable)
{
    const auto inputs = createInputs ("dark neuro bass with wobble");
    GenerationResult first, second;
    std::thread a ([&]
                   { first = generateGenesisCandidates (inputs); });
    std::thread b ([&]
                   { second = generateGenesisCandidates (inputs); });
    a.join();
    b.join();

    ASSERT_EQ (first.candidates.size(), second.candidates.size());
    for (int i = 0; i < first.candidates.size(); ++i)
        EXPECT_EQ (maskedDocument (first.candidates[i]), maskedDocument (second.candidates[i]));
}

TEST (CandidateGenerationStress, ManagerRunsAreReplacedCancelledAndCutShort)
{
    int delivered = 0;

    for (int round = 0; round < 4; ++round)
    {
        auto manager = std::make_unique<GenesisCandidateManager>();
        manager->startGeneration (createInputs ("warm pad"), [&] (const GenerationResult&)
                                  { ++delivered; });
        manager->startGeneration (createInputs ("plucky keys"), [&] (const GenerationResult&)
                                  { ++delivered; });
        pumpFor (20 * round);

        if (round % 2 == 0)
            manager->cancelGeneration();

        manager.reset();
        pumpFor (50);
    }

    auto manager = std::make_unique<GenesisCandidateManager>();
    manager->startGeneration (createInputs ("glassy lead"), [&] (const GenerationResult&)
                              { ++delivered; });

    for (int i = 0; i < 400 && manager->isGenerating(); ++i)
        pumpFor (25);

    EXPECT_FALSE (manager->isGenerating());
    EXPECT_GE (delivered, 1);
}
