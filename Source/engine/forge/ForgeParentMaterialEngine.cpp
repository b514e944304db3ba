#include "engine/forge/ForgeParentMaterialEngine.h"

#include "engine/forge/ForgeBuilder.h"
#include "engine/forge/ForgeMaterialReads.h"
#include "engine/generators/RecipeFactory.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <typeinfo>

namespace obdna::forge
{
namespace
{
using namespace reads;
using OMBRIX::Generators::forgeParentChoiceTable;
using OMBRIX::Generators::ForgeParentChoiceParam;
using OMBRIX::Generators::ParamInfo;

constexpr int kReservedControls = 2; // position and levelComp
constexpr double kGoldenRatioFraction = 0.6180339887498949;
constexpr float kHalfOctaveSpan = 0.41421357f; // √2 − 1

const ForgeParentChoiceParam* findChoiceRow (const juce::String& donorName, const juce::String& stableId) noexcept
{
    for (const auto& row : forgeParentChoiceTable())
        if (row.donorId == donorName && row.parameterName == stableId)
            return &row;

    return nullptr;
}

bool isAsciiWordCharacter (juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// std::fmax (x, bound) for a bound that is a positive number, as a compare instead of a library call:
// the bound for an x that is smaller or not a number.
float atLeast (float x, float bound) noexcept
{
    return x > bound ? x : bound;
}

// (int) ceil (log2 q) for a q above 0, as the library's log2 gives it. Where q's mantissa lies well
// inside (1, 2) the logarithm is more than 2^-11 from any integer, far beyond its rounding, and the
// exponent alone gives the result; near a power of two the library decides.
int ceilOfLog2 (float q) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &q, sizeof (bits));
    const auto exponent = (int) ((bits >> 23) & 0xffu);
    const auto mantissa = bits & 0x7fffffu;
    constexpr std::uint32_t margin = 1u << 13; // 2^-10 of the mantissa's span

    if (exponent > 0 && exponent < 255 && mantissa > margin && mantissa < 0x7fffffu - margin)
        return exponent - 126;

    return (int) std::ceil (std::log2 (q));
}

// chooseForgeLevels, inline for the voices' sample loop.
inline ForgeLevelChoice levelsFor (float nyquist, float readFrequency) noexcept
{
    ForgeLevelChoice choice;
    const auto harmonics = atLeast (nyquist / readFrequency, 1.0f);
    choice.level = juce::jlimit (0, kForgeMaterialLevels - 1, ceilOfLog2 (1024.0f / harmonics));
    choice.level2 = juce::jmin (choice.level + 1, kForgeMaterialLevels - 1);

    if (choice.level2 != choice.level)
    {
        // Between m and √2 × m harmonics the level with half the harmonics is blended in.
        const auto m = (float) (1024 >> choice.level);
        choice.weight = juce::jlimit (0.0f, 1.0f, (harmonics - m) / (m * kHalfOctaveSpan));
    }

    return choice;
}

// Samples a voice renders between its two passes: the phases first, then the reads.
constexpr int kReadChunk = 64;

// Where each sample of a chunk reads, as the first passes leave it for the reads.
struct SampleReads
{
    alignas (16) float frequency[kReadChunk];     // the unmodulated frequency, at least 0.001 Hz
    alignas (16) float phase[kReadChunk];         // the voice's own phase
    alignas (16) float readPhase[kReadChunk];     // where the tables are read, 0..1
    alignas (16) float readFrequency[kReadChunk]; // the frequency the read moves at, which chooses the levels
    alignas (16) float aT[kReadChunk];
    alignas (16) float bT[kReadChunk];
    alignas (16) float weight[kReadChunk];
    alignas (16) float u[kReadChunk];
    alignas (16) float fade[kReadChunk];
    alignas (16) float fluxMix[kReadChunk];
    alignas (16) float fluxFade[kReadChunk];
    alignas (16) std::uint32_t audible[kReadChunk]; // all bits set where the frequency is below Nyquist
    int aFirst[kReadChunk], bFirst[kReadChunk];
    int frame[kReadChunk], level[kReadChunk], level2[kReadChunk];
    bool sameQuad[kReadChunk / 4]; // the four samples from 4 q on read the same tables
    // The whole groups of four read at the frame and the levels of sample 0 and find their points
    // from their read phases; only the samples after them have their reads laid out.
    bool uniform;

    // Whether sample k reads the frames and levels sample i reads.
    bool readsTablesOf (int k, int i) const noexcept { return frame[k] == frame[i] && level[k] == level[i] && level2[k] == level2[i]; }

