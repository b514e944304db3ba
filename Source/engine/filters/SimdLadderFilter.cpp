// The LPF24 ladder with its channels in SSE lanes; see SimdLadderFilter.h.
#include "engine/filters/SimdLadderFilter.h"

#include "engine/filters/LadderLanes.h"
#include "engine/dsp/SameBits.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace OMBRIXFilters
{
using OMBRIX::DSP::sameBits;

namespace
{
constexpr float kSaturationMin = -5.0f;
constexpr float kSaturationMax = 5.0f;
constexpr size_t kSaturationPoints = 128;
constexpr float kSmoothingSeconds = 0.05f;
constexpr float kOutputGain = 1.2f;

// The table read of the first Count lanes: the input clamped to the table's
// range, scaled to an index, and the two neighbouring points interpolated.
// Each lane loads its two points as one pair.
template <size_t Count>
forcedinline __m128 saturate (__m128 x, const float* table, __m128 scaler, __m128 offset, __m128 low, __m128 high) noexcept
{
    const auto index = _mm_add_ps (_mm_mul_ps (scaler, _mm_min_ps (_mm_max_ps (x, low), high)), offset);
    const auto whole = _mm_cvttps_epi32 (index);
    const auto fraction = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));

    // The lane is a type, so the shuffle's immediate is a constant at every optimisation level.
    const auto pairAt = [&] (auto lane)
    {
        const auto i = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (whole, decltype (lane)::value));
        return _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (table + i)));
    };
    using Lane0 = std::integral_constant<int, 0>;
    using Lane1 = std::integral_constant<int, 1>;
    using Lane2 = std::integral_constant<int, 2>;
    using Lane3 = std::integral_constant<int, 3>;

    // (below, above) of lanes 0 and 1, then of lanes 2 and 3.
    const auto pairs01 = _mm_movelh_ps (pairAt (Lane0 {}), Count > 1 ? pairAt (Lane1 {}) : _mm_setzero_ps());
    const auto pairs23 = Count > 2 ? _mm_movelh_ps (pairAt (Lane2 {}), Count > 3 ? pairAt (Lane3 {}) : _mm_setzero_ps())
                                   : _mm_setzero_ps();
    const auto below = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (2, 0, 2, 0));
    const auto above = _mm_shuffle_ps (pairs01, pairs23, _MM_SHUFFLE (3, 1, 3, 1));
    return _mm_add_ps (below, _mm_mul_ps (fraction, _mm_sub_ps (above, below)));
}

template <size_t Count>
forcedinline __m128 loadLanes (float* const* channels, size_t n) noexcept
{
    if constexpr (Count == 1)
        return _mm_load_ss (channels[0] + n);
    else if constexpr (Count == 2)
        return _mm_unpacklo_ps (_mm_load_ss (channels[0] + n), _mm_load_ss (channels[1] + n));
    else
        return _mm_setr_ps (channels[0][n], channels[1][n], channels[2][n], Count > 3 ? channels[3][n] : 0.0f);
}

template <size_t Count>
forcedinline void storeLanes (__m128 values, float* const* channels, size_t n) noexcept
{
    _mm_store_ss (channels[0] + n, values);

    if constexpr (Count > 1)
        _mm_store_ss (channels[1] + n, _mm_shuffle_ps (values, values, _MM_SHUFFLE (1, 1, 1, 1)));

    if constexpr (Count > 2)
        _mm_store_ss (channels[2] + n, _mm_shuffle_ps (values, values, _MM_SHUFFLE (2, 2, 2, 2)));

    if constexpr (Count > 3)
        _mm_store_ss (channels[3] + n, _mm_shuffle_ps (values, values, _MM_SHUFFLE (3, 3, 3, 3)));
}
} // namespace

SimdLadderFilter::SimdLadderFilter()
{
    // The same construction steps as JUCE's ladder followed by its LPF24
    // mode, so that an unprepared filter holds the same smoother state too.
    groups.resize (1);
    numChannels = 2;
    setSampleRate (1000.0f);
    setResonance (0.0f);
    setDrive (1.2f);

    // LPF24 takes the last stage alone, at the ladder's output gain.
    outputWeights = { 0.0f * kOutputGain, 0.0f * kOutputGain, 0.0f * kOutputGain, 0.0f * kOutputGain, 1.0f * kOutputGain };
    comp = 0.5f;

    tableScaler = (float) (kSaturationPoints - 1) / (kSaturationMax - kSaturationMin);
    tableOffset = -kSaturationMin * tableScaler;

    for (size_t i = 0; i < kSaturationPoints; ++i)
    {
        const auto x = juce::jlimit (kSaturationMin, kSaturationMax,
                                     juce::jmap ((float) i, 0.0f, (float) (kSaturationPoints - 1), kSaturationMin, kSaturationMax));
        saturationTable[i] = std::tanh (x);
    }

    saturationTable[kSaturationPoints] = saturationTable[kSaturationPoints - 1];
    reset();
}

