// Whole-state publication through the controller: a state without Note DNA
// locks publishes the empty table; a state the controller cannot compile is
// refused with a message and leaves the published table alone.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaController.h"

namespace
{
// AudioProcessorValueTreeState must be attached to a processor. This one has no audio, state or
// editor behaviour, so what the tests see comes from the controller and the pool.
class EmptyProcessor : public juce::AudioProcessor
{
public:
    const juce::String getName() const override { return "test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

TEST (NoteDnaController, PublishesTheEmptyTableOfAStateWithoutLocks)
{
    // Declaration order matters: locals are destroyed in reverse, so the controller goes before
    // the pool and the parameters it was built on, and the processor goes last.
    EmptyProcessor processor;
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "PARAMS_V2", {});
    NoteDnaPublicationPool pool;
    NoteDnaController controller (parameters, pool);

    juce::String error;
    auto prepared = controller.prepareStatePublication (parameters.copyState(), &error);
    ASSERT_TRUE (prepared.isValid());
    // A preparation can be committed once; the repeat below reports false. It stays in scope to
    // the end of the test, so the commit itself has to release the mutex for the later preparation
    // to get through.
    EXPECT_TRUE (prepared.commitAndUnlock());
    EXPECT_FALSE (prepared.commitAndUnlock());
    EXPECT_TRUE (error.isEmpty());
    // Stops the test on a null table, as the next check dereferences the pointer.
    ASSERT_NE (pool.getCurrent(), nullptr);
    EXPECT_EQ (pool.getCurrent()->sequence, 1u);

    // The controller's mutex was released: a second preparation does not block.
    EXPECT_TRUE (controller.prepareStatePublication (parameters.copyState(), nullptr).isValid());
}

TEST (NoteDnaController, RefusesAStateItCannotCompileAndKeepsThePublishedTable)
{
    EmptyProcessor processor;
    juce::AudioProcessorValueTreeState parameters (processor, nullptr, "PARAMS_V2", {});
    NoteDnaPublicationPool pool;
    NoteDnaController controller (parameters, pool);

    auto initial = controller.prepareStatePublication (parameters.copyState(), nullptr);
    // Puts a real table in place first. Without it, the final comparison could pass with null on
    // both sides.
    ASSERT_TRUE (initial.commitAndUnlock());
    const auto* published = pool.getCurrent();

    // copyState returns a separate tree, so the child added here does not reach the live
    // parameters.
    auto withLocks = parameters.copyState();
    // The child has neither a version nor a Note. The compiler test expects a missing version to
    // be refused as schema version -1.
    withLocks.appendChild (juce::ValueTree ("NoteDNA"), nullptr);

    juce::String error;
    auto refused = controller.prepareStatePublication (withLocks, &error);
    EXPECT_FALSE (refused.isValid());
    // A refused preparation may still be committed: the call returns false and publishes nothing.
    EXPECT_FALSE (refused.commitAndUnlock());
    EXPECT_FALSE (error.isEmpty());
    // Comparing addresses shows that the very same table object is still current, not an equal
    // replacement.
    EXPECT_EQ (pool.getCurrent(), published);
}