    // Whether samples i .. i + n - 1 read the same frames at the same levels.
    bool sameTables (int i, int n) const noexcept
    {
        for (int k = i + 1; k < i + n; ++k)
            if (! readsTablesOf (k, i))
                return false;

        return true;
    }
};

float fraction (float value) noexcept
{
    // Below 2^23 a float may have a fraction, and truncation floors a positive one without a call.
    if (value > 0.0f && value < 8388608.0f)
        return value - (float) (int) value;

    return value - std::floor (value);
}

// Whether the n values all equal value (0 takes -0 too).
bool allEqual (const float* values, int n, float value) noexcept
{
    auto same = _mm_castsi128_ps (_mm_set1_epi32 (-1));
    auto k = 0;

    for (; k + 4 <= n; k += 4)
        same = _mm_and_ps (same, _mm_cmpeq_ps (_mm_loadu_ps (values + k), _mm_set1_ps (value)));

    for (; k < n; ++k)
        if (values[k] != value)
            return false;

    return _mm_movemask_ps (same) == 0xf;
}

// The material as a range material, or null; the class is final, so its exact type tells without a
// walk of the class graph.
const ForgeRangeMaterial* rangeMaterial (const Material* material) noexcept
{
    return material != nullptr && typeid (*material) == typeid (ForgeRangeMaterial) ? static_cast<const ForgeRangeMaterial*> (material) : nullptr;
}

// Four samples' values through fn, one at a time.
template <class Function>
__m128 eachOf (__m128 values, Function&& fn) noexcept
{
    alignas (16) float v[4];
    _mm_store_ps (v, values);

    for (auto& x : v)
        x = fn (x);

    return _mm_load_ps (v);
}

// fraction of four values: truncation where all of them lie in (0, 2^23), else one at a time.
__m128 fractions (__m128 values) noexcept
{
    const auto positive = _mm_and_ps (_mm_cmpgt_ps (values, _mm_setzero_ps()), _mm_cmplt_ps (values, _mm_set1_ps (8388608.0f)));

    if (_mm_movemask_ps (positive) == 0xf)
        return _mm_sub_ps (values, _mm_cvtepi32_ps (_mm_cvttps_epi32 (values)));

    return eachOf (values, fraction);
}

// A read phase in 0..1: a non-finite or out-of-range one would index outside the level tables.
float inTableRange (float r) noexcept
{
    if (! (r >= 0.0f && r < 1.0f))
        return std::isfinite (r) ? fraction (r) : 0.0f;

    return r;
}

__m128 inTableRange (__m128 r) noexcept
{
    if (_mm_movemask_ps (_mm_and_ps (_mm_cmpge_ps (r, _mm_setzero_ps()), _mm_cmplt_ps (r, _mm_set1_ps (1.0f)))) == 0xf)
        return r;

    return eachOf (r, [] (float x)
                   { return inTableRange (x); });
}

// levelRead of one level at four read phases in 0..1, where truncation floors the scaled phase.
void levelReads (int level, __m128 phase, int* first, float* t) noexcept
{
    const auto n = forgeLevelLength (level);
    const auto scaled = _mm_mul_ps (_mm_set1_ps ((float) n), phase);
    const auto whole = _mm_cvttps_epi32 (scaled);
    const auto last = _mm_set1_epi32 (n - 1);
    const auto beyond = _mm_cmpgt_epi32 (whole, last);
    const auto i = _mm_or_si128 (_mm_and_si128 (beyond, last), _mm_andnot_si128 (beyond, whole));
    _mm_storeu_si128 ((__m128i*) first, i);
    _mm_store_ps (t, _mm_sub_ps (scaled, _mm_cvtepi32_ps (i)));
}
// The tables a call's samples read, with their gains, for each material it reads. The frames a
// position reads and the level pair change seldom inside a call: the tables they name are looked up
// again only when one of them changes. An object apart from the call's own state: the reads take
// its spots by address.
class MaterialSpots
{
public:
    MaterialSpots (const ForgeRangeMaterial& currentMaterial, const ForgeRangeMaterial* fadingMaterial,
                   const ForgeRangeMaterial* fluxMaterial, const ForgeRangeMaterial* fluxFadingMaterial) noexcept
        : current (currentMaterial), fading (fadingMaterial), flux (fluxMaterial), fluxFading (fluxFadingMaterial)
    {
    }

    void find (int frame, int level, int level2) noexcept
    {
        if (frame == spotFrame && level == spotLevel && level2 == spotLevel2)
            return;

        spotFrame = frame;
        spotLevel = level;
        spotLevel2 = level2;
        currentSpot = materialSpot (current, frame, level, level2);

        if (fading != nullptr)
            fadingSpot = materialSpot (*fading, frame, level, level2);

        if (flux != nullptr)
            fluxSpot = materialSpot (*flux, frame, level, level2);

        if (fluxFading != nullptr)
            fluxFadingSpot = materialSpot (*fluxFading, frame, level, level2);
    }

