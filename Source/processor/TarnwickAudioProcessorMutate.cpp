/*
    The processor's Mutate actions: a mutated copy of an oscillator's
    selected table, a mutated Live Forge table, the auto-mutate switch, and
    the Forge JSON store and Forge file load.

    A Mutate of 256 frames takes far longer than a frame of the editor, so
    the action only chooses the source and the seed on the message thread,
    stores the slot and seed the mutation is rebuilt from, and queues the
    work for the Forge generator thread; the processor timer installs the
    finished table. A result whose request has been superseded (a newer
    Mutate, another slot, a new Forge snapshot) is dropped.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/MutateSeeds.h"
#include "engine/wavetable/WavetableSet.h"
#include "platform/BoundedFileRead.h"
#include "processor/ParameterServices.h"

namespace
{
constexpr size_t kWavetableMutate = 0;
constexpr size_t kForgeMutate = 1;

/** Largest Forge preset file read; the Forge page's files are a few kilobytes. */
constexpr juce::int64 kMaxForgeFileBytes = 4 * 1024 * 1024;

bool isMainOscillator (int oscillator) noexcept
{
    return oscillator == 1 || oscillator == 2;
}

juce::Identifier oscillatorKey (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + suffix;
}
} // namespace

juce::int64 TarnwickAudioProcessor::nextMutateSeed()
{
    for (;;)
        if (const auto seed = (juce::int64) mutationRandom(); seed != 0)
            return seed;
}

bool TarnwickAudioProcessor::mutateOscillatorWavetable (int oscillator, bool deterministic)
{
    if (! isMainOscillator (oscillator))
        return false;

    const auto o = (size_t) (oscillator - 1);
    auto& state = parameters.state;
    const auto slot = getSelectedSlot (o);
    auto sourceSlot = slot;
    juce::int64 seed = 0;

    if (! deterministic)
    {
        seed = nextMutateSeed();
    }
    else
    {
        const auto isMutated = (bool) state.getProperty (oscillatorKey (oscillator, "_IS_MUTATED"), false);
        const auto sourceKey = oscillatorKey (oscillator, "_MUTATE_SRC_TABLE");
        const auto seedKey = oscillatorKey (oscillator, "_MUTATE_SEED");
        const auto storedSeed = (juce::int64) state.getProperty (seedKey, (juce::int64) 0);

        if (isMutated && state.hasProperty (sourceKey) && state.hasProperty (seedKey) && storedSeed != 0)
        {
            sourceSlot = (int) state.getProperty (sourceKey, slot);
            seed = storedSeed;
        }
        else
        {
            seed = OMBRIX::Wavetable::makeAutoMutateSeed (oscillator, false, "table:" + juce::String (sourceSlot));
        }

        if (sourceSlot < 1 || seed == 0)
            return false;
    }

    auto source = getWavetableForSlot (sourceSlot - 1);

    if (source == nullptr)
        return false;

    OMBRIX::Forge::MutateJob job;
    job.oscillator = oscillator;
    job.source = std::move (source);
    job.sourceSlot = sourceSlot;
    job.mode = (int) readParameter (oscillatorKey (oscillator, "_MUTATE_MODE").toString());
    job.amount = readParameter (oscillatorKey (oscillator, "_MUTATE_AMOUNT").toString());
    job.seed = (std::uint64_t) seed;
    job.controls = OMBRIX::Wavetable::readMutateSmfSettings (parameters, oscillator);
    job.serial = ++mutateSerials[o][kWavetableMutate];

    // The slot and seed are what a restore rebuilds the table from; they are stored with the request, so a
    // deterministic Mutate that follows at once reuses them.
    state.setProperty (oscillatorKey (oscillator, "_IS_MUTATED"), true, nullptr);
    state.setProperty (oscillatorKey (oscillator, "_MUTATE_SRC_TABLE"), sourceSlot, nullptr);
    state.setProperty (oscillatorKey (oscillator, "_MUTATE_SEED"), seed, nullptr);

    forgeQueues.queueMutateJob (std::move (job));
    forgeGenerationThread.wake();
    return true;
}

