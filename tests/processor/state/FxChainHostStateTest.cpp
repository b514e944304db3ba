// The FX chain through the host state: a save and a restore into a new
// instance bring back the chain's order, lanes, bypass, active instances and
// every lane value; a legacy state comes up with the six-module chain seeded
// from its globals, and those values survive a second save and reload; after
// every kind of edit, its undo and its redo, the tree, the engine and the
// saved module states name each module by one id.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/FxModuleTypes.h"
#include "processor/fx/VavavovuzChainWriter.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/StateTestHelpers.h"
#include "support/ScopedTestFolder.h"

#include <map>
#include <memory>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

/** The chain as the tree names it: type, lane and bypass of each Slot. */
juce::StringArray chainInTree (TarnwickAudioProcessor& processor)
{
    juce::StringArray slots;

    // Without a chain in the state the child is an invalid tree with nothing to iterate, so the
    // list comes out empty. A slot reads like "Delay@4" or "Reverb@6 bypassed".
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

    // The text has to be built exactly as in chainInTree, because the tests compare the two lists
    // directly.
    for (int i = 0; i < engine.getNumModules(); ++i)
        slots.add (engine.getSlot (i).type + "@" + juce::String (engine.getSlot (i).lane) + (engine.getSlot (i).bypassed ? " bypassed" : ""));

    return slots;
}

/** The module ids in chain order as the engine, the chain tree and the saved module states name them, each
    joined into one line, and the ids of the bay's cards and the engine's, sorted (cards keep the bay's order). */
struct ModuleIds
{
    juce::String engine, tree, moduleStates, cardsSorted, engineSorted;
};

// Reading the ids has a side effect: it makes the processor save, which brings the module states
// in its tree up to date.
ModuleIds moduleIdsOf (TarnwickAudioProcessor& processor)
{
    const auto idsIn = [&processor] (const char* parent, const char* childType, bool sorted = false)
    {
        juce::StringArray ids;
        // Children of another type are passed over, and a parent that is missing gives an empty
        // line.
        for (const auto& child : processor.parameters.state.getChildWithName (parent))
            if (child.hasType (childType))
                ids.add (child["id"].toString());
        if (sorted)
            ids.sort (false);
        return ids.joinIntoString (",");
    };

    juce::StringArray engineIds;
    const auto& engine = *processor.getFxRack().getFxEngine();
    for (int i = 0; i < engine.getNumModules(); ++i)
        engineIds.add (engine.getSlot (i).id);

    // The save has to come before the tree is read below, or the module states would be those of
    // an earlier save. The blob itself is not needed.
    juce::MemoryBlock ignored;
    processor.getStateInformation (ignored); // the save writes the module states
    // The chain order is joined first, because the sort on the next line rearranges the same
    // array.
    const auto inOrder = engineIds.joinIntoString (",");
    engineIds.sort (false);
    return { inOrder, idsIn ("VavavovuzChain", "Slot"), idsIn ("VavavovuzModuleStates", "ModuleState"), idsIn ("VavavovuzUI", "Card", true),
             engineIds.joinIntoString (",") };
}

/** Every lane parameter of every type in every lane, with its plain value. */
std::map<juce::String, float> laneValues (TarnwickAudioProcessor& processor)
{
    // A map keyed by parameter id lets two processors be compared as a whole, whatever order the
    // ids were listed in. Lanes that no module plays are included, so a stray write to one of them
    // shows up too.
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
    // Works on the XML of a real save, so everything that is not removed here, the global FX
    // parameters among it, stays as the current build writes it.
    return editedBlob (blob, [keepChain] (juce::XmlElement& xml)
                       {
                           for (auto* child = xml.getFirstChildElement(); child != nullptr;)
                           {
                               // The next sibling is fetched first, because removing the child
                               // also deletes it.
                               auto* next = child->getNextElement();
                               const auto id = child->getStringAttribute ("id");

                               // With this rule vavavovuz_2_delay_time goes and DELAY_TIME stays;
                               // lane ids that contain _oeq_ stay as well. The module states go in
                               // either case, even when the chain is kept.
                               if ((id.startsWith ("vavavovuz_") && ! id.contains ("_oeq_"))
                                   || (! keepChain && child->hasTagName ("VavavovuzChain"))
                                   || child->hasTagName ("VavavovuzModuleStates"))
                                   xml.removeChildElement (child, true);

                               child = next;
                           } });
}
} // namespace

