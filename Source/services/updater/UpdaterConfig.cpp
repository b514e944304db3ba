#include "services/updater/UpdaterConfig.h"

namespace tolvaran::updater
{
UpdaterState mergeUpdaterState (const UpdaterState& stored, std::optional<std::int64_t> checkTime,
                                const std::optional<juce::String>& skippedVersion,
                                const std::optional<juce::String>& notifiedVersion)
{
    auto merged = stored;
    if (checkTime.has_value())
        merged.lastSuccessfulAutomaticCheck = std::max (stored.lastSuccessfulAutomaticCheck, *checkTime);
    if (skippedVersion.has_value())
        merged.skippedVersion = *skippedVersion;
    if (notifiedVersion.has_value())
        merged.notifiedVersion = *notifiedVersion;
    return merged;
}
} // namespace tolvaran::updater
