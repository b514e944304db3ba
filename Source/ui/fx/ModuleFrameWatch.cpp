/*
 * Clamps a parameter's normalised value to 0..1 before converting it to the plain range, or
 * returns the fallback.
 */
#include "ui/fx/ModuleFrameWatch.h"

namespace Vavavovuz
{
float lanePlainValue (const juce::RangedAudioParameter* parameter, float fallback)
{
    return parameter == nullptr ? fallback : parameter->convertFrom0to1 (juce::jlimit (0.0f, 1.0f, parameter->getValue()));
}
} // namespace Vavavovuz
