// An undo step restored from the tree it keeps lands exactly where the same
// step read back from its blob lands: the same saved bytes, the same
// parameter values and the same tree notifications in the same order, less
// the blob's rewrites of unchanged values. The
// tree goes in without the loaded-state fill-ins because a tree the
// instance captured needs none; only the newest steps keep their tree, and
// older ones still undo from their blob.
#include <gtest/gtest.h>

#include "processor/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/HostStateBlob.h"
#include "processor/state/LegacyStateImport.h"
#include "processor/state/StateTestHelpers.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
const char* const kChainTypes[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Dynamics" };

/** Every change of the live tree, as "type.property=value" or "type+child" / "type-child", in order. */
struct TreeChanges : juce::ValueTree::Listener
{
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override
    {
        seen.push_back (tree.getType().toString() + "[" + tree.getProperty ("id").toString() + "]." + property.toString()
                        + "=" + tree.getProperty (property).toString());
    }

    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override
    {
        seen.push_back (parent.getType().toString() + "+" + child.getType().toString());
    }

    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override
    {
        seen.push_back (parent.getType().toString() + "-" + child.getType().toString());
    }

    void valueTreeRedirected (juce::ValueTree& tree) override { seen.push_back ("redirected " + tree.getType().toString()); }

    /** The parameter entries whose value was written, and every other change, each in order. */
    std::pair<std::vector<juce::String>, std::vector<juce::String>> splitParameterValues() const
    {
        std::vector<juce::String> values, others;

        for (const auto& change : seen)
        {
            if (change.startsWith ("PARAM[") && change.contains ("].value="))
                values.push_back (change.upToFirstOccurrenceOf (".value=", false, false));
            else
                others.push_back (change);
        }

        return { values, others };
    }

    std::vector<juce::String> seen;
};

/** A processor with the eight-module chain and every parameter away from its default. */
struct ChainedSound
{
    ChainedSound()
    {
        for (auto* type : kChainTypes)
            processor.getFxRack().getFxEngine()->addModuleAt (8, type, -1);

        OMBRIX::Testing::writeChainTree (processor);
        OMBRIX::Testing::setEveryParameterAwayFromItsDefault (processor);
        history().cancelPendingCommit();
    }

    UndoHistory& history() { return processor.getSoundState().getUndoHistory(); }

    /** A knob turned as the editor turns it, committed at once. */
    void turn (const char* id, float to0to1)
    {
        auto& knob = *processor.parameters.getParameter (id);
        knob.beginChangeGesture();
        knob.setValueNotifyingHost (to0to1);
        knob.endChangeGesture();
        history().commitPendingSnapshot();
    }

    std::vector<float> values() const
    {
        std::vector<float> all;

        for (auto* parameter : processor.getParameters())
            all.push_back (parameter->getValue());

        return all;
    }

    TarnwickAudioProcessor processor;
};
} // namespace