void SimdLadderFilter::prepare (const juce::dsp::ProcessSpec& spec)
{
    setSampleRate ((float) spec.sampleRate);
    numChannels = spec.numChannels;
    groups.resize ((numChannels + kLanes - 1) / kLanes);
    reset();
}

void SimdLadderFilter::reset() noexcept
{
    for (auto& group : groups)
        group = {};

    cutoffTransformSmoother.setCurrentAndTargetValue (cutoffTransformSmoother.getTargetValue());
    scaledResonanceSmoother.setCurrentAndTargetValue (scaledResonanceSmoother.getTargetValue());
}

void SimdLadderFilter::setCutoffFrequencyHz (float newCutoffHz) noexcept
{
    cutoffFreqHz = newCutoffHz;
    updateCutoffFreq();
}

void SimdLadderFilter::setResonance (float newResonance) noexcept
{
    resonance = newResonance;
    updateResonance();
}

void SimdLadderFilter::setDrive (float newDrive) noexcept
{
    drive = newDrive;
    gain = std::pow (drive, -2.642f) * 0.6103f + 0.3903f;
    drive2 = drive * 0.04f + 0.96f;
    gain2 = std::pow (drive2, -2.642f) * 0.6103f + 0.3903f;
}

void SimdLadderFilter::setSampleRate (float newRate) noexcept
{
    cutoffFreqScaler = (float) (-2.0 * juce::MathConstants<double>::pi) / newRate;
    cutoffTransformSmoother.reset (newRate, kSmoothingSeconds);
    scaledResonanceSmoother.reset (newRate, kSmoothingSeconds);
    updateCutoffFreq();
}

void SimdLadderFilter::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin (block.getNumChannels(), numChannels);
    const auto numSamples = block.getNumSamples();

    if (channels == 0 || numSamples == 0)
        return;

    // The smoothers are shared by every channel; a group of lanes that ran
    // alone would advance them once per group, so each group replays the
    // same smoother run from a copy.
    const auto cutoffStart = cutoffTransformSmoother;
    const auto resonanceStart = scaledResonanceSmoother;
    std::array<float*, kLanes> pointers {};

    for (size_t first = 0; first < channels; first += kLanes)
    {
        cutoffTransformSmoother = cutoffStart;
        scaledResonanceSmoother = resonanceStart;
        const auto count = juce::jmin (kLanes, channels - first);

        for (size_t lane = 0; lane < count; ++lane)
            pointers[lane] = block.getChannelPointer (first + lane);

        auto& group = groups[first / kLanes];

        switch (count)
        {
            case 1: processGroup<1> (group, pointers.data(), numSamples); break;
            case 2: processGroup<2> (group, pointers.data(), numSamples); break;
            case 3: processGroup<3> (group, pointers.data(), numSamples); break;
            default: processGroup<4> (group, pointers.data(), numSamples); break;
        }
    }
}