    MaterialSpot currentSpot {}, fadingSpot {}, fluxSpot {}, fluxFadingSpot {};

private:
    const ForgeRangeMaterial& current;
    const ForgeRangeMaterial* const fading;
    const ForgeRangeMaterial* const flux;
    const ForgeRangeMaterial* const fluxFading;
    int spotFrame = -1, spotLevel = -1, spotLevel2 = -1;
};

// One call of a voice's render, pass by pass over each chunk: the voice's own phase, where each
// sample reads, the levels and frames it reads, which samples are heard, then the reads. What one
// pass leaves for the next travels in the chunk's SampleReads; what runs on from chunk to chunk
// (the phase, the last offset, the level pair, the tables looked up) lives here.
class VoiceRender
{
public:
    VoiceRender (const RdnaRenderContext& context, const ForgeVoiceState& s, float targetPosition, int count) noexcept
        : ctx (context),
          fading (rangeMaterial (context.fadingMaterial)),
          target (targetPosition),
          start (s.position),
          step (count >= 1 ? (target - start) / (float) count : 0.0f),
          rate (context.sampleRate),
          nyquist ((float) (rate * 0.5)),
          warping (context.warpPhase != nullptr && context.warpMode != 0 && context.warpAmount != nullptr),
          flux (context.fluxMix != nullptr ? rangeMaterial (context.fluxMaterial) : nullptr),
          fluxFading (flux != nullptr ? rangeMaterial (context.fluxFadingMaterial) : nullptr),
          phi (s.phase),
          // The level pair follows from Nyquist and the read frequency alone, so the last call's
          // pair holds for as long as they do.
          levelsHeld (s.levelsValid != 0 && s.levelsNyquist == nyquist),
          levelsFrequency (levelsHeld ? s.levelsFrequency : atLeast (context.frequency[0], 0.001f)),
          levels (levelsHeld ? s.levels : levelsFor (nyquist, levelsFrequency)),
          moving (step != 0.0f),
          at (framePosition (start + step)),
          lastOffset (s.lastPhaseOffset),
          lastOffsetValid (s.lastPhaseOffsetValid),
          // The increment follows from the frequency and the rate alone: the last call's holds on.
          incrementFrequency (s.incrementRate == rate ? s.incrementFrequency : -1.0f),
          increment (s.incrementRate == rate ? s.increment : 0.0)
    {
    }

    /** The voice's own phase at each sample, sample after sample: it advances by the unmodulated frequency. */
    void advancePhases (SampleReads& chunk, int chunkStart, int length) noexcept
    {
        // The frequencies first, and whether they all are the one whose increment is held, as they
        // mostly are: the sum then runs without a look at each sample's frequency.
        // A call that gives one frequency for all its samples has only the first to look at.
        const auto* frequency = ctx.frequency + (ctx.frequencyHeld ? 0 : chunkStart);
        auto held = _mm_castsi128_ps (_mm_set1_epi32 (-1));
        auto i = 0;

        if (ctx.frequencyHeld)
        {
            const auto f = _mm_max_ps (_mm_set1_ps (frequency[0]), _mm_set1_ps (0.001f)); // atLeast, lane by lane

            for (; i + 4 <= length; i += 4)
                _mm_store_ps (chunk.frequency + i, f);

            held = _mm_cmpeq_ps (f, _mm_set1_ps (incrementFrequency));
        }
        else
        {
            for (; i + 4 <= length; i += 4)
            {
                const auto f = _mm_max_ps (_mm_loadu_ps (frequency + i), _mm_set1_ps (0.001f)); // atLeast, lane by lane
                _mm_store_ps (chunk.frequency + i, f);
                held = _mm_and_ps (held, _mm_cmpeq_ps (f, _mm_set1_ps (incrementFrequency)));
            }
        }

        auto allHeld = _mm_movemask_ps (held) == 0xf;

        for (; i < length; ++i)
        {
            chunk.frequency[i] = atLeast (frequency[ctx.frequencyHeld ? 0 : i], 0.001f);
            allHeld = allHeld && chunk.frequency[i] == incrementFrequency;
        }

        // The phase in a register: the sum is one chain of additions from sample to sample.
        auto p = phi;

        frequencyHeld = allHeld;

        if (allHeld)
        {
            p = advanceForgePhase (p, increment, chunk.phase, length);
        }
        else
        {
            for (i = 0; i < length; ++i)
            {
                chunk.phase[i] = (float) p;

                if (chunk.frequency[i] != incrementFrequency)
                {
                    incrementFrequency = chunk.frequency[i];
                    increment = (double) incrementFrequency / rate;
                }

                p += increment;

                if (p >= 1.0)
                    p -= std::floor (p);
            }
        }

        phi = p;
    }

    /** Where each sample reads, and how fast: modulation and warp move only the read phase. */
    void findReadPhases (SampleReads& chunk, int chunkStart, int length) noexcept
    {
        const auto* offsets = ctx.phaseModulation != nullptr ? ctx.phaseModulation + chunkStart : nullptr;

        // Offsets that stay at zero, as they do while nothing modulates the phase, move neither the read
        // phase nor its speed: the chunk reads as an unmodulated one, to the same values.
        if (offsets != nullptr && staysAtZero (offsets, chunkStart, length))
        {
            lastOffset = offsets[length - 1];
            lastOffsetValid = 1;
            offsets = nullptr;
        }

        readsAtOwnFrequency = offsets == nullptr && ! warping;

        for (int i = 0; i < length;)
        {
            // Four at once where each sample's offset change is that from the sample before it.
            if (warping || i + 4 > length || (offsets != nullptr && chunkStart + i == 0 && lastOffsetValid == 0))
            {
                for (const auto end = juce::jmin (i + 4, length); i < end; ++i)
                    readPhaseOfOne (chunk, chunkStart, i);

                continue;
            }

            const auto f = _mm_load_ps (chunk.frequency + i);
            auto r = _mm_load_ps (chunk.phase + i);
            auto g = f;

            if (offsets != nullptr)
            {
                const auto p = _mm_loadu_ps (offsets + i);
                const auto previous = chunkStart + i == 0 ? _mm_setr_ps (lastOffset, offsets[0], offsets[1], offsets[2]) : _mm_loadu_ps (offsets + i - 1);
                const auto d = _mm_sub_ps (p, previous);
                g = _mm_max_ps (_mm_andnot_ps (_mm_set1_ps (-0.0f), _mm_add_ps (_mm_mul_ps (_mm_set1_ps ((float) rate), d), f)), f);
                r = fractions (_mm_add_ps (r, p));
                lastOffset = offsets[i + 3];
                lastOffsetValid = 1;
            }

            _mm_store_ps (chunk.readPhase + i, inTableRange (r));
            _mm_store_ps (chunk.readFrequency + i, g);
            i += 4;
        }
    }

