// The voice's block render: MSEG shape install, filter snapshot, block
// settings, the oversampling switch, the 16-sample segment loop with its
// per-segment modulation, the filter pass, the balance pan and the end of
// the voice.
#include "engine/voice/SynthVoice.h"

#include "engine/AudibleBand.h"

#include "engine/EngineSettings.h"
#include "engine/modulation/CutoffLanes.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <xmmintrin.h>

using namespace OMBRIX::Modulation;

using namespace OMBRIX;

namespace OMBRIX::Voice
{
using namespace OMBRIX::Voice;
using OMBRIX::Math::clampedOr;

namespace
{
// The filter ramps, in the order the snapshot and the segments use them.
enum FilterRamp
{
    cutoff1 = 0,
    resonance1,
    drive1,
    cutoff2,
    resonance2,
    drive2,
    balance
};

// The routes of a voice that plays without the processor's settings.
const std::array<ModulationSlot, kNumModulationRouteSlots> kNoRoutes {};
} // namespace

void SynthVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (numSamples <= 0 || output.getNumChannels() <= 0)
        return;

    const auto rendered = renderOscillatorStage (output, startSample, numSamples);

    if (rendered)
    {
        auto* self = this;
        filterTogether (&self, 1);
    }

    finishBlock (output, startSample, numSamples, rendered);
}

void SynthVoice::finishBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples, bool rendered) noexcept
{
    // What a cut-short note last played fades out under whatever follows.
    if (cutFade.isActive())
        cutFade.addTo (output, startSample, numSamples);

    if (! rendered)
        return;

    mixIntoOutput (output, startSample, numSamples);

    if (ampEnvelopeIdle())
    {
        // A note that ended by itself has nothing left to fade.
        lastOutputLeft = lastOutputRight = 0.0f;
        hardStop();
    }
}

bool SynthVoice::renderOscillatorStage (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    installMsegShapes();

    if (! isVoiceActive() || ! sounding)
        return false;

    const auto& values = currentBlockValues();

    refreshFilterSnapshot (values);
    applyBlockSettings (values);

    for (int slot = 0; slot < 2; ++slot)
    {
        const auto type = values.filters[(size_t) slot].type;
        filterUnit.setFilterType (slot, type);
        filterTypes[(size_t) slot] = filterUnit.getFilterType (slot);
    }

    applyOversampling (values);

    const auto channels = output.getNumChannels();

    if (scratch.getNumChannels() != channels || scratch.getNumSamples() != numSamples)
        scratch.setSize (channels, numSamples, false, false, true);

    scratch.clear();

    segments.clear();

    if ((int) channelPointers.size() < channels)
        channelPointers.resize ((size_t) channels, nullptr);

    const auto renderChannels = juce::jmin (channels, numChannels);
    const auto factor = oversamplingIndex == 0 || oversamplers[(size_t) (oversamplingIndex - 1)] == nullptr
                            ? 1
                            : (int) oversamplers[(size_t) (oversamplingIndex - 1)]->getOversamplingFactor();

    if (factor == 1)
    {
        for (int c = 0; c < channels; ++c)
            channelPointers[(size_t) c] = scratch.getWritePointer (c);

        renderSegments (values, numSamples, channelPointers.data(), channels, 1, startSample, 0);
    }
    else
    {
        // The oversampler holds at most one prepared block, so a longer
        // stretch is rendered in prepared-size pieces.
        auto& oversampler = *oversamplers[(size_t) (oversamplingIndex - 1)];
        const auto chunkLength = maxBlockSize >= kSegmentLength ? (maxBlockSize / kSegmentLength) * kSegmentLength
                                                                : maxBlockSize;

        for (int offset = 0; offset < numSamples; offset += chunkLength)
        {
            const auto length = juce::jmin (chunkLength, numSamples - offset);
            juce::dsp::AudioBlock<float> hostBlock (scratch.getArrayOfWritePointers(), (size_t) renderChannels,
                                                    (size_t) offset, (size_t) length);
            // The render overwrites the whole internal-rate block, so it is
            // not up-sampled first: only the down pass filters.
            auto upBlock = oversampler.getUpsampledBlock ((size_t) renderChannels, (size_t) length);

            std::array<float*, 2> upChannels {};
            const auto upCount = juce::jmin (renderChannels, 2);

            for (int c = 0; c < upCount; ++c)
                upChannels[(size_t) c] = upBlock.getChannelPointer ((size_t) c);

            renderSegments (values, length, upChannels.data(), upCount, factor, startSample + offset, offset);
            oversampler.processSamplesDown (hostBlock);
        }
    }

    filterChannels = channels;
    return true;
}

void SynthVoice::renderSegments (const VoiceBlockValues& values, int numSamples, float* const* channels,
                                 int channelCount, int factor, int absoluteStart, int scratchOffset) noexcept
{
    // The longest stretch of repeating segments one render core call takes, in host samples: a
    // Diver Uror host renders at most kForgeLiveMaxSamples internal samples a call.
    const auto diverUrorRuns = forgeLiveVoice.mayRenderEngine (0) || forgeLiveVoice.mayRenderEngine (1);
    const auto longestCall = diverUrorRuns ? kForgeLiveMaxSamples : kMaxRenderSamples;
    const auto longestRun = juce::jmax (kSegmentLength, longestCall / factor / kSegmentLength * kSegmentLength);

    for (int offset = 0; offset < numSamples;)
    {
        const auto length = juce::jmin (kSegmentLength, numSamples - offset);
        const auto firstSegment = offset == 0;
        const auto& modulation = updateBlockModulation (values, absoluteStart + offset, length, firstSegment);

        // The envelope settings come from the call's block values alone, so
        // they are the same for every segment of it.
        if (firstSegment)
            updateEnvelopeParameters (values);
        FilterSegment segment;
        captureFilterSegment (segment, scratchOffset + offset, length);

        // A segment that repeats the one before, while nothing can move its
        // values, is repeated by the segments after it too: they render in
        // one call of the render core and share its filter values.
        const auto span = ! firstSegment && segmentsRepeat (segment, segments.back())
                              ? juce::jmin (longestRun, numSamples - offset)
                              : length;

        renderStartSample = absoluteStart + offset;
        renderFactor = factor;
        renderVoice ({ channels, channelCount, offset * factor, span * factor }, modulation);

        segment.keyFrequencyHz = (float) keyFrequencyHz;
        segments.push_back (segment);

        if (modulationHeldForCall)
        {
            for (int piece = length; piece < span; piece += kSegmentLength)
            {
                segment.startSample = scratchOffset + offset + piece;
                segment.numSamples = juce::jmin (kSegmentLength, span - piece);
                segments.push_back (segment);
            }
        }
        else if (span > length)
        {
            pushRoutedSegments (absoluteStart + offset, scratchOffset + offset, length, span);
        }

        if (span > length && ! modulationHeldForCall)
        {
            displayCutoff = filterRamps[cutoff1].getTargetValue();
            displayResonance = filterRamps[resonance1].getTargetValue();
        }

        offset += span;
    }
}