// The chain is made so that nothing matches a default by accident: two modules share a type, no
// lane equals its position but the second Delay's, and the active Delay is not the first one.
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
    // The modules were added to the engine itself and not through the rack, so the chain is
    // written to the tree by hand before the save.
    writeChainTree (source);

    // With no parameter left at its default, a value that gets lost on the way comes back
    // different and is noticed.
    setEveryParameterAwayFromItsDefault (source);
    const auto saved = saveState (source);
    const auto expected = laneValues (source);

    TarnwickAudioProcessor target;
    restore (target, saved);

    auto& rebuilt = *target.getFxRack().getFxEngine();
    // The loop below reads four slots, so the test stops here if there are fewer.
    ASSERT_EQ (rebuilt.getNumModules(), 4);
    const char* types[] = { "Delay", "Delay", "Reverb", "OmbrixEQ" };
    const int lanes[] = { 4, 1, 6, 2 };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (rebuilt.getSlot (i).type, types[i]);
        EXPECT_EQ (rebuilt.getSlot (i).lane, lanes[i]);
        // Only the Reverb, at position 2, was bypassed.
        EXPECT_EQ (rebuilt.getSlot (i).bypassed, i == 2);
    }

    // The active Delay is compared by its position in the rebuilt chain, because the restored
    // modules need not carry the ids they had in the source.
    EXPECT_EQ (rebuilt.getActiveModuleId ("Delay"), rebuilt.getSlot (1).id);
    EXPECT_EQ (laneValues (target), expected);
    EXPECT_FALSE (target.parameters.state.hasProperty ("__r22_loaded_had_lane_params"));

    // A second save of the restored sound is the first again, chain and values alike.
    TarnwickAudioProcessor third;
    // The target never had its values set by hand, so this save shows that a restore leaves the
    // processor in a state that can itself be saved.
    restore (third, saveState (target));
    EXPECT_EQ (laneValues (third), expected);
    EXPECT_EQ (third.getFxRack().getFxEngine()->getNumModules(), 4);
}

// The legacy state has neither lanes nor a chain, so both have to come from the restore: the
// default chain, and the lane values taken from the matching globals.
TEST (FxChainHostState, ALegacyStateComesUpWithTheSixModuleChainSeededFromItsGlobals)
{
    TarnwickAudioProcessor source;
    setPlain (source, "DELAY_TIME", 640.0f);
    setPlain (source, "REVERB_SIZE", 0.9f);
    setPlain (source, "DIST_DRIVE", 12.0f);
    const auto legacy = legacyBlob (saveState (source), false);

    TarnwickAudioProcessor target;
    // A lane value from before the restore, which the legacy state says nothing about. It must not
    // survive the load.
    setPlain (target, "vavavovuz_7_dist_drive", 20.0f);
    restore (target, legacy);

    auto& engine = *target.getFxRack().getFxEngine();
    // Here position and lane are the same number, so the Delay at position 2 plays lane 2 and
    // takes its values from there.
    ASSERT_EQ (engine.getNumModules(), 6);
    const char* types[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (engine.getSlot (i).type, types[i]);
        EXPECT_EQ (engine.getSlot (i).lane, i);
    }

    // DELAY_TIME was saved as 640, and the Delay plays lane 2, so that lane's delay time must now
    // read 640 too.
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_2_delay_time"), 640.0f);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_3_reverb_size"), 0.9f);
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_0_dist_drive"), 12.0f);
    // No Distortion plays lane 7, so it gets neither the 12 of the global nor keeps the 20 it held
    // before the restore.
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_7_dist_drive"), 0.0f);
    // The default chain has to be in the tree as well as in the engine, so that a save carries it.
    EXPECT_EQ (target.parameters.state.getChildWithName ("VavavovuzChain").getNumChildren(), 6);

    // The migrated values were set without telling the host; a save must still carry them.
    TarnwickAudioProcessor reloaded;
    restore (reloaded, saveState (target));
    EXPECT_EQ (laneValues (reloaded), laneValues (target));
    EXPECT_FLOAT_EQ (plainValue (reloaded, "vavavovuz_2_delay_time"), 640.0f);
}

// When the legacy state does name a chain, that chain wins over the six-module default, and the
// globals seed the lanes it uses.
TEST (FxChainHostState, ALegacyStateWithAChainSeedsTheLanesOfItsSlots)
{
    TarnwickAudioProcessor source;
    source.getFxRack().getFxEngine()->addModuleAt (0, "Delay", 5);
    writeChainTree (source);
    setPlain (source, "DELAY_FEEDBACK", 0.6f);
    // The lane entries and the module states are removed, but the chain stays.
    const auto legacy = legacyBlob (saveState (source), true);

    TarnwickAudioProcessor target;
    restore (target, legacy);

    ASSERT_EQ (target.getFxRack().getFxEngine()->getNumModules(), 1);
    EXPECT_EQ (target.getFxRack().getFxEngine()->getSlot (0).lane, 5);
    // The global feedback of 0.6 arrives in lane 5, where the one Delay sits, and not in the lane
    // a Delay has in the default chain.
    EXPECT_FLOAT_EQ (plainValue (target, "vavavovuz_5_delay_feedback"), 0.6f);
}

