// DNA Flux on the processor: seeding on the first tick, the 40 ms request
// limit with a knob moving, no repeated requests while a table is on its
// way, the Forge source, the re-roll, dropping the table when switched off,
// and a held note that sounds on through it all.
#include "engine/wavetable/WavetableSet.h"
#include "processor/ProcessorTimer.h"
#include "support/ProcessorFixture.h"

#include <chrono>
#include <thread>

using namespace OMBRIX::Forge;

namespace
{
// The tests drive DNA Flux by hand, through timer ticks on the real clock or through updateDnaFlux
// with times of their own. They count requests by watching the last request time, which changes
// when a new table is asked for.
class ProcessorDnaFlux : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        setParameter ("OSC1_ENGINE_TYPE", 1.0f);
        // Slot 3 is the source table of these tests; looked up from 0 it is index 2, where the
        // first test reads its name.
        setParameter ("OSC1_WT_TABLE", 3.0f);
    }

    bool tickUntil (const std::function<bool()>& condition, const std::function<void()>& betweenTicks = {})
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        // The condition is tested before the time limit and before a tick, so one that already
        // holds returns at once. betweenTicks runs ahead of each tick, which lets a test render
        // audio while the table is being built.
        while (! condition())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;

            if (betweenTicks)
                betweenTicks();

            std::this_thread::sleep_for (std::chrono::milliseconds (2));
            processor->getProcessorTimer().tick();
        }

        return true;
    }

    bool tickUntilFluxTable()
    {
        return tickUntil ([this]
                          { return processor->getTableMutation().getOscillatorDnaFluxTable (1) != nullptr; });
    }

    juce::int64 storedSeed (int oscillator = 1) const
    {
        // 0 is the default for an absent property, so the tests read it as no seed stored, and a
        // drawn seed must differ from it.
        return (juce::int64) processor->parameters.state.getProperty ("OSC" + juce::String (oscillator) + "_DNAFLUX_SEED", (juce::int64) 0);
    }
};

TEST_F (ProcessorDnaFlux, EnablingSeedsOnTheNextTickAndBuildsOneTable)
{
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    // Setting the parameter alone stores no seed; that is left to the tick below.
    EXPECT_EQ (storedSeed(), 0);

    processor->getProcessorTimer().tick();
    const auto seed = storedSeed();
    EXPECT_NE (seed, 0);
    // This time marks the first request. If it is unchanged later on, no second request was made.
    const auto requested = processor->getTableMutation().getLastDnaFluxRequestTime (1);

    ASSERT_TRUE (tickUntilFluxTable());
    const auto table = processor->getTableMutation().getOscillatorDnaFluxTable (1);
    EXPECT_EQ (table->name, processor->getOscillatorTables().getWavetableForSlot (2)->name + " (M)");
    EXPECT_EQ (storedSeed(), seed);
    EXPECT_EQ (processor->getTableMutation().getLastDnaFluxRequestTime (1), requested) << "one request for one setting";

    // With nothing changed the ticks stay idle; oscillator 2 never started.
    for (int i = 0; i < 10; ++i)
        processor->getProcessorTimer().tick();

    // A rebuild would give a new set, so the same pointer shows that the idle ticks built nothing.
    EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (1), table);
    EXPECT_EQ (processor->getTableMutation().getLastDnaFluxRequestTime (1), requested);
    EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (2), nullptr);
    EXPECT_EQ (storedSeed (2), 0);
}

TEST_F (ProcessorDnaFlux, AMovingKnobRequestsAtMostOncePer40Milliseconds)
{
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    setParameter ("OSC2_DNAFLUX_ENABLE", 1.0f);
    processor->getProcessorTimer().tick();

    // Two seconds of 60 Hz steps, the counter starting just below its wrap, the density moving every step.
    const juce::uint32 start = 0xffffffffu - 700u;
    // The tick above has already made a request for each oscillator, on the real clock. Starting
    // from those times keeps them out of the count.
    juce::uint32 lastSeen[2] = { processor->getTableMutation().getLastDnaFluxRequestTime (1), processor->getTableMutation().getLastDnaFluxRequestTime (2) };
    int requests[2] = {};

    for (int step = 0; step < 120; ++step)
    {
        // Whole milliseconds give 0, 16, 33, 50 and so on. The counter wraps between steps 42 and
        // 43: step 42 adds 700 and lands on 0xffffffff, step 43 adds 716 and lands on 15.
        const auto now = start + (juce::uint32) (step * 1000 / 60);
        // The two knobs sweep in opposite directions, the density from 0.5 up to 1.975 and the
        // gain from 2.0 down to 0.525, and start over after 60 steps. Each step thus brings a new
        // value, and a request is held back by the time limit alone.
        setParameter ("OSC1_DNAFLUX_SMF_DENSITY", 0.5f + 1.5f * (float) (step % 60) / 60.0f);
        setParameter ("OSC2_DNAFLUX_SMF_GAIN", 2.0f - 1.5f * (float) (step % 60) / 60.0f);

        for (int oscillator = 1; oscillator <= 2; ++oscillator)
        {
            // Both oscillators are updated with the same time, so a limit shared between them
            // would show up as too few requests for one.
            processor->getTableMutation().updateDnaFlux (oscillator, now);
            const auto time = processor->getTableMutation().getLastDnaFluxRequestTime (oscillator);

            if (time != lastSeen[oscillator - 1])
            {
                // The first request of the loop is not measured, because the one before it carries
                // a real clock time that has nothing to do with start.
                if (requests[oscillator - 1] > 0)
                {
                    // Unsigned subtraction stays right across the wrap: a request at 0xffffffff
                    // followed by one at 49 gives 50, not a negative number.
                    EXPECT_GE ((juce::uint32) (time - lastSeen[oscillator - 1]), 40u) << "step " << step;
                }

                // The recorded time is the one passed in, so the limit can be tested without real
                // waiting.
                EXPECT_EQ (time, now);
                lastSeen[oscillator - 1] = time;
                ++requests[oscillator - 1];
            }
        }
    }

    for (const auto count : requests)
    {
        EXPECT_GE (count, 40); // every third step: 16.7 ms apart, the third one past 40 ms
        // With a request on every third of the 120 steps there are 40. The steps span 1983 ms,
        // which has room for 49 gaps of 40 ms and so for 50 requests at most.
        EXPECT_LE (count, 50);
    }
}

