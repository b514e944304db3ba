// The compiler's view of the FX chain: the default chain and an empty one,
// dropped slots, which instance the global ids drive, a pending insert,
// parked modules, and the lane ids the chain itself uses.
#include <gtest/gtest.h>

#include "FxChainTrees.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/VavavovuzChainWriter.h"
#include "processor/fxstate/FxStateTestHost.h"
#include "intent/compiler/FxChainView.h"

#include <set>

using namespace ombrix::intent;
using OMBRIX::Testing::ChainState;

// The two states differ in one child: a bare ChainState has no VavavovuzChain node, while chain
// ({}) adds one without slots. The reader has to tell them apart, or a user who removed every
// effect would get the six defaults back.
TEST (FxChainView, NoChainReadsAsTheDefaultsAndAnEmptyChainAsNone)
{
    const auto defaults = readChainSlots (ChainState().indexed());
    ASSERT_EQ (defaults.size(), 6u);

    const char* order[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

    // In the default chain the lane equals the position, so Delay sits on lane 2 and Phaser on
    // lane 5.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (defaults[(size_t) i].type, order[i]);
        EXPECT_EQ (defaults[(size_t) i].lane, i);
        EXPECT_FALSE (defaults[(size_t) i].bypass || defaults[(size_t) i].pendingInsert);
    }

    EXPECT_TRUE (readChainSlots (ChainState().chain ({}).indexed()).empty());
    // Lane 8 lies just past the last lane, 7, and the Reverb has no namespaceLane property at all.
    // Both slots are dropped, and a chain that loses every slot this way stays empty instead of
    // falling back to the defaults.
    EXPECT_TRUE (readChainSlots (ChainState().chain ({ { "Delay", 8 }, { "Reverb", std::nullopt } }).indexed()).empty());

    // Lanes 8 and -1 miss the range at either end. The Reverb is the second child of the tree but
    // index 0 of the result, so indices count the kept slots, not the tree's children.
    const auto kept = readChainSlots (ChainState().chain ({ { "Delay", 8 }, { "Reverb", 3, true, "rv1" }, { "Chorus", -1 } }).indexed());
    ASSERT_EQ (kept.size(), 1u);
    EXPECT_EQ (kept[0].type, "Reverb");
    EXPECT_EQ (kept[0].id, "rv1");
    EXPECT_TRUE (kept[0].bypass);
}

TEST (FxChainView, TheStoredOrdinalPicksTheActiveInstance)
{
    struct Case
    {
        std::optional<int> stored;
        int activeIndex;
    };

    // The ordinal counts instances of one type, not chain positions: in Delay, Reverb, Delay the
    // stored 1 means the second Delay, at chain index 2. A missing ordinal, or one past the last
    // instance such as 5, falls back to the first Delay at index 0.
    const Case cases[] = { { 1, 2 }, { std::nullopt, 0 }, { 5, 0 }, { 0, 0 } };

    for (const auto& c : cases)
    {
        ChainState state;
        state.chain ({ { "Delay", 0 }, { "Reverb", 1 }, { "Delay", 2 } });

        if (c.stored.has_value())
            state.activeOrdinal ("Delay", *c.stored);

        const auto view = state.indexed();
        const auto slots = readChainSlots (view);
        // The slot passed in is the second Delay, yet three of the cases return 0, so the result
        // need not be the slot that was asked about.
        EXPECT_EQ (slotIndexForOrdinal (slots, slots[2], activeOrdinalForType (view, "Delay")), c.activeIndex)
            << "stored " << c.stored.value_or (-1);
    }

    const auto slots = readChainSlots (ChainState().chain ({ { "Delay", 0 } }).indexed());
    // With no slot of the type there is no first instance to fall back to, so the result is -1 and
    // must be checked before it is used as an index.
    EXPECT_EQ (slotIndexForOrdinal (slots, { "Reverb", {}, 3 }, 0), -1);
}

