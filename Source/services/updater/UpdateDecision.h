/*
    What a parsed channel document means for this installation: nothing
    applies, up to date, an update (or a skipped one) is available, the
    installed release was withdrawn (with or without a replacement), or the
    channel data cannot be trusted. A pure function of the document, the
    configuration (with the running system's version filled in) and the
    remembered state; it reads no file, clock or network.

    The signature policy is applied here and again before a download.
*/
#pragma once

#include "services/updater/ReleaseChannelDocument.h"
#include "services/updater/UpdaterConfig.h"

#include <optional>

namespace tolvaran::updater
{
struct ReleaseDecision
{
    int kind = kindNoApplicableRelease;
    int detail = errorNone;
    std::optional<ReleaseManifest> manifest; ///< the offered release, for kinds 3, 4, 5 and 10
};

/** The largest package accepted, in bytes (4 GiB). */
constexpr std::int64_t kMaxPackageBytes = 4294967296LL;

/** The channel word of a platform kind: "macos", "windows" or "linux". */
juce::String platformName (int platformKind);

ReleaseDecision evaluateReleaseChannel (const ReleaseChannelDocument& document, const UpdaterConfig& config,
                                        const UpdaterState& state);

/** Valid, of the document's product and channel, and its url under the releases base with its file name. */
bool manifestBelongsToChannel (const ReleaseChannelDocument& document, const UpdaterConfig& config, const ReleaseManifest& manifest);

/** An absent entry, or one that belongs to the channel, is not a pre-release and matches the selection. */
bool selectionEntryIsConsistent (const ReleaseChannelDocument& document, const UpdaterConfig& config,
                                 const ChannelSelection& selection, const std::optional<ReleaseManifest>& entry);

/** The configured arch, or "universal" on macOS. */
bool archMatchesPlatform (const UpdaterConfig& config, const juce::String& arch);

/** Schema 1; macOS signed and notarized; Windows signed unless unsigned installers are allowed; Linux packages
    carry no platform signature: their SHA-256 from the channel is what is checked. */
bool meetsSignaturePolicy (const ReleaseManifest& manifest, const UpdaterConfig& config);
} // namespace tolvaran::updater
