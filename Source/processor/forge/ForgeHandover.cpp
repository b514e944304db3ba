/*
    ForgeHandover: the snapshots, the Forge JSON in the state, the render
    requests and the installation of finished renders. Message thread only;
    the generator thread sees only the queues.
*/
#include "processor/forge/ForgeHandover.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/BoundedFileRead.h"
#include "processor/ParameterServices.h"

namespace OMBRIX::Processor
{
using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

namespace
{
const juce::Identifier kForgeJsonProperties[] = { "OSC1_FORGE_JSON", "OSC2_FORGE_JSON" };
const juce::Identifier kForgeDraftProperties[] = { "OSC1_FORGE_DRAFT_JSON", "OSC2_FORGE_DRAFT_JSON" };

/** Installed request ids kept for getForgeRequestState; a send is asked about within seconds of its install. */
constexpr size_t kInstalledIdsKept = 64;

/** Largest Forge preset file read; the Forge page's files are a few kilobytes. */
constexpr juce::int64 kMaxForgeFileBytes = 4 * 1024 * 1024;

bool targetIncludesOscillator (int target, int oscillator) noexcept
{
    return oscillator == 1 ? forgeTargetIncludesOscillator1 (target) : forgeTargetIncludesOscillator2 (target);
}
} // namespace

ForgeHandover::ForgeHandover (juce::AudioProcessorValueTreeState& parametersToUse, Hooks hooksToUse)
    : parameters (parametersToUse),
      hooks (std::move (hooksToUse))
{
}

int ForgeHandover::storeForgeSnapshot (const ForgeSnapshot& snapshot, int target)
{
    const auto copy = snapshot;

    if (target == 0 || queues.isRestarting())
        return 0;

    const auto text = writeForgeSnapshotText (copy);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (! targetIncludesOscillator (target, oscillator))
            continue;

        const auto o = indexOfOscillator (oscillator);
        storedSnapshots[o] = copy;
        parameters.state.setProperty (kForgeJsonProperties[o], text, nullptr);

        // A Forge Mutate of the previous material would overwrite this render when it arrives.
        hooks.snapshotStored (o);
    }

    const auto requestId = queues.queueRequest (copy, target);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        if (targetIncludesOscillator (target, oscillator))
        {
            renders[indexOfOscillator (oscillator)].requestId = requestId;
            renders[indexOfOscillator (oscillator)].requestedText = text;
        }
    }

    generationThread.wake();
    return requestId;
}

void ForgeHandover::stopGenerator()
{
    // A restart still running would start the thread again behind this stop; it ends within its own
    // stop time-out plus a start.
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) OMBRIX::Forge::ForgeGenerationThread::kStopTimeoutMs;
    while (queues.isRestarting() && juce::Time::getMillisecondCounter() < deadline)
        juce::Thread::sleep (1);
    generationThread.stopWorker (OMBRIX::Forge::ForgeGenerationThread::kStopTimeoutMs);
}

juce::Result ForgeHandover::restartForgeGenerator()
{
    if (! generationThread.beginRestart())
        return juce::Result::fail ("A Forge restart is already in progress; nothing was changed.");

    restartJobs.addJob ([this]
                        { generationThread.finishRestart(); });
    return juce::Result::ok();
}

ForgeHandover::RequestState ForgeHandover::getForgeRequestState (int requestId) const
{
    using Progress = OMBRIX::Forge::ForgeGenerationQueues::RequestProgress;

    if (installedRequestIds.count (requestId) > 0)
        return RequestState::installed;

    switch (queues.progressOf (requestId))
    {
        case Progress::waiting:
            return RequestState::queued;
        case Progress::rendering:
        case Progress::finished:
            return RequestState::rendering;
        case Progress::none:
            break;
    }

    return RequestState::dropped;
}

ForgeSnapshot ForgeHandover::getStoredForgeSnapshot (int oscillator) const
{
    return isMainOscillator (oscillator) ? storedSnapshots[indexOfOscillator (oscillator)] : ForgeSnapshot();
}

void ForgeHandover::publishLiveForgeWavetable (const juce::AudioBuffer<float>& frames, int target)
{
    if (target < forgeTargetOscillator1 || target > forgeTargetBoth || frames.getNumChannels() < 1
        || frames.getNumSamples() < OMBRIX::Forge::kForgeFrameSize)
        return;

    const auto* samples = frames.getReadPointer (0);
    const std::vector<float> flat (samples, samples + frames.getNumSamples());
    auto table = std::make_shared<WavetableSet>();

    if (table->assignFrames (flat, OMBRIX::Forge::liveForgeTableName (target)))
    {
        hooks.installTable (std::move (table), target);

        for (int oscillator = 1; oscillator <= 2; ++oscillator)
            if (targetIncludesOscillator (target, oscillator))
                renders[indexOfOscillator (oscillator)].installedTable.reset();
    }
}