    /** The levels and frames each sample reads; the level pair changes only with the read frequency,
        which is mostly steady, and then four samples share their levels. */
    void chooseLevels (SampleReads& chunk, int chunkStart, int length) noexcept
    {
        // A chunk that holds its frame, and whose read frequency holds its level pair, reads one set of
        // tables at one blend throughout.
        // Samples that read at their own frequency, held throughout, all read at levelsFrequency when
        // the held one is it.
        const auto atLevelsFrequency = [&]
        {
            return frequencyHeld && readsAtOwnFrequency ? incrementFrequency == levelsFrequency
                                                        : allEqual (chunk.readFrequency, length, levelsFrequency);
        };
        chunk.uniform = ! moving && length >= 4 && atLevelsFrequency();

        if (chunk.uniform)
        {
            chunk.weight[0] = levels.weight;
            chunk.u[0] = at.u;
            chunk.level[0] = levels.level;
            chunk.level2[0] = levels.level2;
            chunk.frame[0] = at.frame;

            for (int k = length & ~3; k < length; ++k)
            {
                findPointsOfOne (chunk, k);
                layOutReadOfOne (chunk, k);
            }

            return;
        }

        for (int i = 0; i < length; i += 4)
        {
            const auto end = juce::jmin (i + 4, length);
            const auto steady = end == i + 4
                                && _mm_movemask_ps (_mm_cmpeq_ps (_mm_load_ps (chunk.readFrequency + i), _mm_set1_ps (levelsFrequency))) == 0xf;

            if (steady)
            {
                const auto r = _mm_load_ps (chunk.readPhase + i);
                levelReads (levels.level, r, chunk.aFirst + i, chunk.aT + i);
                levelReads (levels.level2, r, chunk.bFirst + i, chunk.bT + i);

                // Four samples at one level pair and one frame: what they read is laid out at once.
                if (! moving)
                {
                    _mm_store_ps (chunk.weight + i, _mm_set1_ps (levels.weight));
                    _mm_store_ps (chunk.u + i, _mm_set1_ps (at.u));
                    _mm_storeu_si128 (reinterpret_cast<__m128i*> (chunk.level + i), _mm_set1_epi32 (levels.level));
                    _mm_storeu_si128 (reinterpret_cast<__m128i*> (chunk.level2 + i), _mm_set1_epi32 (levels.level2));
                    _mm_storeu_si128 (reinterpret_cast<__m128i*> (chunk.frame + i), _mm_set1_epi32 (at.frame));
                    chunk.sameQuad[i / 4] = true;
                    continue;
                }
            }

            for (int k = i; k < end; ++k)
            {
                if (! steady)
                {
                    const auto g = chunk.readFrequency[k];

                    if (g != levelsFrequency)
                    {
                        levels = levelsFor (nyquist, g);
                        levelsFrequency = g;
                    }

                    findPointsOfOne (chunk, k);
                }

                if (moving)
                    at = framePosition (start + (float) (chunkStart + k + 1) * step);

                layOutReadOfOne (chunk, k);
            }

            chunk.sameQuad[i / 4] = end == i + 4 && ((steady && ! moving) || chunk.sameTables (i, 4));
        }
    }

    /** Which samples are heard (their frequency below Nyquist), and the fades' and flux's mixes. */
    void markHeardAndMixes (SampleReads& chunk, int chunkStart, int length) const noexcept
    {
        // Four at a time, a comparison's lanes being the masks.
        auto heard = 0;

        for (; heard + 4 <= length; heard += 4)
            _mm_store_ps (reinterpret_cast<float*> (chunk.audible + heard),
                          _mm_cmplt_ps (_mm_load_ps (chunk.frequency + heard), _mm_set1_ps (nyquist)));

        for (; heard < length; ++heard)
            chunk.audible[heard] = nyquist > chunk.frequency[heard] ? 0xffffffffu : 0u;

        if (fading != nullptr)
            for (int i = 0; i < length; ++i)
                chunk.fade[i] = std::fmin ((float) (ctx.fadePosition + chunkStart + i + 1) / (float) juce::jmax (1, ctx.fadeLength), 1.0f);

        if (flux != nullptr)
        {
            for (int i = 0; i < length; ++i)
            {
                chunk.fluxMix[i] = juce::jlimit (0.0f, 1.0f, ctx.fluxMix[chunkStart + i]);

                if (fluxFading != nullptr)
                    chunk.fluxFade[i] = std::fmin ((float) (ctx.fluxFadePosition + chunkStart + i + 1) / (float) juce::jmax (1, ctx.fluxFadeLength), 1.0f);
            }
        }
    }