TEST_F (ProcessorDnaFlux, ARequestOnItsWayIsNotRepeatedAfterReEnabling)
{
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    processor->getProcessorTimer().tick();
    ASSERT_TRUE (tickUntilFluxTable());

    setParameter ("OSC1_DNAFLUX_ENABLE", 0.0f);
    processor->getProcessorTimer().tick();
    ASSERT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (1), nullptr);

    // Re-enabled with the same seed and settings: one request, then none while that table is built or waits.
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    // The base lies a second ahead of the real clock, well past the 40 ms limit counted from the
    // earlier request, so the first update is free to ask for a table.
    const juce::uint32 base = juce::Time::getMillisecondCounter() + 1000;
    processor->getTableMutation().updateDnaFlux (1, base);
    ASSERT_EQ (processor->getTableMutation().getLastDnaFluxRequestTime (1), base);

    // Each update comes 50 ms after the last, beyond the 40 ms limit. If no new request is made,
    // it is because the wanted table is already on its way, not because of the limit. The short
    // sleeps give the worker real time to build meanwhile.
    for (juce::uint32 t = 50; t <= 1000; t += 50)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
        processor->getTableMutation().updateDnaFlux (1, base + t);
    }

    EXPECT_EQ (processor->getTableMutation().getLastDnaFluxRequestTime (1), base);
    EXPECT_TRUE (tickUntilFluxTable());
}

TEST_F (ProcessorDnaFlux, SwitchingOffDropsTheTableOnTheNextTick)
{
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    processor->getProcessorTimer().tick();
    ASSERT_TRUE (tickUntilFluxTable());

    // A rebuild on its way when DNA Flux goes off must not bring the table back.
    setParameter ("OSC1_DNAFLUX_SMF_DECAY", 1.7f);
    // A time 100 s ahead is certain to pass the request limit, so the rebuild for the new decay is
    // asked for before DNA Flux goes off.
    processor->getTableMutation().updateDnaFlux (1, juce::Time::getMillisecondCounter() + 100000);
    setParameter ("OSC1_DNAFLUX_ENABLE", 0.0f);

    // Twenty rounds of 20 ms give the rebuild about 400 ms to finish, and a late table would be
    // caught on the tick that let it in.
    for (int i = 0; i < 20; ++i)
    {
        processor->getProcessorTimer().tick();
        EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (1), nullptr) << "tick " << i;
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }
}

TEST_F (ProcessorDnaFlux, TheForgeSourceIsTheForgeTableEvenWhenNotPlayed)
{
    ForgeSnapshot snapshot;
    snapshot.corners[1].recipe = "Metallic Bell";
    processor->getForgeHandover().storeForgeSnapshot (snapshot, 1);
    // The oscillator has a Forge table before this one too, so the wait goes by the name of the
    // new table and not by a null check.
    ASSERT_TRUE (tickUntil ([this]
                            { return processor->getOscillatorTables().getOscillatorForgeTable (1)->name == "Live Forge 1"; }));
    // With Forge mode off the oscillator plays its library table, so the name checked below can
    // come from the Forge source setting alone.
    ASSERT_LE (processor->parameters.getRawParameterValue ("osc1_forge_mode")->load(), 0.5f);

    setParameter ("OSC1_DNAFLUX_SOURCE_FORGE", 1.0f);
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    processor->getProcessorTimer().tick();
    ASSERT_TRUE (tickUntilFluxTable());
    EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (1)->name, "Live Forge 1 (M)");
    EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (1)->frames.size(), 256u);
}

