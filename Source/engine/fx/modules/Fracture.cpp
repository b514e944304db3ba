/*
 * Records the input in a ring and, step by step, replaces it with a short repeated slice of what
 * was just heard. process writes each sample to the ring, tracks onsets and finds the step, either
 * from the host's beat or from its own countdown. At a step boundary startStep draws the chance
 * and captureSlice copies a slice out of the ring, or refuses it; readSlice then plays the copy
 * until the gate closes. Offsets stored by applyModulation reach the smoothers at the next
 * updateParameters. prepare must come first, since it sizes both buffers.
 */
#include "engine/fx/modules/Fracture.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;

const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f };

// Entries here and in the tables below follow one order: rate, swing, slice, gate, chance, jitter,
// reverse, spread, mix. The smoothers and current are indexed the same way.
const std::array<juce::NormalisableRange<float>, Fracture::kNumValues> kRanges {
    unitRange,
    juce::NormalisableRange<float> { 50.0f, 75.0f },
    juce::NormalisableRange<float> { 10.0f, 220.0f },
    juce::NormalisableRange<float> { 0.1f, 1.0f },
    unitRange,
    unitRange,
    unitRange,
    unitRange,
    unitRange,
};

constexpr std::array<float, Fracture::kNumValues> kDefaults { 0.42f, 56.0f, 72.0f, 0.74f, 0.65f, 0.18f, 0.12f, 0.25f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Fracture::kNumValues> kLanes {
    &EngineSettings::laneFractureRate, &EngineSettings::laneFractureSwing, &EngineSettings::laneFractureSlice,
    &EngineSettings::laneFractureGate, &EngineSettings::laneFractureChance, &EngineSettings::laneFractureJitter,
    &EngineSettings::laneFractureReverse, &EngineSettings::laneFractureSpread, &EngineSettings::laneFractureMix
};

constexpr std::array<Target, Fracture::kNumValues> kTargets {
    Target::fractureRate, Target::fractureSwing, Target::fractureSlice, Target::fractureGate, Target::fractureChance,
    Target::fractureJitter, Target::fractureReverse, Target::fractureSpread, Target::fractureMix
};

// Step indices go negative when the host's position lies before beat 0, so -1 could be a real step
// and the mark for none has to lie far outside.
constexpr int64_t kNoStep = std::numeric_limits<int64_t>::min();
constexpr int kDefaultRepeats = 3;
constexpr double kSmoothingSeconds = 0.02;

using OMBRIX::Math::clampUnitSaturating;

int roundToInt (double x) noexcept
{
    return (int) std::lround (x);
}

/** A gain that rises over the first fade samples and falls over the last ones. */
float window (int position, int length, int fade) noexcept
{
    // A single sample has no room for a fade.
    if (length <= 1)
        return 1.0f;

    // The fade takes at most half the length, so the rise and the fall do not overlap. With length
    // 100 and fade 10, position 5 gives sin(pi/4), about 0.71, and positions 0 and 99 give 0.
    auto f = juce::jmin ((float) fade, (float) length / 2.0f);

    if (f < 2.0f)
        f = 1.0f;

    const auto in = clampUnitSaturating ((float) position / f);
    const auto out = clampUnitSaturating ((float) (length - position - 1) / f);
    const auto halfPi = juce::MathConstants<float>::halfPi;
    return juce::jmin (std::sin (out * halfPi), std::sin (in * halfPi), 1.0f);
}

/** The generator's next float, kept below 1 so that a setting of 1 always wins. */
float nextUnit (juce::Random& random) noexcept
{
    return juce::jmin (random.nextFloat(), 0.9999999f);
}
} // namespace

Fracture::Fracture()
{
    holdSmoothers (smoothers, kDefaults);

    current = kDefaults;
    syncedStepIndex = kNoStep;
}

