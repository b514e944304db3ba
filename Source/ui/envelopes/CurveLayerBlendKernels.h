/*
    The wide form of the curve layers' blend (CurveLayerBlend.cpp): four
    pixels of an RGB row under the three layers at once. It lives in a unit
    built for AVX2 and is called only on processors that have it, so this
    header holds nothing but plain types.
*/
#pragma once

#include <cstdint>

namespace OMBRIX::Envelopes
{
/** Pixels from..to of a row (sixteen at a time) under the area, glow and line layers, whose coverage
    rows (null: not drawn) and spread sources are given in that order; the same arithmetic as the
    baseline blend, bit for bit. */
void blendSixteensAvx2 (uint8_t* pixels, int from, int to, const uint8_t* const rows[3], const uint64_t sources[3]) noexcept;
} // namespace OMBRIX::Envelopes
