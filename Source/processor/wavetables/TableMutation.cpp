/*
    TableMutation: choosing the source and the seed of a Mutate or a DNA
    Flux table on the message thread, storing what a restore rebuilds it
    from, queueing the build for the Forge generator thread and installing
    the finished table on the timer's tick.

    DNA Flux: each tick compares each oscillator's settings with its last
    request and queues a rebuild, at most one per 40 ms and at most one
    waiting per oscillator. A request whose table is already waiting, being
    built or waiting to be installed counts as unchanged, so a re-enabled
    oscillator does not request the same table again every 40 ms until its
    first table arrives.
*/
#include "processor/wavetables/TableMutation.h"
#include "engine/OscillatorNumbering.h"

#include "engine/wavetable/MutateEngine.h"
#include "engine/wavetable/MutateSeeds.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ParameterServices.h"
#include "processor/forge/ForgeHandover.h"

#include <array>
#include <utility>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

using OMBRIX::indexOfOscillator;
using OMBRIX::indexOfSlot;
using OMBRIX::isMainOscillator;

namespace
{
constexpr int kNumTableOscillators = 2;

constexpr juce::uint32 kDnaFluxRequestIntervalMs = 40;

juce::Identifier oscillatorKey (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + suffix;
}

/** The key of a main oscillator's auto-mutate switch, made once: its panel reads it at every frame. */
const juce::Identifier& autoMutateKey (int oscillator)
{
    static const std::array<juce::Identifier, (size_t) OMBRIX::kNumMainOscillators> keys = []
    {
        std::array<juce::Identifier, (size_t) OMBRIX::kNumMainOscillators> made;
        for (int o = 1; o <= OMBRIX::kNumMainOscillators; ++o)
            made[(size_t) o - 1] = oscillatorKey (o, "_AUTO_MUTATE_ENABLED");
        return made;
    }();
    jassert (isMainOscillator (oscillator));
    return keys[(size_t) oscillator - 1];
}

juce::String fluxId (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + "_DNAFLUX_" + suffix;
}

float readOr (const std::atomic<float>* value, float fallback)
{
    return value != nullptr ? value->load() : fallback;
}

float readOr (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback)
{
    return readOr (parameters.getRawParameterValue (id), fallback);
}

int readIntParameterOr (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, int fallback)
{
    const auto* value = parameters.getRawParameterValue (id);
    return value != nullptr ? (int) value->load() : fallback;
}

juce::Identifier seedKey (int oscillator)
{
    return fluxId (oscillator, "SEED");
}
} // namespace

TableMutation::TableMutation (juce::AudioProcessorValueTreeState& parametersToUse, ForgeHandover& forgeToUse,
                              juce::CriticalSection& tableLock, Hooks hooksToUse)
    : parameters (parametersToUse),
      forge (forgeToUse),
      oscillatorTableLock (tableLock),
      hooks (std::move (hooksToUse))
{
    for (auto& table : mutatedTables)
        table = std::make_shared<WavetableSet>();

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        auto& flux = dnaFluxParameters[indexOfOscillator (oscillator)];
        flux.enable = parameters.getRawParameterValue (fluxId (oscillator, "ENABLE"));
        flux.mode = parameters.getRawParameterValue (fluxId (oscillator, "MODE"));
        flux.sourceForge = parameters.getRawParameterValue (fluxId (oscillator, "SOURCE_FORGE"));
        flux.density = parameters.getRawParameterValue (fluxId (oscillator, "SMF_DENSITY"));
        flux.decay = parameters.getRawParameterValue (fluxId (oscillator, "SMF_DECAY"));
        flux.gain = parameters.getRawParameterValue (fluxId (oscillator, "SMF_GAIN"));
        flux.seedKey = seedKey (oscillator);
    }

    mutationRandom.seed ((std::uint64_t) juce::Time::currentTimeMillis());
}

// A parameter the layout does not have reads as 0 (false for a switch).
float TableMutation::readParameter (const juce::String& parameterId) const
{
    return readOr (parameters, parameterId, 0.0f);
}