void Fracture::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    numChannels = juce::jlimit (1, 2, (int) spec.numChannels);
    const auto sr = sampleRate;
    const auto wholeRate = (int) std::ceil (sr);

    // One second plus 4096 samples, 52096 at 48 kHz. That is far more than the longest slice with
    // its jitter, search and stereo offset reaches back, so a read does not meet the write head
    // from behind.
    captureLength = wholeRate < 8192 ? 12288 : wholeRate + 4096;
    maximumSliceLength = juce::jmax (32, (int) std::ceil (0.22 * sr));
    spreadRange = juce::jmax (1, (int) std::ceil (0.005 * sr));
    loopFadeLimit = juce::jlimit (24, 128, (int) std::ceil (0.0015 * sr));
    edgeFadeLimit = juce::jlimit (18, 128, (int) std::ceil (0.0025 * sr));

    // Preparing again at the same rate keeps the buffers. Both have two channels even for mono
    // input, since process writes and reads two.
    if (capture.getNumSamples() != captureLength)
        capture.setSize (2, captureLength);

    if (sliceBuffer.getNumSamples() != maximumSliceLength)
        sliceBuffer.setSize (2, maximumSliceLength);

    // Without this a slice could play audio from before the call.
    capture.clear();
    sliceBuffer.clear();

    writePosition = 0;
    sampleCounter = 0;
    fastEnvelope = slowEnvelope = 0.0f;
    refractoryCountdown = 0;
    // A negative value means that no onset has been seen yet.
    lastOnset = -1;
    onsetCapturePosition = 0;
    stepsRemaining = positionInStep = 0;
    stepLength = gateLength = juce::jmax (1, roundToInt (0.25 * sr));
    const auto defaultSlice = roundToInt (0.072 * sr);
    sliceLength = defaultSlice >= 8 ? juce::jmin (maximumSliceLength, defaultSlice) : 8;
    repeatCount = kDefaultRepeats;
    playbackPosition = 0;
    sliceActive = sliceReversed = swingToggle = false;
    loopFade = juce::jmax (8, juce::jmin (loopFadeLimit, sliceLength / 5));
    edgeFade = juce::jmax (8, juce::jmin (edgeFadeLimit, sliceLength / 4));
    syncedStepIndex = kNoStep;

    resetSmoothers (smoothers, kSmoothingSeconds, sr, kDefaults);

    current = kDefaults;
    sync = true;
    repeatSetting = kDefaultRepeats;
    positionInBeats = beatsPerSample = 0.0;
    playing = restart = playingWithTempo = false;
    offsets.fill (0.0f);
    captureCount = 0;
    lastQuality = 0.0f;
    lastRejected = false;
    history.fill ({});
    preview.fill (0.0f);
}

void Fracture::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;
    tempo = juce::jmax (settings.tempoBpm, 1.0);

    // The offsets are folded into the smoother targets here, so modulation glides like a setting
    // does.
    targetLaneValues (smoothers, settings, kLanes, lane, offsets, kRanges);

    sync = settings.laneFractureSync[l];
    repeatSetting = repeatsFor (settings.laneFractureRepeat[l]);
    positionInBeats = settings.ppqPosition;
    // At 120 BPM and 48 kHz one beat lasts 24000 samples, so this is 1/24000.
    beatsPerSample = sampleRate > 0.0 ? tempo / (60.0 * sampleRate) : 0.0;
    playing = settings.transportPlaying;
    restart = settings.transportStarted || settings.transportJumped;
    playingWithTempo = settings.transportRunning;
}

void Fracture::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, clampLane (lane), offsets);
}

