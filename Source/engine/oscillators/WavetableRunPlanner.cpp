// Read plans of a wavetable run; see WavetableRunPlanner.h.
#include "engine/oscillators/WavetableRunPlanner.h"

#include "engine/wavetable/WavetableReaders.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Oscillators
{
namespace
{
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float crossfadeBand = 1.4142135f;

// What a lane reads when the read gives 0 (no frames, a frame of the wrong size, a lane without a voice).
const float silence[4] {};

float below (float x) noexcept { return std::nextafter (x, -infinity); }
float above (float x) noexcept { return std::nextafter (x, infinity); }

// What a lane reads besides a level (whose index it gives otherwise).
constexpr int8_t plainFrames = -1, silent = -2;

struct Read
{
    const float* frames[2];
    float length;
    int32_t mask;
    const float* guarded[2]; // the frames' guarded copies, or null
    int8_t source;           // the level's index, plainFrames or silent
};

Read silentRead() noexcept { return { { silence, silence }, 1.0f, 0, { nullptr, nullptr }, silent }; }

// Frame f of a level's guarded copy in the set, or null where the level has none.
const float* guardedFrame (const WavetableSet& set, const WavetableMipLevel& level, size_t f) noexcept
{
    const auto stride = (size_t) level.length + 4;
    const auto numFrames = set.frames.size();

    if (level.guardedStart < 0 || (size_t) level.guardedStart + stride * numFrames > set.guardedLevels.size() || f >= numFrames)
        return nullptr;

    return set.guardedLevels.data() + (size_t) level.guardedStart + f * stride;
}

Read levelRead (const WavetableSet& set, const WavetableMipLevel& level, size_t k, size_t k1) noexcept
{
    const auto* base = level.samples.data();
    return { { base + k * (size_t) level.length, base + k1 * (size_t) level.length },
             (float) level.length,
             level.mask,
             { guardedFrame (set, level, k), guardedFrame (set, level, k1) },
             (int8_t) (&level - set.mipLevels.data()) };
}

Read frameRead (const WavetableSet& set, size_t k, size_t k1) noexcept
{
    if (set.frames[k].size() != (size_t) OMBRIX::kWavetableFrameSize || set.frames[k1].size() != (size_t) OMBRIX::kWavetableFrameSize)
        return silentRead();

    return { { set.frames[k].data(), set.frames[k1].data() }, (float) OMBRIX::kWavetableFrameSize, OMBRIX::kWavetableFrameMask, { nullptr, nullptr }, plainFrames };
}

// The read that a lane's source gives at frames k and k1.
Read readOf (const WavetableSet& set, int8_t source, size_t k, size_t k1) noexcept
{
    if (source >= 0 && (size_t) source < set.mipLevels.size())
        return levelRead (set, set.mipLevels[(size_t) source], k, k1);

    return source == plainFrames ? frameRead (set, k, k1) : silentRead();
}

void setPrimary (WavetableRunPlan& plan, size_t i, const Read& primary) noexcept
{
    plan.primary[0][i] = primary.frames[0];
    plan.primary[1][i] = primary.frames[1];
    plan.primaryLength[i] = primary.length;
    plan.primaryMask[i] = primary.mask;
    plan.primaryGuarded[0][i] = primary.guarded[0];
    plan.primaryGuarded[1][i] = primary.guarded[1];
    plan.primarySource[i] = primary.source;
}

void setSecondary (WavetableRunPlan& plan, size_t i, const Read& secondary) noexcept
{
    plan.secondary[0][i] = secondary.frames[0];
    plan.secondary[1][i] = secondary.frames[1];
    plan.secondaryLength[i] = secondary.length;
    plan.secondaryMask[i] = secondary.mask;
    plan.secondaryGuarded[0][i] = secondary.guarded[0];
    plan.secondaryGuarded[1][i] = secondary.guarded[1];
    plan.secondarySource[i] = secondary.source;
}

void setLane (WavetableRunPlan& plan, int lane, const Read& primary, float low, float high) noexcept
{
    const auto i = (size_t) lane;
    plan.lowHeadroom[i] = low;
    plan.highHeadroom[i] = high;
    setPrimary (plan, i, primary);
    setSecondary (plan, i, silentRead());
    plan.fadeStart[i] = 0.0f;
    plan.fadeSpan[i] = 1.0f;
    plan.crossfades[i] = 0.0f;
}

bool isCrossfade (const WavetableRunPlan& plan, int lane) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, &plan.crossfades[lane], sizeof (bits));
    return bits != 0;
}

