/*
 * Scans the built bundle, makes an instance of it, and reads or rewrites what that instance
 * exposes to a host. Loading goes through the scan, whose description the format needs to create
 * the instance. State edits unwrap two layers, the host's XML and the plug-in's blob inside it,
 * then wrap them again in reverse. The traffic class runs saves and restores on its own threads,
 * which share one stop flag and two atomic counters.
 */
#include "support/Vst3TestHost.h"

// Limits the JUCE header to the VST3 SDK's declarations; without it the SDK's sources would be
// compiled here as well.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

namespace OMBRIX::Testing
{
namespace
{
juce::File bundleFolder()
{
    // The artefact is the bundle folder OMBRIX.vst3, which VST3 hosts load.
    return juce::File (OMBRIX_VST3_BINARY);
}
} // namespace

juce::PluginDescription describeOmbrixVst3 (juce::String& error)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, bundleFolder().getFullPathName());
    if (found.isEmpty())
    {
        error = "No VST3 plug-in found in " + bundleFolder().getFullPathName();
        return {};
    }
    // Returned by value, since the array deletes its descriptions when this function ends.
    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> loadOmbrixVst3 (double sampleRate, int blockSize, juce::String& error)
{
    const auto description = describeOmbrixVst3 (error);
    // The scan writes error only when it fails, so the text doubles as the failure flag: callers
    // must pass an empty string, or a good scan still ends in null.
    if (error.isNotEmpty())
        return nullptr;
    juce::VST3PluginFormat format;
    return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
}

juce::StringArray readVst3ProgramNames (juce::AudioPluginInstance& plugin)
{
    juce::StringArray names;
    // getExtensions() calls back the visit method for the plug-in's format; for one that is not
    // VST3 the pointer stays null and the list of names comes back empty.
    struct ComponentFinder : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            component = static_cast<Steinberg::Vst::IComponent*> (client.getIComponentPtr());
        }

        Steinberg::Vst::IComponent* component = nullptr;
    } finder;
    plugin.getExtensions (finder);
    auto* component = finder.component;
    if (component == nullptr)
        return names;

    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
    if (component->queryInterface (Steinberg::Vst::IUnitInfo::iid, (void**) &unitInfo) != Steinberg::kResultOk
        || unitInfo == nullptr)
        return names;

    for (Steinberg::int32 list = 0; list < unitInfo->getProgramListCount(); ++list)
    {
        Steinberg::Vst::ProgramListInfo info {};
        if (unitInfo->getProgramListInfo (list, info) != Steinberg::kResultOk)
            continue;
        // Programs are asked for by the list's id, not its index. The names of all lists end up in
        // one array, in list order.
        for (Steinberg::int32 program = 0; program < info.programCount; ++program)
        {
            Steinberg::Vst::String128 name {};
            if (unitInfo->getProgramName (info.id, program, name) == Steinberg::kResultOk)
                names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))));
        }
    }
    // Balances the reference that queryInterface added; the component pointer was only borrowed
    // from the client and is not released.
    unitInfo->release();
    return names;
}

juce::AudioProcessorParameter* findParameterByName (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // The first match wins when two parameters share a name.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (64) == name)
            return parameter;

    return nullptr;
}

juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState)
{
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return {};

    // addTextElement() appends, so the old text has to go first or the two encodings would run
    // together.
    component->deleteAllTextElements();
    component->addTextElement (pluginState.toBase64Encoding());
    juce::MemoryBlock edited;
    juce::AudioProcessor::copyXmlToBinary (*hostXml, edited);
    return edited;
}

bool restoreEditedPluginState (juce::AudioPluginInstance& plugin, const std::function<void (juce::XmlElement&)>& edit,
                               juce::String& error)
{
    juce::MemoryBlock hostState;
    plugin.getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* component = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
    {
        error = "the host state has no IComponent element";
        return false;
    }

    juce::MemoryBlock pluginState;
    // This is JUCE's own base64 form, which starts with the byte count and a dot, so it pairs with
    // toBase64Encoding() and not with a standard decoder.
    pluginState.fromBase64Encoding (component->getAllSubText());
    const auto pluginXml = juce::AudioProcessor::getXmlFromBinary (pluginState.getData(), (int) pluginState.getSize());

    if (pluginXml == nullptr)
    {
        error = "the plug-in's state is not XML";
        return false;
    }

    edit (*pluginXml);
    // Replaces the old contents of pluginState; hostState is still untouched, and
    // withPluginState() parses it afresh.
    juce::AudioProcessor::copyXmlToBinary (*pluginXml, pluginState);
    const auto edited = withPluginState (hostState, pluginState);
    plugin.setStateInformation (edited.getData(), (int) edited.getSize());
    return true;
}

void pumpMessages (int milliseconds)
{
    // Must be called on the message thread, which dispatches its queue here until the time is up.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

//==============================================================================
HostStateTraffic::HostStateTraffic (juce::AudioProcessor& processorToUse, std::vector<juce::MemoryBlock> blobsToRestore,
                                    int numSavers, int pauseMsToUse)
    : processor (processorToUse), blobs (std::move (blobsToRestore)), pauseMs (pauseMsToUse)
{
    for (int i = 0; i < numSavers; ++i)
        threads.emplace_back ([this]
                              {
                                  while (! stopping)
                                  {
                                      juce::MemoryBlock blob;
                                      processor.getStateInformation (blob);
                                      ++saves;
                                      std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
                                  } });

    // With no blobs there is no restorer, as blobs.back() needs at least one.
    if (! blobs.empty())
        threads.emplace_back ([this]
                              {
                                  // Three blobs give a cycle of 2, so indices 0, 1, 0, 1 are
                                  // restored and 2 is kept for the end. A single blob gives 1, not
                                  // 0, which keeps the modulo valid: that blob is then both
                                  // repeated and last.
                                  const auto cycle = juce::jmax ((size_t) 1, blobs.size() - 1);

                                  for (size_t i = 0; ! stopping; ++i)
                                  {
                                      const auto& blob = blobs[i % cycle];
                                      processor.setStateInformation (blob.getData(), (int) blob.getSize());
                                      ++restores;
                                      std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
                                  }

                                  // Runs even if stop() came before the first pass, so a restorer
                                  // makes at least one restore.
                                  processor.setStateInformation (blobs.back().getData(), (int) blobs.back().getSize());
                                  ++restores; });
}

HostStateTraffic::~HostStateTraffic()
{
    stop();
}

void HostStateTraffic::stop()
{
    // Set before the joins, or they would never return. Threads check it between calls, so a call
    // or pause under way finishes first.
    stopping = true;

    for (auto& thread : threads)
        if (thread.joinable())
            thread.join();
}
} // namespace OMBRIX::Testing