//==============================================================================
void Fracture::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    // An empty block leaves before restart is cleared, so a transport jump is still acted on in
    // the next block that has samples.
    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    // When one of these conditions fails, the steps run freely on their own countdown.
    const auto synced = sync && playingWithTempo && playing && beatsPerSample > 0.0;

    // After a start or jump the new position may fall in the step index already playing;
    // forgetting the index forces a fresh start.
    if (synced && restart)
    {
        sliceActive = false;
        syncedStepIndex = kNoStep;
        playbackPosition = 0;
        positionInStep = 0;
    }

    const auto refractorySamples = juce::jmax (1, roundToInt (0.01 * sampleRate));

    for (size_t n = 0; n < block.getNumSamples(); ++n)
    {
        // Advanced before the step logic, so a step starting on this sample uses this sample's
        // values.
        for (size_t i = 0; i < smoothers.size(); ++i)
            current[i] = smoothers[i].getNextValue();

        // A sample that is not finite enters as silence, so it cannot stay in the capture or the envelopes.
        auto l = std::isfinite (left[n]) ? left[n] : 0.0f;
        auto r = right == nullptr ? l : (std::isfinite (right[n]) ? right[n] : 0.0f);

        // The input is stored before the step logic, so a slice can reach up to the current
        // sample. The output is not written back, so repeats do not build up in the ring.
        capture.setSample (0, writePosition, l);
        capture.setSample (1, writePosition, numChannels == 2 ? r : l);
        writePosition = (writePosition + 1) % captureLength;

        const auto a = (std::abs (l) + std::abs (r)) * 0.5f;
        // The fast envelope follows within a few samples and the slow one over about 200, so their
        // ratio jumps on an attack.
        fastEnvelope = 0.35f * a + 0.65f * fastEnvelope;
        slowEnvelope = 0.005f * a + 0.995f * slowEnvelope;

        // The countdown has to run out before a new onset counts: at 48 kHz an onset blocks others
        // for the next 479 samples. The floor of 0.02 keeps faint noise from triggering.
        if ((refractoryCountdown <= 0 || --refractoryCountdown <= 0) && fastEnvelope > 1.75f * slowEnvelope && a > 0.02f)
        {
            lastOnset = sampleCounter;
            // writePosition has already moved on, so this is the place just after the onset
            // sample.
            onsetCapturePosition = writePosition;
            refractoryCountdown = refractorySamples;
        }

        if (synced)
        {
            // Worked out afresh from the block's beat position for each sample, so rounding does
            // not add up to drift.
            const auto step = syncedStepPosition ((int) n);

            // Within a step the length and gate follow tempo and gate changes at once, while the
            // slice itself stays as captured.
            if (step.index == syncedStepIndex)
            {
                stepLength = step.length;
                gateLength = juce::jlimit (1, stepLength, roundToInt (step.length * juce::jlimit (0.1f, 1.0f, current[gate])));
                positionInStep = playbackPosition = step.position;
            }
            else
            {
                // The position is passed on, so a step joined halfway plays from the place it
                // would have reached.
                startStep (step.length, step.position, true);
                syncedStepIndex = step.index;
            }
        }
        else if (stepsRemaining <= 0)
        {
            auto length = freeStepLength();
            const auto w = swingAmount();

            if (w > 0.0)
            {
                // The first step of a pair is shortened and the second lengthened by the same
                // share, which keeps the average rate. With w = 0.25, two steps of 12000 become
                // 9000 and 15000.
                const auto wasOff = ! swingToggle;
                swingToggle = ! swingToggle;
                length = juce::jmax (1, roundToInt (length * (wasOff ? 1.0 - w : 1.0 + w)));
            }

            startStep (length, 0, false);
        }

        if (sliceActive)
        {
            auto yl = 0.0f, yr = 0.0f;
            const auto total = sliceLength * repeatCount;

            // Past the gate or the last repeat the wet signal stays 0, so at full mix the rest of
            // the step is silent.
            if (positionInStep < gateLength && playbackPosition < total)
            {
                // One window shapes the gate and the other the whole run of repeats, so whichever
                // ends first closes without a click.
                const auto g = window (positionInStep, gateLength, edgeFade) * window (playbackPosition, total, edgeFade);
                yl = readSlice (0, playbackPosition) * g;
                yr = readSlice (1, playbackPosition) * g;

                // In sync the beat sets this position on the next sample.
                if (! synced)
                    ++playbackPosition;
            }

            const auto m = current[mix];

            // Reached just for an active slice: in a step without one the input passes whatever
            // the mix.
            if (m > 0.0f)
            {
                l += m * (yl - l);
                r += m * (yr - r);
            }
        }

        left[n] = l;

        if (right != nullptr)
            right[n] = r;

        if (! synced)
        {
            ++positionInStep;
            --stepsRemaining;
        }

        ++sampleCounter;
    }

    // Cleared here so that one jump restarts the steps once, even if no new settings arrive before
    // the next block.
    restart = false;
    publishTelemetry();
}

