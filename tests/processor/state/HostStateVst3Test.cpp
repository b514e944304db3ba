// The whole sound through the VST3 host, whose calls come from a thread that
// is not the plug-in's message thread: every parameter, the envelope shapes,
// the MIDI-learn bindings, the Korrin session and the other children of the
// state survive save, a new instance and restore bit for bit, and a restore
// leaves no parameter at the raw value it held before; every parameter set
// at random comes back as the instance that saved it plays it, a wavetable
// choice that names an empty slot included.
#include <gtest/gtest.h>

#include "engine/parameters/ParameterConstants.h"
#include "processor/parameters/ParameterLayoutExpectations.h"
#include "processor/state/StateTestHelpers.h"
#include "support/Vst3TestHost.h"

#include <atomic>
#include <random>
#include <thread>

using namespace OMBRIX::Parameters;

namespace
{
using namespace OMBRIX::Testing;

std::unique_ptr<juce::AudioPluginInstance> loadPrepared()
{
    juce::String error;
    auto plugin = loadOmbrixVst3 (48000.0, 512, error);
    EXPECT_NE (plugin, nullptr) << error;

    if (plugin != nullptr)
    {
        plugin->setPlayConfigDetails (0, 2, 48000.0, 512);
        plugin->prepareToPlay (48000.0, 512);
    }

    return plugin;
}

// Host-side parameter changes reach the plug-in inside a process call.
void deliver (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    pumpMessages (30);
}

void forEachLayoutParameter (juce::AudioPluginInstance& plugin, const std::function<void (int, juce::AudioProcessorParameter&)>& visit)
{
    for (int i = 0; i < kNumLayoutParameters; ++i)
        visit (i, *plugin.getParameters()[i]);
}

// The host keeps the plug-in's state blob as the base64 text of its "IComponent" element.
juce::MemoryBlock componentState (const juce::MemoryBlock& hostState)
{
    juce::MemoryBlock component;
    const auto xml = xmlOf (hostState);
    EXPECT_NE (xml, nullptr);

    if (const auto* element = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr)
        component.fromBase64Encoding (element->getAllSubText());

    return component;
}

const char* const kMsegKeys[] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON", "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" };

// A state with shapes, bindings, a Korrin session and children the plug-in keeps without reading them yet.
juce::MemoryBlock withEverySortOfChild (const juce::MemoryBlock& blob)
{
    return editedBlob (blob, [] (juce::XmlElement& xml)
                       {
                           for (int e = 0; e < 4; ++e)
                               xml.setAttribute (kMsegKeys[e], "{\"points\":[{\"t\":0,\"l\":0,\"c\":0},{\"t\":0." + juce::String (e + 1)
                                                                   + ",\"l\":1,\"c\":0.25},{\"t\":0.9,\"l\":0.3,\"c\":-0.5}],\"segments\":[2,7]}");

                           xml.setAttribute ("uiPresetName", "Round Trip");

                           auto* map = xml.getChildByName ("MidiLearnMap");
                           const std::pair<const char*, int> bindings[] = { { "FILTER1_CUTOFF", 74 }, { "MACRO3", 21 } };
                           for (const auto& [id, controller] : bindings)
                           {
                               auto* binding = map->createNewChildElement ("Binding");
                               binding->setAttribute ("parameterId", id);
                               binding->setAttribute ("channel", 3);
                               binding->setAttribute ("cc", controller);
                           }

                           auto* korrin = xml.getChildByName ("KorrinSession");
                           korrin->setAttribute ("make", "music");
                           korrin->setAttribute ("variants", 3);
                           korrin->setAttribute ("sampleClass", "pad");

                           // Children whose parts keep them as they are until those parts read them.
                           auto* samples = new juce::XmlElement ("SampleAssets");
                           samples->createNewChildElement ("OscSample")->setAttribute ("osc", 1);
                           // A generated table whose cache is gone: named again by every later save.
                           auto* generated = new juce::XmlElement ("GeneratedWavetables");
                           generated->setAttribute ("schemaVersion", 1);
                           generated->createNewChildElement ("GeneratedWavetable")->setAttribute ("generatedId", juce::String::repeatedString ("7", 64));
                           const auto sessionChildren = xml.getNumChildElements() - 2;
                           xml.insertChildElement (samples, sessionChildren);
                           xml.insertChildElement (generated, sessionChildren + 1); });
}
} // namespace

