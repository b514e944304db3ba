// The voice's construction, preparation, rates, table hand-over and envelope reads. Note start
// and stop are in SynthVoiceNotes.cpp, the block render in
// SynthVoiceBlockRender.cpp and the per-sample render core in
// SynthVoiceRenderCore.cpp.
#include "engine/voice/SynthVoice.h"
#include "engine/OscillatorNumbering.h"

#include "engine/voice/SynthSound.h"
#include "engine/HostTransport.h"

#include <cmath>

using namespace OMBRIX::Sampling;

using namespace OMBRIX::Wavetable;

using namespace OMBRIX;

namespace OMBRIX::Voice
{
using OMBRIX::indexOfOscillator;
using OMBRIX::isMainOscillator;

using namespace OMBRIX::Voice;

namespace
{
// NaN, infinity, zero and negative rates all yield the fallback: validRate (0.0, 48000.0) gives
// 48000.
double validRate (double rate, double fallback) noexcept
{
    return std::isfinite (rate) && rate > 0.0 ? rate : fallback;
}

// An index out of range reads the nearest envelope instead of failing: -1 becomes 0.
int clampEnvelope (int envelope) noexcept
{
    return juce::jlimit (0, kNumVoiceEnvelopes - 1, envelope);
}

std::unique_ptr<PolyphaseOversampler> makeOversampler (int channels, int stages, int maxBlock)
{
    // Half-band polyphase IIR stages at JUCE's maximum quality, without the
    // integer-latency delay: the constructor counts stages (1 is 2x, 2 is 4x).
    auto oversampler = std::make_unique<PolyphaseOversampler> ((size_t) channels, stages);
    // The size is given in host samples; the internal buffer holds that many times the factor, so
    // 512 at two stages means 2048.
    oversampler->initProcessing ((size_t) maxBlock);
    return oversampler;
}
} // namespace

// Gives the ramps and filter values a usable state before prepareToPlay. The values are set
// without ramping, so nothing slides up from zero at the first note.
SynthVoice::SynthVoice()
{
    ramps.resetLengths (internalSampleRate);
    ramps.setNow (Ramp::pulseWidthA, 0.5f);
    ramps.setNow (Ramp::pulseWidthB, 0.5f);
    ramps.setNow (Ramp::levelA, 1.0f);
    ramps.setNow (Ramp::levelB, 1.0f);
    ramps.setNow (Ramp::sampleGainA, 1.0f);
    ramps.setNow (Ramp::sampleGainB, 1.0f);
    ramps.setNow (Ramp::deltaRatio, 1.0f);
    // Comes after the setNow calls so that the cache reflects them.
    ramps.refreshCache();
    // Filter ramps 0 and 3 are the two cutoffs and 6 is the balance, in the order of
    // RoutedStretch::FilterRamps.
    filterRamps[0].setCurrentAndTargetValue (20000.0f);
    filterRamps[3].setCurrentAndTargetValue (20000.0f);
    filterRamps[6].setCurrentAndTargetValue (0.5f);
    cutFade.prepare (hostSampleRate);
}

SynthVoice::~SynthVoice()
{
    releaseSamplePins();

    // Each installed envelope shape carries a pin of its own, which releaseSamplePins does not
    // cover.
    for (const auto* installed : installedMsegShapes)
        MsegShapePublication::unpin (installed);
}

// Only the addresses are stored, so the publications must outlive the voice's use of them.
void SynthVoice::setSamplePublications (const SamplePublication* oscillator1, const SamplePublication* oscillator2) noexcept
{
    samplePublications[0].store (oscillator1);
    samplePublications[1].store (oscillator2);
}

// Null means either that nothing is pinned or that the number is not a main oscillator.
const SampleSourceHolder* SynthVoice::getPinnedSample (int oscillator) const noexcept
{
    return isMainOscillator (oscillator) ? pinnedSamples[indexOfOscillator (oscillator)] : nullptr;
}

void SynthVoice::setPitchTimePublications (const PreparedSetPublication* oscillator1,
                                           const PreparedSetPublication* oscillator2) noexcept
{
    pitchTimePublications[0].store (oscillator1);
    pitchTimePublications[1].store (oscillator2);
}

const PreparedSetHolder* SynthVoice::getPinnedPreparedSet (int oscillator) const noexcept
{
    return isMainOscillator (oscillator) ? pinnedPreparedSets[indexOfOscillator (oscillator)] : nullptr;
}

OMBRIX::Sampling::PreparedSampleChoice SynthVoice::getSampleChoice (int oscillator) const noexcept
{
    return isMainOscillator (oscillator) ? sampleChoices[indexOfOscillator (oscillator)] : OMBRIX::Sampling::PreparedSampleChoice {};
}

void SynthVoice::releaseSamplePins() noexcept
{
    // Nothing may play from a sample the voice no longer holds.
    stopSampleEngines();

    for (auto& choice : sampleChoices)
        choice = {};

    for (auto& pinned : pinnedSamples)
    {
        SamplePublication::unpin (pinned);
        // Nulling the pointer keeps a second call, such as the destructor's, from giving back the
        // same pin twice.
        pinned = nullptr;
    }

    for (auto& pinned : pinnedPreparedSets)
    {
        PreparedSetPublication::unpin (pinned);
        pinned = nullptr;
    }
}

void SynthVoice::setDiverUrorPart (obfl::RdnaOscillatorEngines& coordinator, int index) noexcept
{
    forgeLiveVoice.setCoordinator (&coordinator, index);
}

void SynthVoice::setSettings (const VoiceBlockValues* newSettings) noexcept
{
    // The comparison is by address: values changed inside the same object do not count as new
    // settings here. For another object the applied revision is forgotten too, so that an equal
    // number in it cannot pass as already applied.
    if (newSettings != settings)
    {
        filterSnapshotDirty = true;
        appliedFilterRevision = 0;
    }

    settings = newSettings;
}

// The same seed repeats all three streams; the two constants only make their starting points
// differ.
void SynthVoice::seedRandomSources (juce::int64 seed) noexcept
{
    // One seed, three decorrelated streams.
    noteSeedRandom.setSeed (seed);
    noiseRandom.setSeed (seed ^ 0x5eed0001);
    deltaOscillator.getNoiseSource().setSeed (seed ^ 0x5eed0002);
}

//==============================================================================
// The oscillators publish a handed-over table with an atomic store and free
// the one they replace on this (the message) thread once no render reads it.
void SynthVoice::setOscillatorWavetable (int oscillator, std::shared_ptr<WavetableSet> table)
{
    if (isMainOscillator (oscillator))
        wavetableOscillators[indexOfOscillator (oscillator)].setWavetable (std::move (table));
}

void SynthVoice::setForgeWavetable (int oscillator, std::shared_ptr<WavetableSet> table)
{
    if (isMainOscillator (oscillator))
        forgeOscillators[indexOfOscillator (oscillator)].setWavetable (std::move (table));
}

void SynthVoice::setDnaFluxWavetable (int oscillator, std::shared_ptr<WavetableSet> table)
{
    if (oscillator != 1 && oscillator != 2)
        return;

    const auto index = indexOfOscillator (oscillator);
    // The table goes to two oscillators, so the first gets a copy of the pointer and the second
    // the original. Moving it first would leave nothing for the other.
    wavetableOscillators[index].setDnaFluxTable (table);
    forgeOscillators[index].setDnaFluxTable (std::move (table));
}

const VoiceBlockValues& SynthVoice::currentBlockValues() noexcept
{
    return lockNoteValues (baseBlockValues(), false);
}

// Chooses the source in order: the engine settings if there are any, then the block given to
// setSettings, then the defaults.
const VoiceBlockValues& SynthVoice::baseBlockValues() noexcept
{
    if (engineSettings == nullptr)
        return settings != nullptr ? *settings : VoiceBlockValues::defaults();

    // The values are read again on every call into a member, so the returned reference stays valid
    // but its contents change with the next call.
    readVoiceBlockValues (*engineSettings, engineValues);
    engineValues.filterSettingsGeneration = host != nullptr ? (int) host->getFilterRevision() : 0;

    // The change flag is used up here, marking the filter snapshot once per change; it stays set
    // as long as there are no engine settings.
    if (settingsChanged)
    {
        filterSnapshotDirty = true;
        settingsChanged = false;
    }

    return engineValues;
}

bool SynthVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    // A null sound or one of another class is refused, and findFreeVoice then passes the voice
    // over.
    return dynamic_cast<SynthSound*> (sound) != nullptr;
}