//==============================================================================
int Fracture::rateIndexFor (float rateSetting) noexcept
{
    // Maps 0..1 onto the indices 0 to 15; 0.42 gives 6.3 and so index 6.
    return roundToInt (clampUnitSaturating (rateSetting) * 15.0f);
}

int Fracture::repeatsFor (int repeatChoice) noexcept
{
    // The choice counts from 0, so choice 2 means three repeats.
    return repeatChoice < 0 ? 1 : juce::jlimit (1, 8, repeatChoice + 1);
}

int Fracture::rateIndex() const noexcept
{
    return rateIndexFor (current[rate]);
}

double Fracture::swingAmount() const noexcept
{
    // A swing of 50 gives 0, 56 gives 0.06 and 75 gives 0.25, as a share of the step length.
    return (juce::jlimit (50.0f, 75.0f, current[swing]) - 50.0) / 25.0 * 0.25;
}

int Fracture::freeStepLength() const noexcept
{
    // 0.5 to 16 steps per second.
    const auto stepsPerSecond = 0.5 * std::pow (32.0, (double) clampUnitSaturating (current[rate]));
    // A rate of 0.6 gives 0.5 * 32^0.6 = 4 steps per second, 12000 samples at 48 kHz.
    return juce::jmax (1, roundToInt (sampleRate / juce::jmax (0.01, stepsPerSecond)));
}

// Finds the step that holds the beat at this sample offset, with its length and the place within
// it in samples. It changes no state, and process detects a new step by comparing the index.
Fracture::StepPosition Fracture::syncedStepPosition (int sampleOffset) const noexcept
{
    const auto division = juce::jmax (kRateDivisions[(size_t) rateIndex()], 1.0e-6);
    const auto beat = sampleOffset * beatsPerSample + positionInBeats;
    const auto secondsPerBeat = 60.0 / juce::jmax (tempo, 1.0);
    const auto w = swingAmount();

    StepPosition step;
    double beatInStep, beatsLong;

    if (w <= 0.00001)
    {
        // floor rather than a cast, so beats before 0 fall into steps of their own instead of
        // sharing step 0.
        step.index = (int64_t) std::floor (beat / division);
        beatInStep = juce::jlimit (0.0, division, beat - (double) step.index * division);
        beatsLong = division;
    }
    else
    {
        // Pairs of a short step and a long one.
        const auto pair = 2.0 * division;
        const auto k = (int64_t) std::floor (beat / pair);
        auto a = std::fmod (beat, pair);

        // fmod keeps the sign of the beat. With a division of 0.5 and w = 0.25, beat -0.25 becomes
        // 0.75 in pair -1, which is 0.375 into the long step with index -1.
        if (a < 0.0)
            a += pair;

        const auto shortLength = (1.0 - w) * division;

        if (a < shortLength)
        {
            // Even indices are the short steps and odd ones the long, so the numbers run on
            // without gaps from pair to pair.
            step.index = 2 * k;
            beatInStep = a;
            beatsLong = shortLength;
        }
        else
        {
            step.index = 2 * k + 1;
            beatInStep = a - shortLength;
            beatsLong = (1.0 + w) * division;
        }
    }

    step.length = juce::jmax (1, roundToInt (sampleRate * beatsLong * secondsPerBeat));
    // Rounding could land on the length itself, so the position is held inside the step.
    step.position = juce::jlimit (0, step.length - 1, roundToInt (sampleRate * beatInStep * secondsPerBeat));
    return step;
}

