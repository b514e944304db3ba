#include "processor/wavetables/WavetableCatalogText.h"

#include "engine/wavetable/RelativeDataPath.h"

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Catalogue
{
namespace
{
const juce::String kFactory ("Factory");
const juce::String kNativeFactory ("Native Factory");
const juce::String kUncategorised ("Uncategorised");

juce::StringArray withFactoryPrefix (juce::StringArray parts)
{
    if (parts.isEmpty())
        parts.add (kUncategorised);

    parts.insert (0, kNativeFactory);
    parts.insert (0, kFactory);
    return parts;
}
} // namespace

juce::String normaliseCatalogRelativePath (const juce::String& path)
{
    return OMBRIX::Wavetable::normaliseRelativeDataPath (path);
}

bool isPlaceholderCatalogText (const juce::String& text)
{
    const auto lower = text.trim().toLowerCase();

    for (const auto* word : { "replace with", "wavetable name", "dummy", "placeholder" })
        if (lower.contains (word))
            return true;

    return false;
}

juce::StringArray categoryPathFromRelativePath (const juce::String& relativePath)
{
    const auto lastSlash = relativePath.lastIndexOfChar ('/');
    const auto folder = lastSlash >= 0 ? relativePath.substring (0, lastSlash) : relativePath;

    juce::StringArray parts;

    for (const auto& part : juce::StringArray::fromTokens (folder, "/", {}))
        if (part.trim().isNotEmpty())
            parts.add (part.trim());

    return withFactoryPrefix (std::move (parts));
}

juce::StringArray normaliseNativeFactoryCategoryPath (const juce::StringArray& categories)
{
    juce::StringArray parts;

    for (const auto& category : categories)
        if (category.trim().isNotEmpty())
            parts.add (category.trim());

    if (parts.size() >= 2 && parts[0] == kFactory && parts[1] == kNativeFactory)
        return parts;

    return withFactoryPrefix (std::move (parts));
}

juce::String getFileFingerprint (const WavetableCatalogEntry& entry)
{
    if (entry.filePath.isEmpty())
        return {};

    juce::int64 bytes = -1;
    juce::int64 modified = -1;

    if (juce::File::isAbsolutePath (entry.filePath))
    {
        const juce::File file (entry.filePath);

        if (file.existsAsFile())
        {
            bytes = file.getSize();
            // JUCE reports a time it could not read as 0.
            modified = file.getLastModificationTime().toMilliseconds();
        }
    }

    return entry.filePath + "|bytes=" + juce::String (bytes) + "|mtime=" + juce::String (modified)
           + "|manifest=" + entry.version;
}

bool catalogEntryLess (const WavetableCatalogEntry& a, const WavetableCatalogEntry& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind;

    if (const auto order = a.categoryPath.joinIntoString ("/").compare (b.categoryPath.joinIntoString ("/")); order != 0)
        return order < 0;

    if ((a.slot >= 1) != (b.slot >= 1))
        return a.slot >= 1;

    if (a.slot != b.slot)
        return a.slot < b.slot;

    if (a.serial != b.serial)
        return a.serial < b.serial;

    for (const auto& [x, y] : { std::pair (&a.displayName, &b.displayName), { &a.stableId, &b.stableId }, { &a.filePath, &b.filePath }, { &a.version, &b.version }, { &a.fingerprint, &b.fingerprint } })
        if (const auto order = x->compare (*y); order != 0)
            return order < 0;

    return false;
}
} // namespace OMBRIX::Catalogue