TEST (FxChainHostState, TheTreeAndTheEngineNameEveryModuleByOneIdAfterRestoresMovesUndoAndRedo)
{
    TarnwickAudioProcessor source;
    // The rack returns the id of the new module; an empty one means that nothing was added.
    ASSERT_TRUE (source.getFxRack().addModule (0, "Delay").isNotEmpty());
    ASSERT_TRUE (source.getFxRack().addModule (1, "Reverb").isNotEmpty());
    // The bay's cards, as the FX page writes them, name their modules too.
    auto ui = source.parameters.state.getOrCreateChildWithName ("VavavovuzUI", nullptr);
    // The cards are added without an undo manager, so they leave no undo step.
    for (int i = 0; i < 2; ++i)
        ui.appendChild (juce::ValueTree ("Card", { { "id", source.getFxRack().getFxEngine()->getSlot (i).id } }), nullptr);
    const auto saved = saveState (source);

    // An instance that has made modules before gives the restored ones ids of its own.
    TarnwickAudioProcessor used;
    // Adding and removing a module moves the id counter on, so the ids given during the restore
    // differ from the saved ones. A tree, module state or card still holding a saved id would then
    // be found out.
    ASSERT_TRUE (used.getFxRack().addModule (0, "Chorus").isNotEmpty());
    used.getFxRack().removeModule (used.getFxRack().getFxEngine()->getSlot (0).id);
    restore (used, saved);
    // Notifications that the restore posted are handled on the message loop, so it runs for a
    // moment before anything is compared.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    const auto expectAgreement = [&used] (const char* when, bool withCards = true)
    {
        SCOPED_TRACE (when);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50); // the restore's notifications, as between two edits
        const auto ids = moduleIdsOf (used);
        // Three empty lines would agree with each other, so the chain must first be shown to hold
        // modules.
        EXPECT_TRUE (ids.engine.isNotEmpty());
        EXPECT_EQ (ids.tree, ids.engine);
        EXPECT_EQ (ids.moduleStates, ids.engine);
        if (withCards)
        {
            EXPECT_EQ (ids.cardsSorted, ids.engineSorted) << "the bay finds its cards by id";
        }
    };
    expectAgreement ("after a restore into a used instance");

    used.getFxRack().moveModule (0, 1);
    expectAgreement ("after a move");

    // An undo rebuilds the chain and gives its modules new ids, which have to reach the tree, the
    // module states and the cards alike.
    used.getSoundState().undo();
    expectAgreement ("after undo");
    used.getSoundState().redo();
    expectAgreement ("after redo");

    used.getFxRack().addModule (2, "Phaser");
    expectAgreement ("after an add", false); // the bay writes a card for a module it adds
    used.getSoundState().undo();
    // The state that the undo brings back includes the cards, so they are compared again although
    // the add had left them one short.
    expectAgreement ("after undoing the add");
}

namespace
{
/** The ids of the module states a saved blob carries, in their order. */
juce::String savedModuleStateIds (const juce::MemoryBlock& blob)
{
    // Reads the blob and not the live tree, so it shows what a host would really store. A blob
    // that is not readable, or has no module states, gives an empty string.
    juce::StringArray ids;
    if (const auto xml = xmlOf (blob))
        if (const auto* states = xml->getChildByName ("VavavovuzModuleStates"))
            for (const auto* state : states->getChildWithTagNameIterator ("ModuleState"))
                ids.add (state->getStringAttribute ("id"));
    return ids.joinIntoString (",");
}

/** A sound with the chain of these types and a bay card for each of its modules, as the FX page writes them. */
juce::ValueTree soundWithChain (std::initializer_list<const char*> types)
{
    // The sound is built in a processor of its own, so its module ids are foreign to the instance
    // that later loads it.
    TarnwickAudioProcessor other;
    // Ids this instance's counter gave, which no other instance shares.
    other.getFxRack().addModule (0, "Phaser");
    other.getFxRack().removeModule (other.getFxRack().getFxEngine()->getSlot (0).id);
    // Position 8 lies past the end of these short chains and lane -1 names no lane, so the modules
    // follow in the order given and the rack picks the lanes.
    for (const auto* type : types)
        other.getFxRack().addModuleAt (8, type, -1);
    auto ui = other.parameters.state.getOrCreateChildWithName ("VavavovuzUI", nullptr);
    for (int i = 0; i < other.getFxRack().getFxEngine()->getNumModules(); ++i)
        ui.appendChild (juce::ValueTree ("Card", { { "id", other.getFxRack().getFxEngine()->getSlot (i).id } }), nullptr);
    // The processor ends with this function, so the caller gets a copy of its state.
    return other.getSoundState().copyCurrentState();
}

// The value is normalised, from 0 to 1, and not in the parameter's own units as with setPlain.
void turnWithAGesture (TarnwickAudioProcessor& processor, const juce::String& id, float normalised)
{
    auto* parameter = processor.parameters.getParameter (id);
    // An unknown id ends this helper only; the calling test goes on with the failure recorded.
    ASSERT_NE (parameter, nullptr) << id;
    // The change is enclosed in a gesture, as when a player holds a knob, turns it and lets go.
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (normalised);
    parameter->endChangeGesture();
}
} // namespace

