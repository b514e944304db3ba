/*
 * Turns a candidate's plan into nested JSON: CandidatePlan writes its own members and places the
 * objects returned by its effects, modulation, filter and performance parts among them. Key order
 * follows the setProperty calls, so moving one alters the text and with it the hash taken of that
 * text.
 */
#include "intent/compiler/CandidatePlan.h"

#include "intent/prompt/IntentEnumerations.h"

namespace ombrix::intent
{
juce::var FxPlan::toJson() const
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("delayStyle", delayStyle);
    json->setProperty ("reverbStyle", reverbStyle);
    json->setProperty ("modulationStyle", modulationStyle);
    json->setProperty ("spatialStyle", spatialStyle);
    json->setProperty ("explicitFxPrompt", explicitFxPrompt);
    json->setProperty ("secondaryControlsDeferred", secondaryControlsDeferred);
    json->setProperty ("suppressed", stringListToVar (suppressed));
    return juce::var (json);
}

juce::var CandidatePlan::toJson() const
{
    auto* json = new juce::DynamicObject();
    json->setProperty ("promptSpecificity01", (double) promptSpecificity01);
    // Widened without rounding, as in the candidate document: the default 0.82f is written as
    // about 0.81999999285. Rounding it would give an unchanged plan a different hash.
    json->setProperty ("adaptiveDiversityTarget", (double) adaptiveDiversityTarget);
    json->setProperty ("bodyOverlays", stringListToVar (bodyOverlays));
    json->setProperty ("fxPlan", fxPlan.toJson());
    json->setProperty ("modPlan", modPlan.toJson());
    json->setProperty ("filterCorePlan", filterCorePlan.toJson());
    json->setProperty ("performancePlan", performancePlan.toJson());
    json->setProperty ("textureFamily", textureFamily);
    json->setProperty ("primaryParamFamilies", stringListToVar (primaryParamFamilies));
    json->setProperty ("suppressedFamilies", stringListToVar (suppressedFamilies));
    json->setProperty ("maxMutationPasses", maxMutationPasses);
    return juce::var (json);
}
} // namespace ombrix::intent