//==============================================================================
void SynthVoice::prepareToPlay (double sampleRate, int blockSize, int numOutputChannels)
{
    // Both rates start equal because a prepared voice begins without oversampling, which is index
    // 0.
    hostSampleRate = internalSampleRate = validRate (sampleRate, kDefaultSampleRate);
    maxBlockSize = juce::jmax (1, blockSize);
    numChannels = juce::jmax (1, numOutputChannels);
    oversamplingIndex = 0;

    // Both factors are built here, where allocating is allowed, so changing the factor later needs
    // no new oversampler.
    oversamplers[0] = makeOversampler (numChannels, 1, maxBlockSize);
    oversamplers[1] = makeOversampler (numChannels, 2, maxBlockSize);

    if (scratch.getNumChannels() != numChannels || scratch.getNumSamples() != maxBlockSize)
        scratch.setSize (numChannels, maxBlockSize);

    segments.clear();
    // Rounded up, so a block of N full segments plus one sample reserves N + 1 entries and the
    // last, shorter segment fits without reallocating.
    segments.reserve ((size_t) (maxBlockSize + kSegmentLength - 1) / (size_t) kSegmentLength);
    channelPointers.assign ((size_t) numChannels, nullptr);

    panRamp.reset (hostSampleRate, kPanRampSeconds);

    for (auto& ramp : filterRamps)
        ramp.reset (hostSampleRate, kParameterRampSeconds);

    filterUnit.prepare ({ hostSampleRate, (juce::uint32) maxBlockSize, (juce::uint32) numChannels });
    filterUnit.reset();

    // A new device starts every envelope from idle; only a change of the
    // oversampling factor carries held notes over (setInternalSampleRate).
    for (auto& envelope : dahdsr)
        envelope.prepare (hostSampleRate);

    for (auto& engine : grainEngines)
    {
        engine.resetGrains();
        engine.setSampleRate (hostSampleRate);
    }

    // Hands the rate to the parts the steps above leave out, among them the multi-segment
    // envelopes, the parameter ramps and the sample players.
    setInternalSampleRate (hostSampleRate);
    cutFade.prepare (hostSampleRate);
    lastOscBMean = 0.0f;
    lastOutputLeft = lastOutputRight = 0.0f;
}