template <size_t Count>
void SimdLadderFilter::processGroup (LaneGroup& group, float* const* channels, size_t numSamples) noexcept
{
    const auto scaler = _mm_set1_ps (tableScaler);
    const auto offset = _mm_set1_ps (tableOffset);
    const auto low = _mm_set1_ps (kSaturationMin);
    const auto high = _mm_set1_ps (kSaturationMax);
    const auto* table = saturationTable.data();
    const auto driveIn = _mm_set1_ps (drive);
    const auto driveFeedback = _mm_set1_ps (drive2);
    const auto gainIn = _mm_set1_ps (gain);
    const auto gainFeedback = _mm_set1_ps (gain2);
    const auto compensation = _mm_set1_ps (comp);
    __m128 weights[kNumStates];

    for (size_t k = 0; k < kNumStates; ++k)
        weights[k] = _mm_set1_ps (outputWeights[k]);

    auto s0 = _mm_load_ps (group.state[0].data());
    auto s1 = _mm_load_ps (group.state[1].data());
    auto s2 = _mm_load_ps (group.state[2].data());
    auto s3 = _mm_load_ps (group.state[3].data());
    auto s4 = _mm_load_ps (group.state[4].data());

    // The coefficients as JUCE derives them each sample; while both
    // smoothers rest they hold for the whole block.
    __m128 a1, b0, b1, feedback;
    const auto deriveCoefficients = [&]
    {
        const auto cutoffTransform = cutoffTransformSmoother.getNextValue();
        const auto scaledResonance = scaledResonanceSmoother.getNextValue();
        const auto g = cutoffTransform * -1.0f + 1.0f;
        a1 = _mm_set1_ps (cutoffTransform);
        b0 = _mm_set1_ps (g * 0.76923076923f);
        b1 = _mm_set1_ps (g * 0.23076923076f);
        feedback = _mm_set1_ps (scaledResonance * -4.0f);
    };

    deriveCoefficients();
    auto smoothing = cutoffTransformSmoother.isSmoothing() || scaledResonanceSmoother.isSmoothing();

    for (size_t n = 0; n < numSamples; ++n)
    {
        if (n > 0 && smoothing)
        {
            deriveCoefficients();
            smoothing = cutoffTransformSmoother.isSmoothing() || scaledResonanceSmoother.isSmoothing();
        }

        const auto x = loadLanes<Count> (channels, n);
        const auto dx = _mm_mul_ps (gainIn, saturate<Count> (_mm_mul_ps (driveIn, x), table, scaler, offset, low, high));
        const auto fed = _mm_mul_ps (gainFeedback, saturate<Count> (_mm_mul_ps (driveFeedback, s4), table, scaler, offset, low, high));
        const auto a = _mm_add_ps (dx, _mm_mul_ps (feedback, _mm_sub_ps (fed, _mm_mul_ps (dx, compensation))));
        const auto b = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s0), _mm_mul_ps (a1, s1)), _mm_mul_ps (b0, a));
        const auto c = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s1), _mm_mul_ps (a1, s2)), _mm_mul_ps (b0, b));
        const auto d = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s2), _mm_mul_ps (a1, s3)), _mm_mul_ps (b0, c));
        const auto e = _mm_add_ps (_mm_add_ps (_mm_mul_ps (b1, s3), _mm_mul_ps (a1, s4)), _mm_mul_ps (b0, d));
        s0 = a;
        s1 = b;
        s2 = c;
        s3 = d;
        s4 = e;

        auto out = _mm_mul_ps (a, weights[0]);
        out = _mm_add_ps (out, _mm_mul_ps (b, weights[1]));
        out = _mm_add_ps (out, _mm_mul_ps (c, weights[2]));
        out = _mm_add_ps (out, _mm_mul_ps (d, weights[3]));
        out = _mm_add_ps (out, _mm_mul_ps (e, weights[4]));

        storeLanes<Count> (out, channels, n);
    }

    // Lanes without a channel keep their memories, as the channels of a
    // block that omits them do.
    const __m128 states[kNumStates] { s0, s1, s2, s3, s4 };

    for (size_t k = 0; k < kNumStates; ++k)
    {
        alignas (16) std::array<float, kLanes> values;
        _mm_store_ps (values.data(), states[k]);
        std::copy (values.begin(), values.begin() + (std::ptrdiff_t) Count, group.state[k].begin());
    }
}

void SimdLadderFilter::processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                        bool* outputsFinite) noexcept
{
    processTogether (filters, blocks, count, nullptr, outputsFinite);
}

void SimdLadderFilter::processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                        const LadderSegments& segments, bool* outputsFinite) noexcept
{
    processTogether (filters, blocks, count, segments.count > 1 || segments.scalesInput ? &segments : nullptr, outputsFinite);
}

