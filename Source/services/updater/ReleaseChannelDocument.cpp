/*
 * Turns channel JSON into a ReleaseChannelDocument, or into an empty one with detail 3 at the
 * first fault. parseReleaseChannelDocument checks the outer shape and passes artifacts and
 * non-null selection entries to parseReleaseManifest, which copies the fields through the typed
 * readers and then has isValidReleaseManifest judge their content. The readers treat a wrong type
 * as absence instead of converting it, and the strictness of the other steps rests on that. No
 * state is kept between calls.
 */
#include "services/updater/ReleaseChannelDocument.h"

#include "platform/UntrustedDocuments.h"
#include "services/updater/ReleaseUrlRules.h"
#include "services/updater/SemanticVersion.h"
#include "services/updater/UpdaterTextRules.h"

#include <set>

namespace tolvaran::updater
{
namespace
{
// A key whose value is null still counts as present, so an optional field written as null goes on
// to its type check and fails there, while an omitted one is skipped.
bool hasProperty (const juce::var& value, const juce::Identifier& name)
{
    auto* object = value.getDynamicObject();
    return object != nullptr && object->hasProperty (name);
}

/** True when the object has exactly these keys. */
bool hasExactlyKeys (const juce::var& value, const std::set<juce::String>& keys)
{
    auto* object = value.getDynamicObject();
    // Equal counts plus every name found in keys means that the two sets match, since an object
    // holds a name only once; a missing, extra or misspelt key fails.
    if (object == nullptr || object->getProperties().size() != (int) keys.size())
        return false;
    for (const auto& property : object->getProperties())
        if (keys.count (property.name.toString()) == 0)
            return false;
    return true;
}

// The spelling depends on the platform and on case: 64-bit Intel is "x64" on windows but "x86_64"
// on macos and linux. A platform outside these three fails.
bool isValidArch (const juce::String& platform, const juce::String& arch)
{
    if (platform == "macos")
        return arch == "arm64" || arch == "x86_64" || arch == "universal";
    if (platform == "windows")
        return arch == "x64";
    if (platform == "linux")
        return arch == "x86_64";
    return false;
}

// Accepts a single path component only: no separator of either style, no dot name, no NUL.
bool isValidInstallerName (const juce::String& name)
{
    const auto bytes = name.toStdString();
    return ! bytes.empty() && bytes != "." && bytes != ".." && bytes.find_first_of ("/\\") == std::string::npos
           && bytes.find ('\0') == std::string::npos;
}

// JSON null is a legitimate "no release" and leaves ok alone. Anything else has to parse, and a
// failure clears ok for good, so the caller can read current and previous in turn and test once.
std::optional<ReleaseManifest> manifestOrNull (const juce::var& value, bool& ok)
{
    if (value.isVoid())
        return std::nullopt;
    auto manifest = value.isObject() ? parseReleaseManifest (value) : std::nullopt;
    ok = ok && manifest.has_value();
    return manifest;
}
} // namespace

juce::String readStringProperty (const juce::var& value, const juce::Identifier& name)
{
    const auto property = value.getProperty (name, {});
    return property.isString() ? property.toString() : juce::String();
}

bool readBoolProperty (const juce::var& value, const juce::Identifier& name, bool& result)
{
    const auto property = value.getProperty (name, {});
    if (! property.isBool())
        return false;
    result = (bool) property;
    return true;
}

bool readIntegerProperty (const juce::var& value, const juce::Identifier& name, std::int64_t& result)
{
    const auto property = value.getProperty (name, {});
    if (! property.isInt() && ! property.isInt64())
        return false;
    result = (juce::int64) property;
    return true;
}

bool isValidReleaseManifest (const ReleaseManifest& m)
{
    if (m.schemaVersion != 1 || ! hasVisibleText (m.productId) || ! hasVisibleText (m.channel) || ! parseSemanticVersion (m.semver).valid
        || ! hasVisibleText (m.clientBuild) || ! isValidArch (m.platform, m.arch) || (m.platform == "macos" && ! (m.isSigned && m.notarized))
        || ! isValidInstallerName (m.installerFilename) || ! isSha256Hex (m.sha256) || ! hasVisibleText (m.minOs)
        || ! isUtcTimestamp (m.releasedAt) || ! parseReleaseUrl (m.notesUrl, false) || (m.hasSizeBytes && m.sizeBytes < 1))
        return false;

    // The URL has to end in product id, version and file name, as in "/files/demo/1.2.0/demo.pkg";
    // more segments may come before them. They arrive percent-decoded and are compared exactly, so
    // a manifest cannot describe one release and link to another. The size test also keeps n - 3
    // from wrapping below zero.
    const auto segments = parseReleaseUrl (m.url, true);
    if (! segments || segments->size() < 3)
        return false;
    const auto n = segments->size();
    if ((*segments)[n - 3] != m.productId.toStdString() || (*segments)[n - 2] != m.semver.toStdString()
        || (*segments)[n - 1] != m.installerFilename.toStdString())
        return false;

    for (const auto& entry : m.includes)
        if (entry.isEmpty())
            return false;
    if (m.withdrawnAt && ! isUtcTimestamp (*m.withdrawnAt))
        return false;
    return ! m.withdrawalReason || hasVisibleText (*m.withdrawalReason);
}

std::optional<ReleaseManifest> parseReleaseManifest (const juce::var& value)
{
    if (! value.isObject())
        return std::nullopt;

    ReleaseManifest m;
    std::int64_t schema = 0;
    if (! readIntegerProperty (value, "schemaVersion", schema))
        return std::nullopt;
    // Clamped before narrowing: 4294967297 could become 1 in a 32-bit int and pass the version
    // test, whereas here it becomes 1073741824 and fails.
    m.schemaVersion = (int) juce::jlimit<std::int64_t> (-1, 1 << 30, schema);

    const std::pair<const char*, juce::String*> strings[] = {
        { "productId", &m.productId }, { "channel", &m.channel }, { "semver", &m.semver }, { "clientBuild", &m.clientBuild }, { "platform", &m.platform }, { "arch", &m.arch }, { "installerFilename", &m.installerFilename }, { "url", &m.url }, { "sha256", &m.sha256 }, { "minOs", &m.minOs }, { "releasedAt", &m.releasedAt }, { "notesUrl", &m.notesUrl }
    };
    // A missing key, a value that is not a string and "" all read as empty, so one test rejects
    // all three.
    for (const auto& [key, field] : strings)
        if ((*field = readStringProperty (value, key)).isEmpty())
            return std::nullopt;

    if (! readBoolProperty (value, "signed", m.isSigned) || ! readBoolProperty (value, "notarized", m.notarized)
        || ! readBoolProperty (value, "withdrawn", m.withdrawn))
        return std::nullopt;

    // hasSizeBytes tells an absent size from a given one, because sizeBytes stays 0 when absent; a
    // given 0 is refused.
    if (hasProperty (value, "sizeBytes"))
    {
        if (! readIntegerProperty (value, "sizeBytes", m.sizeBytes) || m.sizeBytes < 1)
            return std::nullopt;
        m.hasSizeBytes = true;
    }
    if (hasProperty (value, "includes"))
    {
        const auto* entries = value["includes"].getArray();
        if (entries == nullptr)
            return std::nullopt;
        for (const auto& entry : *entries)
        {
            if (! entry.isString() || entry.toString().isEmpty())
                return std::nullopt;
            m.includes.add (entry.toString());
        }
    }
    // Both fields are optional, but a present one has to be text; isValidReleaseManifest checks
    // its content afterwards.
    for (const auto& [key, field] : { std::pair { "withdrawnAt", &m.withdrawnAt }, std::pair { "withdrawalReason", &m.withdrawalReason } })
    {
        if (! hasProperty (value, key))
            continue;
        if (! value[key].isString())
            return std::nullopt;
        *field = value[key].toString();
    }

    if (! isValidReleaseManifest (m))
        return std::nullopt;
    return m;
}

ReleaseChannelDocument parseReleaseChannelDocument (const juce::String& text, int& detail)
{
    // Set first so that each early return below reports 3; only the end of the function changes it
    // to 0.
    detail = 3;
    juce::var root;
    // Nesting is bounded before JUCE's recursive parser sees the text: a megabyte of '[' would overflow the stack.
    if (OMBRIX::Platform::parseUntrustedJson (text, root).failed() || ! root.isObject())
        return {};

    ReleaseChannelDocument document;
    std::int64_t schema = 0;
    if (! readIntegerProperty (root, "schemaVersion", schema))
        return {};
    document.schemaVersion = (int) juce::jlimit<std::int64_t> (-1, 1 << 30, schema);
    document.productId = readStringProperty (root, "productId");
    document.channel = readStringProperty (root, "channel");

    if (! hasExactlyKeys (root, { "schemaVersion", "productId", "channel", "artifacts", "selections" }))
        return {};
    const auto* artifacts = root["artifacts"].getArray();
    const auto* selections = root["selections"].getArray();
    if (artifacts == nullptr || selections == nullptr)
        return {};

    for (const auto& artifact : *artifacts)
    {
        auto manifest = parseReleaseManifest (artifact);
        if (! manifest)
            return {};
        document.artifacts.push_back (std::move (*manifest));
    }
    for (const auto& entry : *selections)
    {
        // With all four keys known to be present, a void value below is an explicit null and not a
        // forgotten key.
        if (! hasExactlyKeys (entry, { "platform", "arch", "current", "previous" }))
            return {};
        ChannelSelection selection;
        selection.platform = readStringProperty (entry, "platform");
        selection.arch = readStringProperty (entry, "arch");
        auto ok = true;
        selection.current = manifestOrNull (entry["current"], ok);
        selection.previous = manifestOrNull (entry["previous"], ok);
        if (! ok)
            return {};
        document.selections.push_back (std::move (selection));
    }
    detail = 0;
    return document;
}
} // namespace tolvaran::updater
