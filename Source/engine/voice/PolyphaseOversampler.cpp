// The voice's oversampler without an up-sampling pass; see PolyphaseOversampler.h.
#include "engine/voice/PolyphaseOversampler.h"

#include "engine/ZeroPagedAudioBuffer.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <list>
#include <mutex>
#include <vector>

namespace OMBRIX::Voice
{
namespace
{
using Design = juce::dsp::FilterDesign<float>;

// The single high-order filter a polyphase all-pass structure amounts to,
// as JUCE's oversampler derives it for its latency figure.
juce::dsp::IIR::Coefficients<float> equivalentFilter (const Design::IIRPolyphaseAllpassStructure& structure)
{
    using Polynomial = juce::dsp::Polynomial<float>;
    constexpr auto one = 1.0f;
    Polynomial numerator1 ({ one }), denominator1 ({ one }), numerator2 ({ one }), denominator2 ({ one });

    const auto multiplyIn = [] (const auto& path, Polynomial& numerator, Polynomial& denominator)
    {
        for (auto* section : path)
        {
            const auto* c = section->getRawCoefficients();

            if (section->getFilterOrder() == 1)
            {
                numerator = numerator.getProductWith (Polynomial ({ c[0], c[1] }));
                denominator = denominator.getProductWith (Polynomial ({ one, c[2] }));
            }
            else
            {
                numerator = numerator.getProductWith (Polynomial ({ c[0], c[1], c[2] }));
                denominator = denominator.getProductWith (Polynomial ({ one, c[3], c[4] }));
            }
        }
    };

    multiplyIn (structure.directPath, numerator1, denominator1);
    multiplyIn (structure.delayedPath, numerator2, denominator2);

    auto numerator = numerator1.getProductWith (denominator2).getSumWith (numerator2.getProductWith (denominator1));
    auto denominator = denominator1.getProductWith (denominator2);

    juce::dsp::IIR::Coefficients<float> result;
    result.coefficients.clear();
    const auto inversion = one / denominator[0];

    for (int i = 0; i <= numerator.getOrder(); ++i)
        result.coefficients.add (numerator[i] * inversion);

    for (int i = 1; i <= denominator.getOrder(); ++i)
        result.coefficients.add (denominator[i] * inversion);

    return result;
}

float phaseDelay (const Design::IIRPolyphaseAllpassStructure& structure)
{
    return (float) (-(equivalentFilter (structure).getPhaseForFrequency (0.0001, 1.0)) / (0.0001 * juce::MathConstants<double>::twoPi));
}

// JUCE's snap of denormal-sized filter memories: anything within ±1e-8
// (and a NaN) becomes 0.
inline __m128 snapToZero (__m128 x) noexcept
{
    const auto keep = _mm_or_ps (_mm_cmplt_ps (x, _mm_set1_ps (-1.0e-8f)), _mm_cmpgt_ps (x, _mm_set1_ps (1.0e-8f)));
    return _mm_and_ps (x, keep);
}

inline __m128 loadPair (const float* p) noexcept
{
    return _mm_castpd_ps (_mm_load_sd (reinterpret_cast<const double*> (p)));
}

// What a stage's filter designs give: the latency of both halves and the
// down half's all-pass coefficients, direct path then delayed path.
struct StageDesign
{
    std::array<float, 4> bands; // transition and stop band up, then down
    float latency;
    std::vector<float> coefficients;
};

StageDesign designStage (const std::array<float, 4>& bands)
{
    const auto up = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (bands[0], bands[1]);
    const auto down = Design::designIIRLowpassHalfBandPolyphaseAllpassMethod (bands[2], bands[3]);
    StageDesign design { bands, phaseDelay (up), {} };
    design.latency += phaseDelay (down);

    for (int i = 0; i < down.directPath.size(); ++i)
        design.coefficients.push_back (down.directPath.getObjectPointer (i)->coefficients[0]);

    for (int i = 1; i < down.delayedPath.size(); ++i)
        design.coefficients.push_back (down.delayedPath.getObjectPointer (i)->coefficients[0]);

    return design;
}

// Every voice of every instance designs the same few stages: each is
// designed once per process. Instances may prepare on several threads.
const StageDesign& sharedStageDesign (const std::array<float, 4>& bands)
{
    static std::mutex lock;
    static std::list<StageDesign> designs; // entries never move
    const std::lock_guard<std::mutex> hold (lock);

    for (const auto& design : designs)
        if (design.bands == bands)
            return design;

    return designs.emplace_back (designStage (bands));
}
} // namespace

//==============================================================================
// One 2x stage: the down-sampling half of JUCE's polyphase IIR stage. A group
// holds two channels; its register lanes are (channel 0 direct path, channel 1
// direct path, channel 0 delayed path, channel 1 delayed path).
struct PolyphaseOversampler::Stage
{
    struct Group
    {
        std::vector<std::array<float, 4>> memories; // per direct stage, in the lane order above
        std::array<float, 2> delay {};              // each channel's delayed-path output of the last sample
    };