void SimdLadderFilter::processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                        const LadderSegments* segments, bool* outputsFinite) noexcept
{
    if (outputsFinite != nullptr)
        std::fill (outputsFinite, outputsFinite + juce::jmax (0, count), false);

    // Each filter's recursion is a chain of dependent operations per sample;
    // one filter alone leaves the processor waiting on it. Many filters side
    // by side fill the lanes of several registers whose chains overlap.
    constexpr int maxLanes = 2 * kMaxTogether;

    TogetherLanes lanes;
    lanes.count = 0;
    const auto filterCount = juce::jmin (count, kMaxTogether);
    const auto numSamples = filterCount > 0 ? blocks[0]->getNumSamples() : 0;

    // A filter whose two channels are still one signal (the same samples
    // coming in and the same memories) runs one lane and copies it: the
    // other lane would compute the very same numbers.
    bool mono[kMaxTogether] {};
    bool wholeBlock[kMaxTogether] {}; // every channel of the block runs in a lane (or is the copy of one)

    for (int f = 0; f < filterCount; ++f)
    {
        auto& filter = *filters[f];
        const auto channels = juce::jmin (blocks[f]->getNumChannels(), filter.numChannels, (size_t) 2);
        jassert (blocks[f]->getNumSamples() == numSamples);
        mono[f] = channels == 2 && filter.channelsAreOneSignal (*blocks[f]);
        const auto laneChannels = mono[f] ? (size_t) 1 : channels;
        size_t c = 0;

        for (; c < laneChannels && lanes.count < maxLanes; ++c)
        {
            const auto l = lanes.count++;
            lanes.filter[l] = f;
            lanes.samples[l] = blocks[f]->getChannelPointer (c);
            lanes.group[l] = &filter.groups[c / kLanes];
            lanes.index[l] = c % kLanes;
        }

        wholeBlock[f] = c == laneChannels && channels == blocks[f]->getNumChannels();
    }

    if (lanes.count == 0 || numSamples == 0)
        return;

    bool sawNonFinite[kMaxTogether] {};

    // Up to four registers at a time, never splitting a filter's channels
    // (its smoothers advance once per sample); a register's lanes past the
    // last filter repeat the last lane, so they compute and write what it does.
    for (int first = 0; first < lanes.count;)
    {
        auto end = first;

        while (end < lanes.count && end - first < 4 * (int) kLanes)
        {
            auto next = end + 1;

            while (next < lanes.count && lanes.filter[next] == lanes.filter[end])
                ++next;

            if (next - first > 4 * (int) kLanes)
                break;

            end = next;
        }

        TogetherLanes chunk;
        chunk.count = end - first;

        for (int l = 0; l < chunk.count; ++l)
        {
            chunk.filter[l] = lanes.filter[first + l];
            chunk.samples[l] = lanes.samples[first + l];
            chunk.group[l] = lanes.group[first + l];
            chunk.index[l] = lanes.index[first + l];
        }

        processLanes (filters, chunk, numSamples, segments, sawNonFinite);
        first = end;
    }

    for (int f = 0; f < filterCount; ++f)
        if (mono[f])
            filters[f]->copyFirstChannelToSecond (*blocks[f]);

    if (outputsFinite != nullptr)
        for (int f = 0; f < filterCount; ++f)
            outputsFinite[f] = wholeBlock[f] && ! sawNonFinite[f];
}

Response SimdLadderFilter::smallSignalResponseAt (double frequencyHz, double sampleRate) const noexcept
{
    // Zero lies midway between two table points, so the table is a straight
    // line there: its slope scales both the input and the fed-back signal.
    const auto middle = (size_t) (tableOffset);
    const auto slope = (double) (tableScaler * (saturationTable[middle + 1] - saturationTable[middle]));
    const auto inputGain = (double) gain * slope * (double) drive;
    const auto feedbackGain = (double) gain2 * slope * (double) drive2;

    // The coefficients as processGroup derives them from resting smoothers.
    const auto scaler = (float) (-2.0 * juce::MathConstants<double>::pi) / (float) sampleRate;
    const auto cutoffTransform = std::exp (cutoffFreqHz * scaler);
    const auto g = cutoffTransform * -1.0f + 1.0f;
    const auto a1 = (double) cutoffTransform;
    const auto b0 = (double) (g * 0.76923076923f);
    const auto b1 = (double) (g * 0.23076923076f);
    const auto feedback = (double) (juce::jmap (resonance, 0.1f, 1.0f) * -4.0f);

    // Stage k+1 follows stage k through one pole; the fourth stage's output
    // returns to the input one sample late.
    const auto z1 = unitDelayAt (frequencyHz, sampleRate);
    const auto pole = (b0 + b1 * z1) / (1.0 - a1 * z1);
    const auto fourPoles = pole * pole * pole * pole;
    const auto input = inputGain * (1.0 - feedback * (double) comp) / (1.0 - feedback * feedbackGain * z1 * fourPoles);

    Response output = 0.0, stage = input;

    for (size_t k = 0; k < kNumStates; ++k, stage *= pole)
        output += (double) outputWeights[k] * stage;

    return output;
}

