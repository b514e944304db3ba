/*
 * Maps engine ids to engines: "hme" is one fixed engine, and "forge." followed by a donor id
 * selects a donor record. The catalogue, the known-id check and the descriptor lookup leave
 * excluded donors out, while the display name is still found for them. Descriptors come from
 * engines built on first request and kept for the life of the process.
 */
#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include "engine/forge/ForgeParentMaterialEngine.h"
#include "engine/forge/HmeEngine.h"

#include <map>
#include <mutex>

namespace obdna
{
namespace
{
const juce::String forgePrefix { "forge." };

// The prefix is required: "forge.abc" looks up "abc", while a bare "abc" gives null.
const forge::ForgeDonorRecord* donorOf (const juce::String& engineId)
{
    return engineId.startsWith (forgePrefix) ? forge::findForgeDonor (engineId.substring (forgePrefix.length())) : nullptr;
}
} // namespace

const std::vector<RealtimeDnaCatalogEntry>& realtimeDnaEngineCatalog()
{
    static const auto catalogue = []
    {
        std::vector<RealtimeDnaCatalogEntry> entries;
        for (const auto& donor : OMBRIX::Generators::forgeParentTable())
            if (! forge::isExcludedDonor (donor))
                entries.push_back ({ forgePrefix + donor.id, donor.displayName, false });

        entries.push_back ({ "hme", "Harmonic Manifold", true });
        return entries;
    }();
    return catalogue;
}

juce::String realtimeDnaEngineDisplayName (const juce::String& engineId)
{
    if (engineId == "hme")
        return "Harmonic Manifold Engine";

    const auto* donor = donorOf (engineId);
    return donor != nullptr ? donor->displayName : juce::String();
}

bool isKnownRealtimeDnaEngineId (const juce::String& engineId)
{
    if (engineId == "hme")
        return true;

    const auto* donor = donorOf (engineId);
    return donor != nullptr && ! forge::isExcludedDonor (*donor);
}

std::unique_ptr<Engine> createRealtimeDnaEngine (const juce::String& engineId, juce::String& error)
{
    if (engineId == "hme")
        return std::make_unique<hmep::HmeEngine>();

    if (engineId.startsWith (forgePrefix))
        return forge::createForgeParentEngine (engineId.substring (forgePrefix.length()), error);

    error = "unknown Realtime DNA engine '" + engineId + "'";
    return nullptr;
}

const RdnaEngineDescriptor* getRealtimeDnaEngineDescriptor (const juce::String& engineId)
{
    // Engines that exist only to own their descriptors; never rendered, never freed.
    static std::mutex cacheMutex;
    static auto* cache = new std::map<juce::String, std::unique_ptr<Engine>>();

    // Held through the engine's construction, so concurrent first requests build one instance, and
    // a caller may wait for a whole build.
    const std::scoped_lock lock (cacheMutex);

    if (! isKnownRealtimeDnaEngineId (engineId))
        return nullptr;

    auto found = cache->find (engineId);

    if (found == cache->end())
    {
        juce::String error;
        auto engine = createRealtimeDnaEngine (engineId, error);

        // A failure is not cached: the error text is dropped and the next request tries again.
        if (engine == nullptr)
            return nullptr;

        found = cache->emplace (engineId, std::move (engine)).first;
    }

    // Later insertions do not move the engine, so the pointer stays usable after the lock is
    // released.
    return &found->second->descriptor();
}
} // namespace obdna
