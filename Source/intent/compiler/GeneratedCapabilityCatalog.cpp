/*
 * Holds the fixed table of capabilities and aliases and answers name lookups against it. Aliases
 * refer to their capability by name, and each lookup resolves that name again, so an alias counts
 * only while its capability is in the same table. Adding an alias therefore also needs a matching
 * capability entry.
 */
#include "intent/compiler/GeneratedCapabilityCatalog.h"

#include "intent/prompt/PromptText.h"

namespace ombrix::intent
{
namespace
{
template <typename Entry>
const Entry* findByName (const std::vector<Entry>& entries, const juce::String& name)
{
    // Folded by the "C.UTF-8" rules: a host's Turkish locale would lower "LFO_BASIC" to "lfo_basıc".
    const auto query = trimPromptText (name);

    // The first match wins, so a duplicate name later in the list would never be found. The
    // pointer refers into the vector and holds only while that is unchanged.
    for (const auto& entry : entries)
        if (equalsIgnoringPromptCase (entry.name, query))
            return &entry;

    return nullptr;
}

// Hands out a copy, so the caller's result does not depend on the catalogue's lifetime.
template <typename Entry>
std::optional<Entry> copyOf (const Entry* entry)
{
    return entry != nullptr ? std::optional<Entry> (*entry) : std::nullopt;
}
} // namespace

// Capability names are tried first, then Forge aliases, then route aliases. "glassy_motion" is no
// capability itself, but its alias requires "forge_basic", which is held, so the answer is true.
bool GeneratedCapabilityCatalog::hasCapability (const juce::String& name) const
{
    if (findByName (capabilities, name) != nullptr)
        return true;

    // A recipe may name the alias it needs in place of the capability behind it: both must mean the same.
    if (const auto* forge = findByName (forgeAliases, name))
        return findByName (capabilities, forge->requiredCapability) != nullptr;

    if (const auto* route = findByName (routeAliases, name))
        return findByName (capabilities, route->requiredCapability) != nullptr;

    return false;
}

std::optional<ForgeAlias> GeneratedCapabilityCatalog::findForgeAlias (const juce::String& name) const
{
    const auto* alias = findByName (forgeAliases, name);
    return alias != nullptr && findByName (capabilities, alias->requiredCapability) != nullptr ? copyOf (alias) : std::nullopt;
}

std::optional<ModulationRouteAlias> GeneratedCapabilityCatalog::findModulationRouteAlias (const juce::String& name) const
{
    const auto* alias = findByName (routeAliases, name);
    return alias != nullptr && findByName (capabilities, alias->requiredCapability) != nullptr ? copyOf (alias) : std::nullopt;
}

GeneratedCapabilityCatalog buildGeneratedCapabilityCatalog()
{
    GeneratedCapabilityCatalog catalogue;
    catalogue.capabilities = {
        { "forge_basic", "Approved Forge alias generation." },
        { "lfo_basic", "Approved LFO modulation aliases." },
        { "filter_drive", "Filter drive and saturation in approved ranges." },
        { "advanced_unison", "Generated unison beyond one voice." },
        { "vavavovuz_basic", "Approved Vavavovuz scene aliases." },
        { "arp_basic", "Approved arpeggiator controls." },
    };
    // After the four corner recipes come xyPadX, xyPadY, zStart and zEnd in the order the struct
    // declares them, so reordering its fields would silently change these values.
    catalogue.forgeAliases = {
        { "neuro_formant_growl", { "FM Growl", "Vowel Morph", "Digital Aggression", "Harmonic Manifold Engine" }, 0.62f, 0.38f, 0.15f, 0.85f, "forge_basic" },
        { "glassy_motion", { "Glassy Pad", "Aetheric Glass", "Crystalline Formant", "Phase Scatter" }, 0.45f, 0.65f, 0.1f, 0.9f, "forge_basic" },
    };
    catalogue.routeAliases = {
        { "motion_to_wavetable_position", "lfo1", "osc1_wt_position", 0.35f, "lfo_basic" },
        { "motion_to_filter_cutoff", "lfo1", "filter1_cutoff", 0.25f, "lfo_basic" },
    };
    return catalogue;
}
} // namespace ombrix::intent