void SynthVoice::pushRoutedSegments (int absoluteStart, int scratchStart, int firstLength, int span) noexcept
{
    // Routes that move only the filters: each later segment of the stretch
    // takes the filter controls its own evaluation of the routes gives,
    // which nothing the render played reads. The routes are evaluated
    // segment by segment, the cutoffs of all the segments taken to hertz in
    // one lane pass, and the ramps then step through the segments in order.
    // Another voice of the call that read the same LFOs through the same
    // routes from the same filter values gave the same controls: they are
    // taken from it.
    auto& state = modulationSourceState;
    state.modulationSignals = modulationBuffer;

    for (int e = 0; e < kNumVoiceEnvelopes; ++e)
        state.envelopeValues[(size_t) e] = getEnvelopeDisplayValue (e);

    const auto& base = modulationBase;
    const RoutedStretchKey key { modulationBuffer,
                                 absoluteStart,
                                 firstLength,
                                 span,
                                 voiceModulation.lfoFilterAdds(),
                                 { base.cutoffHz[0], base.cutoffHz[1], base.resonance[0], base.resonance[1], base.drive[0],
                                   base.drive[1], base.filterBalance },
                                 voiceModulation.filterOffsetsBeforeAdds() };
    const auto shareable = routedStretches != nullptr && key.adds != nullptr;
    const auto* stretch = shareable ? routedStretches->find (key) : nullptr;

    if (stretch != nullptr)
    {
        voiceModulation.setFilterOffsets (stretch->offsetsAfter);
        heldModulation = &voiceModulation.getOutput();

        // Voices whose notes began together ramp their filters alike: one that stands where the
        // evaluating voice stood takes the values it stepped through.
        if (stretch->course.recorded && sameRampState (stretch->course.before, filterRamps))
        {
            followRampCourse (*stretch, scratchStart, firstLength, span);
            return;
        }

        pushRoutedStretch (*stretch, scratchStart, firstLength, span);
        return;
    }

    const auto evaluate = [&] (RoutedStretch& evaluated)
    {
        evaluateRoutedStretch (evaluated, absoluteStart, firstLength, span);
        evaluated.offsetsAfter = voiceModulation.filterOffsets();
        evaluated.course.recorded = false;
    };

    if (auto* kept = shareable ? routedStretches->keep (key) : nullptr)
    {
        evaluate (*kept);
        const auto before = filterRamps;
        pushRoutedStretch (*kept, scratchStart, firstLength, span);
        recordRampCourse (*kept, before);
        return;
    }

    // A stretch of its own is laid out only here: the voices that take a kept one (most of a
    // chord's) would otherwise lay out the whole record, its segments and ramps, at every stretch.
    RoutedStretch own;
    evaluate (own);
    pushRoutedStretch (own, scratchStart, firstLength, span);
}

void SynthVoice::evaluateRoutedStretch (RoutedStretch& stretch, int absoluteStart, int firstLength, int span) noexcept
{
    auto& state = modulationSourceState;
    auto count = 0;

    for (int piece = firstLength; piece < span && count < RoutedStretch::maxPieces; piece += kSegmentLength, ++count)
    {
        state.segmentOffset = absoluteStart + piece;
        state.segmentLength = juce::jmin (kSegmentLength, span - piece);
        OMBRIX::Modulation::refillVoiceModulationSegmentSources (state, modulationSources);
        heldModulation = &voiceModulation.updateFilterPositions (modulationSources, modulationBase, modulationTargets);

        const auto& t = modulationTargets;
        stretch.controls[(size_t) count] = { t.resonance, t.drive, t.phaseSweepHz, t.filterBalance };
        stretch.cutoffs[0][(size_t) count] = t.cutoffHz[0];
        stretch.cutoffs[1][(size_t) count] = t.cutoffHz[1];
    }

    stretch.count = count;

    // A slot no route moves holds its position: it keeps the library's
    // mapping, as every segment of it sounded before.
    for (auto& slot : stretch.cutoffs)
    {
        const auto held = std::all_of (slot.begin(), slot.begin() + count, [&] (float p)
                                       { return std::memcmp (&p, &slot[0], sizeof (float)) == 0; });

        if (held)
            std::fill (slot.begin(), slot.begin() + count, normalisedToCutoffHz (slot[0]));
        else
            OMBRIX::Modulation::normalisedToCutoffHzLanes (slot.data(), count);
    }
}