TEST (FxChainView, AnAudibleTypeMissingFromTheSeedIsAPendingInsertOnItsDefaultLane)
{
    const auto seed = ChainState().chain ({ { "Reverb", 0 } }).indexed();

    const auto withDelay = chainWithPendingInsert (seed, ChainState().set ("DELAY_MIX", 0.3).indexed(), "Delay");
    ASSERT_EQ (withDelay.size(), 2u);
    EXPECT_TRUE (withDelay[1].pendingInsert);
    // Lane 2 is Delay's place in the default order, not its position here, which is 1, nor the
    // next lane after the Reverb's 0.
    EXPECT_EQ (withDelay[1].lane, 2);
    EXPECT_TRUE (withDelay[1].id.isEmpty());

    // Nothing is added in two situations: the candidate leaves the missing type silent, or the
    // type is audible but the seed already has a slot for it.
    EXPECT_EQ (chainWithPendingInsert (seed, ChainState().set ("DELAY_MIX", 0.0).indexed(), "Delay").size(), 1u);
    EXPECT_EQ (chainWithPendingInsert (seed, ChainState().set ("REVERB_MIX", 0.5).indexed(), "Reverb").size(), 1u);

    // The previewed value of a pending insert is the candidate's.
    const auto candidate = ChainState().set ("DELAY_MIX", 0.3).set ("DELAY_FEEDBACK", 0.6).indexed();
    // The seed holds no DELAY_FEEDBACK under any id, so 0.6 can only have come from the candidate.
    EXPECT_FLOAT_EQ (effectiveSlotParameter (seed, candidate, withDelay, 1, "DELAY_FEEDBACK"), 0.6f);
}

TEST (FxChainView, AudibilityOfEachType)
{
    struct Case
    {
        const char* type;
        std::initializer_list<std::pair<const char*, double>> values;
        bool audible;
    };

    // The two small Delay mixes bracket the threshold: 0.00001 still counts as silent, 0.0001 as
    // audible. A set bypass silences a Reverb whatever its mix, a state without values is silent,
    // and CHORUS_MIX alone does not make a Chorus audible.
    const Case cases[] = {
        { "Reverb", { { "REVERB_MIX", 0.2 }, { "REVERB_BYPASS", 1.0 } }, false },
        { "Reverb", { { "REVERB_MIX", 0.2 } }, true },
        { "Reverb", {}, false },
        { "Delay", { { "DELAY_MIX", 0.00001 } }, false },
        { "Delay", { { "DELAY_MIX", 0.0001 } }, true },
        { "Distortion", { { "DIST_MIX", 0.5 } }, true },
        { "Chorus", { { "CHORUS_MIX", 1.0 } }, false },
    };

    for (const auto& c : cases)
    {
        ChainState state;

        for (const auto& [id, value] : c.values)
            state.set (id, value);

        EXPECT_EQ (isModuleAudible (c.type, state.indexed()), c.audible) << c.type;
    }
}