// Each case runs the same round in an instance of its own: restore, edit, undo every step the edit
// made, redo them all. After each stage the ids in the engine, the tree, the module states and the
// saved blob must agree.
TEST (FxChainHostState, EveryEditKindItsUndoAndItsRedoLeaveOneIdPerModuleInTheTreeTheEngineAndTheSave)
{
    const ScopedTestFolder folder;
    const auto presetFile = writeTestPreset (folder.get(), "Other Chain", soundWithChain ({ "Chorus", "Delay", "Dynamics" }));
    const auto otherBlob = blobOf (*soundWithChain ({ "Phaser", "Reverb" }).createXml());

    using Edit = std::function<void (TarnwickAudioProcessor&)>;
    struct Case
    {
        const char* name;
        Edit edit;
        bool cardsFollow; ///< false where the bay, which is not open here, writes or drops the card
    };
    // Ids are looked up when the edit runs and not when the table is built, because the restore
    // before it gives the modules new ones.
    const auto slotId = [] (TarnwickAudioProcessor& processor, int position)
    { return processor.getFxRack().getFxEngine()->getSlot (position).id; };
    const Case cases[] = {
        { "add a module", [] (TarnwickAudioProcessor& p)
          { p.getFxRack().addModule (1, "Phaser"); },
          false },
        { "remove a module", [slotId] (TarnwickAudioProcessor& p)
          { p.getFxRack().removeModule (slotId (p, 0)); },
          false },
        { "move a module", [] (TarnwickAudioProcessor& p)
          { p.getFxRack().moveModule (0, 1); },
          true },
        { "replace a module by one of another type", [slotId] (TarnwickAudioProcessor& p)
          {
              // The lane is read before the removal, since afterwards a chain of two has no module
              // at position 1. The Chorus then takes over both the place and the lane of the
              // Reverb. These are two edits through the rack, so the undo below cannot count on a
              // single step.
              const auto lane = p.getFxRack().getFxEngine()->getSlot (1).lane;
              p.getFxRack().removeModule (slotId (p, 1));
              p.getFxRack().addModuleAt (1, "Chorus", lane);
          },
          false },
        { "bypass a module", [slotId] (TarnwickAudioProcessor& p)
          { p.getFxRack().setModuleBypassed (slotId (p, 1), true); },
          true },
        { "turn a module's knob", [] (TarnwickAudioProcessor& p)
          { turnWithAGesture (p, "REVERB_SIZE", 0.2f); },
          true },
        { "turn an FX lane knob", [] (TarnwickAudioProcessor& p)
          { turnWithAGesture (p, "vavavovuz_" + juce::String (p.getFxRack().getFxEngine()->getSlot (0).lane) + "_delay_feedback", 0.7f); },
          true },
        { "load a preset", [presetFile] (TarnwickAudioProcessor& p)
          {
              // The preset's chain was made in another instance, with three modules where the
              // starting sound has two.
              juce::String error;
              EXPECT_TRUE (p.getPresetManager().loadPreset (ombrix::readPresetMetadata (presetFile), 0, &error)) << error;
          },
          true },
        { "restore the host's state into the used instance", [otherBlob] (TarnwickAudioProcessor& p)
          { restore (p, otherBlob); },
          true },
    };

    // The sound every case starts from: a Delay and a Reverb, with their cards.
    const auto saved = blobOf (*soundWithChain ({ "Delay", "Reverb" }).createXml());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // An instance that has made modules before gives the restored ones ids of its own.
        TarnwickAudioProcessor used;
        // The Chorus is gone again before the restore; only the advanced id counter remains of it.
        used.getFxRack().addModule (0, "Chorus");
        used.getFxRack().removeModule (used.getFxRack().getFxEngine()->getSlot (0).id);
        restore (used, saved);

        const auto expectOneIdPerModule = [&used] (const char* when, bool withCards)
        {
            SCOPED_TRACE (when);
            // Some undo steps are committed only after a delay, so the loop runs for three times
            // that delay. Otherwise a step could arrive after the stack is counted, and the undo
            // below would stop one short.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs);
            const auto ids = moduleIdsOf (used);
            EXPECT_TRUE (ids.engine.isNotEmpty());
            EXPECT_EQ (ids.tree, ids.engine);
            EXPECT_EQ (ids.moduleStates, ids.engine);
            // The tree was checked above; this looks at the blob, in case the save were to write
            // something else than the tree holds.
            EXPECT_EQ (savedModuleStateIds (saveState (used)), ids.engine) << "the saved module states";
            if (withCards)
            {
                EXPECT_EQ (ids.cardsSorted, ids.engineSorted) << "the bay finds its cards by id";
            }
        };
        expectOneIdPerModule ("after the restore that set the case up", true);

        auto& undo = used.getSoundState().getUndoHistory();
        // Counted after the first check, whose wait lets steps still pending from the restore
        // arrive, so they are not taken for steps of the edit.
        const auto stepsBefore = undo.getUndoStack().size();
        c.edit (used);
        expectOneIdPerModule ("after the edit", c.cardsFollow);
        // Taken after the check, which waits for the deferred commit. An edit may leave more than
        // one step, such as the replacement, and with none the two loops below do nothing.
        const auto steps = undo.getUndoStack().size() - stepsBefore;

        // One undo at a time, each once the one before has settled, as a player presses them.
        const auto settle = []
        { juce::MessageManager::getInstance()->runDispatchLoopUntil (50); };

        // The wait sits in the loop's increment, so it runs after each undo and also after the
        // last one.
        for (size_t i = 0; i < steps; ++i, settle())
            used.getSoundState().undo();
        // Even after an add or a removal the cards must match again, because the undo returns to
        // the state they were written for.
        expectOneIdPerModule ("after its undo", true);

        for (size_t i = 0; i < steps; ++i, settle())
            used.getSoundState().redo();
        // A redo brings back the sound as it was after the edit, so the cards match only where
        // they did then.
        expectOneIdPerModule ("after its redo", c.cardsFollow);
    }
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
    // Moves the Reverb from position 1 to the front, so the chain now reads Reverb, Delay.
    rack.moveModule (1, 0);

    const auto afterEdits = chainInEngine (processor);
    ASSERT_EQ (afterEdits.size(), 2);
    EXPECT_TRUE (afterEdits[0].startsWith ("Reverb@") && afterEdits[0].endsWith (" bypassed"));
    EXPECT_EQ (chainInTree (processor), afterEdits) << "the tree names the chain the engine plays";
    // A move and a bypass leave the id alone: the first slot still carries the one the rack
    // returned when the Reverb was added.
    EXPECT_EQ (processor.parameters.state.getChildWithName ("VavavovuzChain").getChild (0).getProperty ("id").toString(), reverb);
    // The processor is new, so the stack holds just these four: two adds, one bypass and one move.
    EXPECT_EQ (undo.getUndoStack().size(), 4u) << "one step per edit";

    // A save carries it into a new instance.
    TarnwickAudioProcessor restored;
    restore (restored, saveState (processor));
    EXPECT_EQ (chainInEngine (restored), afterEdits);

    // Undo takes the edits back one by one, engine and tree alike.
    processor.getSoundState().undo();
    // Only the move is taken back. The two entries swap places, and the Reverb keeps its bypass
    // because that was an earlier step.
    juce::StringArray beforeTheMove;
    beforeTheMove.add (afterEdits[1]);
    beforeTheMove.add (afterEdits[0]);
    EXPECT_EQ (chainInEngine (processor), beforeTheMove);
    EXPECT_EQ (chainInTree (processor), chainInEngine (processor));

    // The rebuild gave the modules new ids.
    rack.removeModule (rack.getFxEngine()->getSlot (0).id);
    // The removal used an id read from the engine after the undo; one module is left, and the tree
    // must follow.
    EXPECT_EQ (chainInEngine (processor).size(), 1);
    EXPECT_EQ (chainInTree (processor), chainInEngine (processor));
}