void SynthVoice::makeResident (const VoiceMemoryReach& reach) const noexcept
{
    for (int slot = 0; slot < (int) reach.filterTypes.size(); ++slot)
        for (int type = 0; type < OMBRIXFilters::kNumFilterTypes; ++type)
            if ((reach.filterTypes[(size_t) slot] & (1u << type)) != 0)
                filterUnit.makeResident (slot, type);

    // Starts at 1 because choice 0 has no oversampler. The objects sit one place lower: bit 2
    // leads to oversamplers[1], the 4x one. They are null until prepareToPlay has run.
    for (int index = 1; index < kNumOversamplingChoices; ++index)
        if ((reach.oversamplers & (1u << index)) != 0 && oversamplers[(size_t) (index - 1)] != nullptr)
            oversamplers[(size_t) (index - 1)]->makeResident();

    for (int o = 0; o < (int) reach.diverUrorUnison.size(); ++o)
        forgeLiveVoice.makeResident (o, reach.diverUrorUnison[(size_t) o]);
}

void SynthVoice::setInternalSampleRate (double rate) noexcept
{
    // An unusable rate falls back to the host rate, and to the default if that is unusable too.
    rate = validRate (rate, validRate (hostSampleRate, kDefaultSampleRate));

    // glideRate is distance per second, so the time left can be worked out before the rate
    // changes: a distance of 12 at a glideRate of 24 leaves 0.5 seconds.
    const auto glideRunning = glide.isSmoothing() && glideRate > 0.0f;
    const auto distance = std::abs (glide.getTargetValue() - glide.getCurrentValue());
    const auto remainingSeconds = glideRunning ? (double) distance / (double) glideRate : 0.0;

    internalSampleRate = rate;

    // Held notes keep their envelope stage and level: only the per-sample
    // coefficients follow the new rate.
    for (auto& envelope : dahdsr)
        envelope.changeSampleRate (rate);

    for (auto& envelope : mseg)
        envelope.prepare (rate);

    if (remainingSeconds > 0.0 && distance > 0.000001f)
    {
        // The same time is expressed in steps of the new rate: 0.5 seconds at 96000 gives 48000
        // steps.
        const auto steps = (int) std::floor (remainingSeconds * rate);
        const auto target = glide.getTargetValue();
        const auto current = glide.getCurrentValue();

        if (steps > 0)
        {
            // The order matters: reset makes a juce::SmoothedValue jump to its target, so the
            // current value is put back before the ramp is aimed again.
            glide.reset (steps);
            glide.setCurrentAndTargetValue (current);
            glide.setTargetValue (target);
            // Worked out again from the whole number of steps, so that a further rate change finds
            // the time that is really left.
            glideRate = (float) ((double) distance / ((double) steps / rate));
        }
        else
        {
            // Less than one step remains, so the glide ends on its target.
            glide.setCurrentAndTargetValue (target);
            glideRate = 0.0f;
        }
    }
    else
    {
        glideRate = 0.0f;
    }

    ramps.resetLengths (rate);
    deltaOscillator.prepare (rate > 1.0 ? rate : kDefaultSampleRate);

    for (auto& player : samplePlayers)
        player.setSampleRate (rate);
}