TEST (UndoFromKeptTree, LandsWhereTheBlobLandsWithTheSameNotificationsInTheSameOrder)
{
    // Two instances with the same sound and the same turn; one undoes, the other restores the step's blob.
    ChainedSound fromTree, fromBlob;
    const auto before = OMBRIX::Testing::saveState (fromTree.processor);
    ASSERT_EQ (before, OMBRIX::Testing::saveState (fromBlob.processor));

    for (auto* sound : { &fromTree, &fromBlob })
        sound->turn ("FILTER1_CUTOFF", 0.21f);

    ASSERT_EQ (fromTree.history().getUndoStack().size(), 1u);
    ASSERT_TRUE (fromTree.history().getUndoStack().back().tree.isValid());
    // The newest step holds its tree alone; its blob is what it would be written as once the tree goes.
    auto written = fromBlob.history().getUndoStack().back();
    written.writeBlob();
    ASSERT_TRUE (written.hasBlob());
    const auto step = written.data;
    auto turned = fromTree.processor.getSoundState().captureUndoSnapshot();
    turned.writeBlob();

    TreeChanges treeChanges, blobChanges;
    fromTree.processor.parameters.state.addListener (&treeChanges);
    fromBlob.processor.parameters.state.addListener (&blobChanges);

    fromTree.processor.getSoundState().undo();

    auto& blobState = fromBlob.processor.getSoundState();
    const auto token = blobState.beginStateTransaction (StateAuthority::OperationKind::undo);
    ASSERT_TRUE (token.isGranted());
    ASSERT_TRUE (blobState.restoreStateWithAuthority (step.getData(), step.getSize(), token));
    blobState.endStateTransaction (token);

    fromTree.processor.parameters.state.removeListener (&treeChanges);
    fromBlob.processor.parameters.state.removeListener (&blobChanges);

    // The blob's text writes back every value whose text rounds, unchanged as the parameters read it; the
    // tree writes only the value that changed. Everything else comes alike and in the same order.
    const auto [treeValues, treeOthers] = treeChanges.splitParameterValues();
    const auto [blobValues, blobOthers] = blobChanges.splitParameterValues();
    EXPECT_FALSE (treeOthers.empty());
    EXPECT_EQ (treeOthers, blobOthers);
    EXPECT_EQ (treeValues, std::vector<juce::String> { "PARAM[FILTER1_CUTOFF]" });
    EXPECT_NE (std::find (blobValues.begin(), blobValues.end(), "PARAM[FILTER1_CUTOFF]"), blobValues.end());
    EXPECT_EQ (fromTree.values(), fromBlob.values());
    EXPECT_EQ (OMBRIX::Testing::saveState (fromTree.processor), before);
    EXPECT_EQ (OMBRIX::Testing::saveState (fromBlob.processor), before);
    EXPECT_EQ (fromTree.processor.getFxRack().getFxEngine()->getNumModules(), 8);

    // The kept tree is the step's own copy: the undo and the sound after it left it as it was written.
    const auto& redo = fromTree.history().getRedoStack();
    ASSERT_EQ (redo.size(), 1u);
    juce::MemoryBlock rewritten;
    ombrix::writeHostStateBlob (redo.back().tree, rewritten);
    EXPECT_EQ (rewritten, turned.data);
}

TEST (UndoFromKeptTree, ACapturedTreeNeedsNoneOfTheLoadedStateFillIns)
{
    // Raw values between the legal ones, as a host may leave them, and a chain with an EQ.
    ChainedSound sound;
    OMBRIX::Testing::setEveryParameterToARawInBetweenValue (sound.processor);

    const auto captured = sound.processor.getSoundState().captureUndoSnapshot().tree;
    ASSERT_TRUE (captured.isValid());
    auto completed = captured.createCopy();

    EXPECT_EQ (ombrix::fillMissingLegacyParameters (completed), 0);
    Vavavovuz::reconcileOeqLaneParams (completed);
    EXPECT_TRUE (completed.isEquivalentTo (captured));
    EXPECT_FALSE (captured.getChildWithName ("MidiLearnMap").isValid());
    EXPECT_FALSE (captured.getChildWithName ("KorrinSession").isValid());
}

TEST (UndoFromKeptTree, OnlyTheNewestStepsKeepTheirTreeAndOlderOnesUndoFromTheirBlob)
{
    ChainedSound sound;
    auto& knob = *sound.processor.parameters.getParameter ("MASTER_LEVEL");
    std::vector<float> valueBefore;
    constexpr int steps = UndoHistory::kStepsWithTree + 3;

    for (int i = 0; i < steps; ++i)
    {
        valueBefore.push_back (knob.getValue());
        sound.turn ("MASTER_LEVEL", 0.05f + 0.07f * (float) i);
    }

    const auto& undo = sound.history().getUndoStack();
    ASSERT_EQ ((int) undo.size(), steps);

    for (int i = 0; i < steps; ++i)
        EXPECT_EQ (undo[(size_t) i].tree.isValid(), i >= steps - UndoHistory::kStepsWithTree) << "step " << i;

    for (int i = steps; --i >= 0;)
    {
        // The previous undo's restore ends its in-progress mark once its notifications are delivered.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        sound.processor.getSoundState().undo();
        EXPECT_EQ (knob.getValue(), valueBefore[(size_t) i]) << "undo to step " << i;
    }

    EXPECT_TRUE (undo.empty());
    const auto& redo = sound.history().getRedoStack();
    ASSERT_EQ ((int) redo.size(), steps);

    for (int i = 0; i < steps; ++i)
        EXPECT_EQ (redo[(size_t) i].tree.isValid(), i >= steps - UndoHistory::kStepsWithTree) << "redo step " << i;
}