// Sets up a step and decides whether it plays a slice. Repeat count, slice length and fades are
// fixed here until the next step, so playback cannot change shape midway.
void Fracture::startStep (int length, int position, bool synced) noexcept
{
    repeatCount = juce::jlimit (1, 8, repeatSetting);

    if (length < 1)
        length = synced ? roundToInt (kRateDivisions[(size_t) rateIndex()] * (60.0 / juce::jmax (tempo, 1.0)) * sampleRate)
                        : freeStepLength();

    const auto gateAmount = juce::jlimit (0.1f, 1.0f, current[gate]);
    stepLength = juce::jmax (1, length);
    gateLength = juce::jlimit (1, stepLength, roundToInt (stepLength * gateAmount));

    // 72 ms at 48 kHz gives 3456 samples. The upper limit is the size of sliceBuffer, which
    // captureSlice fills without a further check.
    const auto wanted = roundToInt (sampleRate * juce::jlimit (10.0f, 220.0f, current[slice]) / 1000.0);
    sliceLength = wanted >= 8 ? juce::jmin (maximumSliceLength, wanted) : 8;
    // These fades can exceed the shortest slice of 8 samples; readSlice leaves out its crossfade
    // when the fade is not shorter than the slice.
    loopFade = juce::jmax (12, juce::jmin (loopFadeLimit, juce::jmax (12, sliceLength / 5)));
    edgeFade = juce::jmax (12, juce::jmin (edgeFadeLimit, juce::jmax (12, sliceLength / 4)));

    positionInStep = position < 0 ? 0 : juce::jmin (position, stepLength - 1);
    stepsRemaining = juce::jmax (1, stepLength - positionInStep);
    playbackPosition = position < 0 ? 0 : juce::jmin (position, sliceLength * repeatCount);

    // Strictly above the draw, so a chance of 0 never plays and one of 1 always does.
    sliceActive = clampUnitSaturating (current[chance]) > nextUnit (random);
    // The second draw is made just for an active slice, so a reverse setting has no effect on a
    // skipped step.
    sliceReversed = sliceActive && clampUnitSaturating (current[reverse]) > nextUnit (random);

    // A refused slice is treated like a lost draw, and the input plays on instead of a faint or
    // fading repeat.
    if (sliceActive && captureSlice (clampUnitSaturating (current[jitter]), clampUnitSaturating (current[spread]), sliceReversed))
    {
        ++captureCount;
    }
    else
    {
        sliceActive = sliceReversed = false;
        playbackPosition = 0;
        preview.fill (0.0f);
    }

    // Moves the entries back by one, starting from the end because the ranges overlap; the oldest
    // drops out and index 0 is freed for this step.
    std::move_backward (history.begin(), history.end() - 1, history.end());
    // An active step is shown at 0.25 or more, so it stands out from a skipped one at 0: a quality
    // of 0.6 gives 0.7.
    history[0] = { sliceActive, sliceReversed, clampUnitSaturating (gateAmount), sliceActive ? clampUnitSaturating (0.75f * lastQuality + 0.25f) : 0.0f };
}

//==============================================================================
int Fracture::wrap (int64_t position) const noexcept
{
    // The remainder of a negative number is negative in C++: with a length of 52096, position -1
    // must become 52095.
    const auto m = position % captureLength;
    return (int) (m < 0 ? m + captureLength : m);
}

float Fracture::captureMid (int64_t position) const noexcept
{
    const auto i = wrap (position);
    return (capture.getSample (0, i) + capture.getSample (numChannels == 2 ? 1 : 0, i)) * 0.5f;
}