void SynthVoice::pushRoutedStretch (const RoutedStretch& stretch, int scratchStart, int firstLength, int span) noexcept
{
    const auto& state = modulationSourceState;

    for (size_t e = 0; e < envelopeValue.size(); ++e)
        envelopeValue[e] = state.envelopeValues[e + 1];

    for (int i = 0; i < stretch.count; ++i)
    {
        const auto& c = stretch.controls[(size_t) i];
        auto& t = modulationTargets;
        t.cutoffHz = { stretch.cutoffs[0][(size_t) i], stretch.cutoffs[1][(size_t) i] };
        t.resonance = c.resonance;
        t.drive = c.drive;
        t.phaseSweepHz = c.phaseSweepHz;
        t.filterBalance = c.balance;
        setFilterTargets (t);

        // Filled where it is kept: a copy of a segment just stored field by
        // field would wait on the stores.
        const auto piece = firstLength + i * kSegmentLength;
        auto& segment = segments.emplace_back();
        captureFilterSegment (segment, scratchStart + piece, juce::jmin (kSegmentLength, span - piece));
        segment.keyFrequencyHz = (float) keyFrequencyHz;
    }
}

void SynthVoice::recordRampCourse (RoutedStretch& stretch, const RoutedStretch::FilterRamps& before) noexcept
{
    auto& course = stretch.course;
    course.before = before;
    course.after = filterRamps;
    const auto first = segments.end() - stretch.count;
    std::copy (first, segments.end(), course.segments.begin());
    course.recorded = true;
}

void SynthVoice::followRampCourse (const RoutedStretch& stretch, int scratchStart, int firstLength, int span) noexcept
{
    // What pushRoutedStretch leaves behind, without stepping the ramps: the voice's envelope values,
    // the last piece's targets and sweeps, the ramps where the course left them, and the segments,
    // which are the course's but for where they lie, the envelope value and the pitch.
    const auto& state = modulationSourceState;

    for (size_t e = 0; e < envelopeValue.size(); ++e)
        envelopeValue[e] = state.envelopeValues[e + 1];

    if (stretch.count <= 0)
        return;

    const auto last = (size_t) stretch.count - 1;
    const auto& c = stretch.controls[last];
    auto& t = modulationTargets;
    t.cutoffHz = { stretch.cutoffs[0][last], stretch.cutoffs[1][last] };
    t.resonance = c.resonance;
    t.drive = c.drive;
    t.phaseSweepHz = c.phaseSweepHz;
    t.filterBalance = c.balance;
    filterRamps = stretch.course.after;

    for (size_t s = 0; s < 2; ++s)
        phaseSweep[s] = std::isfinite (c.phaseSweepHz[s]) ? c.phaseSweepHz[s] : 0.0f;

    const auto first = segments.size();
    const auto& course = stretch.course.segments;
    segments.insert (segments.end(), course.begin(), course.begin() + stretch.count);
    const auto envelope = envelopeValue[0];
    const auto pitch = (float) keyFrequencyHz;

    for (int i = 0; i < stretch.count; ++i)
    {
        auto& segment = segments[first + (size_t) i];
        const auto piece = firstLength + i * kSegmentLength;
        segment.startSample = scratchStart + piece;
        segment.numSamples = juce::jmin (kSegmentLength, span - piece);
        segment.filterEnvelope = envelope;
        segment.keyFrequencyHz = pitch;
    }
}

bool SynthVoice::segmentsRepeat (const FilterSegment& segment, const FilterSegment& previous) const noexcept
{
    // Held modulation and no ramp, glide or side envelope that moves: the
    // segments to come would read what this one reads. The sample engines
    // and a Forge table played without a Diver Uror engine keep their
    // segments (they take per-call inputs), and an MSEG side envelope may
    // move in any segment. A Diver Uror engine renders a longer call as it
    // renders the segments' calls one after another once the first segment
    // of the block has taken the block's controls.
    if (! oscillatorInputsHeldForCall || ramps.isAnyMovingNow() || glide.isSmoothing())
        return false;

    // Segments that copy the one before need filter controls at rest.
    if (modulationHeldForCall)
        for (const auto& ramp : filterRamps)
            if (ramp.isSmoothing())
                return false;

    for (size_t e = 1; e < (size_t) kNumVoiceEnvelopes; ++e)
        if (usesMseg[e] || ! dahdsr[e].holdsSteady())
            return false;

    for (size_t o = 0; o < 2; ++o)
        if (coreInputs.engineKind[o] == 2
            || (coreInputs.forge[o] && (! forgeLiveVoice.hasEngine ((int) o) || forgeLiveVoice.isCrossing ((int) o))))
            return false;

    // A sustain level published for this call lands during the segment
    // before; from the first segment that reads the landed level on, the
    // values repeat. Routes on the filters move their controls from segment
    // to segment, and each segment of the stretch takes its own.
    return ! modulationHeldForCall || sameFilterControls (segment, previous);
}

//==============================================================================
void SynthVoice::installMsegShapes()
{
    for (size_t e = 0; e < mseg.size(); ++e)
        mseg[e].setStepGrid (msegGridEnabled[e].load (std::memory_order_relaxed),
                             msegGridSteps[e].load (std::memory_order_relaxed));

    if (msegShapes == nullptr)
        return;

    for (int e = 0; e < kNumVoiceEnvelopes; ++e)
    {
        const auto i = (size_t) e;

        // The shape still published is the one installed: its pin holds it, so the atomic
        // counts of a pin and an unpin (each block, each envelope, each voice) are left out.
        if (msegShapeInstalled[i] && msegShapes->isCurrent (e, installedMsegShapes[i]))
            continue;

        const auto* publication = msegShapes->pin (e);

        if (msegShapeInstalled[i] && publication == installedMsegShapes[i])
        {
            MsegShapePublication::unpin (publication); // the installed pin already holds it
            continue;
        }

        // Points and shapes come from one publication, so they always belong together.
        if (publication != nullptr && publication->playable)
            mseg[i].playShape (publication->shape);
        else
            mseg[i].setFallbackShape();

        // The previous publication is only unpinned here; the message thread frees it.
        MsegShapePublication::unpin (installedMsegShapes[i]);
        installedMsegShapes[i] = publication;
        msegShapeInstalled[i] = true;
    }
}