    Stage (size_t channels, float transitionUp, float stopbandUp, float transitionDown, float stopbandDown)
        : numChannels (channels)
    {
        const auto& design = sharedStageDesign ({ transitionUp, stopbandUp, transitionDown, stopbandDown });
        latency = design.latency;
        const auto& coefficients = design.coefficients;

        const auto numStages = (int) coefficients.size();
        delayedStages = numStages / 2;
        directStages = numStages - delayedStages;

        // Stage n of the direct path runs beside stage n of the delayed path;
        // a direct path one stage longer runs its last stage alone.
        for (int n = 0; n < directStages; ++n)
        {
            const auto direct = coefficients[(size_t) n];
            const auto delayed = n < delayedStages ? coefficients[(size_t) (directStages + n)] : 0.0f;
            alphas.push_back ({ direct, direct, delayed, delayed });
        }

        groups.resize ((numChannels + 1) / 2);

        for (auto& group : groups)
            group.memories.resize ((size_t) directStages);
    }

    void initProcessing (size_t maxInputSamples) { buffer.setSize ((int) numChannels, (int) (maxInputSamples * 2)); }

    // The buffer is left as it is: every pass reads only samples written for it (the render fills
    // the last stage's, each stage decimates into the one before), and a buffer never written
    // keeps its pages untouched.
    void reset() noexcept
    {
        for (auto& group : groups)
        {
            std::fill (group.memories.begin(), group.memories.end(), std::array<float, 4> {});
            group.delay = {};
        }
    }

    // Decimates the first 2 × n samples of the buffer into the n samples of
    // output's channels (at most the stage's channel count).
    void processSamplesDown (juce::dsp::AudioBlock<float>& output) noexcept
    {
        const auto channels = juce::jmin (output.getNumChannels(), numChannels);
        const auto numSamples = output.getNumSamples();

        for (size_t first = 0; first < channels; first += 2)
        {
            const auto pair = channels - first >= 2;
            const float* in[2] { buffer.getReadPointer ((int) first), pair ? buffer.getReadPointer ((int) first + 1) : nullptr };
            float* out[2] { output.getChannelPointer (first), pair ? output.getChannelPointer (first + 1) : nullptr };

            if (pair)
                processGroup<2> (groups[first / 2], in, out, numSamples);
            else
                processGroup<1> (groups[first / 2], in, out, numSamples);
        }

        // JUCE snaps the memories of every channel after each pass.
        for (auto& group : groups)
            for (auto& memory : group.memories)
                _mm_storeu_ps (memory.data(), snapToZero (_mm_loadu_ps (memory.data())));
    }

    template <int Count>
    void processGroup (Group& group, const float* const* in, float* const* out, size_t numSamples) noexcept;