//==============================================================================
// A Zovodev candidate previewed on the live FX chain: the modules its mix values call for are inserted
// through the rack, its FX values reach the lanes of the modules that play them, and what fails rolls back.
namespace
{
using ombrix::intent::IntentPreviewReport;

// Hashes the sound as it stands at the moment of the call, so two equal results mean that nothing
// the hash covers has changed in between.
juce::String liveHash (TarnwickAudioProcessor& processor)
{
    return processor.getIntentTransactions().hashIntentState (processor.getSoundState().copyCurrentState());
}

/** Calls back once, the first time the parameter's value changes. */
struct OnFirstChange : juce::AudioProcessorParameter::Listener
{
    // Registers itself with the parameter and takes itself off again when destroyed, so the
    // parameter has to outlive it.
    OnFirstChange (juce::AudioProcessorParameter& parameterToWatch, std::function<void()> callbackToRun)
        : parameter (parameterToWatch), callback (std::move (callbackToRun))
    {
        parameter.addListener (this);
    }

    ~OnFirstChange() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override
    {
        // The flag is set before the callback runs, because a callback that restores a state can
        // change this same parameter and would otherwise call itself again.
        if (! std::exchange (fired, true))
            callback();
    }

    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessorParameter& parameter;
    std::function<void()> callback;
    bool fired = false;
};

/** One preview case: the chain and sound it starts from, the candidate, and what must hold afterwards. */
struct PreviewCase
{
    // The fields are used in the order setUp, candidate, preview, check.
    const char* name;
    std::function<void (TarnwickAudioProcessor&)> setUp;
    /** The candidate; what it must keep alive through the preview goes into keep. */
    std::function<juce::ValueTree (TarnwickAudioProcessor&, std::shared_ptr<void>& keep)> candidate;
    bool passes;
    // The hash passed in is taken after setUp and before the candidate is made, so it stands for
    // the sound a rollback has to return to.
    std::function<void (TarnwickAudioProcessor&, const IntentPreviewReport&, const juce::String& message,
                        const juce::String& hashBefore)>
        check;
};

void addModules (TarnwickAudioProcessor& processor, std::initializer_list<std::pair<const char*, int>> modules)
{
    auto& rack = processor.getFxRack();

    // The position is read anew for each module, so every one goes to the end of the chain as it
    // then is.
    for (const auto& [type, lane] : modules)
        rack.addModuleAt (rack.getFxEngine()->getNumModules(), type, lane);
}
} // namespace