void SynthVoice::refreshFilterSnapshot (const VoiceBlockValues& values) noexcept
{
    if (! filterSnapshotDirty && (std::uint32_t) values.filterSettingsGeneration == appliedFilterRevision)
        return;

    filterSnapshot.keytrack = clampedOr (values.keytrack, 0.0f, 2.0f, 0.0f);

    for (size_t s = 0; s < 2; ++s)
    {
        filterSnapshot.envelopeAmount[s] = clampedOr (values.filters[s].envelopeAmount, -10000.0f, 10000.0f, 0.0f);
        filterSnapshot.character[s] = juce::jlimit (0, 3, values.filters[s].character);
    }

    filterSnapshot.link = values.filterLink;
    appliedFilterRevision = (std::uint32_t) values.filterSettingsGeneration;
    filterSnapshotDirty = false;
}

void SynthVoice::applyBlockSettings (const VoiceBlockValues& values) noexcept
{
    for (size_t o = 0; o < 2; ++o)
    {
        const auto& osc = values.oscillators[o];
        vaOscillators[o].setWaveform (osc.wave);
        vaOscillators[o].setVoiceCount (unisonVoices[o]);
    }

    subOscillator.setWaveform (OMBRIX::Oscillators::SubOscillator::waveformForSubWave (values.subWave));

    const auto& a = values.oscillators[0];
    const auto& b = values.oscillators[1];
    ramps.setTarget (Ramp::fineA, a.fine);
    ramps.setTarget (Ramp::fineB, b.fine);
    ramps.setTarget (Ramp::positionA, a.wavetablePosition);
    ramps.setTarget (Ramp::positionB, b.wavetablePosition);
    ramps.setTarget (Ramp::pulseWidthA, a.pulseWidth);
    ramps.setTarget (Ramp::pulseWidthB, b.pulseWidth);
    ramps.setTarget (Ramp::fmAmount, values.fmAmount);
    ramps.setTarget (Ramp::detuneA, a.unisonDetune);
    ramps.setTarget (Ramp::spreadA, a.unisonSpread);
    ramps.setTarget (Ramp::blendA, a.unisonBlend);
    ramps.setTarget (Ramp::phaseRandomA, unisonPhaseRandom[0]);
    ramps.setTarget (Ramp::driftA, a.unisonDrift);
    ramps.setTarget (Ramp::detuneB, b.unisonDetune);
    ramps.setTarget (Ramp::spreadB, b.unisonSpread);
    ramps.setTarget (Ramp::blendB, b.unisonBlend);
    ramps.setTarget (Ramp::phaseRandomB, unisonPhaseRandom[1]);
    ramps.setTarget (Ramp::driftB, b.unisonDrift);
    ramps.setTarget (Ramp::mix, values.mix);
    ramps.setTarget (Ramp::subLevel, values.subLevel);
    ramps.setTarget (Ramp::noiseLevel, values.noiseLevel);
    ramps.setTarget (Ramp::noiseColour, values.noiseColour);
    ramps.setTarget (Ramp::sampleGainA, a.sampleGain);
    ramps.setTarget (Ramp::sampleGainB, b.sampleGain);
    ramps.setTarget (Ramp::levelA, a.level);
    ramps.setTarget (Ramp::levelB, b.level);
    ramps.setTarget (Ramp::warpA, a.warpAmount);
    ramps.setTarget (Ramp::warpB, b.warpAmount);
    ramps.setTarget (Ramp::fluxA, a.dnaFluxAmount);
    ramps.setTarget (Ramp::fluxB, b.dnaFluxAmount);
    ramps.setTarget (Ramp::deltaRatio, values.deltaRatio);
    ramps.setTarget (Ramp::deltaFeedback, values.deltaFeedback);
    ramps.setTarget (Ramp::deltaLevel, values.deltaLevel);
    ramps.setTarget (Ramp::deltaAmount, values.deltaAmount);
    ramps.setTarget (Ramp::syncAmount, values.syncAmount);
    ramps.setTarget (Ramp::depthAB, values.fmDepthAB);
    ramps.setTarget (Ramp::depthBA, values.fmDepthBA);
    ramps.setTarget (Ramp::depthDA, values.fmDepthDA);
    ramps.setTarget (Ramp::depthDB, values.fmDepthDB);

    if (std::isfinite (values.pan))
        panRamp.setTargetValue (juce::jlimit (-1.0f, 1.0f, values.pan));

    deltaOscillator.setWaveform (juce::jlimit (0, 5, values.deltaWave));
    filterUnit.routing = values.filterRouting == 1 ? 1 : 0;

    coreInputs.semitone[0] = a.semitone;
    coreInputs.semitone[1] = b.semitone;
    coreInputs.unisonMode[0] = a.unisonMode;
    coreInputs.unisonMode[1] = b.unisonMode;
    coreInputs.syncMode = values.syncMode;
    coreInputs.wavetableQuality = values.wavetableQuality;

    for (size_t o = 0; o < 2; ++o)
    {
        // Any engine type other than virtual analog and sample plays as wavetable.
        const auto& osc = values.oscillators[o];
        const auto kind = osc.engineType == 0 ? 0 : (osc.engineType == 2 ? 2 : 1);
        coreInputs.engineKind[o] = kind;
        coreInputs.forge[o] = kind == 1 && osc.forgeActive;
        coreInputs.warpMode[o] = juce::jlimit (0, 7, osc.warpMode);
        coreInputs.dnaFluxEnable[o] = osc.dnaFluxEnable;
    }

    applySampleBlockSettings (values);
}