bool ForgeHandover::applyNextResult()
{
    auto result = queues.takeNextResult();

    if (! result.has_value() || result->epoch != queues.getEpoch())
        return false;

    if (result->table != nullptr)
        hooks.installTable (result->table, result->target);
    else
        publishLiveForgeWavetable (result->frames, result->target);

    for (int oscillator = 1; oscillator <= 2; ++oscillator)
    {
        auto& render = renders[indexOfOscillator (oscillator)];

        if (targetIncludesOscillator (result->target, oscillator) && render.requestId == result->requestId)
        {
            render.installedText = render.requestedText;
            render.installedTable = hooks.currentForgeTable != nullptr ? hooks.currentForgeTable (oscillator) : nullptr;
        }
    }

    installedRequestIds.insert (result->requestId);
    while (installedRequestIds.size() > kInstalledIdsKept)
        installedRequestIds.erase (installedRequestIds.begin());

    lastAppliedRequestId.store (result->requestId);
    return true;
}

void ForgeHandover::setOscillatorForgeJson (int target, const juce::String& json)
{
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        if (targetIncludesOscillator (target, oscillator))
            parameters.state.setProperty (kForgeJsonProperties[indexOfOscillator (oscillator)], json, nullptr);
}

juce::String ForgeHandover::getOscillatorForgeJson (int oscillator) const
{
    return isMainOscillator (oscillator) ? parameters.state.getProperty (kForgeJsonProperties[indexOfOscillator (oscillator)]).toString()
                                         : juce::String();
}

void ForgeHandover::setOscillatorForgeDraftJson (int target, const juce::String& json)
{
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        if (targetIncludesOscillator (target, oscillator))
            parameters.state.setProperty (kForgeDraftProperties[indexOfOscillator (oscillator)], json, nullptr);
}

juce::String ForgeHandover::getOscillatorForgeDesignJson (int oscillator) const
{
    if (! isMainOscillator (oscillator))
        return {};

    const auto draft = parameters.state.getProperty (kForgeDraftProperties[indexOfOscillator (oscillator)]).toString();
    return draft.isNotEmpty() ? draft : getOscillatorForgeJson (oscillator);
}

bool ForgeHandover::setOscillatorEngine (const juce::File& file, int oscillator)
{
    if (oscillator != 1 && oscillator != 2)
        return false;

    // Only a regular file of a sensible size is read: a pipe or a huge file under a preset's name
    // would block or exhaust the message thread.
    juce::String text;

    if (file != juce::File())
        OMBRIX::Platform::readTextFileWithinLimit (file, kMaxForgeFileBytes, text);

    const auto parsed = juce::JSON::parse (text);

    if (parsed.isVoid())
        return false;

    const auto prefix = juce::String (oscillator);
    setParameterValueNotifying (parameters.getParameter ("OSC" + prefix + "_ENGINE_TYPE"), 1.0f);
    setParameterValueNotifying (parameters.getParameter ("osc" + prefix + "_forge_mode"), 1.0f);
    setOscillatorForgeJson (oscillator, juce::JSON::toString (parsed));
    // The loaded file is now the oscillator's design too; a draft left from the page would hide it.
    parameters.state.removeProperty (kForgeDraftProperties[indexOfOscillator (oscillator)], nullptr);

    syncForgeJsonForOscillator (1);
    syncForgeJsonForOscillator (2);
    hooks.soundChanged();
    return true;
}

// Forge tables are kept in the sound as their recipes, not as tables: after a restore they are made
// again from the tree.
void ForgeHandover::syncForgeJsonFromState()
{
    for (int oscillator = 1; oscillator <= 2; ++oscillator)
        syncForgeJsonForOscillator (oscillator);
}

void ForgeHandover::syncForgeJsonForOscillator (int oscillator)
{
    const juce::Identifier key ("OSC" + juce::String (oscillator) + "_FORGE_JSON");

    if (oscillator < 1 || oscillator > 2 || ! parameters.state.hasProperty (key))
        return;

    const auto text = parameters.state.getProperty (key).toString();

    if (text.isEmpty())
        return;

    const auto json = juce::JSON::parse (text);

    if (json.isVoid())
        return;

    const auto snapshot = parseForgeSnapshot (json);
    const auto& render = renders[indexOfOscillator (oscillator)];
    const auto installed = render.installedTable.lock();

    // Still playing the render of this very recipe (nothing newer asked for, and no Mutate or live
    // frames put in its place): nothing to render again.
    if (installed != nullptr && render.requestId != 0 && render.installedText == render.requestedText
        && render.installedText == writeForgeSnapshotText (snapshot) && hooks.currentForgeTable != nullptr
        && hooks.currentForgeTable (oscillator) == installed)
    {
        storedSnapshots[indexOfOscillator (oscillator)] = snapshot;
        return;
    }

    storeForgeSnapshot (snapshot, oscillator);
}

// A Forge restart in progress (message thread, so never during a restore) has done the same.
void ForgeHandover::advanceForgeGenerationEpoch()
{
    if (queues.beginRestart())
        queues.endRestart();
}
} // namespace OMBRIX::Processor
