// The step layer: ratchets, pitch offsets and velocities at their limits,
// probability and humanisation from the seeded generators, a tempo of 0,
// the transport resync, and the mended queue rules: a note is scheduled only
// when its note-off fits, and a note-on raised to the block start keeps its
// length, so nothing hangs however full the lists get. The audio path
// allocates nothing.
#include "ArpTestHarness.h"
#include "support/AllocationGuard.h"

#include <cmath>
#include <functional>
#include <map>

using ArpTesting::ArpHarness;
using ArpTesting::PlayedEvent;
using namespace OMBRIX::Arp;

namespace
{
/** A note-on with the samples until the next event of its number (-1 when none follows). */
struct PlayedNote
{
    std::int64_t time;
    int note;
    int velocity;
    std::int64_t length;

    bool operator== (const PlayedNote& o) const { return time == o.time && note == o.note && velocity == o.velocity && length == o.length; }
};

std::ostream& operator<< (std::ostream& os, const PlayedNote& n)
{
    return os << "{" << n.time << ", note " << n.note << ", vel " << n.velocity << ", len " << n.length << "}";
}

std::vector<PlayedNote> playedNotes (const std::vector<PlayedEvent>& events)
{
    std::vector<PlayedNote> notes;

    for (size_t i = 0; i < events.size(); ++i)
    {
        if (! events[i].noteOn)
            continue;

        std::int64_t length = -1;

        for (size_t j = i + 1; j < events.size() && length < 0; ++j)
            if (events[j].note == events[i].note)
                length = events[j].time - events[i].time;

        notes.push_back ({ events[i].time, events[i].note, events[i].velocity, length });
    }

    return notes;
}

void setEveryStep (ArpSettings& settings, const std::function<void (ArpStepSettings&)>& change)
{
    for (auto& step : settings.steps)
        change (step);
}
} // namespace

TEST (RiredaArpEngine, RendersTheStepSettings)
{
    struct Case
    {
        const char* name;
        int key;
        double bpm;
        std::function<void (ArpSettings&)> setUp;
        std::int64_t samples;
        std::vector<PlayedNote> expected;
    };

    // 1/16 at 48 kHz: 6000 samples at 120 bpm, 12000 at 60. Default gates 0.5 x 0.5.
    const Case cases[] = {
        { "default step: velocity round(0.8 x 127), a quarter step long", 60, 120.0, [] (ArpSettings&) {}, 12000, { { 0, 60, 102, 1500 }, { 6000, 60, 102, 1500 } } },
        { "ratchet 4 at a 12000-sample step, gate 1 x 0.5", 60, 60.0, [] (ArpSettings& s)
          {
              s.gate = 1.0f;
              s.steps[0].ratchet = 4;
          },
          12000,
          { { 0, 60, 102, 1500 }, { 3000, 60, 102, 1500 }, { 6000, 60, 102, 1500 }, { 9000, 60, 102, 1500 } } },
        { "+24 on note 120 plays 127", 120, 120.0, [] (ArpSettings& s)
          { s.steps[0].pitch = 24; },
          6000,
          { { 0, 127, 102, 1500 } } },
        { "-24 on note 10 plays 0", 10, 120.0, [] (ArpSettings& s)
          { s.steps[0].pitch = -24; },
          6000,
          { { 0, 0, 102, 1500 } } },
        { "velocity 0 sounds at 1", 60, 120.0, [] (ArpSettings& s)
          { s.steps[0].velocity = 0.0f; },
          6000,
          { { 0, 60, 1, 1500 } } },
        { "a step switched off is a rest", 60, 120.0, [] (ArpSettings& s)
          { s.steps[1].on = false; },
          18000,
          { { 0, 60, 102, 1500 }, { 12000, 60, 102, 1500 } } },
        { "probability 0 never sounds", 60, 120.0, [] (ArpSettings& s)
          { setEveryStep (s, [] (ArpStepSettings& st)
                          { st.probability = 0.0f; }); },
          600000,
          {} },
        { "the shortest gate still lasts a sample", 60, 120.0, [] (ArpSettings& s)
          {
              s.gate = 0.01f;
              s.steps[0].gate = 0.01f;
          },
          6000,
          { { 0, 60, 102, 1 } } },
    };

    for (const auto& c : cases)
    {
        ArpHarness h;
        h.transport.bpm = c.bpm;
        c.setUp (h.settings);
        h.press (c.key);
        h.run (c.samples, 256);
        h.run (24000, 256); // let the last notes end, then compare the stretch asked for
        auto notes = playedNotes (h.played);
        notes.erase (std::remove_if (notes.begin(), notes.end(), [&] (const PlayedNote& n)
                                     { return n.time >= c.samples; }),
                     notes.end());
        EXPECT_EQ (notes, c.expected) << c.name;
    }
}