void SynthVoice::applyOversampling (const VoiceBlockValues& values) noexcept
{
    const auto index = juce::jlimit (0, kNumOversamplingChoices - 1, values.oversampling);
    auto* chosen = index == 0 ? nullptr : oversamplers[(size_t) (index - 1)].get();
    const auto factor = chosen != nullptr ? (double) chosen->getOversamplingFactor() : 1.0;
    const auto rate = factor * hostSampleRate;

    if (index == oversamplingIndex && std::abs (rate - internalSampleRate) <= 1e-9)
        return;

    // Only the oversampler taken into use starts from silence; the notes
    // carry on at the new rate with their envelopes where they were.
    if (index != oversamplingIndex && chosen != nullptr)
        chosen->reset();

    oversamplingIndex = index;

    for (auto& engine : grainEngines)
        engine.setSampleRate (rate);

    setInternalSampleRate (rate);
}

const ModulationOutput& SynthVoice::updateBlockModulation (const VoiceBlockValues& values, int offset, int length,
                                                           bool firstSegment) noexcept
{
    namespace Mod = OMBRIX::Modulation;

    voiceModulation.shareCutoffMappings (routedStretches != nullptr ? &routedStretches->cutoffMappings() : nullptr);

    // Without a single route the matrix gives 0 everywhere, so the targets
    // follow from the call's block values alone: the first segment sets
    // them and the others only take their envelope levels.
    if (! firstSegment && modulationHeldForCall && heldModulation != nullptr)
    {
        for (int e = 1; e < kNumVoiceEnvelopes; ++e)
            envelopeValue[(size_t) (e - 1)] = getEnvelopeDisplayValue (e);

        return *heldModulation;
    }

    auto& state = modulationSourceState;
    state.modulationSignals = modulationBuffer;
    state.segmentOffset = offset;
    state.segmentLength = juce::jlimit (1, kSegmentLength, length);

    for (int e = 0; e < kNumVoiceEnvelopes; ++e)
        state.envelopeValues[(size_t) e] = getEnvelopeDisplayValue (e);

    // The routes, the note's locks and the values the routes move hold for
    // the call: a later segment takes only its own envelope levels and LFO
    // outputs.
    if (! firstSegment && heldModulation != nullptr)
    {
        OMBRIX::Modulation::refillVoiceModulationSegmentSources (state, modulationSources);

        // Routes that move only the filters leave the other targets as the first segment set them.
        const auto& output = oscillatorInputsHeldForCall
                                 ? voiceModulation.updateFilterSources (modulationSources, modulationBase, modulationTargets)
                                 : voiceModulation.updateSources (modulationSources, modulationBase, modulationTargets);

        if (oscillatorInputsHeldForCall)
            setFilterTargets (modulationTargets);
        else
            setModulationTargets (modulationTargets);

        heldModulation = &output;

        for (size_t e = 0; e < envelopeValue.size(); ++e)
            envelopeValue[e] = state.envelopeValues[e + 1];

        return output;
    }

    // The routes and macros live in the processor's engine settings; a voice
    // driven by block values of its own plays without routes.
    const auto* engine = engineSettings;
    const auto haveSettings = engine != nullptr;

    state.velocity = velocity;
    state.noteNumber = noteNumber;
    state.arpPosition = arpPosition;
    state.modWheel = modWheelValue;
    state.haveSettings = haveSettings;

    for (size_t m = 0; m < (size_t) Mod::kNumVoiceMacros; ++m)
    {
        state.macroValues[m] = haveSettings ? lockedValue (OMBRIX::NoteDNA::MACRO1 + (int) m, engine->macros[m].value) : 0.0f;
        state.macroOffsets[m] = haveSettings ? engine->macros[m].modulation : 0.0f;
    }

    state.lfosRead = 0xffu;
    Mod::fillVoiceModulationSources (state, modulationSources);

    // The values carry the note's Note DNA locks already, except the
    // semitone: the render core adds the unlocked one, the modulation the
    // difference. The unison phase randomisation is the note's.
    auto& base = modulationBase;

    for (size_t o = 0; o < (size_t) Mod::kNumVoiceOscillators; ++o)
    {
        const auto& osc = values.oscillators[o];
        base.semitone[o] = lockedValue (o == 0 ? OMBRIX::NoteDNA::OSC1_SEMITONE : OMBRIX::NoteDNA::OSC2_SEMITONE, (float) osc.semitone);
        base.unlockedSemitone[o] = (float) osc.semitone;
        base.fineCents[o] = osc.fine;
        base.tablePosition[o] = osc.wavetablePosition;
        base.pulseWidth[o] = osc.pulseWidth;
        base.unisonDetune[o] = osc.unisonDetune;
        base.unisonSpread[o] = osc.unisonSpread;
        base.unisonBlend[o] = osc.unisonBlend;
        base.unisonDrift[o] = osc.unisonDrift;
        base.unisonPhaseRandom[o] = unisonPhaseRandom[o];
        base.sampleGain[o] = osc.sampleGain;
        base.level[o] = osc.level;
        base.warpAmount[o] = osc.warpAmount;
        base.dnaFluxAmount[o] = osc.dnaFluxAmount;

        const auto& filter = values.filters[o];
        base.cutoffHz[o] = clampedOr (filter.cutoff, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 20000.0f);
        base.resonance[o] = clampedOr (filter.resonance, 0.0f, 1.0f, 0.0f);
        base.drive[o] = clampedOr (filter.drive, 0.0f, 1.0f, 0.0f);
    }

    base.fmAmount = values.fmAmount;
    base.mix = values.mix;
    base.subLevel = values.subLevel;
    base.noiseLevel = values.noiseLevel;
    base.noiseColour = values.noiseColour;
    base.pan = values.pan;
    base.filterBalance = clampedOr (values.filterBalance, 0.0f, 1.0f, 0.5f);
    base.deltaRatio = values.deltaRatio;
    base.deltaFeedback = values.deltaFeedback;
    base.deltaLevel = values.deltaLevel;
    base.deltaAmount = values.deltaAmount;
    base.syncAmount = values.syncAmount;
    base.fmDepthAB = values.fmDepthAB;
    base.fmDepthDA = values.fmDepthDA;
    base.fmDepthDB = values.fmDepthDB;
    base.fmDepthBA = values.fmDepthBA;
    base.pitchWheel = pitchBend;

    // Grain destinations reach only an oscillator whose grain field plays for this note.
    const std::array<bool, kNumVoiceOscillators> grainActive { haveSettings && grainFieldOn (values, 0),
                                                               haveSettings && grainFieldOn (values, 1) };
    const auto& routes = haveSettings ? engine->modSlots : kNoRoutes;
    const auto& output = voiceModulation.update (routes, grainActive, haveSettings, modulationSources, base,
                                                 modulationTargets, noteDnaLocks.hasLocks() ? &noteDnaLocks.getLocks() : nullptr);
    setModulationTargets (modulationTargets);

    // A note's routing locks can give an empty slot a source, so only a note without locks holds.
    modulationHeldForCall = ! noteDnaLocks.hasLocks()
                            && std::all_of (routes.begin(), routes.end(), [] (const ModulationSlot& slot)
                                            { return slot.src == 0; });
    oscillatorInputsHeldForCall = modulationHeldForCall || voiceModulation.routesMoveOnlyFilters();
    heldModulation = &output;

    // The later segments of the call read the LFOs its routes read, each at a sample of its own, and
    // leave the others, which no route reads.
    if (! modulationHeldForCall)
        state.lfosRead = voiceModulation.lfosRead();

    envelopeValue[0] = state.envelopeValues[1];
    envelopeValue[1] = state.envelopeValues[2];
    envelopeValue[2] = state.envelopeValues[3];

    return output;
}

