/*
 * Plays a sample as a stream of short overlapping grains, one engine per note. beginNote seeds the
 * random stream and clears all playing state. renderBlock then steps a scan position and a
 * countdown sample by sample, lets spawn fill a free slot whenever the countdown runs out, and has
 * renderGrains add the sounding slots to the output in stretches as long as possible. Settings
 * reach the render merged with their modulation and clamped, and unison settings only mark a
 * layout that is recomputed before rendering. Slots, countdown, scan phase and random state carry
 * over from block to block, so the order of random draws is part of a note's sound.
 */
#include "engine/oscillators/ZerozIzodaEngine.h"

#include "platform/NumericHelpers.h"
#include "platform/SimdKernels.h"
#include "engine/dsp/NonFinite.h"
#include "engine/oscillators/GrainStretch.h"
#include "engine/oscillators/GrainWindows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace OMBRIX::Oscillators
{
namespace
{
using OMBRIX::Sampling::SampleAsset;

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;
// The xorshift generator in nextUnit never leaves a state of 0, so beginNote puts this in its
// place.
constexpr std::uint64_t kZeroStateReplacement = 0xA0761D6478BD642Full;
// Keeps the unison draws apart from the grain stream, as both derive from the same hash.
constexpr std::uint64_t kUnisonSalt = 0x554E49534F4Eull;
constexpr float kHalfSqrtTwo = 0.70710677f;
constexpr float kSqrtTwo = 1.4142135f;
constexpr float kQuarterPi = 0.78539819f;

// The mixing half of SplitMix64: one-to-one over 64 bits, but 0 maps to 0, which is why beginNote
// adds kGoldenGamma to the input first.
std::uint64_t splitMix64 (std::uint64_t x) noexcept
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

double validRate (double rate) noexcept
{
    return std::isfinite (rate) && rate > 0.0 ? rate : 44100.0;
}

float unitClamped (float value) noexcept
{
    return Math::clampUnit (value);
}

// A non-finite base gives way to the fallback and a non-finite offset counts as 0, so bad
// modulation leaves the setting as it was. The limits apply to the sum: 0.9 plus 0.3 in a range of
// 0 to 1 gives 1.
float mergeOne (float base, float offset, float fallback, float low, float high) noexcept
{
    const auto sum = Math::finiteOr (base, fallback) + Math::finiteOr (offset, 0.0f);
    return Math::clampedOr (sum, low, high, low);
}

// Rounds to the nearest whole sample: 480 at ratio 2 gives 960, while 1 at ratio 0.25 gives 0.
int rescaledCount (int count, double ratio) noexcept
{
    const auto scaled = std::llround ((double) count * ratio);

    if (scaled <= 0)
        return 0;

    return (int) juce::jlimit<long long> (1, std::numeric_limits<int>::max(), scaled);
}

// renderBlock asks this before anything else touches the source; spawn and renderGrains
// dereference it unchecked and rely on that.
bool isUsable (const SampleAsset* s) noexcept
{
    return s != nullptr && (s->numChannels == 1 || s->numChannels == 2) && s->lengthSamples > 0
           && s->lengthSamples == (std::int64_t) s->buffer.getNumSamples();
}

// Frames a grain may read: the shorter of the length and the buffer.
int readableFrames (const SampleAsset& s) noexcept
{
    return (int) juce::jmin ((std::int64_t) s.buffer.getNumSamples(), s.lengthSamples);
}

// Negative values wrap upwards, -0.25 to 0.75. A tiny negative x can round to exactly 1, so the
// result is not strictly below 1.
float fract (float x) noexcept
{
    return x - std::floor (x);
}

void clearSlot (GrainSlot& slot) noexcept
{
    slot = GrainSlot {};
}
} // namespace

ZerozIzodaEngine::ZerozIzodaEngine()
{
    for (int w = 0; w < kNumGrainWindows; ++w)
        windowTables[(size_t) w] = grainWindowTable (w);

    // These draws serve until the first beginNote, which replaces them with draws that depend on
    // the note alone.
    draws.drawSeeded ((std::uint32_t) juce::Time::currentTimeMillis());
}

//==============================================================================
void ZerozIzodaEngine::beginNote (const SampleAsset* sample, const std::array<uint32_t, 4>& identity, float seed) noexcept
{
    // Only the pointer is kept: the sample has to stay alive until endNote or the next beginNote.
    // Null is accepted and renders silence.
    source = sample;
    noteIdentity = identity;

    const auto s = std::isfinite (seed) ? juce::jlimit (0.0f, 1.0f, seed) : 0.0f;
    // Spreads 0..1 over all 32 bits, in double because a float cannot hold 4294967295; 0.5 becomes
    // 2147483648.
    seedBits = (uint32_t) std::llround ((double) s * 4294967295.0);

    const auto id0 = (std::uint64_t) identity[0], id1 = (std::uint64_t) identity[1];
    const auto id2 = (std::uint64_t) identity[2], id3 = (std::uint64_t) identity[3];
    // Each identity word is shifted or multiplied differently, so the same words in another order
    // give another key. The same identity and seed restart the same random stream.
    const auto m = (((id0 << 16) ^ id2) << 16) ^ (id1 * 0x9E3779B97F4A7C15ull) ^ (id3 * 0xD1B54A32D192ED03ull);
    const auto h = splitMix64 (((std::uint64_t) seedBits ^ m) + kGoldenGamma);
    rngState = h != 0 ? h : kZeroStateReplacement;

    draws.drawSeeded ((uint32_t) splitMix64 ((h ^ kUnisonSalt) + kGoldenGamma));
    // The settings may be unchanged, but the draws are new, so the layout has to be computed
    // again.
    layoutDirty = true;
    refreshLayout();

    resetGrains();
    // A countdown of 0 makes a grain due on the first rendered sample, and a lastDensity of 0
    // keeps the first block from rescaling that countdown.
    scanPhase = spawnCountdown = lastDensity = 0.0;
    spawnAttempts = spawnedCount = droppedCount = sampleCounter = 0;
    resyncRequested = false;
}

// Sounding grains are cut at once, without a fade. With no source, renderBlock returns silence
// until the next beginNote.
void ZerozIzodaEngine::endNote() noexcept
{
    resetGrains();
    source = nullptr;
    spawnCountdown = lastDensity = 0.0;
    resyncRequested = false;
}

// activeCount has to match the number of active slots, so both are cleared together; spawn adds to
// it and renderGrains takes off the grains that ended.
void ZerozIzodaEngine::resetGrains() noexcept
{
    for (auto& slot : slots)
        clearSlot (slot);

    activeCount = 0;
}

void ZerozIzodaEngine::setSampleRate (double rate) noexcept
{
    const auto r = validRate (rate);
    const auto o = validRate (sampleRate);

    // The stored rate may be one that validRate read as 44100, so it is replaced even when there
    // is nothing to rescale.
    if (r == o)
    {
        sampleRate = r;
        return;
    }

    // Sounding grains keep their pitch and their length in seconds.
    for (auto& slot : slots)
    {
        if (! slot.active)
            continue;

        // The increment is in source frames per output sample: going from 48000 to 96000 halves
        // it, while the sample counts below double.
        const auto increment = slot.increment * o / r;

        if (std::isfinite (increment) && increment != 0.0)
            slot.increment = increment;

        slot.length = rescaledCount (slot.length, r / o);
        slot.remaining = juce::jmin (rescaledCount (slot.remaining, r / o), slot.length);
        // Derived from the two rounded counts, so that age and remaining still add up to the
        // length.
        slot.age = juce::jmax (slot.length - slot.remaining, 0);
        slot.runsFor = 0;
    }

    // The wait for the next grain is counted in samples too, and keeps its duration in seconds.
    if (spawnCountdown > 0.0)
    {
        const auto scaled = spawnCountdown * r / o;
        spawnCountdown = std::isfinite (scaled) ? scaled : 0.0;
    }

    sampleRate = r;
}

// Like the other unison setters, this only marks the layout. renderBlock refreshes it once,
// however many settings changed, and unchanged values cost nothing.
void ZerozIzodaEngine::setVoiceCount (int count) noexcept
{
    const auto n = juce::jlimit (1, kMaxUnisonVoices, count);

    if (n != unison.voices)
    {
        unison.voices = n;
        layoutDirty = true;
    }
}

void ZerozIzodaEngine::setUnisonDetuneSpread (float detune, float spread) noexcept
{
    const auto d = unitClamped (detune), s = unitClamped (spread);

    if (d != unison.detune || s != unison.spread)
    {
        unison.detune = d;
        unison.spread = s;
        layoutDirty = true;
    }
}

void ZerozIzodaEngine::setUnisonShape (float blend, float phaseRandom, float drift, int mode) noexcept
{
    const auto b = unitClamped (blend), p = unitClamped (phaseRandom), d = unitClamped (drift);
    const auto m = juce::jlimit (0, kNumUnisonModes - 1, mode);

    if (b != unison.blend || p != unison.phaseRandom || d != unison.drift || m != unison.mode)
    {
        unison.blend = b;
        unison.phaseRandom = p;
        unison.drift = d;
        unison.mode = m;
        layoutDirty = true;
    }
}

// The flags do not affect the sound here; publishTelemetry passes them on.
void ZerozIzodaEngine::setStatusFlags (bool active, bool noteEnabled) noexcept
{
    zerozIzodaActive = active;
    noteGrainEnabled = noteEnabled;
}

void ZerozIzodaEngine::refreshLayout() noexcept
{
    if (! layoutDirty)
        return;

    computeUnisonLayout (unison, draws, layout);
    layoutDirty = false;
}

//==============================================================================
float ZerozIzodaEngine::nextUnit() noexcept
{
    // xorshift64*
    auto s = rngState;
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    rngState = s;
    // Takes the top 24 bits of the product, which a float holds exactly, so the result runs from 0
    // to 16777215/16777216 and never reaches 1.
    return (float) ((s * 0x2545F4914F6CDD1Dull) >> 40) * (1.0f / 16777216.0f);
}

ZerozIzodaEngine::Merged ZerozIzodaEngine::merge (const GrainParameters& p, const GrainModulation& m) noexcept
{
    Merged g;
    g.position = mergeOne (p.position, m.position, 0.5f, 0.0f, 1.0f);
    g.scanRate = mergeOne (p.scanRate, m.scanRate, 0.0f, -4.0f, 4.0f);
    g.sizeMs = mergeOne (p.sizeMs, m.sizeMs, 90.0f, 5.0f, 500.0f);
    // The lower limit of 0.25 also keeps renderBlock's divisions by the density away from 0.
    g.density = mergeOne (p.density, m.density, 12.0f, 0.25f, 120.0f);
    g.spray = mergeOne (p.spray, m.spray, 0.08f, 0.0f, 1.0f);
    g.pitchSpread = mergeOne (p.pitchSpread, m.pitchSpread, 0.0f, 0.0f, 24.0f);
    g.coherence = mergeOne (p.coherence, m.coherence, 0.72f, 0.0f, 1.0f);
    g.stereoField = mergeOne (p.stereoField, m.stereoField, 0.55f, 0.0f, 1.0f);
    g.anchor = mergeOne (p.anchor, m.anchor, 0.0f, 0.0f, 1.0f);
    // Direction, window and freeze take no modulation; the first two are clamped because they
    // select a case and a table.
    g.direction = juce::jlimit (0, 3, p.direction);
    g.window = juce::jlimit (0, kNumGrainWindows - 1, p.window);
    g.freeze = p.freeze;
    return g;
}

// Compares bytes, not values, so an unchanged NaN still counts as unchanged; a difference that
// means nothing, such as -0 against +0, merely costs another merge. The reference points into the
// engine and its contents change with the next merge.
const ZerozIzodaEngine::Merged& ZerozIzodaEngine::mergedFor (const GrainParameters& p, const GrainModulation& m) noexcept
{
    // The voice hands the same settings call after call while nothing moves them.
    if (! mergeKnown || std::memcmp (&p, &mergedParameters, sizeof (GrainParameters)) != 0
        || std::memcmp (&m, &mergedModulation, sizeof (GrainModulation)) != 0)
    {
        std::memcpy (&mergedParameters, &p, sizeof (GrainParameters));
        std::memcpy (&mergedModulation, &m, sizeof (GrainModulation));
        merged = merge (p, m);
        mergeKnown = true;
    }

    return merged;
}

void ZerozIzodaEngine::renderSample (float frequency, float regionStart, float regionEnd, int rootNote,
                                     const GrainParameters& parameters, const GrainModulation& modulation, float& left,
                                     float& right, double rate) noexcept
{
    renderBlock (frequency, regionStart, regionEnd, rootNote, parameters, modulation, &left, &right, 1, rate);
}

void ZerozIzodaEngine::renderBlock (float frequency, float regionStart, float regionEnd, int rootNote,
                                    const GrainParameters& parameters, const GrainModulation& modulation, float* left,
                                    float* right, int numSamples, double rate) noexcept
{
    if (numSamples <= 0)
        return;

    // Cleared before the early returns, so an unusable source leaves silence, and because the
    // grains are added onto the buffers.
    std::fill (left, left + numSamples, 0.0f);
    std::fill (right, right + numSamples, 0.0f);

    // An unusable rate is ignored and the last one stays in force.
    if (rate > 0.0 && std::isfinite (rate) && rate != sampleRate)
        setSampleRate (rate);

    if (! isUsable (source) || ! (sampleRate > 0.0))
        return;

    refreshLayout();
    const auto& p = mergedFor (parameters, modulation);

    // A density change keeps the time already waited in proportion.
    if (lastDensity > 0.0 && (double) p.density != lastDensity && spawnCountdown > 0.0)
    {
        // A wait of 1000 samples at density 10 becomes 500 at density 20.
        const auto scaled = spawnCountdown * lastDensity / (double) p.density;
        spawnCountdown = std::isfinite (scaled) ? juce::jmax (scaled, 0.0) : 0.0;
    }

    lastDensity = (double) p.density;

    const auto a = std::isfinite (regionStart) ? regionStart : 0.0f;
    const auto b = std::isfinite (regionEnd) ? regionEnd : 1.0f;
    // The ends may come in either order; from here on lo is at most hi, both within 0..1.
    const auto lo = (double) juce::jlimit (0.0f, 1.0f, juce::jmin (a, b));
    const auto hi = (double) juce::jlimit (0.0f, 1.0f, juce::jmax (a, b));

    // Has to come before the phase and countdown are copied into locals below. Grains already
    // sounding play on.
    if (resyncRequested)
    {
        scanPhase = 0.0;
        spawnCountdown = 0.0;
        resyncRequested = false;
    }

    // The grains render one at a time over the stretches between the
    // samples where a grain starts or a telemetry frame is due, so a
    // grain's samples come in a tight loop; each sample still sums its
    // grains in slot order, as a sample-by-sample render would. A spawn
    // only needs the stretch before it rendered when a grain might end in
    // it, as which slot is free depends on that; otherwise the new grain
    // joins the stretch from its first sample, and the stretch goes on.
    const auto telemetryOn = telemetryEnabled.load (std::memory_order_relaxed);
    auto stretchStart = 0;
    auto sureUntil = -1; // every sounding grain sounds on at this sample's start; -1 while not worked out

    // The scan's step per sample; below one pass per sample (any rate above 4 Hz), the wrapped phase
    // is next - floor (next) with the floor told by two comparisons instead of a call per sample.
    // The scan, the countdown and the sample count step in locals, so that each sample's step waits on the
    // last one's addition only, not on a store to the engine and its load; spawn and publishTelemetry read
    // the engine's own, so those are brought up to date first.
    const auto scanStep = (double) p.scanRate / sampleRate;
    const auto smallStep = std::abs (scanStep) < 1.0;
    auto phase = scanPhase;
    auto countdown = spawnCountdown;
    auto counter = sampleCounter;

    for (int i = 0; i < numSamples; ++i)
    {
        // Freezing holds the scan point only; grains keep starting there.
        if (! p.freeze)
        {
            auto next = phase + scanStep;

            // next - 1, next - (-1), or next itself: the same doubles as subtracting the wrap, 0 included.
            if (! smallStep)
                next -= std::floor (next);
            else if (next >= 1.0)
                next -= 1.0;
            else if (next < 0.0)
                next += 1.0;

            phase = next;
        }

        countdown -= 1.0;

        if (countdown <= 0.0)
        {
            // spawn reads the engine's scan phase, not the local one.
            scanPhase = phase;
            // The slots still stand as they were at stretchStart, so the count of sure samples is
            // taken from there.
            if (sureUntil < 0)
                sureUntil = stretchStart + samplesAllSureToSound (numSamples);

            // With a stretch from 0 and every grain sure for 300 samples, a grain due at 200 just
            // joins. One due at 400 first has samples 0 to 399 rendered, so that a slot freed in
            // between can be found.
            if (i > sureUntil)
            {
                renderGrains (left, right, stretchStart, i);
                stretchStart = i;
                sureUntil = i + samplesAllSureToSound (numSamples);
            }

            if (const auto slot = spawn (p, frequency, rootNote, lo, hi); slot >= 0)
            {
                // The new grain may be the first to end, so it can shorten the span in which no
                // slot comes free.
                sureUntil = juce::jmin (sureUntil, i + juce::jmin (samplesSureToSound (slots[(size_t) slot]), numSamples));

                // A grain that starts with the stretch needs no entry. Slots come free only in
                // renderGrains, which also empties the list, so a slot cannot be entered twice.
                if (i > stretchStart)
                    entries[(size_t) entryCount++] = { slot, i };
            }

            // Drawn even when the grain was dropped, so the timing goes on. At 48000 Hz, density
            // 12, coherence 0.72 and a draw of 0.5, the jitter is 1.0308 and the wait 4123.2
            // samples: the next grain is due 4124 samples on. The minimum of 1 limits the engine
            // to one grain per sample.
            const auto jitter = 1.0 + (double) nextBipolar() * (1.0 - (double) p.coherence) * 0.22;
            countdown = juce::jmax (1.0, sampleRate / juce::jmax ((double) p.density, 0.25) * jitter);
        }

        ++counter;

        if (telemetryOn && counter % (std::uint64_t) kGrainTelemetryInterval == 0)
        {
            // The frame describes the state after this sample, so the engine's fields and the
            // slots are brought up to it first. The sure span belonged to the old stretch and is
            // worked out again when a spawn needs it.
            scanPhase = phase;
            sampleCounter = counter;
            renderGrains (left, right, stretchStart, i + 1);
            stretchStart = i + 1;
            sureUntil = -1;
            publishTelemetry (p, lo, hi - lo);
        }
    }

    // The next block continues from these; the last stretch may be empty if telemetry was due on
    // the final sample.
    scanPhase = phase;
    spawnCountdown = countdown;
    sampleCounter = counter;
    renderGrains (left, right, stretchStart, numSamples);

    DSP::zeroNonFinite (left, numSamples);
    DSP::zeroNonFinite (right, numSamples);
}

// Adds samples begin up to, but not including, end to the buffers and moves the slots on to end.
// The entries belong to this stretch alone, so they are dropped afterwards.
void ZerozIzodaEngine::renderGrains (float* left, float* right, int begin, int end) noexcept
{
    if (end > begin)
    {
        const auto& sample = *source;
        GrainSource read;
        read.left = sample.buffer.getReadPointer (0);
        // A mono sample feeds both sides; the buffer's own channel count is checked too before
        // channel 1 is read.
        read.right = sample.numChannels == 2 && sample.buffer.getNumChannels() >= 2 ? sample.buffer.getReadPointer (1) : read.left;
        read.frames = readableFrames (sample);
        // 5 ms in output samples, 240 at 48000 Hz, and never less than one sample.
        read.fadeSamples = juce::jmax (sampleRate * 0.005, 1.0);

        read.windows = windowTables;
        read.wide = Simd::activeKernels() == Simd::KernelSet::avx2;
        read.windowRamp = windowRamp.values();
        read.rampLength = windowRamp.length();
        read.rampWindow = windowRamp.window();

        activeCount -= renderGrainStretches (slots.data(), kNumGrainSlots, read, left, right, begin, end, entries.data(), entryCount);
    }

    entryCount = 0;
}

// With no grain sounding, the whole of atMost is sure.
int ZerozIzodaEngine::samplesAllSureToSound (int atMost) const noexcept
{
    auto least = atMost;

    for (const auto& slot : slots)
        if (slot.active)
            least = juce::jmin (least, samplesSureToSound (slot));

    return least;
}

// Starts a grain in the lowest free slot and returns its index, or -1 when none starts. Sounding
// grains are never cut short to make room. The random draws happen in a fixed order (position,
// direction if random, pitch, pan); reordering them would change how a given seed sounds.
int ZerozIzodaEngine::spawn (const Merged& p, float frequency, int rootNote, double lo, double hi) noexcept
{
    GrainSlot* slot = nullptr;

    for (auto& candidate : slots)
    {
        if (! candidate.active)
        {
            slot = &candidate;
            break;
        }
    }

    const auto frames = readableFrames (*source);

    if (slot == nullptr || frames <= 1 || ! std::isfinite (frequency) || ! (frequency > 0.0f))
    {
        ++droppedCount;
        // Dropped grains count as attempts too, so the turn of the unison voices and the
        // alternating direction move on.
        ++spawnAttempts;
        return -1;
    }

    const auto k = spawnAttempts;
    // The voices take turns: with three, attempts 0, 1, 2, 3 use voices 0, 1, 2, 0. The minimum of
    // 1 prevents a modulo by 0.
    const auto& entry = layout.voices[(size_t) (k % (std::uint64_t) juce::jmax (layout.count, 1))];
    const auto width = juce::jmax (hi - lo, 0.0);

    // The scan point, pulled towards the nearest transient by the anchor.
    auto u = (double) fract ((float) scanPhase + p.position) * width + lo;
    const auto& anchors = source->transientPositions;

    if (p.anchor > 0.0f && source->transientsAnalysed && ! anchors.empty())
    {
        // A linear search; between two equally near transients the earlier in the list wins.
        auto nearest = (double) anchors.front();

        for (const auto a : anchors)
            if (std::abs ((double) a - u) < std::abs (nearest - u))
                nearest = (double) a;

        // With u at 0.40, the nearest transient at 0.50 and an anchor of 0.5, the point moves to
        // 0.45.
        u = juce::jlimit (0.0, 1.0, u + (nearest - u) * (double) p.anchor);
    }

    // Back to a position within the region, which also stops an anchor outside it at the region's
    // edge. A region of almost no width uses its start instead of dividing by nearly 0.
    const auto w = width > 1e-6 ? juce::jlimit (0.0, 1.0, (u - lo) / width) : 0.0;
    const auto c = (1.0f - p.coherence) * 0.8f + 0.2f; // how much randomness survives coherence
    // The spray is a share of the region's width and stops at its edges rather than wrapping. At
    // coherence 0.72, c is 0.424, so a spray of 0.08 and a draw of 0.5 move the point by about
    // 0.017 of the width.
    const auto q = juce::jlimit (0.0, 1.0, w + (double) (nextBipolar() * p.spray * c)) * width + lo;

    auto reversed = false;

    switch (p.direction)
    {
        case 1: reversed = true; break;
        case 2: reversed = (k & 1) != 0; break;
        case 3: reversed = nextUnit() >= 0.5f; break;
        default: break;
    }

    const auto rootHz = 440.0 * std::pow (2.0, ((double) rootNote - 69.0) / 12.0);
    const auto sourceRate = std::isfinite (source->sampleRate) && source->sampleRate > 0.0 ? source->sampleRate : 44100.0;
    const auto spread = (double) (nextBipolar() * p.pitchSpread * ((1.0f - p.coherence) * 0.75f + 0.25f));
    // A 440 Hz note on root 57 (220 Hz) gives 2, and a 44100 Hz source played at 48000 Hz brings
    // that to 1.8375 frames per sample. The random spread is in semitones, and a quarter of it
    // remains at full coherence.
    auto increment = (double) frequency / rootHz * (sourceRate / sampleRate) * (double) entry.ratio * std::exp2 (spread / 12.0);

    if (reversed)
        increment = -increment;

    // Extreme notes can underflow to 0 or overflow; the grain then plays at one frame per sample.
    if (increment == 0.0 || ! std::isfinite (increment))
        increment = reversed ? -1.0 : 1.0;

    const auto maxLength = (long long) std::ceil (sampleRate * 0.5);
    // 90 ms at 48000 Hz is 4320 samples. The upper limit matches the 500 ms that merge allows.
    const auto length = (int) juce::jlimit (1ll, maxLength, (long long) std::llround ((double) p.sizeMs * 0.001 * sampleRate));

    // The random pan and the unison voice's own place add up and are clamped to -1..1. The angle
    // then runs from 0 to a quarter turn, so the power stays equal across the field: the centre
    // gives both sides a gain of 1, hard left gives 1.414 and 0.
    const auto x = juce::jlimit (-1.0f, 1.0f, nextBipolar() * p.stereoField * c + (entry.panRight - entry.panLeft) * kHalfSqrtTwo);
    const auto angle = (x + 1.0f) * kQuarterPi;

    const auto last = (double) (frames - 1);
    slot->active = true;
    // Positions from 0 to 1 map onto frames 0 to frames - 1, so 1 is the last frame and not one
    // past it.
    slot->position = q * last;
    slot->increment = increment;
    slot->regionStart = lo * last;
    slot->regionEnd = hi * last;
    slot->length = slot->remaining = length;
    slot->age = 0;
    slot->gainLeft = std::cos (angle) * kSqrtTwo;
    slot->gainRight = std::sin (angle) * kSqrtTwo;
    // Overlapping grains add up: their level falls with the square root of the overlap.
    slot->amplitude = entry.amplitude / std::sqrt (juce::jmax (p.density * p.sizeMs * 0.001f, 1.0f));
    slot->startNorm = (float) q;
    slot->window = p.window;
    slot->runsFor = 0;
    windowRamp.noteGrainStart (length, p.window);
    ++activeCount;
    ++spawnedCount;
    ++spawnAttempts;
    return (int) (slot - slots.data());
}

// Expects the caller to have rendered up to the current sample and stored the scan phase and
// sample count.
void ZerozIzodaEngine::publishTelemetry (const Merged& p, double lo, double width) noexcept
{
    GrainTelemetry frame;
    frame.sampleCounter = sampleCounter;
    frame.spawnedCount = spawnedCount;
    frame.droppedCount = droppedCount;
    // The plain scan point, before anchor and spray move single grains.
    frame.scanPosition = (float) ((double) juce::jlimit (0.0f, 1.0f, fract ((float) scanPhase + p.position)) * width + lo);
    frame.fill = juce::jlimit (0.0f, 1.0f, (float) activeCount / (float) kNumGrainSlots);
    frame.anchor = p.anchor;
    frame.activeCount = activeCount;
    frame.frozen = p.freeze;
    frame.anchorsReady = source != nullptr && source->transientsAnalysed;
    frame.zerozIzodaActive = zerozIzodaActive;
    frame.noteGrainEnabled = noteGrainEnabled;

    const auto halfSecond = (float) juce::jmax (sampleRate * 0.5, 1.0);

    for (const auto& slot : slots)
    {
        // Grains beyond the frame's capacity are left out in slot order; activeCount still
        // includes them.
        if (! slot.active || frame.grainCount >= kNumTelemetryGrains)
            continue;

        auto& g = frame.grains[(size_t) frame.grainCount++];
        g.start = slot.startNorm;
        g.progress = 1.0f - (float) slot.remaining / (float) juce::jmax (slot.length, 1);
        g.length = juce::jlimit (0.0f, 1.0f, (float) slot.length / halfSecond);
        // Gives the sine of the pan angle minus its cosine: 0 at the centre and 1 or -1 at the
        // edges, but not linear between, as a pan of 0.5 reads about 0.54.
        g.pan = juce::jlimit (-1.0f, 1.0f, (slot.gainRight - slot.gainLeft) * kHalfSqrtTwo);
    }

    telemetry.publish (frame);
}
} // namespace OMBRIX::Oscillators
