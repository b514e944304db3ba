// AUTO's re-application on a real processor: the signature text, the debounce
// on an injected clock, the skip of a repeated signature and what forget
// and a refused Mutate leave behind.
#include "ui/oscillators/AutoMutation.h"

#include "processor/ProcessorTimer.h"
#include "processor/wavetables/TableMutation.h"
#include "support/ProcessorFixture.h"
#include "support/SteppedCalls.h"

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::UI::AutoMutation;
using OMBRIX::Testing::SteppedCalls;

// Oscillator 1 of a real processor with a helper whose delays run on the stepped clock in calls.
// The Mutate work itself still takes real time, so a test that applies one calls settle before it
// relies on the stored result.
class AutoMutationTest : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the lines below already use its processor. The
        // parameters are set before the helper exists, so their changes cannot reach it.
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        setParameter ("OSC1_MUTATE_MODE", 2.0f);
        setParameter ("OSC1_MUTATE_AMOUNT", 0.5f);
        // The lambda reads allowed through this at each call, so a test can flip the flag after
        // construction and see it in the next signature.
        auto_ = std::make_unique<AutoMutation> (
            mutation(), processor->parameters, 1, [this]
            { return allowed; },
            calls.timing());
        // Stores the stepped time of each re-application, which gives the tests both a count and
        // an exact moment to compare.
        auto_->onApplied = [this]
        {
            applied.push_back (calls.now);
        };
    }

    void TearDown() override
    {
        // The helper was built on the processor's mutation and parameters, so it goes before the
        // base fixture's teardown.
        auto_.reset();
        ProcessorFixture::TearDown();
    }

    TableMutation& mutation() { return processor->getTableMutation(); }

    /** Lets the queued Mutate finish and be installed. */
    void settle()
    {
        // Bounded at 3000 rounds of 2 ms, about 6 s, so a stuck Mutate fails instead of hanging
        // the run. The sleep is on the real clock, and the processor's timer is ticked by hand.
        for (int i = 0; i < 3000 && mutation().isMutatePending (1); ++i)
        {
            juce::Thread::sleep (2);
            processor->getProcessorTimer().tick();
        }
        ASSERT_FALSE (mutation().isMutatePending (1));
    }

    SteppedCalls calls;
    bool allowed = true;
    std::vector<double> applied;
    // Declared last, so it is also destroyed before the clock and the flag it was given.
    std::unique_ptr<AutoMutation> auto_;
};

TEST_F (AutoMutationTest, TheSignatureNamesEverythingAReapplicationDependsOn)
{
    EXPECT_TRUE (auto_->signature().isEmpty()) << "AUTO is off";
    mutation().setAutoMutateEnabled (1, true);
    const auto table = juce::String ((int) processor->parameters.getRawParameterValue ("OSC1_WT_TABLE")->load());
    // Formats a value with the seven decimals the signature uses; 0.5 becomes "0.5000000". Reading
    // the live value avoids assuming that the parameter stored exactly what was set.
    const auto fixed = [this] (const char* id)
    { return juce::String ((double) processor->parameters.getRawParameterValue (id)->load(), 7); };
    EXPECT_EQ (auto_->signature(), "osc=1|forge=0|dna=0|mode=2|amt=" + fixed ("OSC1_MUTATE_AMOUNT") + "|a=" + fixed ("OSC1_MUTATE_SMF_DENSITY")
                                       + "|b=" + fixed ("OSC1_MUTATE_SMF_DECAY") + "|c=" + fixed ("OSC1_MUTATE_SMF_GAIN")
                                       + "|seed=auto_bootstrap:table:" + table + "|table:" + table);
    EXPECT_TRUE (fixed ("OSC1_MUTATE_AMOUNT").startsWith ("0.5")) << "seven decimals, no exponent";
    EXPECT_TRUE (auto_->signature().endsWith ("|seed=auto_bootstrap:table:" + table + "|table:" + table))
        << "before the first Mutate the seed is the bootstrap key of the source: " << auto_->signature();

    allowed = false;
    EXPECT_TRUE (auto_->signature().isEmpty()) << "the owner's DNA Flux keeps AUTO dormant";
    allowed = true;

    // Once a Mutate stored its seed, the seed and the stored source table count, not the selected table.
    ASSERT_TRUE (auto_->apply());
    // The seed is read from the state only after the Mutate has been installed.
    settle();
    const auto seed = processor->parameters.state.getProperty ("OSC1_MUTATE_SEED").toString();
    ASSERT_TRUE (seed.isNotEmpty());
    EXPECT_TRUE (auto_->signature().contains ("|seed=" + seed + "|table:")) << auto_->signature();

    setParameter ("osc1_forge_mode", 1.0f);
    processor->parameters.state.setProperty ("OSC1_FORGE_JSON", "{\"a\": 1}", nullptr);
    const auto forge = auto_->signature();
    EXPECT_TRUE (forge.contains ("|forge=1|")) << forge;
    // The hash covers the recipe's text as stored, so changing one digit of it is enough for a new
    // signature.
    EXPECT_TRUE (forge.endsWith ("|forge:" + juce::String (juce::String ("{\"a\": 1}").hashCode64()))) << forge;
    processor->parameters.state.setProperty ("OSC1_FORGE_JSON", "{\"a\": 2}", nullptr);
    EXPECT_NE (auto_->signature(), forge) << "a new Forge recipe is a new source";
}