    /** The reads: runs of samples that read the same tables side by side, else one by one. */
    void read (const SampleReads& chunk, MaterialSpots& spots, float* chunkOut, int length) noexcept
    {
        if (chunk.uniform)
        {
            const auto whole = length & ~3;
            spots.find (chunk.frame[0], chunk.level[0], chunk.level2[0]);
            readForgeMaterialRun (runOf (chunk, spots, chunkOut, 0, whole, chunk.readPhase));

            for (int k = whole; k < length; ++k)
                readOne (chunk, spots, chunkOut, k);

            return;
        }

        for (int i = 0; i < length;)
        {
            if (i + 4 <= length && chunk.sameQuad[i / 4])
            {
                auto end = i + 4;

                // A quad that reads the same tables throughout joins the run when its first sample does.
                while (end + 4 <= length && chunk.sameQuad[end / 4] && chunk.readsTablesOf (end, i))
                    end += 4;

                readRun (chunk, spots, chunkOut, i, end - i);
                i = end;
                continue;
            }

            for (int k = i; k < juce::jmin (i + 4, length); ++k)
                readOne (chunk, spots, chunkOut, k);

            i += 4;
        }
    }

    /** The materials faded from, flux-mixed in and flux-faded from; null where the call reads none. */
    const ForgeRangeMaterial* fadingMaterial() const noexcept { return fading; }
    const ForgeRangeMaterial* fluxMaterial() const noexcept { return flux; }
    const ForgeRangeMaterial* fluxFadingMaterial() const noexcept { return fluxFading; }

    /** What runs on into the voice's next call. */
    void keep (ForgeVoiceState& s) const noexcept
    {
        s.position = target;
        s.phase = phi;
        s.lastPhaseOffset = lastOffset;
        s.lastPhaseOffsetValid = lastOffsetValid;
        s.levelsNyquist = nyquist;
        s.levelsFrequency = levelsFrequency;
        s.levels = levels;
        s.levelsValid = 1;
        s.increment = increment;
        s.incrementRate = incrementFrequency >= 0.0f ? rate : 0.0;
        s.incrementFrequency = incrementFrequency;
    }

private:
    // Whether the chunk's offsets and the one before them (where there is one) are all zero.
    bool staysAtZero (const float* offsets, int chunkStart, int length) const noexcept
    {
        if (chunkStart > 0 ? offsets[-1] != 0.0f : lastOffsetValid != 0 && lastOffset != 0.0f)
            return false;

        return allEqual (offsets, length, 0.0f);
    }

    // Sample k's points in the level pair, one sample at a time.
    void findPointsOfOne (SampleReads& chunk, int k) const noexcept
    {
        const auto a = levelRead (levels.level, chunk.readPhase[k]), b = levelRead (levels.level2, chunk.readPhase[k]);
        chunk.aFirst[k] = a.first;
        chunk.aT[k] = a.t;
        chunk.bFirst[k] = b.first;
        chunk.bT[k] = b.t;
    }

    // Sample k's level pair, level blend and frames, as they stand.
    void layOutReadOfOne (SampleReads& chunk, int k) const noexcept
    {
        chunk.weight[k] = levels.weight;
        chunk.level[k] = levels.level;
        chunk.level2[k] = levels.level2;
        chunk.frame[k] = at.frame;
        chunk.u[k] = at.u;
    }

    void readPhaseOfOne (SampleReads& chunk, int chunkStart, int i) noexcept
    {
        const auto n = chunkStart + i;
        const auto f = chunk.frequency[i];
        auto r = chunk.phase[i];
        auto g = f;

        if (ctx.phaseModulation != nullptr)
        {
            const auto p = ctx.phaseModulation[n];
            const auto d = lastOffsetValid != 0 ? p - lastOffset : 0.0f;
            lastOffset = p;
            lastOffsetValid = 1;
            g = atLeast (std::abs ((float) rate * d + f), f);
            r = fraction (chunk.phase[i] + p);
        }

        if (warping)
        {
            const auto a = ctx.warpAmount[n];

            if (ctx.warpBandwidth != nullptr)
                g *= atLeast (ctx.warpBandwidth ((int) ctx.warpMode, a), 1.0f);

            r = ctx.warpPhase (r, (int) ctx.warpMode, a);
        }

        chunk.readPhase[i] = inTableRange (r);
        chunk.readFrequency[i] = g;
    }

    void readOne (const SampleReads& chunk, MaterialSpots& spots, float* chunkOut, int i) noexcept
    {
        spots.find (chunk.frame[i], chunk.level[i], chunk.level2[i]);
        const LevelRead a { chunk.aFirst[i], chunk.aT[i] }, b { chunk.bFirst[i], chunk.bT[i] };
        const auto weight = chunk.weight[i], u = chunk.u[i];
        auto v = spotValue (spots.currentSpot, a, b, weight, u);

        if (fading != nullptr)
        {
            const auto old = spotValue (spots.fadingSpot, a, b, weight, u);
            v = old + (v - old) * chunk.fade[i];
        }

        if (flux != nullptr)
        {
            const auto k = chunk.fluxMix[i];

            if (k > 0.0f)
            {
                auto x = spotValue (spots.fluxSpot, a, b, weight, u);

                if (fluxFading != nullptr)
                {
                    const auto old = spotValue (spots.fluxFadingSpot, a, b, weight, u);
                    x = old + (x - old) * chunk.fluxFade[i];
                }

                v = v + (x - v) * k;
            }
        }

        chunkOut[i] = chunk.audible[i] != 0 ? v : 0.0f;
    }