juce::int64 TableMutation::nextMutateSeed()
{
    for (;;)
        if (const auto seed = (juce::int64) mutationRandom(); seed != 0)
            return seed;
}

bool TableMutation::mutateOscillatorWavetable (int oscillator, bool deterministic)
{
    if (! isMainOscillator (oscillator))
        return false;

    const auto o = indexOfOscillator (oscillator);
    auto& state = parameters.state;
    const auto slot = hooks.selectedSlot (o);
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

    // A source file not decoded yet is decoded on a worker; the recipe is stored now, and sourceTableDecoded
    // builds the Mutate from it while the oscillator plays what it played.
    if (hooks.decodeStarted (sourceSlot))
    {
        MutateRecipe recipe;
        recipe.sourceSlot = sourceSlot;
        recipe.seed = (std::uint64_t) seed;
        recipe.sourceStableId = hooks.stableIdOfSlot (sourceSlot);
        writeMutateRecipe (oscillator, recipe);
        supersedeWavetableMutate (o);
        awaitedSourceSlots[o] = sourceSlot;
        playerAwaitsSource[o] = true;
        return true;
    }

    auto source = hooks.tableForSlot (indexOfSlot (sourceSlot));

    if (source == nullptr)
        return false;

    MutateRecipe recipe;
    recipe.sourceSlot = sourceSlot;
    recipe.mode = (int) readParameter (oscillatorKey (oscillator, "_MUTATE_MODE").toString());
    recipe.amount = readParameter (oscillatorKey (oscillator, "_MUTATE_AMOUNT").toString());
    recipe.seed = (std::uint64_t) seed;
    recipe.controls = OMBRIX::Wavetable::readMutateSmfSettings (parameters, oscillator);
    recipe.sourceStableId = hooks.stableIdOfSlot (sourceSlot);

    // The slot and seed are what a restore rebuilds the table from; they are stored with the request, so a
    // deterministic Mutate that follows at once reuses them.
    writeMutateRecipe (oscillator, recipe);

    queueWavetableMutate (oscillator, std::move (source), std::move (recipe));
    return true;
}

void TableMutation::queueWavetableMutate (int oscillator, std::shared_ptr<WavetableSet> source, MutateRecipe recipe)
{
    const auto o = indexOfOscillator (oscillator);
    recipe.source = source;
    recipe.serial = ++mutateSerials[o][kWavetableMutate];
    awaitedSourceSlots[o] = 0;

    OMBRIX::Forge::MutateJob job;
    job.oscillator = oscillator;
    job.source = std::move (source);
    job.sourceSlot = recipe.sourceSlot;
    job.mode = recipe.mode;
    job.amount = recipe.amount;
    job.seed = recipe.seed;
    job.controls = recipe.controls;
    job.serial = recipe.serial;
    requestedRecipes[o] = std::move (recipe);

    forge.getQueues().queueMutateJob (std::move (job));
    forge.wakeGenerator();
}

bool TableMutation::MutateRecipe::builds (const MutateRecipe& other) const noexcept
{
    const auto table = source.lock();
    return table != nullptr && table == other.source.lock() && sourceSlot == other.sourceSlot && mode == other.mode
           && amount == other.amount && seed == other.seed && controls.density == other.controls.density
           && controls.decay == other.controls.decay && controls.gain == other.controls.gain;
}

bool TableMutation::isMutatePending (int oscillator) const noexcept
{
    if (! isMainOscillator (oscillator))
        return false;

    const auto o = indexOfOscillator (oscillator);
    return awaitedSourceSlots[o] > 0
           || (requestedRecipes[o].serial == mutateSerials[o][kWavetableMutate] && requestedRecipes[o].serial != builtRecipes[o].serial);
}

