// Reads of a range material (see ForgeParentMaterialEngine.h): where a
// position and a read phase fall, the four level tables a read takes, and
// their Catmull-Rom values for one sample; ForgeMaterialRun reads many samples
// side by side with the same operations in the same order, so both give the
// same values to the bit.
#pragma once

#include "engine/forge/ForgeMaterialRun.h"
#include "engine/forge/ForgeParentMaterialEngine.h"

#include <cmath>
#include <xmmintrin.h>

namespace obdna::forge::reads
{
// floor as an integer; a read phase is almost always 0..1, where truncation gives it without a call.
inline int floorToInt (float x) noexcept
{
    return x >= 0.0f ? (int) x : (int) std::floor (x);
}

// Where a level's table is read at a phase: the first of its four points and the fraction.
struct LevelRead
{
    int first;
    float t;
};

inline LevelRead levelRead (int level, float phase) noexcept
{
    const auto n = forgeLevelLength (level);
    const auto scaled = (float) n * phase;
    const auto i = juce::jmin (n - 1, floorToInt (scaled));
    return { i, scaled - (float) i };
}

// The Catmull-Rom reads of four level tables at once, each times its level's gain, in the order of
// operations of the one-at-a-time read:
// p1 + 0.5 t ((p2 - p0) + t ((((2 p0 - 5 p1) + 4 p2) - p3) + t ((3 (p1 - p2) + p3) - p0))).
inline __m128 readFourLevels (const float* const* points, __m128 t, __m128 gains) noexcept
{
    auto p0 = _mm_loadu_ps (points[0]), p1 = _mm_loadu_ps (points[1]);
    auto p2 = _mm_loadu_ps (points[2]), p3 = _mm_loadu_ps (points[3]);
    _MM_TRANSPOSE4_PS (p0, p1, p2, p3);
    const auto inner = _mm_sub_ps (_mm_add_ps (_mm_mul_ps (_mm_set1_ps (3.0f), _mm_sub_ps (p1, p2)), p3), p0);
    const auto middle = _mm_sub_ps (_mm_add_ps (_mm_sub_ps (_mm_mul_ps (_mm_set1_ps (2.0f), p0), _mm_mul_ps (_mm_set1_ps (5.0f), p1)),
                                                _mm_mul_ps (_mm_set1_ps (4.0f), p2)),
                                    p3);
    const auto outer = _mm_add_ps (_mm_sub_ps (p2, p0), _mm_mul_ps (t, _mm_add_ps (middle, _mm_mul_ps (t, inner))));
    const auto value = _mm_add_ps (p1, _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (0.5f), t), outer));
    return _mm_mul_ps (value, gains);
}

// Where a material position falls: the first of the two frames read and the blend towards the second.
struct FramePosition
{
    int frame;
    float u;
};

inline FramePosition framePosition (float position) noexcept
{
    const auto x = juce::jlimit (0.0f, 1.0f, position) * (float) (kForgeMaterialFrames - 1);
    const auto frame = juce::jmin (floorToInt (x), kForgeMaterialFrames - 2);
    return { frame, x - (float) frame };
}

// The four level tables a read takes (levels l and l2 of frames f and f + 1) with their gains; they hold
// for as long as the frame and the level pair do, so a voice finds them once for many samples.
using MaterialSpot = ForgeRunTables;

inline MaterialSpot materialSpot (const ForgeRangeMaterial& material, int frame, int level, int level2) noexcept
{
    return { { material.levelTable (frame, level), material.levelTable (frame, level2), material.levelTable (frame + 1, level),
               material.levelTable (frame + 1, level2) },
             { material.gain (frame, level), material.gain (frame, level2), material.gain (frame + 1, level),
               material.gain (frame + 1, level2) } };
}

// The value at the reads a (level l) and b (level l2): the levels blended by weight (1 = l alone), then the frames by u.
inline float spotValue (const MaterialSpot& spot, LevelRead a, LevelRead b, float weight, float u) noexcept
{
    // Both levels of both frames are read side by side; a blend that does not need a read drops it.
    const float* const points[] = { spot.tables[0] + a.first, spot.tables[1] + b.first, spot.tables[2] + a.first, spot.tables[3] + b.first };
    alignas (16) float read[4];
    _mm_store_ps (read, readFourLevels (points, _mm_setr_ps (a.t, b.t, a.t, b.t), _mm_loadu_ps (spot.gains)));

    const auto blend = [weight] (float main, float narrower)
    { return weight >= 1.0f ? main : narrower + (main - narrower) * weight; };
    const auto v = blend (read[0], read[1]);

    if (u <= 0.0f)
        return v;

    return v + (blend (read[2], read[3]) - v) * u;
}

} // namespace obdna::forge::reads