bool SimdLadderFilter::channelsAreOneSignal (const juce::dsp::AudioBlock<float>& block) const noexcept
{
    // Bit for bit: a sign of zero or a NaN payload that differs keeps both lanes.
    const auto& state = groups[0].state;

    for (size_t k = 0; k < kNumStates; ++k)
        if (std::memcmp (&state[k][0], &state[k][1], sizeof (float)) != 0)
            return false;

    return std::memcmp (block.getChannelPointer (0), block.getChannelPointer (1), block.getNumSamples() * sizeof (float)) == 0;
}

void SimdLadderFilter::copyFirstChannelToSecond (juce::dsp::AudioBlock<float>& block) noexcept
{
    std::memcpy (block.getChannelPointer (1), block.getChannelPointer (0), block.getNumSamples() * sizeof (float));

    for (auto& values : groups[0].state)
        values[1] = values[0];
}

bool SimdLadderFilter::glidesAlike (const SimdLadderFilter& a, const SimdLadderFilter& b, int fa, int fb,
                                    const LadderSegments* segments, int numRetargets) noexcept
{
    // The smoothers are plain numbers side by side, so their bytes compare whole.
    static_assert (std::is_trivially_copyable_v<LinearRamp> && sizeof (LinearRamp) == 3 * sizeof (float) + 2 * sizeof (int));

    if (std::memcmp (&a.cutoffTransformSmoother, &b.cutoffTransformSmoother, sizeof (LinearRamp)) != 0
        || std::memcmp (&a.scaledResonanceSmoother, &b.scaledResonanceSmoother, sizeof (LinearRamp)) != 0
        || ! sameBits (a.cutoffFreqScaler, b.cutoffFreqScaler))
        return false;

    if (segments == nullptr)
        return true;

    const auto sameRow = [] (const float* x, const float* y, int count)
    { return count <= 0 || std::memcmp (x, y, (size_t) count * sizeof (float)) == 0; };

    return sameRow (segments->cutoffHz[fa] + 1, segments->cutoffHz[fb] + 1, numRetargets)
           && sameRow (segments->resonance[fa] + 1, segments->resonance[fb] + 1, numRetargets)
           && (! segments->scalesInput || sameRow (segments->inputGain[fa], segments->inputGain[fb], numRetargets + 1));
}

