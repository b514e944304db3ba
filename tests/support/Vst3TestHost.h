/*
    A VST3 test host: loads the built OMBRIX bundle through JUCE's VST3
    client, exactly as a host would, so tests see the plug-in through the
    VST3 interfaces rather than the processor class.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace OMBRIX::Testing
{
/** The description of the built bundle; error is set when it cannot be scanned. */
juce::PluginDescription describeOmbrixVst3 (juce::String& error);

/** A new instance of the built VST3, or null with error set. */
std::unique_ptr<juce::AudioPluginInstance> loadOmbrixVst3 (double sampleRate, int blockSize, juce::String& error);

/** The program names the plug-in's VST3 unit info lists (JUCE's host shows
    programs only when there is more than one, so tests ask VST3 directly). */
juce::StringArray readVst3ProgramNames (juce::AudioPluginInstance& plugin);

/** The plug-in's parameter whose host-facing name is exactly the given text, or null. */
juce::AudioProcessorParameter* findParameterByName (juce::AudioPluginInstance& plugin, const juce::String& name);

/** The host's state blob with the plug-in's own state blob in place of the one it holds: a host keeps the
    plug-in's blob as the base64 text of its "IComponent" element. Empty when the host's blob has none. */
juce::MemoryBlock withPluginState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& pluginState);

/** Restores the plug-in's state edited as a saved project could carry it. The host's blob is its own
    XML that keeps the plug-in's blob as the base64 text of an "IComponent" element: the edit sees the
    plug-in's XML, not the host's. False, with error set, when a step fails. */
bool restoreEditedPluginState (juce::AudioPluginInstance& plugin, const std::function<void (juce::XmlElement&)>& edit,
                               juce::String& error);

/** Runs the message loop for a while, so the plug-in's timers and asynchronous calls run. */
void pumpMessages (int milliseconds);

/** A host's own threads saving and restoring an instance over and over while the user works on it, as hosts
    on Linux do from threads that are not the message thread: each saver asks for the state in a loop, and the
    restorer hands back every blob but the last in turn, and the last one once, as it stops. Works on a loaded
    plug-in or a processor made directly. */
class HostStateTraffic
{
public:
    /** Starts the savers and the restorer, each pausing for the time between its calls; the processor must
        outlive the traffic. */
    HostStateTraffic (juce::AudioProcessor& processor, std::vector<juce::MemoryBlock> blobsToRestore, int numSavers,
                      int pauseMs = 1);

    /** Stops the threads; the restorer hands back the last blob before it ends, so it is the newest. */
    ~HostStateTraffic();

    /** As the destructor; after it the last blob restored is the last one given. */
    void stop();

    int getSaves() const noexcept { return saves.load(); }
    int getRestores() const noexcept { return restores.load(); }

private:
    juce::AudioProcessor& processor;
    const std::vector<juce::MemoryBlock> blobs;
    const int pauseMs;
    std::atomic<bool> stopping { false };
    std::atomic<int> saves { 0 }, restores { 0 };
    std::vector<std::thread> threads;

    JUCE_DECLARE_NON_COPYABLE (HostStateTraffic)
};
} // namespace OMBRIX::Testing
