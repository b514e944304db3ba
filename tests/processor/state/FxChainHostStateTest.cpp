// The FX chain through the host state: a save and a restore into a new
// instance bring back the chain's order, lanes, bypass, active instances and
// every lane value; a legacy state comes up with the six-module chain seeded
// from its globals, and those values survive a second save and reload.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/FxModuleTypes.h"
#include "engine/fx/VavavovuzChainWriter.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/state/StateTestHelpers.h"

#include <map>

namespace
{
using namespace OMBRIX::Testing;

/** The chain as the tree names it: type, lane and bypass of each Slot. */
juce::StringArray chainInTree (TarnwickAudioProcessor& processor)
{
    juce::StringArray slots;

    for (const auto& slot : processor.parameters.state.getChildWithName ("VavavovuzChain"))
        slots.add (slot.getProperty ("type").toString() + "@" + slot.getProperty ("namespaceLane").toString()
                   + ((int) slot.getProperty ("bypass") != 0 ? " bypassed" : ""));

    return slots;
}

/** The chain as the engine plays it, in the same form. */
juce::StringArray chainInEngine (TarnwickAudioProcessor& processor)
{
    juce::StringArray slots;
    const auto& engine = *processor.getFxRack().getFxEngine();

    for (int i = 0; i < engine.getNumModules(); ++i)
        slots.add (engine.getSlot (i).type + "@" + juce::String (engine.getSlot (i).lane) + (engine.getSlot (i).bypassed ? " bypassed" : ""));

    return slots;
}

/** Every lane parameter of every type in every lane, with its plain value. */
std::map<juce::String, float> laneValues (TarnwickAudioProcessor& processor)
{
    std::map<juce::String, float> values;

    for (const auto* type : Vavavovuz::kFxModuleTypeNames)
        for (int lane = 0; lane < 8; ++lane)
            for (const auto& id : Vavavovuz::listLaneParamIds (type, lane))
                values[id] = plainValue (processor, id);

    return values;
}

/** A blob of a state from before the FX lanes: no lane entries, and no chain unless asked for. */
juce::MemoryBlock legacyBlob (const juce::MemoryBlock& blob, bool keepChain)
{
    return editedBlob (blob, [keepChain] (juce::XmlElement& xml)
                       {
                           for (auto* child = xml.getFirstChildElement(); child != nullptr;)
                           {
                               auto* next = child->getNextElement();
                               const auto id = child->getStringAttribute ("id");

                               if ((id.startsWith ("vavavovuz_") && ! id.contains ("_oeq_"))
                                   || (! keepChain && child->hasTagName ("VavavovuzChain"))
                                   || child->hasTagName ("VavavovuzModuleStates"))
                                   xml.removeChildElement (child, true);

                               child = next;
                           } });
}
} // namespace

TEST (FxChainHostState, ASaveAndARestoreIntoANewInstanceBringTheWholeChainBack)
{
    TarnwickAudioProcessor source;
    auto& engine = *source.getFxRack().getFxEngine();
    engine.addModuleAt (0, "Delay", 4);
    const auto secondDelay = engine.addModuleAt (1, "Delay", 1);
    const auto reverb = engine.addModuleAt (2, "Reverb", 6);
    engine.addModuleAt (3, "OmbrixEQ", 2);
    engine.setModuleBypassed (reverb, true);
    engine.setActiveModule ("Delay", secondDelay);
    writeChainTree (source);

    setEveryParameterAwayFromItsDefault (source);
    const auto saved = saveState (source);
    const auto expected = laneValues (source);

    TarnwickAudioProcessor target;
    restore (target, saved);

    auto& rebuilt = *target.getFxRack().getFxEngine();
    ASSERT_EQ (rebuilt.getNumModules(), 4);
    const char* types[] = { "Delay", "Delay", "Reverb", "OmbrixEQ" };
    const int lanes[] = { 4, 1, 6, 2 };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (rebuilt.getSlot (i).type, types[i]);
        EXPECT_EQ (rebuilt.getSlot (i).lane, lanes[i]);
        EXPECT_EQ (rebuilt.getSlot (i).bypassed, i == 2);
    }

    EXPECT_EQ (rebuilt.getActiveModuleId ("Delay"), rebuilt.getSlot (1).id);
    EXPECT_EQ (laneValues (target), expected);
    EXPECT_FALSE (target.parameters.state.hasProperty ("__r22_loaded_had_lane_params"));

    // A second save of the restored sound is the first again, chain and values alike.
    TarnwickAudioProcessor third;
    restore (third, saveState (target));
    EXPECT_EQ (laneValues (third), expected);
    EXPECT_EQ (third.getFxRack().getFxEngine()->getNumModules(), 4);
}