// The changes come at 0, 50 and 100 ms. Left alone, their calls would fire at 160, 210 and 260 ms;
// each schedule has to replace the one before it, so that only the last is left.
TEST_F (AutoMutationTest, ThreeChangesFiftyMillisecondsApartGiveOneReapplication160MillisecondsAfterTheLast)
{
    mutation().setAutoMutateEnabled (1, true);
    for (int i = 0; i < 3; ++i)
    {
        setParameter ("OSC1_MUTATE_AMOUNT", 0.3f + 0.1f * (float) i);
        auto_->schedule (AutoMutation::kDebounceMs);
        calls.advance (50.0);
    }
    // The loop advances 50 ms after its last schedule, so that step is taken off again to get the
    // time of the last change.
    const auto lastChange = calls.now - 50.0;
    calls.advance (1000.0);
    ASSERT_EQ (applied.size(), 1u);
    EXPECT_DOUBLE_EQ (applied[0], lastChange + 160.0);
    EXPECT_DOUBLE_EQ (auto_->getLastApplyMs(), applied[0]);
    // The new seed is part of the signature. Scheduling again before it is stored would compare
    // against a state still in motion.
    settle();

    // The first re-application stored a seed, so the same values give a new signature once more.
    auto_->schedule (AutoMutation::kDebounceMs);
    calls.advance (200.0);
    ASSERT_EQ (applied.size(), 2u);
    settle();

    // Now the signature repeats: nothing, until forget says the next one runs anyway.
    auto_->schedule (AutoMutation::kDebounceMs);
    calls.advance (200.0);
    EXPECT_EQ (applied.size(), 2u);
    // No parameter changes between the skipped run and this one, so the third application can come
    // only from the forgotten signature.
    auto_->forget();
    auto_->schedule (AutoMutation::kDebounceMs);
    calls.advance (200.0);
    EXPECT_EQ (applied.size(), 3u);
}

TEST_F (AutoMutationTest, NothingIsScheduledOrAppliedWhileAutoIsOffOrTheOwnerGoes)
{
    auto_->schedule (AutoMutation::kDebounceMs);
    EXPECT_TRUE (calls.due.empty()) << "AUTO off schedules nothing";

    mutation().setAutoMutateEnabled (1, true);
    auto_->schedule (AutoMutation::kSwitchOnDelayMs);
    mutation().setAutoMutateEnabled (1, false);
    calls.advance (100.0);
    EXPECT_TRUE (applied.empty()) << "a call that fires after AUTO went off finds an empty signature";

    mutation().setAutoMutateEnabled (1, true);
    auto_->schedule (AutoMutation::kDebounceMs);
    // The queued call stays in calls after the helper is gone, and the advance below passes its
    // due time.
    auto_.reset();
    calls.advance (200.0); // must not touch the destroyed helper
    EXPECT_TRUE (applied.empty());
}

TEST_F (AutoMutationTest, ARefusedMutateRecordsNothingSoTheNextChangeTriesAgain)
{
    mutation().setAutoMutateEnabled (1, true);
    // A stored mutation whose source slot is 0 cannot be re-applied.
    auto& state = processor->parameters.state;
    state.setProperty ("OSC1_IS_MUTATED", true, nullptr);
    state.setProperty ("OSC1_MUTATE_SRC_TABLE", 0, nullptr);
    state.setProperty ("OSC1_MUTATE_SEED", 77, nullptr);
    // A refusal must leave all three records untouched. Had the signature been kept, the next
    // schedule with the same values would count as a repeat and be skipped.
    EXPECT_FALSE (auto_->apply());
    EXPECT_TRUE (auto_->getLastSignature().isEmpty());
    EXPECT_LT (auto_->getLastApplyMs(), 0.0);
    EXPECT_TRUE (applied.empty());
}
} // namespace