bool TableMutation::mutateOscillatorForgeTable (int oscillator, bool deterministic)
{
    if (! isMainOscillator (oscillator))
        return false;

    const auto o = indexOfOscillator (oscillator);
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
    job.snapshot = forge.getStoredForgeSnapshot (oscillator);
    job.mode = (int) readParameter (oscillatorKey (oscillator, "_MUTATE_MODE").toString());
    job.amount = readParameter (oscillatorKey (oscillator, "_MUTATE_AMOUNT").toString());
    job.seed = (std::uint64_t) seed;
    job.controls = OMBRIX::Wavetable::readMutateSmfSettings (parameters, oscillator);
    job.serial = ++mutateSerials[o][kForgeMutate];

    state.setProperty (seedKey, seed, nullptr);
    forge.getQueues().queueMutateJob (std::move (job));
    forge.wakeGenerator();
    return true;
}

void TableMutation::writeMutateRecipe (int oscillator, const MutateRecipe& recipe)
{
    auto& state = parameters.state;
    state.setProperty (oscillatorKey (oscillator, "_IS_MUTATED"), true, nullptr);
    state.setProperty (oscillatorKey (oscillator, "_MUTATE_SRC_TABLE"), recipe.sourceSlot, nullptr);
    state.setProperty (oscillatorKey (oscillator, "_MUTATE_SEED"), (juce::int64) recipe.seed, nullptr);

    // The slot stays for readers that know no stable id; the id finds the table wherever it is numbered.
    if (recipe.sourceStableId.isNotEmpty())
        state.setProperty (oscillatorKey (oscillator, "_MUTATE_SRC_STABLE_ID"), recipe.sourceStableId, nullptr);
    else
        state.removeProperty (oscillatorKey (oscillator, "_MUTATE_SRC_STABLE_ID"), nullptr);
}

void TableMutation::clearMutateRecipe (int oscillator)
{
    for (const auto* suffix : { "_IS_MUTATED", "_MUTATE_SRC_TABLE", "_MUTATE_SRC_STABLE_ID", "_MUTATE_SEED" })
        parameters.state.removeProperty (oscillatorKey (oscillator, suffix), nullptr);
}

juce::String TableMutation::getMutateMessage (int oscillator) const
{
    return isMainOscillator (oscillator) ? mutateMessages[indexOfOscillator (oscillator)] : juce::String();
}

void TableMutation::installNextMutateResult()
{
    auto job = forge.getQueues().takeNextMutateResult();

    if (! job.has_value() || ! isMainOscillator (job->oscillator))
        return;

    const auto o = indexOfOscillator (job->oscillator);
    const auto kind = job->forgeMaterial ? kForgeMutate : kWavetableMutate;

    if (job->serial != mutateSerials[o][kind])
        return;

    if (job->result == nullptr)
    {
        if (kind == kWavetableMutate)
            keepWhatPlaysAfterFailedMutate (job->oscillator, "Mutate failed");

        return;
    }

    if (job->forgeMaterial)
    {
        hooks.installForgeTable (std::move (job->result), job->oscillator);
    }
    else
    {
        std::shared_ptr<WavetableSet> replaced;

        {
            const juce::ScopedLock sl (oscillatorTableLock);
            replaced = std::exchange (mutatedTables[o], std::move (job->result));
            mutatedTableActive[o].exchange (true);
        }

        builtRecipes[o] = requestedRecipes[o];
        mutateMessages[o].clear();
        hooks.applyTablesToVoices();
    }

    hooks.changed();
}

void TableMutation::keepWhatPlaysAfterFailedMutate (int oscillator, const juce::String& failure)
{
    const auto o = indexOfOscillator (oscillator);

    // The stored recipe must name what plays, or the next restore would play a table never heard.
    if (isMutatedTableInUse (o))
    {
        writeMutateRecipe (oscillator, builtRecipes[o]);
        mutateMessages[o] = failure + "; the last good Mutate table plays.";
    }
    else
    {
        clearMutateRecipe (oscillator);
        mutateMessages[o] = failure + "; the selected table plays.";
    }

    hooks.changed();
}

bool TableMutation::isAutoMutateEnabled (int oscillator) const
{
    return isMainOscillator (oscillator) && (bool) parameters.state.getProperty (autoMutateKey (oscillator), false);
}