bool TarnwickAudioProcessor::mutateOscillatorForgeTable (int oscillator, bool deterministic)
{
    if (! isMainOscillator (oscillator))
        return false;

    const auto o = (size_t) (oscillator - 1);
    auto& state = parameters.state;
    const auto seedKey = oscillatorKey (oscillator, "_FORGE_MUTATE_SEED");
    juce::int64 seed = 0;

    if (! deterministic)
        seed = nextMutateSeed();
    else if (const auto stored = (juce::int64) state.getProperty (seedKey, (juce::int64) 0); stored != 0)
        seed = stored;
    else
    {
        const auto json = state.getProperty (oscillatorKey (oscillator, "_FORGE_JSON"), juce::String()).toString();
        seed = OMBRIX::Wavetable::makeAutoMutateSeed (oscillator, true, "forge:" + juce::String (json.hashCode64()));
    }

    OMBRIX::Forge::MutateJob job;
    job.oscillator = oscillator;
    job.forgeMaterial = true;
    job.snapshot = oscForgeSnapshot[o];
    job.mode = (int) readParameter (oscillatorKey (oscillator, "_MUTATE_MODE").toString());
    job.amount = readParameter (oscillatorKey (oscillator, "_MUTATE_AMOUNT").toString());
    job.seed = (std::uint64_t) seed;
    job.controls = OMBRIX::Wavetable::readMutateSmfSettings (parameters, oscillator);
    job.serial = ++mutateSerials[o][kForgeMutate];

    state.setProperty (seedKey, seed, nullptr);
    forgeQueues.queueMutateJob (std::move (job));
    forgeGenerationThread.wake();
    return true;
}

void TarnwickAudioProcessor::installNextMutateResult()
{
    auto job = forgeQueues.takeNextMutateResult();

    if (! job.has_value() || job->result == nullptr || ! isMainOscillator (job->oscillator))
        return;

    const auto o = (size_t) (job->oscillator - 1);
    const auto kind = job->forgeMaterial ? kForgeMutate : kWavetableMutate;

    if (job->serial != mutateSerials[o][kind])
        return;

    if (job->forgeMaterial)
    {
        installLiveForgeWavetables (std::move (job->result), job->oscillator);
    }
    else
    {
        std::shared_ptr<WavetableSet> replaced;

        {
            const juce::ScopedLock sl (oscillatorTableLock);
            replaced = std::exchange (mutatedTables[o], std::move (job->result));
            mutatedTableActive[o].exchange (true);
        }

        applyOscillatorTablesToVoices();
    }

    sendChangeMessage();
}

bool TarnwickAudioProcessor::isAutoMutateEnabled (int oscillator) const
{
    return isMainOscillator (oscillator) && (bool) parameters.state.getProperty (oscillatorKey (oscillator, "_AUTO_MUTATE_ENABLED"), false);
}

void TarnwickAudioProcessor::setAutoMutateEnabled (int oscillator, bool enabled)
{
    if (isMainOscillator (oscillator))
        parameters.state.setProperty (oscillatorKey (oscillator, "_AUTO_MUTATE_ENABLED"), enabled, nullptr);
}

//==============================================================================
void TarnwickAudioProcessor::setOscillatorForgeJson (int target, const juce::String& json)
{
    if (target == 1 || target == 3)
        parameters.state.setProperty ("OSC1_FORGE_JSON", json, nullptr);

    if (target == 2 || target == 3)
        parameters.state.setProperty ("OSC2_FORGE_JSON", json, nullptr);
}

void TarnwickAudioProcessor::setOscillatorEngine (const juce::File& file, int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    // Only a regular file of a sensible size is read: a pipe or a huge file under a preset's name
    // would block or exhaust the message thread.
    juce::String text;

    if (file != juce::File())
        OMBRIX::Platform::readTextFileWithinLimit (file, kMaxForgeFileBytes, text);

    const auto parsed = juce::JSON::parse (text);

    if (parsed.isVoid())
        return;

    setParameterValueNotifying (parameters.getParameter (oscillatorKey (oscillator, "_ENGINE_TYPE").toString()), 1.0f);
    setParameterValueNotifying (parameters.getParameter ("osc" + juce::String (oscillator) + "_forge_mode"), 1.0f);
    setOscillatorForgeJson (oscillator, juce::JSON::toString (parsed));

    syncForgeJsonForOscillator (1);
    syncForgeJsonForOscillator (2);
    sendChangeMessage();
}