void SynthVoice::setModulationTargets (const OMBRIX::Modulation::VoiceModulationTargets& t) noexcept
{
    ramps.setTarget (Ramp::pitchA, t.pitchOffset[0]);
    ramps.setTarget (Ramp::pitchB, t.pitchOffset[1]);
    ramps.setTarget (Ramp::fineA, t.fineCents[0]);
    ramps.setTarget (Ramp::fineB, t.fineCents[1]);
    ramps.setTarget (Ramp::positionA, t.tablePosition[0]);
    ramps.setTarget (Ramp::positionB, t.tablePosition[1]);
    ramps.setTarget (Ramp::pulseWidthA, t.pulseWidth[0]);
    ramps.setTarget (Ramp::pulseWidthB, t.pulseWidth[1]);
    ramps.setTarget (Ramp::fmAmount, t.fmAmount);
    ramps.setTarget (Ramp::detuneA, t.unisonDetune[0]);
    ramps.setTarget (Ramp::spreadA, t.unisonSpread[0]);
    ramps.setTarget (Ramp::blendA, t.unisonBlend[0]);
    ramps.setTarget (Ramp::phaseRandomA, t.unisonPhaseRandom[0]);
    ramps.setTarget (Ramp::driftA, t.unisonDrift[0]);
    ramps.setTarget (Ramp::detuneB, t.unisonDetune[1]);
    ramps.setTarget (Ramp::spreadB, t.unisonSpread[1]);
    ramps.setTarget (Ramp::blendB, t.unisonBlend[1]);
    ramps.setTarget (Ramp::phaseRandomB, t.unisonPhaseRandom[1]);
    ramps.setTarget (Ramp::driftB, t.unisonDrift[1]);
    ramps.setTarget (Ramp::mix, t.mix);
    ramps.setTarget (Ramp::subLevel, t.subLevel);
    ramps.setTarget (Ramp::noiseLevel, t.noiseLevel);
    ramps.setTarget (Ramp::noiseColour, t.noiseColour);
    ramps.setTarget (Ramp::sampleGainA, t.sampleGain[0]);
    ramps.setTarget (Ramp::sampleGainB, t.sampleGain[1]);
    ramps.setTarget (Ramp::levelA, t.level[0]);
    ramps.setTarget (Ramp::levelB, t.level[1]);
    ramps.setTarget (Ramp::warpA, t.warpAmount[0]);
    ramps.setTarget (Ramp::warpB, t.warpAmount[1]);
    ramps.setTarget (Ramp::fluxA, t.dnaFluxAmount[0]);
    ramps.setTarget (Ramp::fluxB, t.dnaFluxAmount[1]);
    ramps.setTarget (Ramp::deltaRatio, t.deltaRatio);
    ramps.setTarget (Ramp::deltaFeedback, t.deltaFeedback);
    ramps.setTarget (Ramp::deltaLevel, t.deltaLevel);
    ramps.setTarget (Ramp::deltaAmount, t.deltaAmount);
    ramps.setTarget (Ramp::syncAmount, t.syncAmount);
    ramps.setTarget (Ramp::depthAB, t.fmDepthAB);
    ramps.setTarget (Ramp::depthBA, t.fmDepthBA);
    ramps.setTarget (Ramp::depthDA, t.fmDepthDA);
    ramps.setTarget (Ramp::depthDB, t.fmDepthDB);

    if (std::isfinite (t.pan))
        panRamp.setTargetValue (juce::jlimit (-1.0f, 1.0f, t.pan));

    setFilterTargets (t);
}

void SynthVoice::setFilterTargets (const OMBRIX::Modulation::VoiceModulationTargets& t) noexcept
{
    filterRamps[cutoff1].setTargetValue (clampedOr (t.cutoffHz[0], OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 20000.0f));
    filterRamps[resonance1].setTargetValue (clampedOr (t.resonance[0], 0.0f, 1.0f, 0.0f));
    filterRamps[drive1].setTargetValue (clampedOr (t.drive[0], 0.0f, 1.0f, 0.0f));
    filterRamps[cutoff2].setTargetValue (clampedOr (t.cutoffHz[1], OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, 20000.0f));
    filterRamps[resonance2].setTargetValue (clampedOr (t.resonance[1], 0.0f, 1.0f, 0.0f));
    filterRamps[drive2].setTargetValue (clampedOr (t.drive[1], 0.0f, 1.0f, 0.0f));
    filterRamps[balance].setTargetValue (clampedOr (t.filterBalance, 0.0f, 1.0f, 0.5f));

    for (size_t s = 0; s < 2; ++s)
        phaseSweep[s] = std::isfinite (t.phaseSweepHz[s]) ? t.phaseSweepHz[s] : 0.0f;
}