TEST (FxChainHostState, ACandidatePreviewBuildsWhatItsFxValuesNeedOnTheLiveChainOrRollsBackExactly)
{
    // Each case names the live chain it starts from and the few values its candidate changes.
    // Three of them are meant to fail: the full chain, the candidate with no change, and the host
    // state that arrives midway.
    const PreviewCase cases[] = {
        { "a Distortion mix with no Distortion inserts one on its lane",
          [] (TarnwickAudioProcessor&) {},
          [] (TarnwickAudioProcessor&, std::shared_ptr<void>&)
          { return intentCandidate ({ { "DIST_MIX", 0.5f } }); },
          true,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String& message, const juce::String&)
          {
              auto& engine = *processor.getFxRack().getFxEngine();
              ASSERT_EQ (engine.getNumModules(), 1);
              // The id is made during the preview, so the expected report lines are put together
              // from the live chain.
              const auto id = engine.getSlot (0).id;
              EXPECT_EQ (engine.getSlot (0).type, "Distortion");
              EXPECT_EQ (engine.getSlot (0).lane, 0);
              EXPECT_TRUE (report.candidateMaterializedLiveValueChecks.contains ("inserted Vavavovuz module Distortion=" + id));
              // The line shows the way from the global to the lane that plays it, with six
              // decimals: DIST_MIX at 0.5 ends up in lane 0 as 0.500000.
              EXPECT_TRUE (report.candidateMaterializedLiveValueChecks.contains ("DIST_MIX=>vavavovuz_0_dist_mix=0.500000"));
              EXPECT_TRUE (message.contains ("candidate materialized live value checks: inserted Vavavovuz module Distortion=" + id));
              EXPECT_FLOAT_EQ (plainValue (processor, "vavavovuz_0_dist_mix"), 0.5f);
              EXPECT_TRUE (report.vavavovuzProjectionApplied);
              // The preview has to remember which modules it put in, as they are its own to take
              // out again and not the user's.
              EXPECT_EQ (processor.getIntentTransactions().getPreviewState().materialisedModuleIds, juce::StringArray (id));

              // The saved sound names the inserted module, as the chain edits of the rack do.
              EXPECT_EQ (chainInTree (processor), chainInEngine (processor));
              const auto saved = xmlOf (saveState (processor));
              const auto* slot = saved->getChildByName ("VavavovuzChain")->getChildByName ("Slot");
              // Checked before it is read, since a saved chain without a slot would give a null
              // pointer here.
              ASSERT_NE (slot, nullptr);
              EXPECT_EQ (slot->getStringAttribute ("id"), id);
          } },

        { "a full chain has no slot for the Distortion: the preview rolls back exactly",
          [] (TarnwickAudioProcessor& processor)
          { addModules (processor, { { "Delay", 0 }, { "Reverb", 1 }, { "Chorus", 2 }, { "Phaser", 3 }, { "EQ", 4 }, { "Parallax", 5 }, { "Fracture", 6 }, { "Dynamics", 7 } }); },
          [] (TarnwickAudioProcessor&, std::shared_ptr<void>&)
          { return intentCandidate ({ { "DIST_MIX", 0.5f }, { "ATTACK", 1.0f } }); },
          false,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String& message, const juce::String& hashBefore)
          {
              // All eight lanes, 0 to 7, are taken by modules of other types, so there is no
              // Distortion to use and no place to insert one.
              EXPECT_EQ (report.previewApplyFirstFailure, "Cannot materialise requested Distortion: no Vavavovuz slot is available.");
              EXPECT_EQ (report.previewApplyFailedParamIds, juce::StringArray ("Vavavovuz:Distortion"));
              EXPECT_TRUE (message.contains ("Intent preview failure exact rollback report:\nExact APVTS transaction restore expectedHash="));
              EXPECT_TRUE (report.restoreAppliedOnFailure);
              EXPECT_TRUE (report.candidatePreviewStateCleared);
              EXPECT_EQ (liveHash (processor), hashBefore) << "the ATTACK written before the failure is gone again";
              // The hash reported after the rollback has to agree with the one measured from
              // outside, so the report can be relied on to describe the live sound.
              EXPECT_EQ (report.postPreviewSnapshotHash, hashBefore);
              EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 8);
          } },

        { "a cleared delay reaches every Delay's lanes",
          [] (TarnwickAudioProcessor& processor)
          {
              // Two Delays in separate lanes, each with a value above 0 in a different parameter,
              // so clearing just one of them would leave something behind.
              addModules (processor, { { "Delay", 2 }, { "Delay", 5 } });
              setPlain (processor, "vavavovuz_2_delay_mix", 0.4f);
              setPlain (processor, "vavavovuz_5_delay_feedback", 0.7f);
              setPlain (processor, "DELAY_MIX", 0.3f);
          },
          [] (TarnwickAudioProcessor&, std::shared_ptr<void>&)
          { return intentCandidate ({ { "DELAY_MIX", 0.0f }, { "DELAY_FEEDBACK", 0.0f }, { "DELAY_SPREAD", 0.0f } }); },
          true,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String&, const juce::String&)
          {
              EXPECT_TRUE (report.vavavovuzDelayCleared);
              EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 2) << "a cleared delay inserts nothing";

              // Two lanes and three parameters give six ids, each of which must read exactly 0 and
              // be listed as written, including those the set-up did not touch.
              for (const auto* lane : { "2", "5" })
                  for (const auto* suffix : { "mix", "feedback", "spread" })
                  {
                      const auto id = juce::String ("vavavovuz_") + lane + "_delay_" + suffix;
                      EXPECT_EQ (plainValue (processor, id), 0.0f) << id;
                      EXPECT_TRUE (processor.getIntentTransactions().getPreviewState().writtenIds.contains (id)) << id;
                  }
          } },

        { "a reverb mix of 0 without its bypass forces nothing and inserts no Reverb",
          [] (TarnwickAudioProcessor& processor)
          {
              addModules (processor, { { "Reverb", 3 } });
              // A lane value the candidate does not share; it would become 0 if the global mix
              // alone were taken as a request to clear the reverb.
              setPlain (processor, "vavavovuz_3_reverb_mix", 0.6f);
          },
          [] (TarnwickAudioProcessor&, std::shared_ptr<void>&)
          { return intentCandidate ({ { "REVERB_MIX", 0.0f }, { "REVERB_BYPASS", 0.0f }, { "ATTACK", 1.0f } }); },
          true,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String&, const juce::String&)
          {
              EXPECT_FALSE (report.vavavovuzReverbCleared);
              // The lane keeps its 0.6. The change of ATTACK is there so that the candidate
              // differs from the live sound at all, without which the preview would not pass.
              EXPECT_FLOAT_EQ (plainValue (processor, "vavavovuz_3_reverb_mix"), 0.6f);
              EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 1);
              EXPECT_TRUE (report.candidateMaterializedLiveValueChecks.isEmpty());
          } },

        { "a candidate equal to the live sound changes nothing and rolls back",
          [] (TarnwickAudioProcessor& processor)
          { addModules (processor, { { "Chorus", 4 } }); },
          [] (TarnwickAudioProcessor& processor, std::shared_ptr<void>&)
          { return processor.getSoundState().copyCurrentState(); },
          false,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String& message, const juce::String& hashBefore)
          {
              // Nothing was attempted, yet the preview still counts as failed and goes through the
              // restore, so the message reports 0 writes together with a restore that passed.
              EXPECT_FALSE (report.previewApplyAttempted);
              EXPECT_TRUE (report.restoreAppliedOnFailure);
              EXPECT_TRUE (message.contains ("attempted parameter writes: 0\n"));
              EXPECT_TRUE (message.contains ("; passed=true."));
              EXPECT_EQ (liveHash (processor), hashBefore);
              EXPECT_FALSE (processor.getIntentTransactions().isIntentPreviewActive());
          } },

        { "a second candidate keeps the first one's base",
          [] (TarnwickAudioProcessor&) {},
          [] (TarnwickAudioProcessor& processor, std::shared_ptr<void>&)
          {
              // The first preview runs while the candidate is being made, after the hash was
              // taken, so that hash belongs to the sound before both.
              EXPECT_TRUE (processor.getIntentTransactions().previewIntentCandidate (intentCandidate ({ { "ATTACK", 1.5f }, { "CHORUS_MIX", 0.4f } })));
              return intentCandidate ({ { "DECAY", 2.0f }, { "PHASER_MIX", 0.3f } });
          },
          true,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport&, const juce::String&, const juce::String& hashBefore)
          {
              auto& intent = processor.getIntentTransactions();
              EXPECT_FLOAT_EQ (plainValue (processor, "ATTACK"), 1.5f) << "the second writes over the first";
              EXPECT_FLOAT_EQ (plainValue (processor, "DECAY"), 2.0f);
              // Each preview inserted the module its own mix asked for, the Chorus in lane 4 and
              // the Phaser in lane 5.
              EXPECT_EQ (chainInEngine (processor), juce::StringArray ({ "Chorus@4", "Phaser@5" }));
              // The list covers the modules of both previews, or the restore below would leave the
              // Chorus behind.
              EXPECT_EQ (intent.getPreviewState().materialisedModuleIds.size(), 2);

              juce::String restoreMessage;
              // One restore goes back past both candidates, since the second preview did not take
              // the first one's result as its base.
              ASSERT_TRUE (intent.restoreIntentPreview (&restoreMessage)) << restoreMessage;
              EXPECT_EQ (liveHash (processor), hashBefore) << "the sound before the first candidate";
              EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0);
          } },

        { "a host state arriving after a write supersedes the preview and stands",
          [] (TarnwickAudioProcessor& processor)
          { setPlain (processor, "DECAY", 0.7f); },
          [] (TarnwickAudioProcessor& processor, std::shared_ptr<void>& keep)
          {
              // The host restores the sound from before, with another decay, as the preview writes.
              setPlain (processor, "DECAY", 1.1f);
              const auto hostBlob = saveState (processor);
              // The decay goes back to its earlier value once the blob is saved, so 1.1 can later
              // come only from the host's state.
              setPlain (processor, "DECAY", 0.7f);
              // The listener restores the host's blob the first time ATTACK changes, which happens
              // in the middle of the preview's writes. It is stored in keep because it must
              // outlive this function and stay registered until the preview has run.
              keep = std::make_shared<OnFirstChange> (*processor.parameters.getParameter ("ATTACK"), [&processor, hostBlob]
                                                      { restore (processor, hostBlob); });
              // DIST_MIX calls for an inserted module, ATTACK sets off the host's restore, and
              // SUSTAIN shows whether the preview went on writing after it.
              return intentCandidate ({ { "DIST_MIX", 0.5f }, { "ATTACK", 1.0f }, { "SUSTAIN", 0.2f } });
          },
          false,
          [] (TarnwickAudioProcessor& processor, const IntentPreviewReport& report, const juce::String& message, const juce::String&)
          {
              EXPECT_EQ (message, "Intent candidate preview superseded by newer session state.");
              EXPECT_EQ (report.previewApplyFirstFailure, "Superseded by newer session state.");
              EXPECT_TRUE (report.candidatePreviewStateCleared);
              EXPECT_FALSE (report.restoreAppliedOnFailure) << "no rollback";
              // A rollback would return to 0.7, the decay before the preview, and so overwrite
              // what the host has just set.
              EXPECT_FLOAT_EQ (plainValue (processor, "DECAY"), 1.1f) << "the host's sound stands";
              EXPECT_NE (plainValue (processor, "SUSTAIN"), 0.2f) << "the preview stopped at the write";
              EXPECT_EQ (processor.getFxRack().getFxEngine()->getNumModules(), 0) << "the inserted Distortion is gone";
              // The module went with the host's restore, so its id must not stay on the list as
              // something still to be removed.
              EXPECT_TRUE (processor.getIntentTransactions().getPreviewState().materialisedModuleIds.isEmpty());
              EXPECT_FALSE (processor.getIntentTransactions().isIntentPreviewActive());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TarnwickAudioProcessor processor;
        c.setUp (processor);
        // Taken before the candidate is made, because making it may already run a preview.
        const auto hashBefore = liveHash (processor);
        // Declared after the processor and so destroyed before it: the listener it may hold can
        // still take itself off a parameter that exists.
        std::shared_ptr<void> keep;
        const auto candidate = c.candidate (processor, keep);

        IntentPreviewReport report;
        juce::String message;
        // The returned value, the report and the active state are three separate answers to
        // whether the preview passed, and have to agree in every case.
        EXPECT_EQ (processor.getIntentTransactions().previewIntentCandidate (candidate, &message, &report), c.passes) << message;
        EXPECT_EQ (report.previewApplyPassed, c.passes);
        EXPECT_EQ (processor.getIntentTransactions().isIntentPreviewActive(), c.passes);
        c.check (processor, report, message, hashBefore);
        // Holds for passed, failed and superseded previews alike; a depth left above 0 would mean
        // that a path ended without releasing its hold.
        EXPECT_EQ (processor.getFxRack().getFxLaneRegistry().getUpdateDepth(), 0) << "the lane hold is released";
        // Messages posted during the case are handled while its processor still exists.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    }
}