TEST (FxChainView, TheActiveInstanceFollowsOnlyARealChangeOfTheGlobal)
{
    // The setters return a reference to the temporary, and auto copies it before the temporary
    // dies; auto& would dangle. The global 0.4 and the lane values 0.25 and 0.7 all differ, so
    // each result below shows which source was read.
    auto seedState = ChainState().chain ({ { "Delay", 0 }, { "Delay", 2 } }).activeOrdinal ("Delay", 0).set ("DELAY_FEEDBACK", 0.4);
    seedState.set (Vavavovuz::laneParamIdForGlobal (0, "Delay", "DELAY_FEEDBACK"), 0.25);
    seedState.set (Vavavovuz::laneParamIdForGlobal (2, "Delay", "DELAY_FEEDBACK"), 0.7);
    const auto seed = seedState.indexed();
    const auto slots = readChainSlots (seed);

    const auto at = [&] (double candidateValue, int index)
    {
        // DELAY_MIX at 0.5 keeps the Delay audible in the candidate. Without it the candidate
        // would count as parking the Delay, and the parked rule tested below would hide the
        // difference between the instances.
        return effectiveSlotParameter (seed, ChainState().set ("DELAY_FEEDBACK", candidateValue).set ("DELAY_MIX", 0.5).indexed(), slots,
                                       index, "DELAY_FEEDBACK");
    };

    // The global moves by 0.00001 here, which counts as no change; the next line moves it by 0.01,
    // which does.
    EXPECT_FLOAT_EQ (at (0.40001, 0), 0.25f); // unchanged: the instance keeps its own value
    EXPECT_FLOAT_EQ (at (0.41, 0), 0.41f);
    EXPECT_FLOAT_EQ (at (0.41, 1), 0.7f); // not the active instance

    // A Delay the candidate parks reports the candidate's value on every instance.
    const auto parked = ChainState().set ("DELAY_MIX", 0.0).set ("DELAY_FEEDBACK", 0.0).set ("DELAY_TONE", 0.9).indexed();
    // Index 1 is the instance the ordinal does not select, and the seed has no DELAY_TONE, so 0.9
    // shows the candidate being read even there.
    EXPECT_FLOAT_EQ (effectiveSlotParameter (seed, parked, slots, 1, "DELAY_TONE"), 0.9f);
    // Parking is asked per parameter: the same candidate, which sets no DELAY_TIME, does not count
    // as parked for it.
    EXPECT_FALSE (slots[1].isParkedFor ("DELAY_TIME", parked));
}

TEST (FxChainView, ASlotReadsItsLaneThenItsModuleStateThenTheGlobal)
{
    ChainState state;
    // The sources are added from weakest to strongest, global 0.1, module states 0.3 and 0.6, lane
    // 0.9 last, so each one is seen winning before the next overrides it.
    state.set ("REVERB_MIX", 0.1);
    auto states = state.tree.getOrCreateChildWithName ("VavavovuzModuleStates", nullptr);
    juce::ValueTree other ("ModuleState"), mine ("ModuleState");
    other.setProperty ("type", "Reverb", nullptr).setProperty ("id", "a", nullptr).setProperty ("REVERB_MIX", 0.3, nullptr);
    mine.setProperty ("type", "Reverb", nullptr).setProperty ("id", "b", nullptr).setProperty ("REVERB_MIX", 0.6, nullptr);
    states.appendChild (other, nullptr);
    states.appendChild (mine, nullptr);

    const ChainSlotView slot { "Reverb", "b", 3 };
    // The id decides between module states of the same type: "b" is the second child, and its 0.6
    // is read, not the first one's 0.3.
    EXPECT_FLOAT_EQ (readSlotParameter (state.indexed(), slot, "REVERB_MIX"), 0.6f);
    // An empty id takes the first module state of the type, while the unknown id "c" matches none
    // and falls through to the global. A parameter found nowhere reads as 0.
    EXPECT_FLOAT_EQ (readSlotParameter (state.indexed(), { "Reverb", "", 3 }, "REVERB_MIX"), 0.3f);
    EXPECT_FLOAT_EQ (readSlotParameter (state.indexed(), { "Reverb", "c", 3 }, "REVERB_MIX"), 0.1f);
    EXPECT_FLOAT_EQ (readSlotParameter (state.indexed(), { "Reverb", "c", 3 }, "REVERB_SIZE"), 0.0f);

    state.set (Vavavovuz::laneParamIdForGlobal (3, "Reverb", "REVERB_MIX"), 0.9);
    EXPECT_FLOAT_EQ (readSlotParameter (state.indexed(), slot, "REVERB_MIX"), 0.9f);

    EXPECT_FALSE (isReverbSlotBypassed (state.indexed(), slot));
    state.set ("REVERB_BYPASS", 1.0);
    EXPECT_TRUE (isReverbSlotBypassed (state.indexed(), slot));
    // A lane value of 0.0 is a stored value, not a missing one, so it overrules the global bypass
    // that is still 1.0.
    state.set (Vavavovuz::laneParamIdForGlobal (3, "Reverb", "REVERB_BYPASS"), 0.0);
    EXPECT_FALSE (isReverbSlotBypassed (state.indexed(), slot));
    // The global REVERB_BYPASS is still on, but a slot of another type never answers to it.
    EXPECT_FALSE (isReverbSlotBypassed (state.indexed(), { "Delay", "", 3 }));
}