void TableMutation::setAutoMutateEnabled (int oscillator, bool enabled)
{
    if (isMainOscillator (oscillator))
        parameters.state.setProperty (autoMutateKey (oscillator), enabled, nullptr);
}

//==============================================================================
// Mutate tables are kept in the sound as their recipes, not as tables: after a restore they are made
// again from the tree.
void TableMutation::syncMutateStateFromState()
{
    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
        if (! (bool) parameters.state.getProperty (oscillatorKey (oscillator, "_IS_MUTATED"), false))
            mutatedTableActive[indexOfOscillator (oscillator)].store (false);

    // A Mutate asked for before the restore must not replace the restored table when it finishes.
    for (size_t o = 0; o < mutateSerials.size(); ++o)
        supersedeWavetableMutate (o);

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        mutateMessages[indexOfOscillator (oscillator)].clear();
        syncMutateStateForOscillator (oscillator);
    }

    hooks.applyTablesToVoices();
}

bool TableMutation::syncMutateStateForOscillator (int oscillator)
{
    if (oscillator < 1 || oscillator > kNumTableOscillators)
        return true;

    const auto prefix = "OSC" + juce::String (oscillator);
    const auto o = indexOfOscillator (oscillator);

    // The tree read now decides; a source decode an earlier state waited for starts nothing.
    awaitedSourceSlots[o] = 0;
    playerAwaitsSource[o] = false;

    if (! (bool) parameters.state.getProperty (prefix + "_IS_MUTATED", false))
        return true;

    MutateRecipe recipe;
    recipe.sourceSlot = (int) parameters.state.getProperty (prefix + "_MUTATE_SRC_TABLE", 1);
    recipe.sourceStableId = parameters.state.getProperty (prefix + "_MUTATE_SRC_STABLE_ID").toString();
    recipe.seed = (std::uint64_t) (juce::int64) parameters.state.getProperty (prefix + "_MUTATE_SEED", (juce::int64) 0);

    // The slot numbers move when the library changes: the id names the table the mutation was made from.
    if (recipe.sourceStableId.isNotEmpty())
    {
        const auto found = hooks.slotOfSavedId (recipe.sourceStableId);

        if (found < 1)
            return false; // its table is missing: the oscillator plays its selection

        if (found != recipe.sourceSlot)
            parameters.state.setProperty (prefix + "_MUTATE_SRC_TABLE", found, nullptr);

        recipe.sourceSlot = found;
    }

    // Decoding a user table takes a while: it runs on a worker, and the oscillator plays what it played
    // until sourceTableDecoded brings the Mutate in line.
    if (hooks.decodeStarted (recipe.sourceSlot))
    {
        awaitedSourceSlots[o] = recipe.sourceSlot;
        return true;
    }

    auto source = hooks.tableForSlot (indexOfSlot (recipe.sourceSlot));

    if (source == nullptr)
        return false;

    const auto* amount = parameters.getRawParameterValue (prefix + "_MUTATE_AMOUNT");
    recipe.mode = readIntParameterOr (parameters, prefix + "_MUTATE_MODE", 0);
    recipe.amount = amount != nullptr ? amount->load() : 0.0f;
    recipe.controls = OMBRIX::Wavetable::readMutateSmfSettings (parameters, oscillator);
    recipe.source = source;

    if (mutatedTables[o] != nullptr && builtRecipes[o].builds (recipe))
    {
        const juce::ScopedLock sl (oscillatorTableLock);
        mutatedTableActive[o].store (true);
        return true;
    }

    queueWavetableMutate (oscillator, std::move (source), std::move (recipe));
    return true;
}

