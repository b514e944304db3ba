/*
    The range kinds of the float parameters. Every family describes its
    ranges with these few forms, so a range reads the same in every table and
    turns into a juce::NormalisableRange<float> in one place:
      continuous   a to b, linear, no step
      stepped      a to b, linear, values snap to a + k * step
      skewed       a to b with a fixed skew k: v = a + (b - a) * p^(1/k)
      centred      a to b with the skew chosen so that the centre value sits
                   at the normalised position 0.5
      logarithmic  a to b, v = a * (b / a)^p, only clamped, never snapped
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Parameters
{
/** A float parameter's range, described by its kind and its numbers. */
struct RangeSpec
{
    enum class Mapping
    {
        linear,
        fixedSkew,
        centred,
        logarithmic
    };

    Mapping mapping;
    float start;    ///< lower end of the range, in the parameter's unit
    float end;      ///< upper end of the range, in the parameter's unit
    float interval; ///< snapping step; 0 for a continuous range
    float shape;    ///< the skew (fixedSkew) or the centre value (centred); unused otherwise

    /** a to b, linear, continuous. */
    static constexpr RangeSpec continuous (float a, float b) { return { Mapping::linear, a, b, 0.0f, 1.0f }; }

    /** a to b, linear, snapping to steps of s from a. */
    static constexpr RangeSpec stepped (float a, float b, float s) { return { Mapping::linear, a, b, s, 1.0f }; }

    /** a to b with step s and the fixed skew k. */
    static constexpr RangeSpec skewed (float a, float b, float s, float k) { return { Mapping::fixedSkew, a, b, s, k }; }

    /** a to b with step s (0 for none), the value c at the middle of the normalised range. */
    static constexpr RangeSpec centred (float a, float b, float c, float s = 0.0f) { return { Mapping::centred, a, b, s, c }; }

    /** a to b on a logarithmic scale, with no step. */
    static constexpr RangeSpec logarithmic (float a, float b) { return { Mapping::logarithmic, a, b, 0.0f, 1.0f }; }

    /** The JUCE range object for this description. */
    juce::NormalisableRange<float> toNormalisableRange() const;
};

/** 0 to 1 in hundredths: the range of the levels, amounts and mixes that have no other. */
inline constexpr RangeSpec kUnitRange = RangeSpec::stepped (0.0f, 1.0f, 0.01f);
} // namespace OMBRIX::Parameters