// Picks a start in the ring, judges the audio there and copies it to sliceBuffer. On refusal it
// returns false before touching the buffer, but lastQuality and lastRejected are already updated
// for the telemetry.
bool Fracture::captureSlice (float jitterAmount, float spreadAmount, bool reversed) noexcept
{
    const auto sr = sampleRate;
    // The reach is 20 ms or a quarter of the slice, whichever is less. A slice of 3456 with jitter
    // 0.18 gives h = 156, and the start moves by -156 to +156 samples.
    const auto h = roundToInt (juce::jmin (0.02 * sr, sliceLength / 4.0) * jitterAmount);
    const auto offset = roundToInt (spreadRange * spreadAmount * (2.0f * nextUnit (random) - 1.0f));
    const auto jitterOffset = h >= 1 ? random.nextInt (2 * h + 1) - h : 0;
    const auto searchReach = juce::jmax (8, sliceLength / 10);

    // How far behind the write head the slice starts: just before a fresh onset, else one slice back.
    const auto onsetIsFresh = lastOnset >= 0 && sampleCounter - lastOnset <= juce::jmax (1, roundToInt (0.04 * sr));
    // The few milliseconds added to the onset's age keep the attack inside the slice. The next
    // line can still move the start further back when the slice is longer than the audio since the
    // onset.
    auto startAge = onsetIsFresh ? wrap ((int64_t) writePosition - onsetCapturePosition) + juce::jmax (1, roundToInt (0.003 * sr))
                                 : sliceLength;

    // Every read of the slice (its length, jitter, zero-crossing search and stereo offset) stays in audio
    // already written.
    startAge = juce::jmax (startAge, sliceLength + h + searchReach + std::abs (offset));
    // With a slice of 3456, h = 156, a search reach of 345 and an offset of 60 the age is at least
    // 4017, and the latest possible read is then the newest sample. The result may be negative,
    // which wrap allows for.
    const auto start = (int64_t) writePosition - startAge + jitterOffset;

    // The nearest zero crossing of the mid signal, cheapest first.
    auto bestShift = 0;
    // The first crossing found beats this start value. Without any crossing the shift stays 0.
    auto bestCost = std::numeric_limits<float>::max();

    for (int i = -searchReach; i <= searchReach; ++i)
    {
        const auto before = captureMid (start + i - 1);
        const auto at = captureMid (start + i);
        const auto crosses = (before <= 0.0f && at >= 0.0f) || (before >= 0.0f && at <= 0.0f);
        const auto cost = std::abs (before) + std::abs (at);

        // The strict comparison keeps the earlier of two equal crossings.
        if (crosses && cost < bestCost)
        {
            bestCost = cost;
            bestShift = i;
        }
    }

    const auto sliceStart = start + bestShift;

    // Quality of the slice's opening.
    const auto N = juce::jmax (8, juce::jmin (sliceLength, 512));
    const auto G = juce::jmax (4, N / 2);
    auto sum = 0.0, headSum = 0.0, tailSum = 0.0;
    auto peak = 0.0f;

    for (int k = 0; k < N; ++k)
    {
        const auto v = captureMid (sliceStart + k);
        sum += (double) v * v;
        peak = juce::jmax (peak, std::abs (v));

        if (k < G)
            headSum += (double) v * v;

        if (k >= N - G)
            tailSum += (double) v * v;
    }

    const auto rms = (float) std::sqrt (sum / N);
    const auto headRms = (float) std::sqrt (headSum / G);
    const auto tailRms = (float) std::sqrt (tailSum / G);
    // The floor under the RMS avoids a division by zero on silence.
    const auto crest = peak / juce::jmax (rms, 0.0001f);
    // The weights add up to 1. RMS 0.08, peak 0.2 and equal head and tail score 0.2 for loudness,
    // 0.18 for peak, 0.112 for crest and 0.054 for the tail, about 0.55 in all.
    lastQuality = clampUnitSaturating (0.4f * clampUnitSaturating ((rms - 0.01f) / 0.14f) + 0.25f * clampUnitSaturating ((peak - 0.02f) * 4.0f)
                                       + 0.2f * clampUnitSaturating ((crest - 1.1f) / 2.5f)
                                       + 0.15f * clampUnitSaturating ((tailRms - 0.55f * headRms) / juce::jmax (headRms + 0.02f, 0.02f)));

    // Refuses three kinds of slice: nearly silent ones, quiet ones that die away without a fresh
    // onset, and those with a low score.
    lastRejected = (peak < 0.04f && rms < 0.016f) || (! onsetIsFresh && tailRms < 0.72f * headRms && peak < 0.16f)
                   || lastQuality < 0.28f;

    if (lastRejected)
        return false;

    const auto rightSource = numChannels == 2 ? 1 : 0;

    for (int k = 0; k < sliceLength; ++k)
    {
        const auto i = reversed ? sliceLength - 1 - k : k;
        // The channels are shifted in opposite directions, so they end up twice the offset apart;
        // a spread of 0 leaves them aligned.
        sliceBuffer.setSample (0, k, capture.getSample (0, wrap (sliceStart + i - offset)));
        sliceBuffer.setSample (1, k, capture.getSample (rightSource, wrap (sliceStart + i + offset)));
    }

    // No offset, and short fades at both ends.
    const auto fade = juce::jmax (8, juce::jmin (edgeFade, sliceLength / 3));

    for (int channel = 0; channel < 2; ++channel)
    {
        auto* s = sliceBuffer.getWritePointer (channel);
        auto mean = 0.0;

        // The mean is summed in double precision and taken out of each channel, so a repeated
        // slice adds no constant level.
        for (int k = 0; k < sliceLength; ++k)
            mean += s[k];

        mean /= sliceLength;

        for (int k = 0; k < sliceLength; ++k)
            s[k] -= (float) mean;

        for (int k = 0; k < fade; ++k)
        {
            const auto u = (float) k / (float) juce::jmax (fade - 1, 1);
            s[k] *= std::sin (u * juce::MathConstants<float>::halfPi);
            s[sliceLength - 1 - k] *= std::sin ((1.0f - u) * juce::MathConstants<float>::halfPi);
        }
    }

    for (int p = 0; p < FractureTelemetryFrame::kPreviewSize; ++p)
    {
        // Spreads the preview points evenly over the slice: with 3456 samples, point 1 reads index
        // 27 and point 127 the last sample.
        const auto index = juce::jlimit (0, sliceLength - 1, roundToInt ((sliceLength - 1) * p / 127.0));
        preview[(size_t) p] = (sliceBuffer.getSample (0, index) + sliceBuffer.getSample (1, index)) * 0.5f;
    }

    return true;
}