void SynthVoice::updateEnvelopeParameters (const VoiceBlockValues& values) noexcept
{
    const auto scale = juce::jmax (clampedOr (values.msegTimeScale, 0.01f, 1000.0f, 1.0f), 0.01f);
    const auto tempo = values.hostTempo > 0.0 ? values.hostTempo : 120.0;

    for (size_t e = 0; e < (size_t) kNumVoiceEnvelopes; ++e)
    {
        const auto& v = values.envelopes[e];

        OMBRIX::Envelopes::DahdsrParameters p;
        p.delay = clampedOr (v.delay, 0.0f, 4.0f, 0.0f);
        p.attack = clampedOr (v.attack, 0.0005f, 4.0f, 0.01f);
        p.hold = clampedOr (v.hold, 0.0f, 4.0f, 0.0f);
        p.decay = clampedOr (v.decay, 0.0005f, 4.0f, 0.1f);
        p.sustain = clampedOr (v.sustain, 0.0f, 1.0f, 1.0f);
        p.release = clampedOr (v.release, 0.0005f, 4.0f, 0.1f);
        p.curve = clampedOr (v.curve, -1.0f, 1.0f, 0.0f);

        // Deriving a set costs a power and two exponentials: skip unchanged ones.
        const auto& active = dahdsr[e].getActiveParameters();

        if (p.delay != active.delay || p.attack != active.attack || p.hold != active.hold || p.decay != active.decay
            || p.sustain != active.sustain || p.release != active.release || p.curve != active.curve)
            dahdsr[e].publishParameters (p);

        const auto time = juce::jlimit (0.01f, 16.0f, juce::jmax (clampedOr (v.msegTime, 0.0f, 1000.0f, 1.0f), 0.01f) * scale);
        const auto release = clampedOr (v.msegRelease, 0.001f, 4.0f, 0.1f);
        const auto playMode = e == 0 ? OMBRIX::Envelopes::MsegEnvelope::ampMsegPlayMode (v.modeSwitch, v.msegPlayMode)
                                     : v.msegPlayMode;

        mseg[e].setRateAndRelease (playMode != 0 ? 1.0f : time, release);
        mseg[e].setPlayMode (playMode);

        if (v.msegLoop != installedMsegLoop[e])
        {
            mseg[e].setLoopEnabled (v.msegLoop);
            installedMsegLoop[e] = v.msegLoop;
        }

        mseg[e].setTempo (tempo);
        mseg[e].setSyncIndex (v.msegRateSync);
    }
}

void SynthVoice::captureFilterSegment (FilterSegment& segment, int start, int length) noexcept
{
    segment.startSample = start;
    segment.numSamples = length;

    if (length > 0)
        for (auto& ramp : filterRamps)
            ramp.skip (length);

    segment.cutoff1 = filterRamps[cutoff1].getCurrentValue();
    segment.resonance1 = filterRamps[resonance1].getCurrentValue();
    segment.drive1 = filterRamps[drive1].getCurrentValue();
    segment.cutoff2 = filterRamps[cutoff2].getCurrentValue();
    segment.resonance2 = filterRamps[resonance2].getCurrentValue();
    segment.drive2 = filterRamps[drive2].getCurrentValue();
    segment.balance = filterRamps[balance].getCurrentValue();
    segment.filterEnvelope = envelopeValue[0];
    segment.phaseSweep1 = phaseSweep[0];
    segment.phaseSweep2 = phaseSweep[1];
}