    size_t numChannels;
    int directStages = 0, delayedStages = 0;
    std::vector<std::array<float, 4>> alphas;
    std::vector<Group> groups;
    OMBRIX::ZeroPagedAudioBuffer buffer; // the stage's 2x-rate input
    float latency = 0.0f;
};

template <int Count>
void PolyphaseOversampler::Stage::processGroup (Group& group, const float* const* in, float* const* out, size_t numSamples) noexcept
{
    const auto stages = (size_t) directStages;
    const auto paired = (size_t) delayedStages;
    constexpr size_t kMaxStages = 16;
    jassert (stages <= kMaxStages);

    __m128 alpha[kMaxStages], memory[kMaxStages];
    std::array<std::array<float, 4>, kMaxStages> before;

    for (size_t n = 0; n < stages; ++n)
    {
        alpha[n] = _mm_loadu_ps (alphas[n].data());
        memory[n] = _mm_loadu_ps (group.memories[n].data());
        before[n] = group.memories[n];
    }

    auto delay = _mm_setr_ps (group.delay[0], group.delay[1], 0.0f, 0.0f);
    const auto half = _mm_set1_ps (0.5f);

    for (size_t i = 0; i < numSamples; ++i)
    {
        // (direct input, delayed input) of each channel: samples 2i and 2i + 1.
        const auto first = loadPair (in[0] + 2 * i);
        const auto second = Count > 1 ? loadPair (in[1] + 2 * i) : _mm_setzero_ps();
        auto value = _mm_unpacklo_ps (first, second);

        const auto allpass = [&] (size_t n)
        {
            const auto result = _mm_add_ps (_mm_mul_ps (alpha[n], value), memory[n]);
            memory[n] = _mm_sub_ps (value, _mm_mul_ps (alpha[n], result));
            value = result;
        };

        for (size_t n = 0; n < paired; ++n)
            allpass (n);

        const auto delayedOut = _mm_movehl_ps (value, value);

        for (size_t n = paired; n < stages; ++n)
            allpass (n);

        const auto result = _mm_mul_ps (_mm_add_ps (delay, value), half);
        _mm_store_ss (out[0] + i, result);

        if constexpr (Count > 1)
            _mm_store_ss (out[1] + i, _mm_shuffle_ps (result, result, _MM_SHUFFLE (1, 1, 1, 1)));

        delay = delayedOut;
    }

    for (size_t n = 0; n < stages; ++n)
        _mm_storeu_ps (group.memories[n].data(), memory[n]);

    alignas (16) float delays[4];
    _mm_store_ps (delays, delay);
    group.delay[0] = delays[0];

    if constexpr (Count > 1)
    {
        group.delay[1] = delays[1];
    }
    else
    {
        // The group's second channel was not in this block: it keeps its memories.
        for (size_t n = 0; n < stages; ++n)
        {
            group.memories[n][1] = before[n][1];
            group.memories[n][3] = before[n][3];
        }
    }
}

//==============================================================================
PolyphaseOversampler::PolyphaseOversampler (size_t channels, int numStages)
    : numChannels (juce::jmax ((size_t) 1, channels))
{
    // JUCE's maximum-quality settings: the first stage 0.05 and -90 dB up,
    // 0.06 and -75 dB down; each further stage twice as wide and 10 dB less.
    for (int n = 0; n < juce::jlimit (1, 2, numStages); ++n)
    {
        const auto widthUp = 0.10f * (n == 0 ? 0.5f : 1.0f);
        const auto widthDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
        stages.push_back (std::make_unique<Stage> (numChannels, widthUp, -90.0f + 10.0f * (float) n, widthDown, -75.0f + 10.0f * (float) n));
        factor *= 2;
    }

    size_t order = 1;

    for (auto& stage : stages)
    {
        order *= 2;
        latency += stage->latency / (float) order;
    }
}

PolyphaseOversampler::~PolyphaseOversampler() = default;

void PolyphaseOversampler::initProcessing (size_t maxSamples)
{
    auto samples = maxSamples;

    for (auto& stage : stages)
    {
        stage->initProcessing (samples);
        samples *= 2;
    }

    reset();
}

void PolyphaseOversampler::reset() noexcept
{
    for (auto& stage : stages)
        stage->reset();
}

void PolyphaseOversampler::makeResident() const noexcept
{
    for (const auto& stage : stages)
        stage->buffer.makeResident();
}

juce::dsp::AudioBlock<float> PolyphaseOversampler::getUpsampledBlock (size_t channels, size_t numSamples) noexcept
{
    auto& last = stages.back()->buffer;
    return juce::dsp::AudioBlock<float> (last).getSubsetChannelBlock (0, juce::jmin (channels, (size_t) last.getNumChannels())).getSubBlock (0, numSamples * factor);
}

void PolyphaseOversampler::processSamplesDown (juce::dsp::AudioBlock<float>& outputBlock) noexcept
{
    // Each later stage decimates into the buffer of the stage before it; the
    // first stage writes the output. Channels the output does not have keep
    // their memories.
    auto samples = outputBlock.getNumSamples() * factor;
    const auto channels = juce::jmin (outputBlock.getNumChannels(), numChannels);

    for (auto n = stages.size() - 1; n > 0; --n)
    {
        samples /= 2;
        auto into = juce::dsp::AudioBlock<float> (stages[n - 1]->buffer).getSubsetChannelBlock (0, channels).getSubBlock (0, samples);
        stages[n]->processSamplesDown (into);
    }

    stages.front()->processSamplesDown (outputBlock);
}
} // namespace OMBRIX::Voice