void TableMutation::sourceTableDecoded (int slot)
{
    auto waited = false;

    for (int oscillator = 1; oscillator <= kNumTableOscillators; ++oscillator)
    {
        const auto o = indexOfOscillator (oscillator);

        if (slot > 0 && awaitedSourceSlots[o] == slot)
        {
            const auto askedByPlayer = playerAwaitsSource[o];
            const auto made = syncMutateStateForOscillator (oscillator);
            waited = true;

            // A player's Mutate whose source file gave no table is told, not dropped in silence.
            if (askedByPlayer && ! made)
                keepWhatPlaysAfterFailedMutate (oscillator, "Mutate failed: its source table could not be read");
        }
    }

    // A Mutate kept as it was is active again; one queued plays once the timer installs it.
    if (waited)
        hooks.applyTablesToVoices();
}

//==============================================================================
void TableMutation::runMutationTimerStep()
{
    installNextMutateResult();
    installNextDnaFluxResult();

    const auto now = juce::Time::getMillisecondCounter();
    updateDnaFlux (1, now);
    updateDnaFlux (2, now);
}

void TableMutation::installNextDnaFluxResult()
{
    auto job = forge.getQueues().takeNextDnaFluxResult();

    // A failed build leaves the oscillator its previous table. The result is not compared with the
    // current settings: the step that follows requests again when they have changed meanwhile.
    if (! job.has_value() || job->result == nullptr || ! isMainOscillator (job->oscillator))
        return;

    const auto o = indexOfOscillator (job->oscillator);
    std::shared_ptr<WavetableSet> replaced;

    {
        const juce::ScopedLock sl (oscillatorTableLock);
        replaced = std::exchange (dnaFluxTables[o], std::move (job->result));
    }

    dnaFluxActive[o].exchange (true);
    hooks.applyTablesToVoices();
}

void TableMutation::updateDnaFlux (int oscillator, juce::uint32 nowMs)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = indexOfOscillator (oscillator);
    const auto& flux = dnaFluxParameters[o];

    if (readOr (flux.enable, 0.0f) <= 0.5f)
    {
        if (dnaFluxActive[o].load())
            clearDnaFluxTable (oscillator);

        return;
    }

    const auto mode = (int) readOr (flux.mode, 0.0f);
    const auto seed = (juce::int64) parameters.state.getProperty (flux.seedKey, (juce::int64) 0);

    if (mode < 0 || mode >= OMBRIX::Wavetable::kNumMutateModes || seed == 0)
    {
        scheduleDnaFluxRegeneration (oscillator, false);
        return;
    }

    OMBRIX::Forge::DnaFluxRequest request;
    request.mutateMode = OMBRIX::Wavetable::dnaFluxModeToMutateMode (mode);
    request.amount = 1.0f;
    request.seed = seed;
    request.sourceForge = readOr (flux.sourceForge, 0.0f) > 0.5f;
    request.density = readOr (flux.density, 0.0f);
    request.decay = readOr (flux.decay, 0.0f);
    request.gain = readOr (flux.gain, 0.0f);

    auto& last = dnaFluxLastRequests[o];

    if (OMBRIX::Forge::isSameDnaFluxRequest (request, last.request)
        && (dnaFluxActive[o].load() || forge.getQueues().isDnaFluxRequestInFlight (oscillator, request)))
        return;

    // Unsigned arithmetic keeps the interval right across the counter's wrap.
    if ((juce::uint32) (nowMs - last.timeMs) < kDnaFluxRequestIntervalMs)
        return;

    last.request = request;
    last.timeMs = nowMs;
    requestDnaFluxTable (oscillator, request);
}