    // The n samples from i through the kernel; readPhase given where they read one spot throughout.
    ForgeMaterialRun runOf (const SampleReads& chunk, MaterialSpots& spots, float* chunkOut, int i, int n, const float* readPhase) const noexcept
    {
        return { n,
                 readPhase,
                 forgeLevelLength (chunk.level[i]),
                 forgeLevelLength (chunk.level2[i]),
                 &spots.currentSpot,
                 fading != nullptr ? &spots.fadingSpot : nullptr,
                 flux != nullptr ? &spots.fluxSpot : nullptr,
                 fluxFading != nullptr ? &spots.fluxFadingSpot : nullptr,
                 chunk.aFirst + i,
                 chunk.aT + i,
                 chunk.bFirst + i,
                 chunk.bT + i,
                 chunk.weight + i,
                 chunk.u + i,
                 chunk.fade + i,
                 chunk.fluxMix + i,
                 chunk.fluxFade + i,
                 chunk.audible + i,
                 chunkOut + i };
    }

    void readRun (const SampleReads& chunk, MaterialSpots& spots, float* chunkOut, int i, int n) noexcept
    {
        spots.find (chunk.frame[i], chunk.level[i], chunk.level2[i]);
        readForgeMaterialRun (runOf (chunk, spots, chunkOut, i, n, nullptr));
    }

    const RdnaRenderContext& ctx;
    const ForgeRangeMaterial* const fading;
    const float target;
    const float start;
    const float step;
    const double rate;
    const float nyquist;
    const bool warping;
    const ForgeRangeMaterial* const flux;
    const ForgeRangeMaterial* const fluxFading;
    double phi;
    const bool levelsHeld;
    float levelsFrequency;
    ForgeLevelChoice levels;
    const bool moving;
    FramePosition at;
    float lastOffset;
    std::int32_t lastOffsetValid;
    float incrementFrequency; // the frequency whose phase increment is held, -1 for none
    double increment;
    bool frequencyHeld = false;       // every sample of the chunk moves at incrementFrequency
    bool readsAtOwnFrequency = false; // the chunk's reads move at each sample's own frequency
};
} // namespace

//==============================================================================
const ForgeDonorRecord* findForgeDonor (const juce::String& donorName) noexcept
{
    return OMBRIX::Generators::findForgeParentById (donorName);
}

int forgeLevelOffset (int level) noexcept
{
    static constexpr auto offsets = []
    {
        std::array<int, kForgeMaterialLevels> table {};

        for (int j = 1; j < kForgeMaterialLevels; ++j)
            table[(size_t) j] = table[(size_t) j - 1] + forgeLevelLength (j - 1) + 4;

        return table;
    }();

    return offsets[(size_t) juce::jlimit (0, kForgeMaterialLevels - 1, level)];
}

juce::String makeStableIdentity (const juce::String& label)
{
    juce::String identity;
    juce::String word;
    auto words = 0;

    const auto flush = [&]
    {
        if (word.isEmpty())
            return;

        identity += words == 0 ? word.toLowerCase() : word.substring (0, 1).toUpperCase() + word.substring (1).toLowerCase();
        ++words;
        word.clear();
    };

    for (auto p = label.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (isAsciiWordCharacter (*p))
            word += juce::String::charToString (*p);
        else
            flush();
    }

    flush();
    return identity;
}

bool buildForgeAdapterControls (const juce::String& donorName, const std::vector<ParamInfo>& parameters,
                                std::vector<ForgeAdapterControl>& adapters, juce::String& error)
{
    adapters.clear();
    const auto count = (int) parameters.size();

    if (count + kReservedControls > kMaxEngineParams)
    {
        error = "parameter count " + juce::String (count) + " + " + juce::String (kReservedControls)
                + " adapter controls exceeds kMaxEngineParams=" + juce::String (kMaxEngineParams) + " (rejected, not truncated)";
        return false;
    }

    juce::StringArray used { "position", "levelComp" };
    juce::Array<int> legacy;

    for (const auto& parameter : parameters)
    {
        const auto stableId = parameter.key.isNotEmpty() ? parameter.key : makeStableIdentity (parameter.label);

        if (stableId.isEmpty())
        {
            error = "empty stable identity for donor parameter id " + juce::String (parameter.id);
            return false;
        }

        auto minValue = parameter.min;
        auto maxValue = parameter.max;
        const auto defaultValue = parameter.defaultValue;

        if (! std::isfinite (minValue) || ! std::isfinite (maxValue) || ! std::isfinite (defaultValue) || ! (minValue < maxValue))
        {
            error = "invalid range for " + stableId;
            return false;
        }

        minValue = juce::jmin (minValue, defaultValue);
        maxValue = juce::jmax (maxValue, defaultValue);

        if (used.contains (stableId))
        {
            error = "duplicate stable identity '" + stableId + "' (rejected)";
            return false;
        }

        used.add (stableId);

        if (parameter.key.isEmpty())
        {
            if (parameter.id < 0 || legacy.contains (parameter.id))
            {
                error = "ambiguous legacy id " + juce::String (parameter.id) + " on legacy-only parameter '" + parameter.label + "'";
                return false;
            }

            legacy.add (parameter.id);
        }

        adapters.push_back ({ parameter.id, parameter.key, stableId, "forge." + donorName + "." + stableId, parameter.label,
                              minValue, maxValue, defaultValue });
    }

    return true;
}

