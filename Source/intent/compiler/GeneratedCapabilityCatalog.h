/*
    The vocabulary a Zovodev recipe may name beyond plain parameter values:
    the generated capabilities (what a recipe asks to be allowed to
    generate), the Forge aliases (named Forge breeds) and the modulation
    route aliases (named routes). The compiler refuses a recipe naming
    anything this catalogue does not hold.

    A constant table built in code; every lookup trims the name and ignores
    letter case. A plain value; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

namespace ombrix::intent
{
struct GeneratedCapability
{
    juce::String name;
    juce::String description;
};

struct ForgeAlias
{
    juce::String name;
    std::array<juce::String, 4> cornerRecipes; ///< the wavetable recipes on the Forge's four corners
    float xyPadX = 0.0f, xyPadY = 0.0f, zStart = 0.0f, zEnd = 0.0f;
    juce::String requiredCapability;
};

struct ModulationRouteAlias
{
    juce::String name;
    juce::String sourceToken;
    juce::String targetToken;
    float depth = 0.0f;
    juce::String requiredCapability;
};

class GeneratedCapabilityCatalog
{
public:
    /** A capability by its name, or by the name of an alias whose required capability the catalogue holds. */
    bool hasCapability (const juce::String& name) const;

    /** An alias, only while the catalogue holds the capability it requires. */
    std::optional<ForgeAlias> findForgeAlias (const juce::String& name) const;
    std::optional<ModulationRouteAlias> findModulationRouteAlias (const juce::String& name) const;

    const std::vector<ForgeAlias>& getForgeAliases() const noexcept { return forgeAliases; }
    const std::vector<ModulationRouteAlias>& getRouteAliases() const noexcept { return routeAliases; }

    const std::vector<GeneratedCapability>& getCapabilities() const noexcept { return capabilities; }

private:
    friend GeneratedCapabilityCatalog buildGeneratedCapabilityCatalog();

    std::vector<GeneratedCapability> capabilities;
    std::vector<ForgeAlias> forgeAliases;
    std::vector<ModulationRouteAlias> routeAliases;
};

/** The six capabilities, two Forge aliases and two route aliases, in their fixed order. */
GeneratedCapabilityCatalog buildGeneratedCapabilityCatalog();
} // namespace ombrix::intent