// Each pointer as an offset in floats from the base, where every one the run reads lies within
// 2^30 floats of it (the gathers scale a signed 32-bit index by four).
bool offsetsFrom (const float* base, const float* const* frames, int32_t* offsets, int count = kWavetableRunLanes) noexcept
{
    constexpr auto reach = (intptr_t) 1 << 30;
    const auto from = (intptr_t) base;

    for (int lane = 0; lane < count; ++lane)
    {
        const auto bytes = (intptr_t) frames[lane] - from;

        if (bytes % (intptr_t) sizeof (float) != 0 || bytes / (intptr_t) sizeof (float) > reach || bytes / (intptr_t) sizeof (float) < -reach)
            return false;

        offsets[lane] = (int32_t) (bytes / (intptr_t) sizeof (float));
    }

    return true;
}

// Each lane's guarded frames as offsets from the base; the lanes whose two frames both have one within reach.
uint32_t guardedOffsetsFrom (const float* base, const float* const (*frames)[kWavetableRunLanes], int32_t (*offsets)[kWavetableRunLanes]) noexcept
{
    uint32_t lanes = 0;

    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
    {
        const float* const pointers[] = { frames[0][lane], frames[1][lane] };
        int32_t found[2] {};

        if (base == nullptr || pointers[0] == nullptr || pointers[1] == nullptr || ! offsetsFrom (base, pointers, found, 2))
            found[0] = found[1] = 0;
        else
            lanes |= 1u << lane;

        offsets[0][lane] = found[0];
        offsets[1][lane] = found[1];
    }

    return lanes;
}

void planOffsets (WavetableRunPlan& plan) noexcept
{
    plan.guardedPrimaryLanes = guardedOffsetsFrom (plan.guardedBase, plan.primaryGuarded, plan.guardedPrimaryOffset);
    plan.guardedSecondaryLanes = plan.anyCrossfade ? guardedOffsetsFrom (plan.guardedBase, plan.secondaryGuarded, plan.guardedSecondaryOffset) : 0;

    plan.base = plan.primary[0][0];
    plan.offsetsFit = offsetsFrom (plan.base, plan.primary[0], plan.primaryOffset[0]) && offsetsFrom (plan.base, plan.primary[1], plan.primaryOffset[1]);

    // Without a crossfade the secondary frames are never read (and point at silence).
    if (plan.anyCrossfade)
        plan.offsetsFit = plan.offsetsFit && offsetsFrom (plan.base, plan.secondary[0], plan.secondaryOffset[0])
                          && offsetsFrom (plan.base, plan.secondary[1], plan.secondaryOffset[1]);
    else
        for (auto* offsets : { plan.secondaryOffset[0], plan.secondaryOffset[1] })
            std::fill (offsets, offsets + kWavetableRunLanes, 0);
}

// The two frames around the morph position, as the voice read finds them, and the fraction between them.
std::pair<size_t, size_t> framesAround (const WavetableSet& set, float morph, float& fraction) noexcept
{
    const auto numFrames = set.frames.size();
    const auto m = juce::jlimit (0.0f, 1.0f, std::isfinite (morph) ? morph : 0.0f);
    const auto x = (float) (numFrames - 1) * m;
    const auto k = (size_t) x;
    fraction = x - (float) k;
    return { k, std::min (k + 1, numFrames - 1) };
}

// Level's frames k and k1 blended at morph fraction m, point by point as the
// per-sample read blends them, as a guarded copy.
void blendLevel (const WavetableMipLevel& level, size_t k, size_t k1, float m, float* out) noexcept
{
    const auto n = level.length;
    const auto mask = level.mask;
    const auto* a = level.samples.data() + k * (size_t) n;
    const auto* b = level.samples.data() + k1 * (size_t) n;
    const auto point = [a, b, m, mask] (int j)
    {
        const auto p = a[j & mask];
        return p + (b[j & mask] - p) * m;
    };

    out[0] = point (n - 1);

    for (int j = 0; j < n; ++j)
        out[j + 1] = point (j);

    for (int j = 0; j < 3; ++j)
        out[n + 1 + j] = point (j);
}