void SimdLadderFilter::processLanes (SimdLadderFilter* const* filters, const TogetherLanes& chunk, size_t numSamples,
                                     const LadderSegments* segments, bool* sawNonFinite) noexcept
{
    const auto& any = *filters[chunk.filter[0]]; // the drive, table and output weights are the same in every filter
    const auto firstFilter = chunk.filter[0];
    const auto numFilters = chunk.filter[chunk.count - 1] - firstFilter + 1;
    const auto numRetargets = segments != nullptr ? juce::jmax (0, juce::jmin (segments->count, LadderSegments::kMaxSegments) - 1) : 0;
    LadderLanes lanes;
    lanes.count = chunk.count;
    lanes.numSamples = numSamples;
    lanes.saturationTable = any.saturationTable.data();
    lanes.tableScaler = any.tableScaler;
    lanes.tableOffset = any.tableOffset;
    lanes.drive = any.drive;
    lanes.drive2 = any.drive2;
    lanes.gain = any.gain;
    lanes.gain2 = any.gain2;
    lanes.comp = any.comp;
    std::copy (any.outputWeights.begin(), any.outputWeights.end(), lanes.outputWeights);

    // A filter whose smoothers stand where the filter before stood and that takes the same targets
    // and input gains glides through the very same values: the kernel steps one set of glides for
    // both (the voices of a chord that one modulation moves alike), where each set costs it
    // bookkeeping at every segment start. A pass of one segment has no such starts to share.
    int glidesOf[LadderLanes::kMaxLanes]; // each filter's set of glides
    int leader[LadderLanes::kMaxLanes];   // each set's first filter
    lanes.numFilters = 0;

    for (int f = 0; f < numFilters; ++f)
    {
        const auto last = lanes.numFilters - 1;

        if (last >= 0 && numRetargets > 0
            && glidesAlike (*filters[firstFilter + f], *filters[firstFilter + leader[last]], firstFilter + f,
                            firstFilter + leader[last], segments, numRetargets))
        {
            glidesOf[f] = last;
            continue;
        }

        leader[lanes.numFilters] = f;
        glidesOf[f] = lanes.numFilters++;
    }

    for (int l = 0; l < chunk.count; ++l)
    {
        lanes.samples[l] = chunk.samples[l];
        lanes.filter[l] = glidesOf[chunk.filter[l] - firstFilter];

        for (size_t k = 0; k < kNumStates; ++k)
            lanes.state[k][l] = chunk.group[l]->state[k][chunk.index[l]];
    }

    const auto toLanes = [] (const LinearRamp& ramp)
    { return LadderLanes::Ramp { ramp.current, ramp.target, ramp.step, ramp.countdown }; };

    for (int g = 0; g < lanes.numFilters; ++g)
    {
        lanes.cutoffTransform[g] = toLanes (filters[firstFilter + leader[g]]->cutoffTransformSmoother);
        lanes.scaledResonance[g] = toLanes (filters[firstFilter + leader[g]]->scaledResonanceSmoother);
    }

    // The later segments' targets, worked out as the setters work them out.
    lanes.numRetargets = numRetargets;
    lanes.scalesInput = segments != nullptr && segments->scalesInput;

    if (segments != nullptr)
    {
        for (int j = 0; j < lanes.numRetargets; ++j)
            lanes.retargetAt[j] = (size_t) segments->start[j + 1];

        for (int g = 0; g < lanes.numFilters; ++g)
        {
            const auto f = firstFilter + leader[g];
            auto& filter = *filters[f];
            lanes.stepsToTarget[g] = filter.cutoffTransformSmoother.stepsToTarget;
            jassert (filter.scaledResonanceSmoother.stepsToTarget == filter.cutoffTransformSmoother.stepsToTarget);

            // Voices that one modulation moves alike give the ladders the same cutoffs: the ladder
            // before at the same rate worked the exponential out already.
            const auto* previous = g > 0 ? filters[firstFilter + leader[g - 1]] : nullptr;
            const auto sameRate = previous != nullptr && sameBits (previous->cutoffFreqScaler, filter.cutoffFreqScaler);
            const auto previousFilter = g > 0 ? firstFilter + leader[g - 1] : f;

            for (int j = 0; j < lanes.numRetargets; ++j)
            {
                const auto hz = segments->cutoffHz[f][j + 1];
                lanes.cutoffTargets[j][g] = sameRate && sameBits (hz, segments->cutoffHz[previousFilter][j + 1])
                                                ? lanes.cutoffTargets[j][g - 1]
                                                : filter.cutoffTransformFor (hz);
                lanes.resonanceTargets[j][g] = scaledResonanceFor (segments->resonance[f][j + 1]);
            }

            if (lanes.scalesInput)
                for (int j = 0; j <= lanes.numRetargets; ++j)
                    lanes.inputGain[j][g] = segments->inputGain[f][j];
        }

        if (lanes.numRetargets > 0)
        {
            for (int f = 0; f < numFilters; ++f)
            {
                filters[firstFilter + f]->cutoffFreqHz = segments->cutoffHz[firstFilter + f][lanes.numRetargets];
                filters[firstFilter + f]->resonance = segments->resonance[firstFilter + f][lanes.numRetargets];
            }
        }
    }

    runLadderLanes (lanes);

    for (int l = 0; l < chunk.count; ++l)
        if (lanes.nonFinite[l])
            sawNonFinite[chunk.filter[l]] = true;

    for (int f = 0; f < numFilters; ++f)
    {
        const auto g = glidesOf[f];

        for (auto [ramp, lane] : { std::pair { &filters[firstFilter + f]->cutoffTransformSmoother, &lanes.cutoffTransform[g] },
                                   std::pair { &filters[firstFilter + f]->scaledResonanceSmoother, &lanes.scaledResonance[g] } })
        {
            ramp->current = lane->current;
            ramp->target = lane->target;
            ramp->step = lane->step;
            ramp->countdown = lane->countdown;
        }
    }

    for (int l = 0; l < chunk.count; ++l)
        for (size_t k = 0; k < kNumStates; ++k)
            chunk.group[l]->state[k][chunk.index[l]] = lanes.state[k][l];
}

} // namespace OMBRIXFilters