TEST (HostStateVst3, TheWholeSoundSurvivesANewInstanceBitForBit)
{
    auto source = loadPrepared();
    ASSERT_NE (source, nullptr);

    // Every parameter away from its default, as a host writes it.
    forEachLayoutParameter (*source, [] (int i, juce::AudioProcessorParameter& parameter)
                            {
                                const auto steps = parameter.getNumSteps();
                                const auto discrete = parameter.isDiscrete() || parameter.isBoolean();
                                parameter.setValueNotifyingHost (discrete && steps > 1
                                                                     ? (float) ((juce::roundToInt (parameter.getDefaultValue() * (float) (steps - 1)) + 1) % steps) / (float) (steps - 1)
                                                                     : std::fmod (0.137f + 0.61803f * (float) i, 1.0f)); });
    deliver (*source);

    const auto saved = saveState (*source);
    const auto savedXml = xmlOf (componentState (saved));
    ASSERT_NE (savedXml, nullptr);
    ASSERT_TRUE (hasChild (*savedXml, "MidiLearnMap")) << "the state the edit below fills";
    ASSERT_TRUE (hasChild (*savedXml, "KorrinSession"));
    const auto edited = withPluginState (saved, withEverySortOfChild (componentState (saved)));
    source->setStateInformation (edited.getData(), (int) edited.getSize());
    pumpMessages (30);
    const auto first = saveState (*source);
    const auto firstXml = xmlOf (componentState (first));
    ASSERT_NE (firstXml, nullptr);

    // What the first save carries.
    EXPECT_EQ (firstXml->getStringAttribute ("uiPresetName"), "Round Trip");
    EXPECT_TRUE (firstXml->getStringAttribute ("FILTER_MSEG_JSON").contains ("0.2"));
    ASSERT_TRUE (hasChild (*firstXml, "MidiLearnMap"));
    ASSERT_TRUE (hasChild (*firstXml, "KorrinSession"));
    EXPECT_EQ (firstXml->getChildByName ("MidiLearnMap")->getNumChildElements(), 2);
    EXPECT_EQ (firstXml->getChildByName ("KorrinSession")->getStringAttribute ("make"), "music");
    EXPECT_NE (firstXml->getChildByName ("SampleAssets"), nullptr);
    EXPECT_NE (firstXml->getChildByName ("GeneratedWavetables"), nullptr);

    std::vector<float> sourceValues;
    forEachLayoutParameter (*source, [&sourceValues] (int, juce::AudioProcessorParameter& parameter)
                            { sourceValues.push_back (parameter.getValue()); });

    // A new instance whose parameters hold raw values between their legal ones.
    auto restored = loadPrepared();
    ASSERT_NE (restored, nullptr);
    forEachLayoutParameter (*restored, [] (int i, juce::AudioProcessorParameter& parameter)
                            { parameter.setValueNotifyingHost (0.3f + 0.0371f * (float) (i % 11)); });
    deliver (*restored);

    restored->setStateInformation (first.getData(), (int) first.getSize());
    pumpMessages (30);

    const auto second = saveState (*restored);
    EXPECT_EQ (componentState (second), componentState (first)) << "a second save equals the first";

    int staleToggles = 0;
    forEachLayoutParameter (*restored, [&] (int i, juce::AudioProcessorParameter& parameter)
                            {
                                if (parameter.isDiscrete() || parameter.isBoolean())
                                {
                                    staleToggles += parameter.getValue() != sourceValues[(size_t) i] ? 1 : 0;
                                    EXPECT_EQ (parameter.getValue(), sourceValues[(size_t) i]) << ParameterLayoutExpectations::idAt (i);
                                }
                                else
                                {
                                    EXPECT_NEAR (parameter.getValue(), sourceValues[(size_t) i], 1.0e-5f) << ParameterLayoutExpectations::idAt (i);
                                } });
    EXPECT_EQ (staleToggles, 0);

    source.reset();
    restored.reset();
    pumpMessages (20);
}

TEST (HostStateVst3, EveryParameterAtRandomComesBackInAFreshInstance)
{
    // Compared as the host shows it: the host keeps the raw value it set, the plug-in the legal value
    // nearest it, and both read the same.
    const auto reading = [] (juce::AudioProcessorParameter& parameter)
    { return parameter.getText (parameter.getValue(), 64) + " (" + juce::String (parameter.getValue(), 5) + ")"; };

    juce::StringArray mismatches;

    for (int run = 0; run < 20; ++run)
    {
        auto source = loadPrepared();
        ASSERT_NE (source, nullptr);
        std::mt19937 random ((unsigned) run + 1u);
        std::uniform_real_distribution<float> anyValue (0.0f, 1.0f);
        // An independent host sets the values and saves from a thread of its own, the save following the
        // changes at once, while the message thread runs as usual.
        juce::MemoryBlock saved;
        std::atomic<bool> saving { true };
        std::thread host ([&]
                          {
                              forEachLayoutParameter (*source, [&] (int, juce::AudioProcessorParameter& parameter)
                                                      { parameter.setValueNotifyingHost (anyValue (random)); });
                              juce::AudioBuffer<float> buffer (2, 512);
                              juce::MidiBuffer midi;
                              source->processBlock (buffer, midi);
                              source->getStateInformation (saved);
                              saving = false; });

        while (saving)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

        host.join();
        pumpMessages (30); // whatever the changes left pending has run by now

        auto restored = loadPrepared();
        ASSERT_NE (restored, nullptr);
        restored->setStateInformation (saved.getData(), (int) saved.getSize());
        pumpMessages (30);

        forEachLayoutParameter (*source, [&] (int i, juce::AudioProcessorParameter& parameter)
                                {
                                    auto& other = *restored->getParameters()[i];
                                    const auto set = reading (parameter);
                                    const auto back = reading (other);

                                    const auto id = ParameterLayoutExpectations::idAt (i);

                                    // A restore derives the sync switch from the sync mode, as every state from before the modes needs.
                                    if (id == "OSC_SYNC")
                                    {
                                        const auto syncModeOn = restored->getParameters()[ParameterLayoutExpectations::positionOf ("SYNC_MODE")]->getValue() > 0.0f;
                                        if ((other.getValue() > 0.5f) != syncModeOn)
                                            mismatches.add ("run " + juce::String (run) + " OSC_SYNC does not follow SYNC_MODE");
                                        return;
                                    }

                                    if (parameter.getText (parameter.getValue(), 64) != other.getText (other.getValue(), 64)
                                        && std::abs (parameter.getValue() - other.getValue()) > 1.0e-5f)
                                        mismatches.add ("run " + juce::String (run) + " " + id + ": set " + set
                                                        + ", restored " + back); });
        source.reset();
        restored.reset();
    }

    pumpMessages (20);
    EXPECT_EQ (mismatches.size(), 0) << mismatches.joinIntoString ("\n");
}
