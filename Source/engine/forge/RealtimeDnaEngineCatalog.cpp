#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include "engine/generators/ForgeParentTables.h"

namespace obdna
{
const std::vector<RealtimeDnaCatalogEntry>& realtimeDnaEngineCatalog()
{
    static const auto catalogue = []
    {
        std::vector<RealtimeDnaCatalogEntry> entries;
        for (const auto& parent : OMBRIX::Generators::forgeParentTable())
            if (parent.nativeEngine == 0)
                entries.push_back ({ "forge." + parent.id, parent.displayName, false });

        entries.push_back ({ "hme", "Harmonic Manifold", true });
        return entries;
    }();
    return catalogue;
}
} // namespace obdna