TEST (RiredaArpEngine, HumanisationStaysInItsRangeAndFollowsTheSeeds)
{
    const auto play = [] (std::uint32_t stepSeed)
    {
        ArpHarness h;
        h.engine->seedRandomGenerators (5u, stepSeed);
        setEveryStep (h.settings, [] (ArpStepSettings& st)
                      {
                          st.probability = 0.5f;
                          st.humanizeTiming = 0.05f;
                          st.humanizeVelocity = -0.2f; });
        h.press (60);
        h.run (400 * 6000, 512);
        return playedNotes (h.played);
    };

    const auto notes = play (1u);
    EXPECT_GT (notes.size(), 160u);
    EXPECT_LT (notes.size(), 240u) << "about half of 400 steps";

    for (const auto& n : notes)
    {
        // Within 0.05 of a 6000-sample step of the grid, and within 20 % of velocity 102.
        const auto grid = (double) ((n.time + 3000) / 6000 * 6000);
        EXPECT_LE (std::abs ((double) n.time - grid), 301.0) << n;
        EXPECT_GE (n.velocity, 81) << n;
        EXPECT_LE (n.velocity, 123) << n;
        EXPECT_EQ (n.length, 1500) << n;
    }

    EXPECT_EQ (play (1u), notes) << "the same seeds play the same notes";
    EXPECT_NE (play (2u), notes);
}

TEST (RiredaArpEngine, ATempoOfZeroPlaysNoStepsButEndsTheNotes)
{
    ArpHarness h;
    h.settings.gate = 1.0f;
    h.settings.steps[0].gate = 1.0f; // a note as long as the step
    h.press (60);
    h.block (1000);
    ASSERT_EQ (h.noteOns().size(), 1u);
    ASSERT_EQ (h.soundingNotes(), std::vector<int> { 60 });

    h.transport.bpm = 0.0;
    h.run (60000, 1000);
    EXPECT_EQ (h.noteOns().size(), 1u) << "no steps without a tempo";
    EXPECT_TRUE (h.soundingNotes().empty()) << "the queued note-off still went out";
    EXPECT_EQ (h.engine->getNumPendingEvents(), 0);
}

TEST (RiredaArpEngine, AResyncSendsTheQueuedNoteOffsAndRestartsOnTheNextStep)
{
    ArpHarness h;
    h.settings.gate = 1.0f;
    // Every step two sub-notes, at 0 and 3000, each 3000 long.
    setEveryStep (h.settings, [] (ArpStepSettings& st)
                  {
                      st.gate = 1.0f;
                      st.ratchet = 2; });
    h.press (60);
    h.press (64);
    h.block (1000);
    ASSERT_EQ (h.soundingNotes(), std::vector<int> { 60 });
    ASSERT_EQ (h.engine->getNumPendingEvents(), 3);

    // The host jumps to sample 100000: the next multiple of the 6000-sample step is 102000.
    h.engine->resyncToHostPosition (100000.0, 120.0);
    const auto jumpedAt = h.renderedSamples;
    h.transport.blockStartSamples = 100000.0;
    h.block (1000);

    EXPECT_TRUE (h.soundingNotes().empty()) << "what sounded ended at the new position";
    const auto noteOffAtJump = std::any_of (h.played.begin(), h.played.end(), [&] (const PlayedEvent& e)
                                            { return ! e.noteOn && e.note == 60 && e.time == jumpedAt; });
    EXPECT_TRUE (noteOffAtJump);
    EXPECT_EQ (h.noteOns().size(), 1u) << "the queued note-on is dropped";

    h.run (4000, 1000);
    ASSERT_EQ (h.noteOns().size(), 2u);
    EXPECT_EQ (h.noteOns()[1].time, jumpedAt + 2000) << "the clock restarts on a step boundary";
    EXPECT_EQ (h.noteOns()[1].note, 60) << "at the start of the sequence";
    EXPECT_EQ (h.engine->getLastTriggeredStep(), 0);
}

