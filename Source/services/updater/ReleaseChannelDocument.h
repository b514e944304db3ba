/*
    The release channel document and its release manifests, as the updater
    reads them. The document is one JSON object with exactly five keys: its
    schema version, product id, channel, the releases ("artifacts") and per
    platform and architecture which release is current and which came
    before ("selections"). Reading is strict and all or nothing: one faulty
    manifest anywhere makes the whole document unusable. What the values
    mean for this installation is decided elsewhere (evaluateReleaseChannel).
*/
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tolvaran::updater
{
struct ReleaseManifest
{
    int schemaVersion = 0;
    juce::String productId, channel, semver, clientBuild, platform, arch, installerFilename, url, sha256, minOs,
        releasedAt, notesUrl;
    juce::StringArray includes;
    std::optional<juce::String> withdrawnAt;
    std::optional<juce::String> withdrawalReason;
    std::int64_t sizeBytes = 0; ///< 0 when absent
    bool hasSizeBytes = false;
    bool isSigned = false;
    bool notarized = false;
    bool withdrawn = false;
};

struct ChannelSelection
{
    juce::String platform, arch;
    std::optional<ReleaseManifest> current;
    std::optional<ReleaseManifest> previous;
};

struct ReleaseChannelDocument
{
    int schemaVersion = 0;
    juce::String productId, channel;
    std::vector<ReleaseManifest> artifacts;
    std::vector<ChannelSelection> selections;
};

/** The largest channel document read, in bytes. */
constexpr std::int64_t kMaxChannelDocumentBytes = 1024 * 1024;

/** The document, with detail 0; or an empty document with detail 3 (InvalidReleaseData). */
ReleaseChannelDocument parseReleaseChannelDocument (const juce::String& text, int& detail);

/** One manifest object, or nothing when it is not a valid manifest. */
std::optional<ReleaseManifest> parseReleaseManifest (const juce::var& value);

/** Whether the manifest meets every rule of the format (it depends on nothing else). */
bool isValidReleaseManifest (const ReleaseManifest& manifest);

/** The property's text when it is a string, else "" (also when value is not an object). */
juce::String readStringProperty (const juce::var& value, const juce::Identifier& name);
/** True with the value only when the property is a boolean. */
bool readBoolProperty (const juce::var& value, const juce::Identifier& name, bool& result);
/** True with the value only when the property is an integer (a number written without fraction or exponent). */
bool readIntegerProperty (const juce::var& value, const juce::Identifier& name, std::int64_t& result);
} // namespace tolvaran::updater
