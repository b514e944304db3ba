#include "services/updater/UpdateDecision.h"

#include "services/updater/InstallerFileNames.h"
#include "services/updater/ReleaseUrlRules.h"
#include "services/updater/SemanticVersion.h"
#include "services/updater/UpdaterTextRules.h"

namespace tolvaran::updater
{
namespace
{
ReleaseDecision failed (int detail) { return { kindCheckFailed, detail, std::nullopt }; }

bool isWellFormedSelection (const ChannelSelection& selection)
{
    const auto& arch = selection.arch;
    if (selection.platform == "windows")
        return arch == "x64";
    if (selection.platform == "macos")
        return arch == "arm64" || arch == "x86_64" || arch == "universal";
    if (selection.platform == "linux")
        return arch == "x86_64";
    return false;
}

/** The minimum version, or nothing when malformed (macOS allows two parts, the others need three). */
std::optional<OsVersion> parseMinimumOs (const juce::String& minOs, int platformKind)
{
    return parseOsVersion (minOs.toStdString(), platformKind == platformMacOs ? 2 : 3);
}

bool isBelow (const OsVersion& os, const OsVersion& minimum)
{
    if (os.major != minimum.major)
        return os.major < minimum.major;
    if (os.minor != minimum.minor)
        return os.minor < minimum.minor;
    return os.build < minimum.build;
}
} // namespace

juce::String platformName (int platformKind)
{
    switch (platformKind)
    {
        case platformMacOs: return "macos";
        case platformWindows: return "windows";
        case platformLinux: return "linux";
        default: return {};
    }
}

bool manifestBelongsToChannel (const ReleaseChannelDocument& document, const UpdaterConfig& config, const ReleaseManifest& manifest)
{
    return isValidReleaseManifest (manifest) && manifest.productId == document.productId && manifest.channel == document.channel
           && checkArtifactUrl (manifest.url, config.releasesBaseUrl, manifest.installerFilename).ok;
}

bool selectionEntryIsConsistent (const ReleaseChannelDocument& document, const UpdaterConfig& config,
                                 const ChannelSelection& selection, const std::optional<ReleaseManifest>& entry)
{
    if (! entry)
        return true;
    return manifestBelongsToChannel (document, config, *entry) && parseSemanticVersion (entry->semver).preRelease.empty()
           && entry->platform == selection.platform && entry->arch == selection.arch;
}

bool archMatchesPlatform (const UpdaterConfig& config, const juce::String& arch)
{
    return arch == config.arch || (config.platformKind == platformMacOs && arch == "universal");
}

bool meetsSignaturePolicy (const ReleaseManifest& manifest, const UpdaterConfig& config)
{
    if (manifest.schemaVersion != 1)
        return false;
    switch (config.platformKind)
    {
        case platformMacOs: return manifest.isSigned && manifest.notarized;
        case platformWindows: return config.allowUnsignedWindowsInstaller || manifest.isSigned;
        case platformLinux: return true;
        default: return false;
    }
}

ReleaseDecision evaluateReleaseChannel (const ReleaseChannelDocument& document, const UpdaterConfig& config, const UpdaterState& state)
{
    if (document.schemaVersion != 1)
        return failed (errorUnsupportedSchema);
    if (! hasVisibleText (config.productId))
        return failed (errorProductMismatch);
    if (! hasVisibleText (config.channel))
        return failed (errorChannelMismatch);
    if (document.productId != config.productId)
        return failed (errorProductMismatch);
    if (document.channel != config.channel)
        return failed (errorChannelMismatch);
    if (! config.osVersion)
        return failed (errorOsVersionUnknown);
    const auto installed = parseSemanticVersion (config.installedVersion);
    if (! installed.valid)
        return failed (errorInvalidReleaseData);

    for (const auto& artifact : document.artifacts)
        if (! manifestBelongsToChannel (document, config, artifact))
            return failed (errorInvalidReleaseData);
    for (const auto& selection : document.selections)
        if (! isWellFormedSelection (selection) || ! selectionEntryIsConsistent (document, config, selection, selection.current)
            || ! selectionEntryIsConsistent (document, config, selection, selection.previous))
            return failed (errorInvalidReleaseData);

    const auto platform = platformName (config.platformKind);
    auto installedWithdrawn = false;
    for (const auto& artifact : document.artifacts)
        if (artifact.productId == config.productId && artifact.semver == config.installedVersion && artifact.withdrawn
            && artifact.platform == platform && archMatchesPlatform (config, artifact.arch))
            installedWithdrawn = true;

    const ReleaseDecision nothingApplies { installedWithdrawn ? kindInstalledWithdrawn : kindNoApplicableRelease, errorNone, std::nullopt };

    const ChannelSelection* chosen = nullptr;
    auto bestScore = 0;
    for (const auto& selection : document.selections)
    {
        if (selection.platform != platform)
            continue;
        const auto score = selection.arch == config.arch ? 2 : (config.platformKind == platformMacOs && selection.arch == "universal" ? 1 : 0);
        if (score == 0)
            continue;
        if (score == bestScore)
            return failed (errorInvalidReleaseData);
        if (score > bestScore)
            bestScore = score, chosen = &selection;
    }
    if (chosen == nullptr || ! chosen->current)
        return nothingApplies;

    const auto& release = *chosen->current;
    if (release.productId != config.productId || release.channel != config.channel || release.platform != platform
        || release.arch != chosen->arch)
        return failed (errorInvalidReleaseData);

    const auto minimum = parseMinimumOs (release.minOs, config.platformKind);
    if (! minimum)
        return failed (errorInvalidMinimumOs);
    if (isBelow (*config.osVersion, *minimum))
        return nothingApplies;

    if (! meetsSignaturePolicy (release, config) || ! isSha256Hex (release.sha256))
        return failed (errorReleaseNotAcceptable);
    if (! isPortableFileName (release.installerFilename, config.platformKind))
        return failed (errorUnsafeInstallerName);
    if (release.withdrawn || ! release.hasSizeBytes || release.sizeBytes <= 0 || release.sizeBytes > kMaxPackageBytes)
        return nothingApplies;
    if (! checkArtifactUrl (release.url, config.releasesBaseUrl, release.installerFilename).ok)
        return failed (errorUrlRejected);
    const auto offered = parseSemanticVersion (release.semver);
    if (! offered.valid)
        return failed (errorInvalidReleaseData);

    if (installedWithdrawn)
        return { kindInstalledWithdrawnReplaced, errorNone, release };
    if (compareSemanticVersions (installed, offered) >= 0)
        return { kindUpToDate, errorNone, release };
    if (state.skippedVersion.toStdString() == release.semver.toStdString())
        return { kindUpdateSkipped, errorNone, release };
    return { kindUpdateAvailable, errorNone, release };
}
} // namespace tolvaran::updater