// The view reads a slot's value under the lane id the chain's own table gives, for every lane, type and
// parameter, so the two cannot drift apart.
TEST (FxChainView, EverySlotReadUsesTheChainsLaneId)
{
    const char* types[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Fracture", "Prism", "Dynamics" };
    int checked = 0;

    for (const auto* type : types)
    {
        std::set<juce::String> seen;

        for (const auto& pair : Vavavovuz::fxModuleParameterMap (type))
        {
            if (! seen.insert (pair.globalId).second)
                continue; // a later pair of the same global id is never the one looked up

            for (int lane = 0; lane < 8; ++lane)
            {
                ChainState state;
                // Both ids get a value on purpose. If the view built a different lane id it would
                // fall back to the global and read 0.125 instead of 0.625, so a mismatch fails
                // rather than passing unnoticed.
                state.set (pair.globalId, 0.125).set (Vavavovuz::makeLaneParamId (lane, type, pair.suffix), 0.625);
                ASSERT_FLOAT_EQ (readSlotParameter (state.indexed(), { type, "", lane }, pair.globalId), 0.625f)
                    << type << " lane " << lane << " " << pair.globalId;
                ++checked;
            }
        }
    }

    // Guards against parameter maps that come back empty, which would let the loops pass without
    // checking anything. With eight lanes per parameter, more than 400 checks needs at least 51
    // parameters.
    EXPECT_GT (checked, 400);
}

// The chain as the FX chain itself writes it: lanes, bypass and the active instance come through.
TEST (FxChainView, ReadsTheChainTheEngineWrites)
{
    OMBRIX::Testing::FxStateTestHost host;
    auto& engine = host.engine;
    // Lanes 4, 1 and 6 deliberately differ from positions 0, 1 and 2, so a reader that took the
    // position for the lane would fail.
    engine.addModuleAt (0, "Delay", 4);
    const auto secondDelay = engine.addModuleAt (1, "Delay", 1);
    const auto reverb = engine.addModuleAt (2, "Reverb", 6);
    engine.setModuleBypassed (reverb, true);
    engine.setActiveModule ("Delay", secondDelay);

    auto state = host.parameters.state;
    Vavavovuz::writeChainState (state, engine);
    Vavavovuz::captureModuleStates (host.context());

    // The view is built only after both writers have run, since the reads below need what they
    // store.
    const IndexedStateTree view (state);
    const auto slots = readChainSlots (view);
    ASSERT_EQ (slots.size(), 3u);
    EXPECT_EQ (slots[0].type, "Delay");
    EXPECT_EQ (slots[0].lane, 4);
    EXPECT_EQ (slots[1].lane, 1);
    EXPECT_EQ (slots[1].id, secondDelay);
    EXPECT_TRUE (slots[2].bypass);
    EXPECT_FALSE (slots[0].bypass || slots[1].bypass);
    // The first Delay is passed in but index 1 comes back, because setActiveModule chose the
    // second one.
    EXPECT_EQ (slotIndexForOrdinal (slots, slots[0], activeOrdinalForType (view, "Delay")), 1);

    const auto laneId = Vavavovuz::laneParamIdForGlobal (1, "Delay", "DELAY_FEEDBACK");
    // Must hold before the optional is dereferenced below; it also shows that the lane itself has
    // a value, so the last check is not met by a fallback.
    ASSERT_TRUE (view.read (laneId).has_value()) << laneId;
    EXPECT_FLOAT_EQ (readSlotParameter (view, slots[1], "DELAY_FEEDBACK"), *view.read (laneId));
}
