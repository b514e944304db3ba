/*
 * Builds a performance plan one macro at a time and turns the plan into a JSON tree. addMacro
 * fills in only the requested side of a macro and its routes; the applied indices, flags and slots
 * keep their defaults until other code sets them. The export nests plan, macro and route and
 * copies the values as they stand, so a plan exported before placement shows zeros and false
 * there.
 */
#include "intent/compiler/PerformancePlan.h"

#include "intent/prompt/IntentEnumerations.h"

namespace ombrix::intent
{
namespace
{
juce::var toJson (const MacroRoutePlan& route)
{
    // The juce::var returned below holds a reference to the object and so owns it; nothing is
    // deleted by hand.
    auto* json = new juce::DynamicObject();
    json->setProperty ("destination", route.destination);
    json->setProperty ("depth", (double) route.depth);
    json->setProperty ("applied", route.applied);
    json->setProperty ("reusedExisting", route.reusedExisting);
    json->setProperty ("appliedSlot", route.appliedSlot);
    return juce::var (json);
}

juce::var toJson (const MacroPlan& macro)
{
    juce::Array<juce::var> routes;

    for (const auto& route : macro.routes)
        routes.add (toJson (route));

    auto* json = new juce::DynamicObject();
    json->setProperty ("macroIndex", macro.macroIndex);
    json->setProperty ("requestedMacroIndex", macro.requestedMacroIndex);
    json->setProperty ("appliedMacroIndex", macro.appliedMacroIndex);
    json->setProperty ("ownershipStatus", macro.ownershipStatus);
    json->setProperty ("macroRemapped", macro.macroRemapped);
    json->setProperty ("role", macro.role);
    json->setProperty ("label", macro.label);
    json->setProperty ("routes", routes);
    return juce::var (json);
}
} // namespace

void PerformancePlan::addMacro (int macroIndex, const juce::String& role, const juce::String& label,
                                const std::vector<std::pair<juce::String, float>>& routePairs)
{
    MacroPlan macro;
    macro.macroIndex = macro.requestedMacroIndex = macroIndex;
    macro.role = role;
    macro.label = label;

    for (const auto& [destination, depth] : routePairs)
    {
        MacroRoutePlan route;
        route.destination = destination;
        // The sign survives the limit: -0.9 is stored as -0.7, while 0.24 stays 0.24.
        route.depth = juce::jlimit (-kMaxMacroRouteDepth, kMaxMacroRouteDepth, depth);
        macro.routes.add (route);
        // Counted per route, so a macro dropped below for having no routes has added nothing here.
        ++routesRequested;
    }

    if (! macro.routes.isEmpty())
        macros.add (macro);
}

juce::var PerformancePlan::toJson() const
{
    juce::Array<juce::var> macroObjects;

    // The namespace qualifier is needed because the member toJson hides the free overloads.
    for (const auto& macro : macros)
        macroObjects.add (intent::toJson (macro));

    auto* json = new juce::DynamicObject();
    json->setProperty ("strategyId", strategyId);
    json->setProperty ("macrosRequested", macrosRequested);
    json->setProperty ("macrosApplied", macrosApplied);
    json->setProperty ("routesRequested", routesRequested);
    json->setProperty ("routesApplied", routesApplied);
    json->setProperty ("routesSkipped", routesSkipped);
    json->setProperty ("skippedReasons", stringListToVar (skippedReasons));
    json->setProperty ("macros", macroObjects);
    return juce::var (json);
}
} // namespace ombrix::intent
