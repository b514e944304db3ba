/*
 * Works out where an amount moves a target value, using the rule of the target's own module. The
 * route's destination ids pick the rule, with EQ ahead of Diver Uror and grain last. Nothing is
 * stored, so equal inputs give equal results.
 */
#include "ui/modulation/RouteTargetValue.h"

#include "engine/fx/OeqBandModulation.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/oscillators/GrainControlTable.h"

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumOeqDestinations = 30;
constexpr int kNumForgeLiveDestinations = 48;

/** The EQ module's move of band parameter 0..4 (frequency, Q, gain, dynamics threshold, dynamics amount). */
float modulateOeqBandParameter (int bandParameter, float value, float amount)
{
    switch (bandParameter)
    {
        case 0:
            return DSP::modulateOeqFrequency (value, amount);
        case 1:
            return DSP::modulateOeqQ (value, amount);
        case 2:
            return DSP::modulateOeqGain (value, amount);
        case 3:
            return DSP::modulateOeqDynThreshold (value, amount);
        default:
            return DSP::modulateOeqDynAmount (value, amount);
    }
}
} // namespace

float modulateRouteTargetValue (const ModulationManager::RouteInfo& route, float baseValue, float amount,
                                float lowerBound, float upperBound)
{
    // Destinations run in groups of five parameters per band: 7 gives 6 % 5 = 1, the Q of the
    // second band.
    if (route.oeqDestination >= 1 && route.oeqDestination <= kNumOeqDestinations)
        return modulateOeqBandParameter ((route.oeqDestination - 1) % 5, baseValue, amount);

    // The range is built from the bounds alone, so it carries no skew.
    if (route.forgeLiveDestination >= 1 && route.forgeLiveDestination <= kNumForgeLiveDestinations)
        return applyBipolarModulation (baseValue, amount, juce::NormalisableRange<float> (lowerBound, upperBound));

    const auto* grain = Oscillators::findGrainControl (route.grainDestination);
    // An unknown grain id yields a span of 0, leaving only the limiting. With a span of 24, an
    // amount of 0.5 adds 12.
    const auto span = grain != nullptr ? grain->modulationSpan : 0.0f;
    return juce::jlimit (lowerBound, upperBound, baseValue + amount * span);
}
} // namespace OMBRIX::UI
