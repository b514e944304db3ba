/*
 * Checks a preset's state before a package is built, and the finished archive afterwards. Each
 * check clears the message first and sets it when it refuses. Mind the return values: the first
 * two functions return true to accept, while the audio scan returns true to refuse.
 */
#include "services/online/SharePackageRules.h"

#include "services/online/CommunityPackageCheck.h"
#include "services/online/ShareIdentity.h"

namespace ombrix::online
{
bool isPresetFreeOfExternalAudio (const juce::ValueTree& state, juce::String& message)
{
    message.clear();
    // A state without this child gives an invalid tree with no children, so the loop does not run
    // and the preset passes.
    const auto assets = state.getChildWithName ("SampleAssets");
    for (const auto& sample : assets)
        for (const auto* property : { "originalPath", "sourcePath", "originalSourcePath" })
        {
            const auto path = sample.getProperty (property).toString().trim();
            if (path.isEmpty())
                continue;
            auto name = sample.getProperty ("displayName").toString().trim();
            // Cuts at both kinds of separator, whatever the platform: "C:\Kits\kick.wav" gives
            // "kick.wav". A path that ends in a separator leaves nothing, hence the fixed text
            // after it.
            if (name.isEmpty())
                name = path.fromLastOccurrenceOf ("/", false, false).fromLastOccurrenceOf ("\\", false, false);
            if (name.isEmpty())
                name = "external sample path";
            message = "External user audio is not exportable in C2 V1: " + name;
            return false;
        }
    return true;
}

bool validateBuiltSharePackage (const juce::File& package, const juce::String& packageId, const juce::String& presetId,
                                juce::String& message)
{
    message.clear();
    if (! package.existsAsFile())
    {
        message = "Built package file is missing.";
        return false;
    }
    // Takes the place of the catalog's record in the check, filled with the ids the package was
    // built from. The package id goes into both of its fields.
    DetailResponse expected;
    expected.delivery.packageId = packageId;
    expected.package.packageId = packageId;
    expected.delivery.presetId = presetId;
    expected.assetClass = "pure_synth";
    expected.package.packageSchemaVersion = 2;
    const auto verdict = verifyCommunityPackage (package, expected, {});
    if (! verdict.ok)
    {
        message = verdict.message.isNotEmpty() ? verdict.message : verdict.code;
        return false;
    }
    if (! isServerSafeShareId (verdict.packageId))
    {
        message = "Built package manifest contains an invalid package_id.";
        return false;
    }
    // An empty preset id is let through here, while an empty package id has already failed the
    // test above.
    if (verdict.presetId.isNotEmpty() && ! isServerSafeShareId (verdict.presetId))
    {
        message = "Built package manifest contains an invalid preset_id.";
        return false;
    }
    return true;
}

bool scanSharePackageForAudio (const juce::File& package, juce::String& message)
{
    message.clear();
    juce::ZipFile zip (package);
    // A file that is missing or is no ZIP archive shows up as one without entries, so it is
    // refused as well.
    if (zip.getNumEntries() < 1)
    {
        message = "Built .obxshare ZIP could not be scanned.";
        return true;
    }
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        // The stream is opened only to see that the entry can be; the audio test goes by the
        // ending of the name.
        const std::unique_ptr<juce::InputStream> stream (entry != nullptr ? zip.createStreamForEntry (i) : nullptr);
        if (stream == nullptr)
        {
            message = "Built .obxshare ZIP contains an unreadable entry.";
            return true;
        }
        const auto name = entry->filename.replaceCharacter ('\\', '/');
        const auto lower = name.toLowerCase();
        // Compared in lower case but reported as written: "Kick.WAV" matches ".wav" and keeps its
        // spelling in the message.
        for (const auto* ending : { ".wav", ".aif", ".aiff", ".flac", ".ogg", ".m4a", ".aac", ".mp3" })
            if (lower.endsWith (ending))
            {
                message = "Built .obxshare ZIP contains a disallowed audio payload: " + name;
                return true;
            }
    }
    return false;
}
} // namespace ombrix::online
