/*
    Turns a RangeSpec into JUCE's range object. The centred kind relies on
    JUCE's own skew-from-centre rule (skew = ln 0.5 / ln ((c - a) / (b - a)),
    in single precision), so hosts and the editor see exactly the skew that
    JUCE would compute. The logarithmic kind replaces the skew by two remap
    functions and keeps JUCE's default snapping, which only clamps because
    the interval is 0.
*/
#include "engine/parameters/ParameterRanges.h"

#include <cmath>

namespace OMBRIX::Parameters
{
namespace
{
juce::NormalisableRange<float> makeLogarithmicRange (float start, float end)
{
    return { start, end,
             [] (float a, float b, float proportion)
             {
                 return a * std::pow (b / a, juce::jlimit (0.0f, 1.0f, proportion));
             },
             [] (float a, float b, float value)
             {
                 return std::log (juce::jlimit (a, b, value) / a) / std::log (b / a);
             } };
}
} // namespace

juce::NormalisableRange<float> RangeSpec::toNormalisableRange() const
{
    switch (mapping)
    {
        case Mapping::linear:
            return { start, end, interval };

        case Mapping::fixedSkew:
            return { start, end, interval, shape };

        case Mapping::centred:
        {
            juce::NormalisableRange<float> range { start, end, interval };
            range.setSkewForCentre (shape);
            return range;
        }

        case Mapping::logarithmic:
            return makeLogarithmicRange (start, end);
    }

    jassertfalse;
    return { start, end, interval };
}
} // namespace OMBRIX::Parameters