float Fracture::readSlice (int channel, int position) const noexcept
{
    if (sliceLength < 1)
        return 0.0f;

    const auto* s = sliceBuffer.getReadPointer (channel);
    // The position runs on through all repeats, and the remainder folds it back: with a slice of
    // 3456, position 4000 reads sample 544.
    const auto i = position % sliceLength;
    const auto v = s[i];
    const auto F = loopFade;

    // An equal-power crossfade from the slice's end into its beginning, so repeats loop smoothly.
    if (F < sliceLength && i >= sliceLength - F)
    {
        const auto k = i + F - sliceLength;
        const auto c = clampUnitSaturating ((float) k / (float) juce::jmax (F - 1, 1));
        return std::sqrt (c) * s[k] + std::sqrt (1.0f - c) * v;
    }

    return v;
}

void Fracture::publishTelemetry() noexcept
{
    auto* frame = telemetryRing.reserve();

    // Without a free frame this block's report is dropped, so the audio thread does not wait for
    // the panel.
    if (frame == nullptr)
        return;

    frame->stepProgress = stepLength > 0 ? clampUnitSaturating ((float) positionInStep / (float) juce::jmax (stepLength, 1)) : 0.0f;
    frame->sliceActive = sliceActive;
    frame->reversed = sliceReversed;
    frame->sync = sync;
    frame->synced = sync && playingWithTempo && playing;
    frame->playing = playing;
    // Tells of the last slice that was judged, so it stays as it was through steps whose chance
    // draw failed.
    frame->rejected = lastRejected;
    frame->rateIndex = rateIndex();
    frame->gate = clampUnitSaturating (current[gate]);
    frame->slice = current[slice];
    frame->quality = clampUnitSaturating (lastQuality);
    frame->repeats = repeatCount;
    frame->spread = clampUnitSaturating (current[spread]);
    frame->mix = clampUnitSaturating (current[mix]);
    frame->history = history;
    frame->preview = preview;
    frame->captureCount = captureCount;
    // The frame is handed over once all its fields are set, so the reader does not see a
    // half-filled one.
    telemetryRing.commit();
}
} // namespace Vavavovuz
