/*
    UpdaterConfig: what the updater needs to know about the product it checks
    for: its id and name, its release channel and where that channel is
    published, and the installed version.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace tolvaran::updater
{
struct UpdaterConfig
{
    juce::String productId; ///< key of the coordinator registry
    juce::String displayName;
    juce::String channel;
    juce::String channelDocumentUrl; ///< the only URL a check may start from
    juce::String releasesBaseUrl;    ///< every release URL must lie under it
    juce::String installedVersion;   ///< semantic version of the running product
    int platformKind = 1;            ///< 0 macOS, 1 Windows
    juce::String arch;
    bool allowUnsignedWindowsInstaller = false;
    juce::String filePrefix; ///< names the state folder and its lock
};
} // namespace tolvaran::updater