void SynthVoice::updateHostTempo (const BlockTransport& transport) noexcept
{
    // Without a usable tempo the envelopes keep the one they had.
    if (transport.bpm > 0.0)
        for (auto& envelope : mseg)
            envelope.setTempo (transport.bpm);

    auto position = transport.ppqPosition;

    // A playing host that reports no position has it derived from its sample time: 96000 samples
    // at 48000 Hz and 120 bpm are 2 seconds, or 4 quarter notes. The negated test also catches
    // NaN.
    if (transport.isPlaying && ! (position > 0.0) && transport.bpm > 0.0 && hostSampleRate > 0.0)
        position = (double) transport.timeInSamples / hostSampleRate * transport.bpm / 60.0;

    // While playing without a position above zero, the envelopes run on unsynchronised; a stopped
    // transport is still reported to them.
    if (transport.isPlaying && ! (position > 0.0))
        return;

    for (auto& envelope : mseg)
        envelope.syncToHostPosition (position, transport.isPlaying);
}

//==============================================================================
float SynthVoice::nextAmpEnvelopeValue() noexcept
{
    // Moves envelope 0 on by one sample with each call, so it must be called exactly once per
    // sample rendered.
    return usesMseg[0] ? mseg[0].getNextSample() : dahdsr[0].getNextSample();
}

void SynthVoice::advanceSideEnvelopes (int numSamples) noexcept
{
    // Starts at 1, because envelope 0 is advanced by nextAmpEnvelopeValue and would otherwise run
    // twice as fast.
    for (size_t e = 1; e < (size_t) OMBRIX::Voice::kNumVoiceEnvelopes; ++e)
    {
        if (usesMseg[e])
        {
            // The multi-segment envelope is stepped sample by sample and its values dropped; the
            // other kind skips ahead in one call.
            for (int i = 0; i < numSamples; ++i)
                mseg[e].getNextSample();
        }
        else
        {
            dahdsr[e].advance (numSamples);
        }
    }
}

// Reads the level without advancing the envelope, so showing it does not alter the sound.
float SynthVoice::getEnvelopeDisplayValue (int envelope) const noexcept
{
    const auto e = (size_t) clampEnvelope (envelope);
    return usesMseg[e] ? mseg[e].currentValue() : dahdsr[e].currentValue();
}

double SynthVoice::getEnvelopeDisplaySeconds (int envelope) const noexcept
{
    const auto e = (size_t) clampEnvelope (envelope);

    if (usesMseg[e])
        return mseg[e].getPosition();

    const auto rate = dahdsr[e].getSampleRate();
    // 24000 elapsed samples at 48000 Hz show as 0.5 seconds; without a rate the result is 0
    // instead of a division by zero.
    return rate > 0.0 ? (double) dahdsr[e].getElapsedSamples() / rate : 0.0;
}

bool SynthVoice::usesMsegEnvelope (int envelope) const noexcept
{
    return usesMseg[(size_t) clampEnvelope (envelope)];
}

const OMBRIX::Envelopes::DahdsrEnvelope& SynthVoice::getDahdsr (int envelope) const noexcept
{
    return dahdsr[(size_t) clampEnvelope (envelope)];
}

OMBRIX::Envelopes::MsegEnvelope& SynthVoice::getMseg (int envelope) noexcept
{
    return mseg[(size_t) clampEnvelope (envelope)];
}

void SynthVoice::setMsegStepGrid (int envelope, bool enabled, int steps) noexcept
{
    // Unlike the reads above, a write with a bad index is ignored, as clamping would change
    // another envelope's grid.
    if (envelope < 0 || envelope >= OMBRIX::Voice::kNumVoiceEnvelopes)
        return;

    // The step count is held within 1 to 128, so 200 is stored as 128. The relaxed stores set no
    // order between the two values, so a reader on another thread cannot count on seeing them
    // change together.
    msegGridSteps[(size_t) envelope].store (juce::jlimit (1, 128, steps), std::memory_order_relaxed);
    msegGridEnabled[(size_t) envelope].store (enabled, std::memory_order_relaxed);
}
} // namespace OMBRIX::Voice