void SynthVoice::filterTogether (SynthVoice* const* voices, int count) noexcept
{
    // The voices rendered the same stretch, so their segments line up: the
    // filter sections of all of them take each segment together.
    constexpr auto maxTogether = 32;

    for (int first = 0; first < count; first += maxTogether)
    {
        const auto chunk = juce::jmin (maxTogether, count - first);
        OMBRIXFilters::DualFilterUnit* units[maxTogether];
        juce::AudioBuffer<float>* views[maxTogether];
        float keyFrequencies[maxTogether];
        bool linearLaws[maxTogether];
        const auto numSegments = voices[first]->segments.size();

        for (int i = 0; i < chunk; ++i)
        {
            auto& voice = *voices[first + i];
            jassert (voice.segments.size() == numSegments);
            units[i] = &voice.filterUnit;
            views[i] = &voice.segmentView;
            linearLaws[i] = voice.host != nullptr && voice.host->getCutoffEnvLawVersion() <= 1;
        }

        // Segments that continue one another with the same values in every
        // voice are filtered as one stretch, when the voices' filters work
        // sample by sample (a longer call then gives what the pieces give).
        auto longestStretch = std::numeric_limits<int>::max();
        auto stretchesJoin = true;

        for (int i = 0; i < chunk; ++i)
        {
            longestStretch = juce::jmin (longestStretch, voices[first + i]->maxBlockSize);
            stretchesJoin = stretchesJoin && voices[first + i]->filterUnit.filtersSampleBySample();
        }

        for (size_t k = 0; k < numSegments;)
        {
            auto end = k + 1;
            auto stretch = voices[first]->segments[k].numSamples;
            auto moving = false; // the joined segments take controls of their own

            // Segments whose controls move (a glide, an LFO, an envelope)
            // join too: the filters then take each segment's controls from
            // its first sample on, in the same pass.
            while (stretchesJoin && end < numSegments && (int) (end - k) < OMBRIXFilters::DualFilterUnit::kMaxSegments
                   && stretch + voices[first]->segments[end].numSamples <= longestStretch)
            {
                auto joins = true;

                for (int i = 0; i < chunk && joins; ++i)
                {
                    const auto& previous = voices[first + i]->segments[end - 1];
                    const auto& next = voices[first + i]->segments[end];

                    if (continuesSegment (previous, next))
                        continue;

                    joins = continuesMovingSegment (previous, next);
                    moving = moving || joins;
                }

                if (! joins)
                    break;

                stretch += voices[first]->segments[end].numSamples;
                ++end;
            }

            // Each voice's controls of moving segments, beside those of the voice before it, whose
            // marks a voice with the same controls takes.
            OMBRIXFilters::DualFilterUnit::SegmentControls controlsOf[2][OMBRIXFilters::DualFilterUnit::kMaxSegments];
            OMBRIXFilters::DualFilterUnit::MarksOf marked { nullptr, nullptr };

            for (int i = 0; i < chunk; ++i)
            {
                auto& voice = *voices[first + i];
                const auto& segment = voice.segments[k];
                const auto& snapshot = voice.filterSnapshot;

                for (int c = 0; c < voice.filterChannels; ++c)
                    voice.channelPointers[(size_t) c] = voice.scratch.getWritePointer (c) + segment.startSample;

                voice.segmentView.setDataToReferTo (voice.channelPointers.data(), voice.filterChannels, stretch);
                voice.filterUnit.segmentsFollowRoutes = ! voice.modulationHeldForCall;

                if (moving)
                {
                    auto* controls = controlsOf[i % 2];
                    const auto count = (int) (end - k);

                    for (int j = 0; j < count; ++j)
                    {
                        const auto& piece = voice.segments[k + (size_t) j];
                        controls[j] = { piece.cutoff1, piece.resonance1, piece.drive1, piece.cutoff2,
                                        piece.resonance2, piece.drive2, piece.balance, piece.filterEnvelope,
                                        piece.phaseSweep1, piece.phaseSweep2, piece.numSamples };
                    }

                    const OMBRIXFilters::DualFilterUnit::HeldControls held {
                        snapshot.character[0], snapshot.character[1], snapshot.link, (float) voice.noteNumber,
                        snapshot.keytrack, snapshot.envelopeAmount[0], snapshot.envelopeAmount[1], linearLaws[i]
                    };
                    voice.filterUnit.markSegments (controls, count, held, marked);
                    marked = { &voice.filterUnit, controls };
                }
                else
                {
                    const auto& piece = segment;
                    voice.filterUnit.updateParameters (piece.cutoff1, piece.resonance1, piece.drive1, snapshot.character[0],
                                                       piece.cutoff2, piece.resonance2, piece.drive2, snapshot.character[1],
                                                       piece.balance, snapshot.link, (float) voice.noteNumber, snapshot.keytrack,
                                                       piece.filterEnvelope, snapshot.envelopeAmount[0], snapshot.envelopeAmount[1],
                                                       piece.phaseSweep1, piece.phaseSweep2, linearLaws[i]);
                }

                keyFrequencies[i] = segment.keyFrequencyHz;
            }

            OMBRIXFilters::DualFilterUnit::processTogether (units, views, keyFrequencies, chunk);
            k = end;
        }
    }
}

void SynthVoice::mixIntoOutput (juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
{
    const auto* left = scratch.getReadPointer (0);

    if (output.getNumChannels() >= 2)
    {
        const auto* right = scratch.getReadPointer (1);
        auto* outLeft = output.getWritePointer (0, startSample);
        auto* outRight = output.getWritePointer (1, startSample);

        if (! panRamp.isSmoothing())
        {
            addPanned (left, right, outLeft, outRight, numSamples);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            // Linear balance: the centre leaves both sides at full level.
            const auto p = panRamp.getNextValue();
            const auto gainLeft = p > 0.0f ? 1.0f - p : 1.0f;
            const auto gainRight = p > 0.0f ? 1.0f : 1.0f + p;
            lastOutputLeft = gainLeft * left[i];
            lastOutputRight = gainRight * right[i];
            outLeft[i] += lastOutputLeft;
            outRight[i] += lastOutputRight;
        }
    }
    else
    {
        output.addFrom (0, startSample, left, numSamples);
        lastOutputLeft = lastOutputRight = left[numSamples - 1];
    }
}

void SynthVoice::addPanned (const float* left, const float* right, float* outLeft, float* outRight, int numSamples) noexcept
{
    // The pan holds, so both gains do: the sums of the per-sample mix, four samples at a time.
    const auto p = panRamp.getTargetValue();
    const auto gainLeft = p > 0.0f ? 1.0f - p : 1.0f;
    const auto gainRight = p > 0.0f ? 1.0f : 1.0f + p;
    const auto gl = _mm_set1_ps (gainLeft);
    const auto gr = _mm_set1_ps (gainRight);
    auto i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        _mm_storeu_ps (outLeft + i, _mm_add_ps (_mm_loadu_ps (outLeft + i), _mm_mul_ps (gl, _mm_loadu_ps (left + i))));
        _mm_storeu_ps (outRight + i, _mm_add_ps (_mm_loadu_ps (outRight + i), _mm_mul_ps (gr, _mm_loadu_ps (right + i))));
    }

    for (; i < numSamples; ++i)
    {
        outLeft[i] += gainLeft * left[i];
        outRight[i] += gainRight * right[i];
    }

    lastOutputLeft = gainLeft * left[numSamples - 1];
    lastOutputRight = gainRight * right[numSamples - 1];
}

bool SynthVoice::ampEnvelopeIdle() const noexcept
{
    return usesMseg[0] ? mseg[0].getState() == OMBRIX::Envelopes::MsegEnvelope::idle
                       : dahdsr[0].getStage() == OMBRIX::Envelopes::DahdsrEnvelope::idle;
}
} // namespace OMBRIX::Voice