int TableMutation::scheduleDnaFluxRegeneration (int oscillator, bool forceNewSeed)
{
    if (! isMainOscillator (oscillator))
        return -1;

    const auto& flux = dnaFluxParameters[indexOfOscillator (oscillator)];

    if (readOr (flux.enable, 0.0f) <= 0.5f)
        return -1;

    auto mode = (int) readOr (flux.mode, 2.0f);

    if (mode < 0 || mode >= OMBRIX::Wavetable::kNumMutateModes)
    {
        mode = OMBRIX::Wavetable::mutateModeWavefold;

        if (auto* parameter = parameters.getParameter (fluxId (oscillator, "MODE")))
        {
            parameter->beginChangeGesture();
            setParameterValueNotifying (parameter, (float) mode);
            parameter->endChangeGesture();
        }
    }

    auto seed = (juce::int64) parameters.state.getProperty (flux.seedKey, (juce::int64) 0);

    if (forceNewSeed || seed == 0)
    {
        const auto fresh = OMBRIX::Wavetable::makeFreshSeed (seed);

        if (fresh != seed)
            parameters.state.setProperty (flux.seedKey, fresh, nullptr);

        seed = fresh;
    }

    OMBRIX::Forge::DnaFluxRequest request;
    request.mutateMode = OMBRIX::Wavetable::dnaFluxModeToMutateMode (mode);
    request.amount = 1.0f;
    request.seed = seed;
    request.density = readOr (flux.density, 1.0f);
    request.decay = readOr (flux.decay, 1.0f);
    request.gain = readOr (flux.gain, 1.0f);
    request.sourceForge = readOr (flux.sourceForge, 0.0f) > 0.5f;

    auto& last = dnaFluxLastRequests[indexOfOscillator (oscillator)];
    last.request = request;
    last.timeMs = juce::Time::getMillisecondCounter();
    dnaFluxActive[indexOfOscillator (oscillator)].exchange (true);
    requestDnaFluxTable (oscillator, request);
    hooks.changed();
    return mode;
}

void TableMutation::requestDnaFluxTable (int oscillator, OMBRIX::Forge::DnaFluxRequest request)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = indexOfOscillator (oscillator);
    request.amount = 1.0f;

    // The catalogue's lock comes before the oscillator-table lock, and a slot's table may take it (to
    // decode): the slot tables are looked up first.
    const auto selected = request.sourceForge ? nullptr : hooks.tableForSlot (hooks.selectedSlot (o) - 1);
    const auto fallback = hooks.tableForSlot (0);
    std::shared_ptr<WavetableSet> source;

    {
        const juce::ScopedLock sl (oscillatorTableLock);

        if (request.sourceForge)
            source = hooks.playedForgeTable (o);
        else if (mutatedTableActive[o].load())
            source = mutatedTables[o];
        else
            source = selected;
    }

    if (source == nullptr)
        source = fallback;

    if (source == nullptr)
        return;

    forge.getQueues().queueDnaFluxJob ({ oscillator, request, std::move (source), {} });
    forge.wakeGenerator();
}

void TableMutation::clearDnaFluxTable (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = indexOfOscillator (oscillator);
    forge.getQueues().dropDnaFluxJobs (oscillator);

    std::shared_ptr<WavetableSet> released;

    {
        const juce::ScopedLock sl (oscillatorTableLock);
        released = std::move (dnaFluxTables[o]);
    }

    dnaFluxActive[o].exchange (false);
    hooks.applyTablesToVoices();
}

std::shared_ptr<WavetableSet> TableMutation::getOscillatorDnaFluxTable (int oscillator) const
{
    if (! isMainOscillator (oscillator) || ! dnaFluxActive[indexOfOscillator (oscillator)].load())
        return {};

    const juce::ScopedLock sl (oscillatorTableLock);
    return dnaFluxTables[indexOfOscillator (oscillator)];
}

juce::uint32 TableMutation::getLastDnaFluxRequestTime (int oscillator) const
{
    return isMainOscillator (oscillator) ? dnaFluxLastRequests[indexOfOscillator (oscillator)].timeMs : 0;
}

namespace OMBRIX::Wavetable
{
MutateSmfSettings readMutateSmfSettings (const juce::AudioProcessorValueTreeState& parameters, int oscillator)
{
    const auto prefix = "OSC" + juce::String (oscillator) + "_MUTATE_SMF_";

    const auto read = [&parameters, &prefix] (const char* name)
    {
        const auto* value = parameters.getRawParameterValue (prefix + name);
        return smfControlFromParameter (value != nullptr ? value->load() : 1.0f);
    };

    return { read ("DENSITY"), read ("DECAY"), read ("GAIN") };
}
} // namespace OMBRIX::Wavetable