std::unique_ptr<Engine> createForgeParentEngine (const juce::String& donorName, juce::String& error)
{
    const auto* donor = findForgeDonor (donorName);

    if (donor == nullptr)
    {
        error = "unknown Forge parent '" + donorName + "' (rejected before donor registry; no Sine fallback)";
        return nullptr;
    }

    const auto& name = donor->displayName;

    if (isExcludedDonor (*donor))
    {
        error = name + ": EXCLUDED_FROM_GENERIC_MATERIAL - NATIVE_VOICE_PROVEN";
        return nullptr;
    }

    std::vector<ParamInfo> parameters;
    {
        const auto graph = OMBRIX::Generators::makeGeneratorForRecipe (name);

        if (graph->getName() == "Sine")
        {
            error = name + ": donor registry returned the Sine fallback (identity failure)";
            return nullptr;
        }

        parameters = graph->getParameters();
    }

    std::vector<ForgeAdapterControl> adapters;
    juce::String adapterError;

    if (! buildForgeAdapterControls (donor->id, parameters, adapters, adapterError))
    {
        error = name + ": " + adapterError;
        return nullptr;
    }

    for (const auto& adapter : adapters)
    {
        const auto* row = findChoiceRow (donor->id, adapter.stableId);

        if (row != nullptr && ! row->choiceLabels.isEmpty()
            && (adapter.minValue != 0.0f || adapter.maxValue != (float) (row->choiceLabels.size() - 1)))
        {
            error = name + ": choice labels for " + adapter.stableId + " do not match the donor range";
            return nullptr;
        }
    }

    return std::make_unique<ForgeParentMaterialEngine> (*donor, std::move (adapters));
}

//==============================================================================
ForgeRangeMaterial::ForgeRangeMaterial()
    : levels ((size_t) (kForgeMaterialFrames * kForgeFrameFloats), 0.0f),
      gains ((size_t) (kForgeMaterialFrames * kForgeMaterialLevels), 0.0f)
{
}

float* ForgeRangeMaterial::levelTable (int frame, int level) noexcept
{
    return levels.data() + frame * kForgeFrameFloats + forgeLevelOffset (level);
}

const float* ForgeRangeMaterial::levelTable (int frame, int level) const noexcept
{
    return levels.data() + frame * kForgeFrameFloats + forgeLevelOffset (level);
}

ForgeLevelChoice chooseForgeLevels (float nyquist, float readFrequency) noexcept
{
    return levelsFor (nyquist, readFrequency);
}

double advanceForgePhase (double phase, double increment, float* phases, int numSamples) noexcept
{
    // Between two powers of two a double keeps one spacing, and a phase there adds the increment as one
    // fixed multiple of that spacing: the nearest one, or in a tie the one that leaves the sum's last
    // bit even. A sum rounded in the octave from a phase in it already has that even bit; the first
    // phase to enter the octave need not, and its own addition can take the other multiple. So once
    // the sum has stepped twice inside one such octave, the next phases are the last one plus whole
    // multiples of the second step, exactly, up to the octave's top: sums of known terms rather than
    // a chain of additions that each wait for the one before. The two octaves below 1 hold three
    // quarters of a cycle's samples; the others take the additions one by one.
    const auto exponentOf = [] (double x)
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return (int) ((bits >> 52) & 0x7ffu);
    };

    constexpr int kShortestRun = 8; // samples for which working out a run pays
    auto p = phase;
    auto settled = false; // p is the sum of the phase before it, in p's own octave, and the increment
    auto i = 0;

    while (i < numSamples)
    {
        const auto before = p;
        const auto beforeSettled = settled;
        phases[i++] = (float) p;
        p += increment;
        const auto exponent = exponentOf (before);
        settled = exponentOf (p) == exponent;

        if (p >= 1.0)
        {
            p -= std::floor (p);
            settled = false;
            continue;
        }

        if (! (before >= 0.25) || ! beforeSettled || numSamples - i < kShortestRun)
            continue;

        const auto step = p - before;

        if (! settled || ! (step >= 0.0))
            continue;

        // p + m × step for as many samples as keep below the octave's top (0.5 or 1).
        const auto top = exponent == exponentOf (0.5) ? 1.0 : 0.5;
        const auto left = numSamples - i;
        const auto estimate = step > 0.0 ? (top - p) / step : (double) left;
        auto m = estimate < (double) left ? (int) estimate : left;

        while (m > 0 && ! (p + (double) m * step < top))
            --m;

        while (m < left && p + (double) (m + 1) * step < top)
            ++m;

        if (m < kShortestRun)
            continue;

        // Four at a time, the multiples counted in doubles (whole numbers, exact) two to a register.
        const auto base = _mm_set1_pd (p), delta = _mm_set1_pd (step), four = _mm_set1_pd (4.0);
        auto low = _mm_setr_pd (0.0, 1.0), high = _mm_setr_pd (2.0, 3.0);
        auto j = 0;

        for (; j + 4 <= m; j += 4)
        {
            const auto a = _mm_cvtpd_ps (_mm_add_pd (base, _mm_mul_pd (low, delta)));
            const auto b = _mm_cvtpd_ps (_mm_add_pd (base, _mm_mul_pd (high, delta)));
            _mm_storeu_ps (phases + i + j, _mm_movelh_ps (a, b));
            low = _mm_add_pd (low, four);
            high = _mm_add_pd (high, four);
        }

        for (; j < m; ++j)
            phases[i + j] = (float) (p + (double) j * step);

        i += m;
        p += (double) m * step;
    }

    return p;
}