// Where every lane reads levels whose blends fit, points the lanes' guarded
// frames at the blends, so that a read loads one copy instead of two frames.
// Blends made of the same frames at the same morph are kept from plan to
// plan: a lane crossing into the next level blends that level only.
void useBlends (WavetableRunPlan& plan, const WavetableSet& set, size_t k, size_t k1) noexcept
{
    plan.blended = false;
    auto& blends = plan.blends;
    const auto& levels = set.mipLevels;
    const auto reads = plan.anyCrossfade ? 2 : 1;
    int levelOf[2][kWavetableRunLanes] {};
    uint32_t needed = 0;

    for (int r = 0; r < reads; ++r)
    {
        for (int lane = 0; lane < kWavetableRunLanes; ++lane)
        {
            const int level = (r == 0 ? plan.primarySource : plan.secondarySource)[lane];

            if (level < 0 || (size_t) level >= levels.size() || level >= kWavetableRunBlendLevels)
                return;

            levelOf[r][lane] = level;
            needed |= 1u << level;
        }
    }

    if (blends.set != &set || blends.firstFrame != k || blends.secondFrame != k1 || ! (blends.morphFraction == plan.morphFraction))
    {
        blends.levels = 0;
        blends.used = 0;
        blends.set = &set;
        blends.firstFrame = k;
        blends.secondFrame = k1;
        blends.morphFraction = plan.morphFraction;
    }

    const auto floatsFor = [&levels] (uint32_t which)
    {
        auto floats = 0;

        for (size_t i = 0; i < levels.size() && i < (size_t) kWavetableRunBlendLevels; ++i)
            if ((which >> i) & 1u)
                floats += levels[i].length + 4;

        return floats;
    };

    // Blends no lane reads any more make room where the new ones do not fit.
    if (blends.used + floatsFor (needed & ~blends.levels) > kWavetableRunBlendFloats)
    {
        blends.levels = 0;
        blends.used = 0;
    }

    if (blends.used + floatsFor (needed & ~blends.levels) > kWavetableRunBlendFloats)
        return;

    for (size_t i = 0; i < levels.size() && i < (size_t) kWavetableRunBlendLevels; ++i)
    {
        if (((needed & ~blends.levels) >> i) & 1u)
        {
            blendLevel (levels[i], k, k1, plan.morphFraction, blends.frames + blends.used);
            blends.start[i] = blends.used;
            blends.used += levels[i].length + 4;
            blends.levels |= 1u << i;
        }
    }

    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
    {
        const auto i = (size_t) lane;
        plan.primaryGuarded[0][i] = plan.primaryGuarded[1][i] = blends.frames + blends.start[levelOf[0][lane]];

        if (reads == 2)
            plan.secondaryGuarded[0][i] = plan.secondaryGuarded[1][i] = blends.frames + blends.start[levelOf[1][lane]];
    }

    plan.guardedBase = blends.frames;
    plan.blended = true;
}

float allBits() noexcept
{
    const auto bits = ~0u;
    float mask;
    std::memcpy (&mask, &bits, sizeof (mask));
    return mask;
}

// The choice of readWavetableVoiceSample for headroom h, with the range of h it holds for.
void planLane (WavetableRunPlan& plan, int lane, const WavetableSet& set, size_t k, size_t k1, float h) noexcept
{
    const auto numFrames = set.frames.size();
    const auto& levels = set.mipLevels;

    if (! set.mipsBuilt || levels.empty())
    {
        setLane (plan, lane, frameRead (set, k, k1), -infinity, infinity);
        return;
    }

    // The first level whose harmonic limit fits the headroom, else the last.
    const auto last = levels.size() - 1;
    auto i = last;
    auto found = false;

    for (size_t level = 0; level < levels.size(); ++level)
    {
        if ((float) levels[level].harmonicLimit <= h)
        {
            i = level;
            found = true;
            break;
        }
    }

    const auto low = found ? (float) levels[i].harmonicLimit : -infinity;
    const auto high = found ? (i == 0 ? infinity : below ((float) levels[i - 1].harmonicLimit))
                            : below ((float) levels[last].harmonicLimit);

    if (! isReadableMipLevel (levels[i], numFrames))
    {
        setLane (plan, lane, frameRead (set, k, k1), low, high);
        return;
    }

    const auto j = std::min (i + 1, last);

    if (j == i || ! isReadableMipLevel (levels[j], numFrames))
    {
        setLane (plan, lane, levelRead (set, levels[i], k, k1), low, high);
        return;
    }

    const auto o = (float) std::max (levels[i].harmonicLimit, 1);
    const auto top = o * crossfadeBand;

    if (h <= o)
    {
        setLane (plan, lane, levelRead (set, levels[j], k, k1), low, std::min (o, high));
        return;
    }

    if (h >= top)
    {
        setLane (plan, lane, levelRead (set, levels[i], k, k1), std::max (top, low), high);
        return;
    }

    // The half octave above level i's limit: level j fades into level i.
    setLane (plan, lane, levelRead (set, levels[j], k, k1), std::max (above (o), low), std::min (below (top), high));
    const auto l = (size_t) lane;
    setSecondary (plan, l, levelRead (set, levels[i], k, k1));
    plan.fadeStart[l] = o;
    plan.fadeSpan[l] = top - o;
    plan.crossfades[l] = allBits();
    plan.anyCrossfade = true;
}
} // namespace

