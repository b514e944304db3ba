/*
    DNA Flux on the processor: while an oscillator's "OSCn_DNAFLUX_ENABLE" is
    on, the processor keeps a second, mutated table of the oscillator's
    source up to date with its DNA Flux settings, and the voices blend it in
    by "OSCn_DNAFLUX_AMOUNT".

    The 60 Hz timer drives it: each tick installs at most one finished
    table, then compares each oscillator's settings with its last request
    and queues a rebuild for the Forge generator thread, at most one per
    40 ms and at most one waiting per oscillator. A request whose table is
    already waiting, being built or waiting to be installed counts as
    unchanged, so a re-enabled oscillator does not request the same table
    again every 40 ms until its first table arrives.

    Message thread only, except the builds. The oscillator-table lock and
    the Forge queue lock are never held together here.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/wavetable/MutateEngine.h"
#include "engine/wavetable/MutateSeeds.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/ParameterServices.h"

namespace
{
constexpr juce::uint32 kDnaFluxRequestIntervalMs = 40;

// Each oscillator owns two Forge tables; the first is the one it plays.
constexpr size_t kForgeTablesPerOscillator = 2;

bool isMainOscillator (int oscillator) noexcept
{
    return oscillator == 1 || oscillator == 2;
}

juce::String fluxId (int oscillator, const char* suffix)
{
    return "OSC" + juce::String (oscillator) + "_DNAFLUX_" + suffix;
}

float readOr (const juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float fallback)
{
    const auto* value = parameters.getRawParameterValue (id);
    return value != nullptr ? value->load() : fallback;
}

juce::Identifier seedKey (int oscillator)
{
    return fluxId (oscillator, "SEED");
}
} // namespace

void TarnwickAudioProcessor::runMutationTimerStep()
{
    installNextMutateResult();
    installNextDnaFluxResult();

    const auto now = juce::Time::getMillisecondCounter();
    updateDnaFlux (1, now);
    updateDnaFlux (2, now);
}

void TarnwickAudioProcessor::installNextDnaFluxResult()
{
    auto job = forgeQueues.takeNextDnaFluxResult();

    // A failed build leaves the oscillator its previous table. The result is not compared with the
    // current settings: the step that follows requests again when they have changed meanwhile.
    if (! job.has_value() || job->result == nullptr || ! isMainOscillator (job->oscillator))
        return;

    const auto o = (size_t) (job->oscillator - 1);
    std::shared_ptr<WavetableSet> replaced;

    {
        const juce::ScopedLock sl (oscillatorTableLock);
        replaced = std::exchange (dnaFluxTables[o], std::move (job->result));
    }

    dnaFluxActive[o].exchange (true);
    applyOscillatorTablesToVoices();
}

void TarnwickAudioProcessor::updateDnaFlux (int oscillator, juce::uint32 nowMs)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = (size_t) (oscillator - 1);

    if (readOr (parameters, fluxId (oscillator, "ENABLE"), 0.0f) <= 0.5f)
    {
        if (dnaFluxActive[o].load())
            clearDnaFluxTable (oscillator);

        return;
    }

    const auto mode = (int) readOr (parameters, fluxId (oscillator, "MODE"), 0.0f);
    const auto seed = (juce::int64) parameters.state.getProperty (seedKey (oscillator), (juce::int64) 0);

    if (mode < 0 || mode >= OMBRIX::Wavetable::kNumMutateModes || seed == 0)
    {
        scheduleDnaFluxRegeneration (oscillator, false);
        return;
    }

    OMBRIX::Forge::DnaFluxRequest request;
    request.mutateMode = OMBRIX::Wavetable::dnaFluxModeToMutateMode (mode);
    request.amount = 1.0f;
    request.seed = seed;
    request.sourceForge = readOr (parameters, fluxId (oscillator, "SOURCE_FORGE"), 0.0f) > 0.5f;
    request.density = readOr (parameters, fluxId (oscillator, "SMF_DENSITY"), 0.0f);
    request.decay = readOr (parameters, fluxId (oscillator, "SMF_DECAY"), 0.0f);
    request.gain = readOr (parameters, fluxId (oscillator, "SMF_GAIN"), 0.0f);

    auto& last = dnaFluxLastRequests[o];

    if (OMBRIX::Forge::isSameDnaFluxRequest (request, last.request)
        && (dnaFluxActive[o].load() || forgeQueues.isDnaFluxRequestInFlight (oscillator, request)))
        return;

    // Unsigned arithmetic keeps the interval right across the counter's wrap.
    if ((juce::uint32) (nowMs - last.timeMs) < kDnaFluxRequestIntervalMs)
        return;

    last.request = request;
    last.timeMs = nowMs;
    requestDnaFluxTable (oscillator, request);
}

int TarnwickAudioProcessor::scheduleDnaFluxRegeneration (int oscillator, bool forceNewSeed)
{
    if (! isMainOscillator (oscillator) || readOr (parameters, fluxId (oscillator, "ENABLE"), 0.0f) <= 0.5f)
        return -1;

    auto mode = (int) readOr (parameters, fluxId (oscillator, "MODE"), 2.0f);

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

    auto seed = (juce::int64) parameters.state.getProperty (seedKey (oscillator), (juce::int64) 0);

    if (forceNewSeed || seed == 0)
    {
        const auto fresh = OMBRIX::Wavetable::makeFreshSeed (seed);

        if (fresh != seed)
            parameters.state.setProperty (seedKey (oscillator), fresh, nullptr);

        seed = fresh;
    }

    OMBRIX::Forge::DnaFluxRequest request;
    request.mutateMode = OMBRIX::Wavetable::dnaFluxModeToMutateMode (mode);
    request.amount = 1.0f;
    request.seed = seed;
    request.density = readOr (parameters, fluxId (oscillator, "SMF_DENSITY"), 1.0f);
    request.decay = readOr (parameters, fluxId (oscillator, "SMF_DECAY"), 1.0f);
    request.gain = readOr (parameters, fluxId (oscillator, "SMF_GAIN"), 1.0f);
    request.sourceForge = readOr (parameters, fluxId (oscillator, "SOURCE_FORGE"), 0.0f) > 0.5f;

    auto& last = dnaFluxLastRequests[(size_t) (oscillator - 1)];
    last.request = request;
    last.timeMs = juce::Time::getMillisecondCounter();
    dnaFluxActive[(size_t) (oscillator - 1)].exchange (true);
    requestDnaFluxTable (oscillator, request);
    sendChangeMessage();
    return mode;
}

void TarnwickAudioProcessor::requestDnaFluxTable (int oscillator, OMBRIX::Forge::DnaFluxRequest request)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = (size_t) (oscillator - 1);
    request.amount = 1.0f;

    std::shared_ptr<WavetableSet> source;

    {
        const juce::ScopedLock sl (oscillatorTableLock);

        if (request.sourceForge)
            source = forgeTables[o * kForgeTablesPerOscillator];
        else if (mutatedTableActive[o].load())
            source = mutatedTables[o];
        else
            source = getWavetableForSlot (getSelectedSlot (o) - 1);

        if (source == nullptr)
            source = getWavetableForSlot (0);
    }

    if (source == nullptr)
        return;

    forgeQueues.queueDnaFluxJob ({ oscillator, request, std::move (source), {} });
    forgeGenerationThread.wake();
}

void TarnwickAudioProcessor::clearDnaFluxTable (int oscillator)
{
    if (! isMainOscillator (oscillator))
        return;

    const auto o = (size_t) (oscillator - 1);
    forgeQueues.dropDnaFluxJobs (oscillator);

    std::shared_ptr<WavetableSet> released;

    {
        const juce::ScopedLock sl (oscillatorTableLock);
        released = std::move (dnaFluxTables[o]);
    }

    dnaFluxActive[o].exchange (false);
    applyOscillatorTablesToVoices();
}

std::shared_ptr<WavetableSet> TarnwickAudioProcessor::getOscillatorDnaFluxTable (int oscillator) const
{
    if (! isMainOscillator (oscillator) || ! dnaFluxActive[(size_t) (oscillator - 1)].load())
        return {};

    const juce::ScopedLock sl (oscillatorTableLock);
    return dnaFluxTables[(size_t) (oscillator - 1)];
}

juce::uint32 TarnwickAudioProcessor::getLastDnaFluxRequestTime (int oscillator) const
{
    return isMainOscillator (oscillator) ? dnaFluxLastRequests[(size_t) (oscillator - 1)].timeMs : 0;
}