TEST (RiredaArpEngine, NoNoteHangsWhateverTheListsHold)
{
    enum class Fills
    {
        nothing,
        blockList,
        queue
    };

    struct Case
    {
        const char* name;
        Fills fills;
        double rate, bpm;
        int blockSize, blocksHeld;
        int rateIndex;
        float gate; // global and every step's
        int ratchet;
        float humanizeTiming;
    };

    const Case cases[] = {
        // Every step at a block start, half of them humanised to before it, each note 1 sample long.
        { "early notes raised to the block start keep their length", Fills::nothing, 48000.0, 120.0, 6000, 60, 12, 0.01f, 1, -0.05f },
        // 6-sample steps of 64 sub-notes: far more events than a block's list holds.
        { "more notes than a block holds", Fills::blockList, 8000.0, 9999.0, 4096, 60, 15, 1.0f, kMaxRatchet, 0.0f },
        // Timing humanisation far beyond the parameter's range spreads notes over three seconds.
        { "more notes than the queue holds", Fills::queue, 48000.0, 9999.0, 64, 600, 15, 0.5f, 8, 4000.0f },
    };

    for (const auto& c : cases)
    {
        ArpHarness h (c.rate);
        h.transport.bpm = c.bpm;
        h.settings.rateIndex = c.rateIndex;
        h.settings.gate = c.gate;

        for (auto& step : h.settings.steps)
        {
            step.gate = c.gate;
            step.ratchet = c.ratchet;
            step.humanizeTiming = c.humanizeTiming;
        }

        for (const auto key : { 40, 52, 55, 59 })
            h.press (key);

        h.run ((std::int64_t) c.blocksHeld * c.blockSize, c.blockSize);
        EXPECT_GT (h.noteOns().size(), 20u) << c.name;

        if (c.fills == Fills::blockList)
        {
            EXPECT_EQ (h.noteOns().size(), (size_t) (c.blocksHeld * kMaxEventsPerBlock / 2)) << c.name << ": every block full";
        }

        if (c.fills == Fills::queue)
        {
            EXPECT_EQ (h.engine->getNumPendingEvents(), kMaxQueuedEvents) << c.name << ": the queue is full";
        }

        for (const auto key : { 40, 52, 55, 59 })
            h.release (key);

        // Long enough for the queue to drain at the step lengths used.
        h.run ((std::int64_t) (c.rate * 30.0), 4096);
        EXPECT_TRUE (h.soundingNotes().empty()) << c.name;
        EXPECT_EQ (h.engine->getNumPendingEvents(), 0) << c.name;

        // Stricter than nothing sounding at the end (a later note-off of the same number would
        // end a hung note too): every note-on has its own note-off.
        std::map<int, int> balance;

        for (const auto& e : h.played)
            balance[e.note] += e.noteOn ? 1 : -1;

        for (const auto& [note, count] : balance)
            EXPECT_EQ (count, 0) << c.name << ": note " << note;
    }
}

TEST (RiredaArpEngine, AFullBlockCostsWholeNotesNotNoteOffs)
{
    // One queued note-off falls due in a block that then overflows with 6-sample ratcheted steps:
    // the block's list has an odd number of places left when it fills.
    ArpHarness h (8000.0);
    h.press (60);
    h.block (100);
    ASSERT_EQ (h.engine->getNumPendingEvents(), 1);

    h.transport.bpm = 9999.0;
    h.settings.rateIndex = 15;
    h.settings.gate = 1.0f;

    for (auto& step : h.settings.steps)
    {
        step.gate = 1.0f;
        step.ratchet = 8;
    }

    h.block (4096);
    EXPECT_EQ (h.noteOns().size(), (size_t) (1 + (kMaxEventsPerBlock - 1) / 2)) << "the first note, then whole notes in the places left";

    h.release (60);
    h.run (8000, 512);
    const auto ons = std::count_if (h.played.begin(), h.played.end(), [] (const PlayedEvent& e)
                                    { return e.noteOn; });
    EXPECT_EQ ((size_t) ons, h.played.size() - (size_t) ons) << "as many note-offs as note-ons";
    EXPECT_TRUE (h.soundingNotes().empty());
}

TEST (RiredaArpEngine, TheAudioPathAllocatesNothing)
{
    ArpHarness h (44100.0);
    h.settings.mode = modeRandom;
    h.settings.octaves = 4;
    h.settings.rateIndex = 15;
    setEveryStep (h.settings, [] (ArpStepSettings& st)
                  {
                      st.ratchet = 8;
                      st.probability = 0.7f;
                      st.humanizeTiming = 0.05f;
                      st.humanizeVelocity = 0.2f; });
    h.transport.bpm = 300.0;

    juce::MidiBuffer keys, releases;
    keys.ensureSize (4096);
    releases.ensureSize (4096);

    for (int note = 0; note < 128; note += 3)
    {
        keys.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 90), note % 64);
        releases.addEvent (juce::MidiMessage::noteOff (1, note), note % 64);
    }

    OMBRIX::Testing::ScopedAllocationCounter allocations;

    for (int b = 0; b < 400; ++b)
    {
        h.settings.followHost = b % 100 >= 50;
        h.settings.ppqPosition = b * 0.1;
        h.engine->updateFromSettings (h.settings);
        h.engine->processBlock (b % 100 == 0 ? keys : b % 100 == 90 ? releases
                                                                    : h.input,
                                h.output, h.transport, 512);
        h.transport.blockStartSamples += 512;

        if (b == 200)
            h.engine->resyncToHostPosition (h.transport.blockStartSamples, 300.0);
    }

    EXPECT_EQ (allocations.count(), 0);
}
