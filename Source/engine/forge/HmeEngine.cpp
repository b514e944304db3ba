/*
 * Turns control values into the ratios and amplitudes of sine partials and steers each voice's
 * bank of rotating phasors towards them. setControls seeds the random table when the seed changes
 * and keeps one drawn layout, both of which the voices read without synchronisation, so it must
 * not overlap with initVoice or renderVoice. A voice's state must pass through initVoice before
 * its first renderVoice. Rendering then alternates between an update, which picks the shared or
 * the voice's own layout and sets targets, ramps and rotations, and a kernel run that advances the
 * phasors in place. Layout numbers, hashes and stored increments let an update skip whatever has
 * not changed.
 */
#include "engine/forge/HmeEngine.h"

#include "engine/forge/HmePartialRun.h"
#include "engine/forge/RdnaHashes.h"

#include <cmath>
#include <cstring>
#include <xmmintrin.h>

namespace hmep
{
namespace
{
using obdna::RdnaControlSpec;
using obdna::RdnaControlValues;

static_assert (sizeof (HmeVoiceState) <= obdna::kRdnaVoiceArenaBytes, "a voice's state must fit its arena");
static_assert (kHmeVoiceLayoutPartials <= kHmeMaxPartials, "a voice sounds partials of the model");

constexpr float kTwoPi = 6.283185307179586f;
constexpr float kTargetRms = 0.2f;
// 1/32 is exact in binary, and the kernel starts its own ramps with the same factor, so a ramp has
// the same step whether it is set here or inside a run.
constexpr float kAmplitudeRampFactor = 1.0f / (float) kHmeControlInterval;
constexpr std::uint64_t kLcgMask = (std::uint64_t (1) << 48) - 1;

// Control indices, in descriptor order.
enum Control
{
    // These indices address both the control values and the specs in hmeControls, so the two lists
    // must keep the same order; numControls has to stay last to be their count.
    density,
    baseCurvature,
    curvatureMotion,
    spreadBase,
    spreadMotion,
    spreadCurve,
    clusterBase,
    clusterMotion,
    body,
    brightness,
    oddEven,
    envelopeShape,
    normMode,
    position,
    seed,
    numControls
};

std::vector<RdnaControlSpec> hmeControls()
{
    std::vector<RdnaControlSpec> controls {
        obdna::makeRdnaControlSpec ("hme.density", "Density", 8.0f, 64.0f, 32.0f, 1),
        obdna::makeRdnaControlSpec ("hme.baseCurvature", "Base Curvature", -0.6f, 0.6f, 0.0f, 1),
        obdna::makeRdnaControlSpec ("hme.curvatureMotion", "Curvature Motion", -0.8f, 0.8f, 0.25f, 1),
        obdna::makeRdnaControlSpec ("hme.spreadBase", "Spread Base", 0.0f, 0.3f, 0.05f, 1),
        obdna::makeRdnaControlSpec ("hme.spreadMotion", "Spread Motion", -0.3f, 0.3f, 0.15f, 1),
        obdna::makeRdnaControlSpec ("hme.spreadCurve", "Spread Curve", 0.5f, 2.0f, 1.0f, 1),
        obdna::makeRdnaControlSpec ("hme.clusterBase", "Cluster Base", 0.0f, 1.0f, 0.0f, 1),
        obdna::makeRdnaControlSpec ("hme.clusterMotion", "Cluster Motion", -1.0f, 1.0f, 0.6f, 1),
        obdna::makeRdnaControlSpec ("hme.body", "Body", 0.5f, 3.0f, 1.3f, 1),
        obdna::makeRdnaControlSpec ("hme.brightness", "Brightness", 0.0f, 1.0f, 0.5f, 1),
        obdna::makeRdnaControlSpec ("hme.oddEven", "Odd/Even", -1.0f, 1.0f, 0.0f, 1),
        obdna::makeRdnaControlSpec ("hme.envelopeShape", "Envelope Shape", 0.0f, 1.0f, 0.4f, 1),
        obdna::makeRdnaControlSpec ("hme.normMode", "Normalization", 0.0f, 1.0f, 0.0f, obdna::kRdnaStructuralControl),
        obdna::makeRdnaControlSpec ("hme.position", "Position", 0.0f, 1.0f, 0.0f, 1),
        obdna::makeRdnaControlSpec ("hme.seed", "Seed / Variation", 0.0f, 999.0f, 0.0f, obdna::kRdnaStructuralControl),
    };
    controls[density].unit = "partials";
    controls[normMode].choices = { "Flat", "Preserve Decay" };
    controls[seed].integer = true;
    return controls;
}

// The product may wrap at 64 bits without harm, because only the low 48 bits are kept and these do
// not depend on what is lost above.
std::uint64_t lcgStep (std::uint64_t state) noexcept
{
    return (state * 0x5DEECE66Dull + 0xBull) & kLcgMask;
}

float lcgUniform (std::uint64_t state) noexcept
{
    // Takes bits 16 to 47 of the state as a fraction of 2^32, in double so that all 32 bits
    // survive the division.
    const auto u = (float) ((double) ((state >> 16) & 0xffffffffull) / 4294967296.0);
    // Rounding to float can reach 1: 0xffffffff / 2^32 is about 0.9999999998 and becomes 1.0f. The
    // cap keeps the result below 1.
    return std::fmin (u, 0.9999999f);
}

// Offset for a ratio, as the average of the weights 0.25, -0.4 and 0.6 by its nearness to three
// centres, times cluster; it thus stays between -0.4 and 0.6 times cluster. With x = 0, base = 2
// and cluster = 1 the bells give about 1, 0.539 and 0.044, so the offset is 0.061 / 1.583, about
// 0.038.
float clusterPull (float base, float x, float cluster) noexcept
{
    const auto bell = [base] (float centre, float width)
    {
        const auto d = base - centre;
        return std::exp (-(d * d) / (2.0f * width * width));
    };
    const auto e1 = bell (2.0f * (1.0f + 0.1f * x), 0.6f + 0.2f * x);
    const auto e2 = bell (3.0f * (1.0f - 0.05f * x), 0.9f + 0.3f * x);
    const auto e3 = bell (5.0f * (1.0f + 0.15f * x), 1.2f + 0.4f * x);
    const auto total = e1 + e2 + e3;

    // Far from all centres the bells underflow, as for base = 64 at x = 0, and the division below
    // would be 0 / 0. The negated test also sends a NaN total here.
    if (! (total > 1.0e-6f))
        return 0.0f;

    return (0.25f * e1 - 0.4f * e2 + 0.6f * e3) * cluster / total;
}

// Mean square of the summed sines, each contributing half its squared amplitude; this treats the
// partials as uncorrelated.
double partialEnergy (const HmePartials& partials) noexcept
{
    auto energy = 0.0;

    for (int k = 0; k < partials.count; ++k)
        energy += 0.5 * (double) partials.amplitude[(size_t) k] * (double) partials.amplitude[(size_t) k];

    return energy;
}

float controlValue (const RdnaControlValues& values, int index) noexcept
{
    return values.values[(size_t) index];
}

std::uint64_t seedOf (const RdnaControlValues& values) noexcept
{
    const auto v = controlValue (values, seed);
    // A non-finite value has no integer conversion, so it falls back to seed 0.
    return std::isfinite (v) ? (std::uint64_t) (std::int64_t) std::round (v) : 0;
}
} // namespace

//==============================================================================
std::uint32_t hmeTableKey (std::int64_t seedValue) noexcept
{
    // Only the low 32 bits of the seed count. The multiplier is odd, so seeds that differ in those
    // bits get different keys, which lets setControls compare keys instead of seeds.
    return ((std::uint32_t) seedValue * 0x9E3779B9u) ^ 0x050C0B1Cu;
}

// Each partial takes three generator steps, in the order sign, gain, phase. Changing that order or
// skipping a step would give every seed a different table.
void seedPartialTable (HmePartialTable& table, std::int64_t seedValue) noexcept
{
    const auto key = hmeTableKey (seedValue);
    auto state = (std::uint64_t) key;

    for (size_t k = 0; k < (size_t) kHmeMaxPartials; ++k)
    {
        state = lcgStep (state);
        table.sign[k] = (state >> 46) & 1u ? 1.0f : -1.0f;
        state = lcgStep (state);
        // Maps 0..1 onto 0.98..1.02: a draw of 0.75 gives 1 + 0.02 × 0.5 = 1.01.
        table.gain[k] = 1.0f + 0.02f * (2.0f * lcgUniform (state) - 1.0f);
        state = lcgStep (state);
        table.phase[k] = lcgUniform (state) * kTwoPi;
    }

    table.key = key;
    table.valid = true;
}

// Works through the partials in order, first bending the ratio and then deriving the level from
// that bent ratio, so curvature, spread and clusters change the loudness as well as the pitch. The
// position x drives the motion controls and the envelope.
HmePartials generatePartials (const RdnaControlValues& v, float x, const HmePartialTable& table) noexcept
{
    HmePartials p;
    const auto d = juce::jlimit (8.0f, 64.0f, controlValue (v, density));
    // A fractional density rounds up, and the last partial is weighted by the fraction: 32.25
    // gives 33 partials with the last at 0.25 of its level, so partials enter gradually as density
    // moves.
    const auto n = juce::jmin ((int) std::ceil (d), kHmeMaxPartials);
    const auto spread = std::fmax (x * controlValue (v, spreadMotion) + controlValue (v, spreadBase), 0.0f);
    const auto bright = std::fmax (controlValue (v, brightness), 0.0f);
    // Maps -1..1 to 0..1: at 1 the even partials are silent, at -1 the odd ones, and at 0 both get
    // 0.5.
    const auto oddWeight = 0.5f * controlValue (v, oddEven) + 0.5f;
    // Falls from 1 at x = 0 to a floor of 0.02 at x = 1. With shape 0.4 the exponent is 1.3, so x
    // = 0.5 gives 0.406 × 0.98 + 0.02, about 0.42.
    const auto envelope = std::pow (1.0f - juce::jlimit (0.0f, 1.0f, x), 2.0f * controlValue (v, envelopeShape) + 0.5f) * 0.98f + 0.02f;
    // Exponent on the partial number, where 1 leaves the series harmonic; at 1.125 partial 2 moves
    // to a ratio of about 2.18.
    const auto curvature = x * controlValue (v, curvatureMotion) + controlValue (v, baseCurvature) + 1.0f;
    const auto cluster = juce::jlimit (0.0f, 1.0f, x * controlValue (v, clusterMotion) + controlValue (v, clusterBase));
    const auto rolloff = -(1.5f - std::fmin (bright, 1.0f));

    for (int i = 1; i <= n; ++i)
    {
        const auto k = (size_t) (i - 1);
        const auto fi = (float) i;
        auto r = 1.0f;

        // The first partial keeps ratio 1 exactly, so the fundamental is not moved by spread or
        // clusters.
        if (i >= 2)
        {
            const auto base = std::pow (std::fmax (fi, 0.001f), curvature);
            auto w = 0.0f;
            // The cap keeps the spread factor w + 1 at 0.5 or more, even for a partial whose sign
            // is negative.
            const auto s = std::fmin (spread, 0.5f);

            if (s > 1.0e-5f)
                w = std::pow (juce::jlimit (0.0f, 1.0f, fi / d), controlValue (v, spreadCurve)) * s * table.sign[k];

            const auto b = cluster > 1.0e-5f ? clusterPull (base, x, cluster) : 0.0f;
            r = (w + 1.0f) * base + b;
        }

        auto amplitude = 0.0f;

        // A negative cluster offset can outweigh a small ratio when the curvature exponent is low;
        // such a partial stays in the layout but is silent. A NaN ratio takes the same way.
        if (r > 0.0f)
        {
            amplitude = std::pow (std::fmax (r, 0.001f), rolloff) * std::pow (fi, -controlValue (v, body))
                        * ((i & 1) != 0 ? oddWeight : 1.0f - oddWeight) * envelope * table.gain[k];

            if (i == n)
                amplitude *= juce::jlimit (0.0f, 1.0f, d - (float) (n - 1));
        }

        p.ratio[k] = r;
        p.amplitude[k] = amplitude;
    }

    p.count = n;
    return p;
}

// Scales the amplitudes by targetRms over the square root of the reference energy: an energy of
// 0.01 with a target of 0.2 gives a gain of 2. With position 0 as the reference, the envelope's
// fall along the position stays audible instead of being levelled out.
HmePartials buildPartials (const RdnaControlValues& values, float targetRms, const HmePartialTable& table) noexcept
{
    auto p = generatePartials (values, controlValue (values, position), table);
    const auto energy = controlValue (values, normMode) < 0.5f ? partialEnergy (p) : partialEnergy (generatePartials (values, 0.0f, table));
    // The gain stops at 16, so very weak layouts stay below the target; at or under the energy
    // threshold, or for NaN, it is 0.
    const auto gain = energy > 1.0e-12 ? (float) std::fmin ((double) targetRms / std::sqrt (energy), 16.0) : 0.0f;

    for (int k = 0; k < p.count; ++k)
        p.amplitude[(size_t) k] *= gain;

    return p;
}

//==============================================================================
HmeEngine::HmeEngine()
{
    engineDescriptor.id = "hme";
    engineDescriptor.name = "Harmonic Manifold";
    engineDescriptor.kind = obdna::kRdnaNativeVoiceEngine;
    engineDescriptor.controls = hmeControls();
    engineDescriptor.voiceStateBytes = sizeof (HmeVoiceState);
    engineDescriptor.voiceStateAlign = alignof (HmeVoiceState);
    engineDescriptor.perVoiceModulation = true;
    engineDescriptor.supportsMutation = false;

    RdnaControlValues defaults;
    defaults.count = numControls;

    for (int i = 0; i < numControls; ++i)
        defaults.values[(size_t) i] = engineDescriptor.controls[(size_t) i].defaultValue;

    // The table and a layout from the default values exist from construction on, so a voice can
    // start before the first setControls.
    seedPartialTable (table, 0);
    shared = buildPartials (defaults, kTargetRms, table);
}

void HmeEngine::setControls (const RdnaControlValues& values, double, int) noexcept
{
    // A short value set is ignored whole, leaving the previous table and layout in use.
    if (values.count < numControls)
        return;

    const auto seedValue = (std::int64_t) seedOf (values);

    if (! table.valid || table.key != hmeTableKey (seedValue))
        seedPartialTable (table, seedValue);

    // The voices keep their targets for as long as the layout keeps its bits.
    const auto drawn = buildPartials (values, kTargetRms, table);
    const auto bytes = (size_t) drawn.count * sizeof (float);

    // Bits are compared, not values: a NaN never equals itself and would otherwise count as a new
    // layout at each call. Only the first count entries take part.
    if (drawn.count != shared.count || std::memcmp (drawn.ratio.data(), shared.ratio.data(), bytes) != 0
        || std::memcmp (drawn.amplitude.data(), shared.amplitude.data(), bytes) != 0)
    {
        shared = drawn;

        // The number must avoid both reserved values: after 0xfffffffe the increment gives
        // kHmeOwnLayout, which is replaced by 1, so 0 is never reached.
        if (++sharedLayout == kHmeOwnLayout)
            sharedLayout = kHmeNoTargets + 1;
    }
}

// Puts each phasor on the unit circle at its table phase with amplitude 0, so the first interval
// ramps the voice in from silence.
void HmeEngine::initVoice (void* voiceState, const obdna::RdnaNoteInfo&) noexcept
{
    auto& s = *static_cast<HmeVoiceState*> (voiceState);

    for (size_t k = 0; k < (size_t) kHmeVoiceLayoutPartials; ++k)
    {
        const auto angle = table.valid ? table.phase[k] : 0.0f;
        s.x[k] = std::cos (angle);
        s.y[k] = std::sin (angle);
        s.rotCos[k] = 1.0f;
        s.rotSin[k] = 0.0f;
        s.amplitude[k] = 0.0f;
        s.amplitudeStep[k] = 0.0f;
        s.target[k] = 0.0f;
        s.idleSince[k] = 0;
    }

    // The identity rotation is the rotation by 0.
    s.rotationIncrement.fill (0.0f);
    // With this and idleSince both at 0, the first update's catch-up takes no steps and leaves the
    // start phases as they are.
    s.intervalsEnded = 0;
    s.targetLayout = kHmeNoTargets;
    s.targetFrequency = 0.0f;
    s.targetRate = 0.0f;
    // Zero makes renderVoice run updateControls before its first sample.
    s.samplesToUpdate = 0.0f;
    s.activePartials = 0.0f;
    // Marks the layout hash, ratios and amplitudes of the voice as unset; they are left as they
    // were and must not be read until updateControls has filled them.
    s.layoutValid = 0.0f;
    s.layoutCount = 0;
}

// Prepares one control interval: chooses the layout, settles how many partials sound, then sets
// ramps, and targets and rotations too if layout, pitch or rate changed. It leaves x and y alone
// apart from the catch-up, so a pitch change keeps the phase continuous.
bool HmeEngine::updateControls (const obdna::RdnaRenderContext& context, HmeVoiceState& s, int sampleIndex) const noexcept
{
    const float* ratios = shared.ratio.data();
    const float* amplitudes = shared.amplitude.data();
    auto available = (int) shared.count;
    auto layout = sharedLayout;

    if (context.voiceControls && context.controls != nullptr && context.controls->count >= numControls)
    {
        const auto h = obdna::hashControlValues (*context.controls);
        const std::array<std::uint32_t, 2> halves { (std::uint32_t) h, (std::uint32_t) (h >> 32) };

        if (s.layoutValid == 0.0f || s.layoutHash != halves)
        {
            const auto own = buildPartials (*context.controls, kTargetRms, table);
            // The voice's arrays are shorter than the model's, so the count is limited before the
            // copy.
            s.layoutCount = juce::jmin ((int) own.count, kHmeVoiceLayoutPartials);

            for (size_t k = 0; k < (size_t) s.layoutCount; ++k)
            {
                s.voiceRatio[k] = own.ratio[k];
                s.voiceAmplitude[k] = own.amplitude[k];
            }

            s.layoutHash = halves;
            s.layoutValid = 1.0f;
            // Every own layout carries the same number, kHmeOwnLayout, so a redrawn one would look
            // unchanged to the test further down; clearing the number forces new targets.
            s.targetLayout = kHmeNoTargets;
        }

        ratios = s.voiceRatio.data();
        amplitudes = s.voiceAmplitude.data();
        available = s.layoutCount;
        layout = kHmeOwnLayout;
    }

    // Partials beyond the layout keep sounding until their fade has reached 0.
    const auto before = (int) s.activePartials;
    auto sounding = before;

    // Only the top end shrinks. Going from 40 partials to 32, if index 35 is still fading and
    // those above it have ended, sounding stops at 36. The exact comparison works because the
    // kernel ends a faded ramp at precisely 0.
    while (sounding > available && s.amplitude[(size_t) sounding - 1] == 0.0f && s.amplitudeStep[(size_t) sounding - 1] == 0.0f)
        --sounding;

    const auto count = juce::jmax (available, sounding);

    // Partials that stop sounding keep still from here; those that sound again make up the
    // renormalisations they missed, so their phasors are as if they had been renormalised all along.
    for (auto k = (size_t) count; k < (size_t) before; ++k)
        s.idleSince[k] = s.intervalsEnded;

    // Unsigned subtraction gives the right number of missed intervals even when the counter has
    // wrapped in between.
    for (auto k = (size_t) before; k < (size_t) count; ++k)
        catchUpRenormalisation (s.x[k], s.y[k], s.intervalsEnded - s.idleSince[k]);

    s.activePartials = (float) count;
    // The pitch is read once, at the interval's first sample, and holds until the next update.
    const auto f0 = context.frequencyAt (sampleIndex);
    const auto fs = (float) context.sampleRate;
    const auto factor = _mm_set1_ps (kAmplitudeRampFactor);

    // The same layout at the same pitch has the same targets and rotations: only the ramps, which
    // start from where the amplitudes are, are new. The partials sounding now are those the targets
    // were made for, or fewer.
    if (s.targetLayout == layout && s.targetFrequency == f0 && s.targetRate == fs)
    {
        auto k = 0;

        for (; k + 4 <= count; k += 4)
            _mm_storeu_ps (s.amplitudeStep.data() + k,
                           _mm_mul_ps (_mm_sub_ps (_mm_loadu_ps (s.target.data() + k), _mm_loadu_ps (s.amplitude.data() + k)), factor));

        for (; k < count; ++k)
            s.amplitudeStep[(size_t) k] = (s.target[(size_t) k] - s.amplitude[(size_t) k]) * kAmplitudeRampFactor;

        // While partials past the layout are still fading this is false, so the next interval
        // returns here to drop those that have ended.
        return count == available;
    }

    s.targetLayout = layout;
    s.targetFrequency = f0;
    s.targetRate = fs;
    // The fade is linear from knee to high. At 48000 Hz these are 16800 and 21600, so a partial at
    // 19200 keeps 1 - 2400 / 4800 = 0.5 of its level.
    const auto high = 0.45f * fs;
    const auto knee = 0.35f * fs;
    auto k = 0;

    // Four partials of the layout at a time, in the operations of the one-at-a-time form below.
    for (; k + 4 <= available; k += 4)
    {
        const auto f = _mm_mul_ps (_mm_set1_ps (f0), _mm_loadu_ps (ratios + k));
        // A NaN frequency fails both comparisons and so gets target 0, as a partial outside the
        // band does.
        const auto inBand = _mm_and_ps (_mm_cmpgt_ps (f, _mm_setzero_ps()), _mm_cmplt_ps (f, _mm_set1_ps (high)));
        const auto one = _mm_set1_ps (1.0f);
        const auto aboveKnee = _mm_cmpgt_ps (f, _mm_set1_ps (knee));

        // Partials below the knee keep their level: the fade's division runs only where one is above it.
        auto fade = one;

        if (_mm_movemask_ps (aboveKnee) != 0)
            fade = _mm_or_ps (_mm_and_ps (aboveKnee, _mm_sub_ps (one, _mm_div_ps (_mm_sub_ps (f, _mm_set1_ps (knee)), _mm_set1_ps (high - knee)))),
                              _mm_andnot_ps (aboveKnee, one));
        const auto target = _mm_and_ps (inBand, _mm_mul_ps (_mm_loadu_ps (amplitudes + k), fade));
        _mm_storeu_ps (s.target.data() + k, target);
        _mm_storeu_ps (s.amplitudeStep.data() + k, _mm_mul_ps (_mm_sub_ps (target, _mm_loadu_ps (s.amplitude.data() + k)), factor));

        alignas (16) float increments[4];
        const auto increment = _mm_div_ps (_mm_mul_ps (_mm_set1_ps (kTwoPi), f), _mm_set1_ps (fs));
        _mm_store_ps (increments, increment);
        // Partials outside the band keep their previous rotation, so one that leaves it fades out
        // at its former pitch instead of jumping to the new one.
        const auto changed = _mm_movemask_ps (_mm_and_ps (inBand, _mm_cmpneq_ps (_mm_loadu_ps (s.rotationIncrement.data() + k), increment)));

        for (int l = 0; l < 4; ++l)
        {
            if ((changed & (1 << l)) != 0)
            {
                const auto i = (size_t) (k + l);
                s.rotCos[i] = std::cos (increments[l]);
                s.rotSin[i] = std::sin (increments[l]);
                s.rotationIncrement[i] = increments[l];
            }
        }
    }

    // Takes the last partials of the layout and those fading out beyond it. The latter have no
    // ratio in this layout, so f and target stay 0 and their rotation is kept. This is why the
    // loop of four stops at available, not count.
    for (; k < count; ++k)
    {
        const auto i = (size_t) k;
        auto target = 0.0f;
        auto f = 0.0f;

        if (k < available)
        {
            f = f0 * ratios[i];

            if (f > 0.0f && f < high)
                target = amplitudes[i] * (f > knee ? 1.0f - (f - knee) / (high - knee) : 1.0f);
        }

        s.target[i] = target;
        s.amplitudeStep[i] = (target - s.amplitude[i]) * kAmplitudeRampFactor;

        if (f > 0.0f && f < high)
        {
            // A steady pitch keeps its rotations: the sines run only for an increment that changed.
            const auto increment = kTwoPi * f / fs;

            if (s.rotationIncrement[i] != increment)
            {
                s.rotCos[i] = std::cos (increment);
                s.rotSin[i] = std::sin (increment);
                s.rotationIncrement[i] = increment;
            }
        }
    }

    return count == available;
}

// Splits the request into runs that end at control interval boundaries or at the last sample. An
// interval cut short by the end of a call is finished by the next call on its existing ramp, so
// new controls take effect at the following boundary.
void HmeEngine::renderVoice (const obdna::RdnaRenderContext& context, void* voiceState, float* output, int numSamples) noexcept
{
    auto& s = *static_cast<HmeVoiceState*> (voiceState);

    for (int j = 0; j < numSamples;)
    {
        auto steady = false;

        if (s.samplesToUpdate <= 0.0f)
        {
            // Only a fresh update can make steady true, so a run that resumes in mid-interval is
            // never extended and the extension below starts at a boundary.
            steady = updateControls (context, s, j);
            s.samplesToUpdate = (float) kHmeControlInterval;
        }

        const auto intervalEnd = (int) s.samplesToUpdate;
        auto m = juce::jmin (intervalEnd, numSamples - j);

        // The intervals after one whose partials are the layout's, at the pitch their targets were made
        // for, would only ramp afresh towards the same targets: the run goes on through them.
        if (steady)
            while (j + m < numSamples && context.frequencyAt (j + m) == s.targetFrequency)
                m += juce::jmin (kHmeControlInterval, numSamples - j - m);

        const auto partials = (int) s.activePartials;
        // The kernel advances phasors, amplitudes and steps in place, so the state is already that
        // of sample j + m when it returns.
        renderHmePartialRun ({ partials, m, intervalEnd, s.x.data(), s.y.data(), s.amplitude.data(), s.rotCos.data(),
                               s.rotSin.data(), s.amplitudeStep.data(), s.target.data(), output + j });
        j += m;

        // The intervals that ended in the run, and what is left of the one it ends in.
        if (m >= intervalEnd)
        {
            // A steady run of 100 samples from a boundary leaves past = 68: 1 + 2 intervals have
            // ended and 32 - 4 = 28 samples remain. For 64 samples, past is 32 and the outer
            // modulo turns the remaining 32 into 0, so an update comes next.
            const auto past = m - intervalEnd;
            // Must equal the number of renormalisations the kernel did in the run, since idle
            // partials work out from this counter what they missed.
            s.intervalsEnded += 1u + (std::uint32_t) (past / kHmeControlInterval);
            s.samplesToUpdate = (float) ((kHmeControlInterval - past % kHmeControlInterval) % kHmeControlInterval);
        }
        else
        {
            s.samplesToUpdate -= (float) m;
        }
    }
}

void catchUpRenormalisation (float& x, float& y, std::uint32_t times) noexcept
{
    const auto step = [] (float& px, float& py)
    {
        // The same expression as the kernel's interval end, needed for identical bits. A length of
        // 1.1 gets the factor 1.5 - 0.605 = 0.895 and becomes about 0.985, and the next step
        // brings it to about 0.9997.
        const auto g = 1.5f - 0.5f * (px * px + py * py);
        px *= g;
        py *= g;
    };
    // Equal bits guarantee that the next step repeats too; comparing values would treat 0 and -0
    // as one and would never match a NaN.
    const auto same = [] (float ax, float ay, float bx, float by)
    { return std::memcmp (&ax, &bx, sizeof (float)) == 0 && std::memcmp (&ay, &by, sizeof (float)) == 0; };

    // Past a fixed point or a pair the rest repeat; a phasor that settles on neither within a few
    // steps (a non-finite one, say) takes every step.
    auto earlierX = x, earlierY = y;

    for (std::uint32_t i = 0; i < times; ++i)
    {
        const auto lastX = x, lastY = y;
        step (x, y);

        if (same (x, y, lastX, lastY))
            return;

        // Needs two steps done, as before that there is no phasor from two steps back. With times
        // = 10 and a match at i = 3, six steps are left and x, y is already the result; with times
        // = 11, seven are left and one more is taken.
        if (i >= 1 && same (x, y, earlierX, earlierY))
        {
            // x, y now repeats every second step: the steps left fall on it or on the one after.
            if (((times - i - 1) & 1u) != 0)
                step (x, y);

            return;
        }

        earlierX = lastX;
        earlierY = lastY;
    }
}
} // namespace hmep