float forgeMaterialValue (const ForgeRangeMaterial& material, float position, int level, int level2, float weight, float phase) noexcept
{
    const auto at = framePosition (position);
    const auto spot = materialSpot (material, at.frame, level, level2);
    return spotValue (spot, levelRead (level, phase), levelRead (level2, phase), weight, at.u);
}

//==============================================================================
ForgeParentMaterialEngine::ForgeParentMaterialEngine (const ForgeDonorRecord& donorRow, std::vector<ForgeAdapterControl> donorAdapters)
    : donor (donorRow), adapters (std::move (donorAdapters))
{
    const auto prefix = "forge." + donor.id + ".";
    const auto parameterKind = donorHasStructuralParameters (donor) ? kRdnaStructuralControl : 2;

    engineDescriptor.id = "forge." + donor.id;
    engineDescriptor.name = donor.displayName;
    engineDescriptor.kind = kRdnaMaterialEngine;
    engineDescriptor.controls.push_back (makeRdnaControlSpec (prefix + "position", "Material Position", 0.0f, 1.0f, donor.defaultPosition, kRdnaRenderTimeControl));
    engineDescriptor.controls.push_back (makeRdnaControlSpec (prefix + "levelComp", "Key Level Comp", 0.0f, 1.0f, 1.0f, 2));

    for (const auto& adapter : adapters)
    {
        auto spec = makeRdnaControlSpec (adapter.controlId, adapter.label, adapter.minValue, adapter.maxValue, adapter.defaultValue, parameterKind);

        if (const auto* row = findChoiceRow (donor.id, adapter.stableId))
        {
            spec.integer = true;
            spec.choices = row->choiceLabels;
        }

        engineDescriptor.controls.push_back (spec);
    }

    engineDescriptor.voiceStateBytes = sizeof (ForgeVoiceState);
    engineDescriptor.voiceStateAlign = alignof (ForgeVoiceState);
    engineDescriptor.perVoiceModulation = true;
    engineDescriptor.supportsMutation = true;
}

std::unique_ptr<Material> ForgeParentMaterialEngine::createMaterial()
{
    return std::make_unique<ForgeRangeMaterial>();
}

std::unique_ptr<MaterialBuilder> ForgeParentMaterialEngine::createBuilder()
{
    return std::make_unique<ForgeBuilder> (*this);
}

void ForgeParentMaterialEngine::initVoice (void* voiceState, const RdnaNoteInfo& note) noexcept
{
    auto& s = *static_cast<ForgeVoiceState*> (voiceState);
    const auto spread = (double) note.voiceSeed * kGoldenRatioFraction;
    s.phase = spread - std::floor (spread);
    s.positionValid = 0;
    s.lastPhaseOffsetValid = 0;
    s.levelsValid = 0;
    s.increment = 0.0;
    s.incrementRate = 0.0;
    s.incrementFrequency = -1.0f;
}

void ForgeParentMaterialEngine::renderVoice (const RdnaRenderContext& ctx, void* voiceState, float* out, int count) noexcept
{
    auto& s = *static_cast<ForgeVoiceState*> (voiceState);
    const auto* current = rangeMaterial (ctx.material);

    if (current == nullptr)
    {
        std::fill (out, out + juce::jmax (0, count), 0.0f);
        return;
    }

    const auto target = ctx.controls != nullptr && ctx.controls->count >= 1 ? juce::jlimit (0.0f, 1.0f, ctx.controls->values[0])
                                                                            : donor.defaultPosition;

    if (s.positionValid == 0)
    {
        s.position = target;
        s.positionValid = 1;
    }

    VoiceRender render (ctx, s, target, count);
    MaterialSpots spots (*current, render.fadingMaterial(), render.fluxMaterial(), render.fluxFadingMaterial());
    SampleReads chunk;

    for (int chunkStart = 0; chunkStart < count; chunkStart += kReadChunk)
    {
        const auto length = juce::jmin (kReadChunk, count - chunkStart);
        render.advancePhases (chunk, chunkStart, length);
        render.findReadPhases (chunk, chunkStart, length);
        render.chooseLevels (chunk, chunkStart, length);
        render.markHeardAndMixes (chunk, chunkStart, length);
        render.read (chunk, spots, out + chunkStart, length);
    }

    render.keep (s);
}
} // namespace obdna::forge
