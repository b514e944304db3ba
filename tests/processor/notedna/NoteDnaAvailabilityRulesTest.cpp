// Note DNA target availability through the processor's controller hooks, as
// one table of cases: each sets up a sound, then asks whether targets may be
// locked on notes and which choices a lock may take.
#include <gtest/gtest.h>

#include "processor/notedna/NoteDnaController.h"
#include "processor/TarnwickAudioProcessor.h"

#include <functional>
#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
// Runs one table of cases, each on a processor of its own. A case's setUp writes plain parameter
// values, shapes or locks, and its asks then go to the lock store's controller, which answers from
// that state. Some cases ask about two notes, to show that a lock on one leaves the other alone.
// The shape below has three points with the peak at half time, and the MSEG cases load it as JSON.
const char* const kShape = "{\"points\":[{\"t\":0,\"l\":0,\"c\":0},{\"t\":0.5,\"l\":1,\"c\":0},{\"t\":1,\"l\":0,\"c\":0}],\"segments\":[1,1]}";

struct Ask
{
    int target;
    int note;
    int index; // -1: may the target be locked; else may a discrete lock take this index
    bool expected;
};

struct Case
{
    const char* what;
    std::function<void (TarnwickAudioProcessor&)> setUp;
    std::vector<Ask> asks;
};

// Takes the plain value, such as choice index 2, and normalises it, because the host-facing setter
// works in 0..1. A failed ASSERT_NE leaves this helper and not the calling test, but it does so
// before the null pointer is used.
void set (TarnwickAudioProcessor& p, const juce::String& id, float plain)
{
    auto* parameter = p.parameters.getParameter (id);
    ASSERT_NE (parameter, nullptr) << id;
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
}

// The index picks the question: { kAmpMode, 60, 1 } asks whether choice 1 may be locked, {
// kAttack, 60, -1 } whether the target may be locked at all. Index 0 is a real choice, so the
// comparison has to include it.
bool ask (TarnwickAudioProcessor& p, const Ask& a)
{
    auto& controller = p.getNoteDnaLockStore().getController();

    if (a.index >= 0)
        return controller.isDiscreteValueAllowed (a.target, a.note, a.index);

    return controller.isNoteEditable (a.target, a.note);
}

// The target numbers are spelled out, so they do not follow a renumbering of the targets and must
// then be changed by hand.
constexpr int kAttack = 79, kAmpMsegTime = 78, kAmpMode = 187, kFilterMsegTime = 89, kFilterRateSync = 195,
              kMsegTimeScale = 111, kSampleStart = 52, kGrainSize = 44, kMod3Depth = 126, kMod5Src = 204,
              kMod5Dst = 236, kMod2GrainDst = 265, kMod4Src = 203;
} // namespace

