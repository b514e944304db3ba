// A restore is whole or not at all, on the whole processor: a preset load
// that a host blob overtakes, the blob then refused by its Note DNA check,
// leaves the sound from before the load in the parameters, the tree, the FX
// engine and the envelope shapes alike.
#include <gtest/gtest.h>

#include "engine/fx/VavavovuzEngine.h"
#include "processor/state/StateTestHelpers.h"

#include <utility>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;

const char* const kShape = "{\"points\":[{\"t\":0,\"l\":0,\"c\":0},{\"t\":0.4,\"l\":1,\"c\":0.25},{\"t\":0.9,\"l\":0.3,\"c\":0}]}";

juce::StringArray treeChain (TarnwickAudioProcessor& processor)
{
    juce::StringArray types;

    for (const auto& slot : processor.parameters.state.getChildWithName ("VavavovuzChain"))
        types.add (slot.getProperty ("type").toString());

    return types;
}

juce::StringArray engineChain (TarnwickAudioProcessor& processor)
{
    juce::StringArray types;
    const auto& engine = *processor.getFxRack().getFxEngine();

    for (int i = 0; i < engine.getNumModules(); ++i)
        types.add (engine.getSlot (i).type);

    return types;
}

// The host restores once, from the same thread, as soon as the load moves the master level.
struct HostRestoreOnMasterChange : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float) override
    {
        if (! std::exchange (fired, true))
            processor->setStateInformation (blob->getData(), (int) blob->getSize());
    }
    void parameterGestureChanged (int, bool) override {}

    TarnwickAudioProcessor* processor = nullptr;
    const juce::MemoryBlock* blob = nullptr;
    bool fired = false;
};
} // namespace

TEST (WholeRestore, ALoadOvertakenByABlobThatFailsItsNoteDnaCheckLeavesTheSoundFromBefore)
{
    // The preset: a quieter master, a Reverb, an envelope shape.
    TarnwickAudioProcessor presetSource;
    ASSERT_TRUE (presetSource.getFxRack().addModule (0, "Reverb").isNotEmpty());
    setPlain (presetSource, "MASTER_LEVEL", -20.0f);
    presetSource.parameters.state.setProperty ("AMP_MSEG_JSON", kShape, nullptr);
    const auto presetBlob = saveState (presetSource);

    // The host's blob carries Note DNA locks that cannot be compiled.
    const auto refused = editedBlob (presetBlob, [] (juce::XmlElement& xml)
                                     {
                                         auto* dna = xml.createNewChildElement ("NoteDNA");
                                         dna->setAttribute ("version", 1);
                                         dna->createNewChildElement ("Note")->setAttribute ("note", 60); });

    TarnwickAudioProcessor processor;
    ASSERT_TRUE (processor.getFxRack().addModule (0, "Delay").isNotEmpty());
    const auto masterBefore = plainValue (processor, "MASTER_LEVEL");
    const auto shapeBefore = processor.parameters.state.getProperty ("AMP_MSEG_JSON");

    HostRestoreOnMasterChange host;
    host.processor = &processor;
    host.blob = &refused;
    auto* master = processor.parameters.getParameter ("MASTER_LEVEL");
    master->addListener (&host);

    auto& sound = processor.getSoundState();
    const auto token = sound.beginStateTransaction (StateAuthority::OperationKind::presetLoad);
    ASSERT_TRUE (token.isGranted());
    EXPECT_FALSE (sound.restoreStateWithAuthority (presetBlob.getData(), presetBlob.getSize(), token));
    sound.endStateTransaction (token); // the host's blob runs here, and is refused
    master->removeListener (&host);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    ASSERT_TRUE (host.fired);
    EXPECT_EQ (restoreStageName (sound.getRestoreStage().stage), "NOTEDNA_PREPARE_SYNC");
    EXPECT_FLOAT_EQ (plainValue (processor, "MASTER_LEVEL"), masterBefore);
    EXPECT_EQ (engineChain (processor), juce::StringArray ("Delay"));
    EXPECT_EQ (treeChain (processor), engineChain (processor)) << "the tree names what the engine plays";
    EXPECT_EQ (processor.parameters.state.getProperty ("AMP_MSEG_JSON"), shapeBefore);
    EXPECT_FALSE (processor.parameters.state.hasProperty ("__r22_loaded_had_lane_params"));
    EXPECT_FALSE (sound.getStateAuthority()->isBusy());
}