TEST_F (ProcessorDnaFlux, AReRollStoresANewSeedAndOtherNumbersScheduleNothing)
{
    // -1 means that nothing was scheduled; otherwise the call returns the mode in use, which is 5
    // below.
    EXPECT_EQ (processor->getTableMutation().scheduleDnaFluxRegeneration (1, true), -1) << "DNA Flux is off";

    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    setParameter ("OSC1_DNAFLUX_MODE", 5.0f);
    // Without a stored seed one is drawn even though no re-roll was asked for, and this happens in
    // the call itself, before any tick.
    EXPECT_EQ (processor->getTableMutation().scheduleDnaFluxRegeneration (1, false), 5);
    const auto first = storedSeed();
    EXPECT_NE (first, 0);

    EXPECT_EQ (processor->getTableMutation().scheduleDnaFluxRegeneration (1, false), 5);
    EXPECT_EQ (storedSeed(), first) << "a stored seed is kept";

    EXPECT_EQ (processor->getTableMutation().scheduleDnaFluxRegeneration (1, true), 5);
    EXPECT_NE (storedSeed(), first);
    EXPECT_NE (storedSeed(), 0);

    // 0 and 3 lie just outside the oscillators 1 and 2. The update and clear calls must do nothing
    // for them, and the getters must answer with null and 0.
    for (const auto oscillator : { 0, 3 })
    {
        EXPECT_EQ (processor->getTableMutation().scheduleDnaFluxRegeneration (oscillator, true), -1);
        processor->getTableMutation().updateDnaFlux (oscillator, 1000);
        processor->getTableMutation().clearDnaFluxTable (oscillator);
        EXPECT_EQ (processor->getTableMutation().getOscillatorDnaFluxTable (oscillator), nullptr);
        EXPECT_EQ (processor->getTableMutation().getLastDnaFluxRequestTime (oscillator), 0u);
    }

    // The calls for wrong numbers must not disturb oscillator 1, whose table still has to arrive.
    EXPECT_TRUE (tickUntilFluxTable());
}

TEST_F (ProcessorDnaFlux, AHeldNoteSoundsOnThroughEnablingAndDisabling)
{
    setParameter ("OSC1_UNISON_VOICES", 1.0f);
    setParameter ("OSC1_DNAFLUX_AMOUNT", 0.5f);

    // Every rendered block is appended here, so positions such as changeStart and offStart are
    // sample indices into the whole recording.
    std::vector<float> left;
    const auto renderBlock = [&] (bool noteOn)
    {
        juce::MidiBuffer midi;

        if (noteOn)
            midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8) 100), 0);

        buffer.clear();
        processor->processBlock (buffer, midi);
        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples());
    };

    const auto largestStep = [&] (size_t from, size_t to)
    {
        auto largest = 0.0f;
        // Each sample is compared with the one before it, so the first index is at least 1. The
        // blocks lie end to end in left, which means that a jump between two blocks is found as
        // well.
        for (auto i = juce::jmax ((size_t) 1, from); i < to; ++i)
            largest = juce::jmax (largest, std::abs (left[i] - left[i - 1]));
        return largest;
    };

    const auto rms = [&] (size_t from)
    {
        double sum = 0.0;
        for (auto i = from; i < left.size(); ++i)
            sum += (double) left[i] * left[i];
        // from has to lie before the end of left; an empty range would divide by zero.
        return std::sqrt (sum / (double) (left.size() - from));
    };

    renderBlock (true);

    while (left.size() < (size_t) (0.3 * kRate))
        renderBlock (false);

    // The reference values come from the second half of the first 0.3 s, which leaves out the
    // start of the note.
    const auto steadyStep = largestStep (left.size() / 2, left.size());
    const auto steadyLevel = rms (left.size() / 2);
    // A silent note would make the comparisons below meaningless, so the test stops here unless
    // there is a clear level to measure against.
    ASSERT_GT (steadyLevel, 0.01);

    // The position is taken before the switch, so that the first block after it is part of the
    // range searched for clicks.
    const auto changeStart = left.size();
    setParameter ("OSC1_DNAFLUX_ENABLE", 1.0f);
    // A block is rendered before each tick, so the note goes on sounding while the table is built
    // and then put to use.
    ASSERT_TRUE (tickUntil ([this]
                            { return processor->getTableMutation().getOscillatorDnaFluxTable (1) != nullptr; },
                            [&]
                            { renderBlock (false); }));

    for (int b = 0; b < 20; ++b)
        renderBlock (false);

    setParameter ("OSC1_DNAFLUX_ENABLE", 0.0f);
    // The tick is what drops the table, so the blocks counted from offStart are rendered without
    // it.
    processor->getProcessorTimer().tick();
    const auto offStart = left.size();

    for (int b = 0; b < 20; ++b)
        renderBlock (false);

    // The range runs from before the enabling to the end and so covers both switches. Twice the
    // steady step is allowed, since the mutated table may have steeper waves of its own.
    EXPECT_LE (largestStep (changeStart, left.size()), steadyStep * 2.0f) << "no click beyond the note's own steps";
    EXPECT_GT (rms (offStart), 0.5 * steadyLevel) << "the note still sounds";
}
} // namespace