void planWavetableRun (WavetableRunPlan& plan, const WavetableSet& set, float morph, const float* headroom, int lanes, bool blend) noexcept
{
    plan.anyCrossfade = false;
    plan.blended = false;
    plan.blendsTried = blend;
    const auto numFrames = set.frames.size();
    plan.silent = numFrames == 0;
    plan.guardedBase = set.guardedLevels.empty() ? nullptr : set.guardedLevels.data();

    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
        setLane (plan, lane, silentRead(), -infinity, infinity);

    if (plan.silent)
    {
        plan.morphFraction = 0.0f;
        plan.morphFrames[0] = plan.morphFrames[1] = ~0u;
        planOffsets (plan);
        return;
    }

    const auto [k, k1] = framesAround (set, morph, plan.morphFraction);
    plan.morphFrames[0] = (uint32_t) k;
    plan.morphFrames[1] = (uint32_t) k1;

    const auto planned = std::clamp (lanes, 1, kWavetableRunLanes);

    for (int lane = 0; lane < planned; ++lane)
        planLane (plan, lane, set, k, k1, headroom[lane]);

    // Reads whose results are not used point at frames the others read, so
    // the lanes of a register often share their frames: lanes without a
    // voice read as the first lane does, and lanes without a crossfade read
    // the crossfade of the first lane that has one.
    auto fade = -1;

    for (int lane = 0; lane < planned && fade < 0; ++lane)
        if (isCrossfade (plan, lane))
            fade = lane;

    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
    {
        const auto i = (size_t) lane;

        if (lane >= planned)
        {
            plan.primary[0][i] = plan.primary[0][0];
            plan.primary[1][i] = plan.primary[1][0];
            plan.primaryLength[i] = plan.primaryLength[0];
            plan.primaryMask[i] = plan.primaryMask[0];
            plan.primaryGuarded[0][i] = plan.primaryGuarded[0][0];
            plan.primaryGuarded[1][i] = plan.primaryGuarded[1][0];
            plan.primarySource[i] = plan.primarySource[0];
        }

        if (fade >= 0 && (lane >= planned || ! isCrossfade (plan, lane)))
        {
            const auto f = (size_t) fade;
            plan.secondary[0][i] = plan.secondary[0][f];
            plan.secondary[1][i] = plan.secondary[1][f];
            plan.secondaryLength[i] = plan.secondaryLength[f];
            plan.secondaryMask[i] = plan.secondaryMask[f];
            plan.secondaryGuarded[0][i] = plan.secondaryGuarded[0][f];
            plan.secondaryGuarded[1][i] = plan.secondaryGuarded[1][f];
            plan.secondarySource[i] = plan.secondarySource[f];
        }
    }

    if (blend)
        useBlends (plan, set, k, k1);

    planOffsets (plan);
}

void moveWavetableRunMorph (WavetableRunPlan& plan, const WavetableSet& set, float morph) noexcept
{
    const auto wasBlended = plan.blended;
    plan.silent = set.frames.empty();
    plan.blended = false;
    plan.blendsTried = false;
    plan.guardedBase = set.guardedLevels.empty() ? nullptr : set.guardedLevels.data();

    if (plan.silent)
    {
        plan.morphFraction = 0.0f;
        plan.morphFrames[0] = plan.morphFrames[1] = ~0u;
        planOffsets (plan);
        return;
    }

    float fraction;
    const auto [k, k1] = framesAround (set, morph, fraction);
    plan.morphFraction = fraction;

    // Between the same two frames only the fraction moves.
    if (! wasBlended && plan.morphFrames[0] == k && plan.morphFrames[1] == k1)
        return;

    plan.morphFrames[0] = (uint32_t) k;
    plan.morphFrames[1] = (uint32_t) k1;

    for (size_t i = 0; i < (size_t) kWavetableRunLanes; ++i)
    {
        setPrimary (plan, i, readOf (set, plan.primarySource[i], k, k1));

        if (plan.secondarySource[i] != silent)
            setSecondary (plan, i, readOf (set, plan.secondarySource[i], k, k1));
    }

    planOffsets (plan);
}

void blendWavetableRunPlan (WavetableRunPlan& plan, const WavetableSet& set) noexcept
{
    // A plan of no frames (silent or cleared) has nothing to blend.
    if (plan.blendsTried || plan.silent || plan.morphFrames[0] == ~0u)
        return;

    plan.blendsTried = true;
    useBlends (plan, set, plan.morphFrames[0], plan.morphFrames[1]);

    if (plan.blended)
        planOffsets (plan);
}

void clearWavetableRunPlan (WavetableRunPlan& plan) noexcept
{
    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
        setLane (plan, lane, silentRead(), infinity, -infinity);

    plan.anyCrossfade = false;
    plan.silent = false;
    plan.morphFraction = 0.0f;
    plan.guardedBase = nullptr;
    plan.blended = false;
    plan.blendsTried = false;
    plan.morphFrames[0] = plan.morphFrames[1] = ~0u;
    plan.blends.levels = 0;
    plan.blends.used = 0;
    plan.blends.set = nullptr;
    planOffsets (plan);
}
} // namespace OMBRIX::Oscillators