TEST (FxChainHostState, ALegacyStateComesUpWithTheSixModuleChainSeededFromItsGlobals)
{
    TarnwickAudioProcessor source;
    setPlain (source, "DELAY_TIME", 640.0f);
    setPlain (source, "REVERB_SIZE", 0.9f);
    setPlain (source, "DIST_DRIVE", 12.0f);
    const auto legacy = legacyBlob (saveState (source), false);

    TarnwickAudioProcessor target;
    setPlain (target, "vavavovuz_7_dist_drive", 20.0f);
    restore (target, legacy);

    auto& engine = *target.getFxRack().getFxEngine();
    ASSERT_EQ (engine.getNumModules(), 6);
    const char* types[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (engine.getSlot (i).type, types[i]);
        EXPECT_EQ (engine.getSlot (i).lane, i);
    }

    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_2_delay_time"), 640.0f);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_3_reverb_size"), 0.9f);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_0_dist_drive"), 12.0f);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_7_dist_drive"), 0.0f);
    EXPECT_EQ (target.parameters.state.getChildWithName ("VavavovuzChain").getNumChildren(), 6);

    // The migrated values were set without telling the host; a save must still carry them.
    TarnwickAudioProcessor reloaded;
    restore (reloaded, saveState (target));
    EXPECT_EQ (laneValues (reloaded), laneValues (target));
    EXPECT_FLOAT_EQ (plainValue (reloaded, "vavavovuz_2_delay_time"), 640.0f);
}

TEST (FxChainHostState, ALegacyStateWithAChainSeedsTheLanesOfItsSlots)
{
    TarnwickAudioProcessor source;
    source.getFxRack().getFxEngine()->addModuleAt (0, "Delay", 5);
    writeChainTree (source);
    setPlain (source, "DELAY_FEEDBACK", 0.6f);
    const auto legacy = legacyBlob (saveState (source), true);

    TarnwickAudioProcessor target;
    restore (target, legacy);

    ASSERT_EQ (target.getFxRack().getFxEngine()->getNumModules(), 1);
    EXPECT_EQ (target.getFxRack().getFxEngine()->getSlot (0).lane, 5);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_5_delay_feedback"), 0.6f);
}

TEST (FxChainHostState, EveryEditThroughTheRackWritesTheChainTreeAsOneUndoStep)
{
    TarnwickAudioProcessor processor;
    auto& rack = processor.getFxRack();
    auto& undo = processor.getSoundState().getUndoHistory();

    const auto delay = rack.addModule (0, "Delay");
    const auto reverb = rack.addModule (1, "Reverb");
    ASSERT_TRUE (delay.isNotEmpty() && reverb.isNotEmpty());
    rack.setModuleBypassed (reverb, true);
    rack.moveModule (1, 0);

    const auto afterEdits = chainInEngine (processor);
    ASSERT_EQ (afterEdits.size(), 2);
    EXPECT_TRUE (afterEdits[0].startsWith ("Reverb@") && afterEdits[0].endsWith (" bypassed"));
    EXPECT_EQ (chainInTree (processor), afterEdits) << "the tree names the chain the engine plays";
    EXPECT_EQ (processor.parameters.state.getChildWithName ("VavavovuzChain").getChild (0).getProperty ("id").toString(), reverb);
    EXPECT_EQ (undo.getUndoStack().size(), 4u) << "one step per edit";

    // A save carries it into a new instance.
    TarnwickAudioProcessor restored;
    restore (restored, saveState (processor));
    EXPECT_EQ (chainInEngine (restored), afterEdits);

    // Undo takes the edits back one by one, engine and tree alike.
    processor.getSoundState().undo();
    juce::StringArray beforeTheMove;
    beforeTheMove.add (afterEdits[1]);
    beforeTheMove.add (afterEdits[0]);
    EXPECT_EQ (chainInEngine (processor), beforeTheMove);
    EXPECT_EQ (chainInTree (processor), chainInEngine (processor));

    // The rebuild gave the modules new ids.
    rack.removeModule (rack.getFxEngine()->getSlot (0).id);
    EXPECT_EQ (chainInEngine (processor).size(), 1);
    EXPECT_EQ (chainInTree (processor), chainInEngine (processor));
}