TEST (NoteDnaAvailabilityRules, TheRulesAsOneTableOfCases)
{
    const std::vector<Case> cases = {
        { "the amp envelope on its DAHDSR, then on its MSEG",
          [] (auto&) {},
          { { kAttack, 60, -1, true }, { kAmpMsegTime, 60, -1, false }, { kAmpMode, 60, 1, true }, { kAmpMode, 60, 2, false } } },
        { "the amp envelope on its MSEG",
          [] (auto& p)
          { set (p, "AMP_MODE_SWITCH", 1.0f); },
          { { kAttack, 60, -1, false }, { kAmpMsegTime, 60, -1, true }, { kMsegTimeScale, 60, -1, true } } },
        { "filter MSEG in LFO sync",
          [] (auto& p)
          {
              // With the filter on its MSEG and play mode 2, the sync rate opens while the MSEG
              // time and the time scale close.
              set (p, "FILTER_MODE_SWITCH", 1.0f);
              p.getMsegShapes().applyMsegJson (1, kShape);
              set (p, "FILTER_MSEG_PLAY_MODE", 2.0f);
          },
          { { kFilterRateSync, 60, -1, true }, { kFilterMsegTime, 60, -1, false }, { kMsegTimeScale, 60, -1, false } } },
        { "a note's lock switches the amp envelope to its MSEG",
          [] (auto& p)
          {
              p.getMsegShapes().applyMsegJson (0, kShape);
              // Note 60 alone gets the lock, so notes 60 and 61 must give opposite answers for the
              // same two targets.
              ASSERT_TRUE (p.getNoteDnaLockStore().getController().setDiscreteLock (60, kAmpMode, 1));
          },
          { { kAmpMsegTime, 60, -1, true }, { kAttack, 60, -1, false }, { kAmpMsegTime, 61, -1, false }, { kAttack, 61, -1, true } } },
        { "the sample engine without and with its grain field",
          [] (auto& p)
          {
              set (p, "OSC1_ENGINE_TYPE", 2.0f);
              set (p, "OSC1_ZEROZIZODA_ENABLE", 0.0f);
              // The plain value is off and note 72 locks it on, so note 60 is offered the sample
              // start and note 72 the grain size.
              ASSERT_TRUE (p.getNoteDnaLockStore().getController().setDiscreteLock (72, OMBRIX::NoteDNA::OSC1_ZEROZIZODA_ENABLE, 1));
          },
          { { kSampleStart, 60, -1, true }, { kGrainSize, 60, -1, false }, { kSampleStart, 72, -1, false }, { kGrainSize, 72, -1, true } } },
        { "a route without a source, then one to Diver Uror",
          [] (auto&) {},
          { { kMod3Depth, 60, -1, false } } },
        { "a route to Diver Uror is not a note's",
          [] (auto& p)
          {
              // The slot has a source here, so the refusal comes from the destination and not from
              // an empty route.
              set (p, "MOD3_SRC", 1.0f);
              set (p, "MOD3_FL_DST", 1.0f);
          },
          { { kMod3Depth, 60, -1, false } } },
        { "routing choices on a note",
          [] (auto& p)
          {
              // A source and a destination on slot 1 open its depth to note locks and let slot 5
              // take destination 191. The next case asks for 191 without this set-up and is
              // refused.
              set (p, "MOD1_SRC", 1.0f);
              set (p, "MOD1_DST", 1.0f);
          },
          { { kMod5Src, 60, 0, true }, { kMod5Src, 60, 23, true }, { kMod5Src, 60, 24, false }, { kMod5Src, 60, 25, true }, { kMod5Dst, 60, 195, false }, { kMod5Dst, 60, 191, true }, { kMod5Dst, 60, 1, true }, { kMod5Dst, 60, 41, false }, { kMod2GrainDst, 60, 12, false }, { kMod2GrainDst, 60, 0, true }, { OMBRIX::NoteDNA::MOD1_DEPTH, 60, -1, true } } },
        { "a route depth aimed at a slot without a source",
          [] (auto&) {},
          { { kMod5Dst, 60, 191, false } } },
        { "oscillator 2's grain field opens its grain destinations",
          [] (auto& p)
          {
              // Grain destination 12 is refused two cases up, where this set-up is absent; here it
              // is accepted, while 3 is refused.
              set (p, "OSC2_ENGINE_TYPE", 2.0f);
              set (p, "OSC2_ZEROZIZODA_ENABLE", 1.0f);
          },
          { { kMod2GrainDst, 60, 12, true }, { kMod2GrainDst, 60, 3, false } } },
        { "a route bound to an FX lane takes no note locks",
          [] (auto& p)
          { p.parameters.state.setProperty ("MOD4_LANE", 0, nullptr); },
          { { kMod4Src, 60, -1, false }, { kMod5Src, 60, -1, true }, { kMod4Src, 128, -1, false } } },
    };

    // A new processor for each case keeps locks, shapes and parameters from leaking into the next
    // one.
    for (const auto& c : cases)
    {
        // Every envelope plays its DAHDSR unless the case says otherwise.
        auto processor = std::make_unique<TarnwickAudioProcessor>();
        // Runs before setUp, so that a case can put a switch back to 1 and have it stay there.
        for (const auto* id : { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH", "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" })
            set (*processor, id, 0.0f);
        c.setUp (*processor);

        for (const auto& a : c.asks)
            EXPECT_EQ (ask (*processor, a), a.expected) << c.what << ": target " << a.target << " note " << a.note << " index " << a.index;
    }
}
