/*
 * Derives both ids from content: the preset file and four texts go into a memory stream in a fixed
 * layout, its SHA-256 is shortened, and the digits are joined to sanitised names. Defaults are
 * filled in first, so a blank author and the author "Unknown" give the same ids. The layout of the
 * stream decides every id: a change to a label, the order or a line end gives unchanged presets
 * new ids.
 */
#include "services/online/ShareIdentity.h"

#include <juce_cryptography/juce_cryptography.h>

namespace ombrix::online
{
namespace
{
constexpr int kMaxIdLength = 64;
constexpr int kHashDigits = 16;

bool isIdCharacter (juce::juce_wchar c, bool upperCaseToo)
{
    return (c >= 'a' && c <= 'z') || (upperCaseToo && c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

void appendLine (juce::MemoryOutputStream& out, const juce::String& text)
{
    out.write (text.toRawUTF8(), text.getNumBytesAsUTF8());
    out.writeByte ('\n');
}

void appendLabelledFile (juce::MemoryOutputStream& out, const juce::File& file, const juce::String& label)
{
    appendLine (out, label);
    juce::MemoryBlock bytes;
    if (file.loadFileAsData (bytes))
        out.write (bytes.getData(), bytes.getSize());
    out.writeByte ('\n');
}

juce::String trimTrailing (juce::String text, juce::juce_wchar c)
{
    // The last character of an empty string is 0, so the loop also ends when nothing is left.
    while (text.getLastCharacter() == c)
        text = text.dropLastCharacters (1);
    return text;
}
} // namespace

PresetInfo withShareDefaults (const PresetInfo& preset)
{
    auto record = preset;
    if (record.name.trim().isEmpty())
        record.name = record.file.getFileNameWithoutExtension();
    if (record.author.trim().isEmpty())
        record.author = "Unknown";
    if (record.packId.trim().isEmpty())
        record.packId = "User";
    if (! record.metaFile.existsAsFile())
        record.metaFile = presetMetadataFileFor (record.file);
    return record;
}

juce::String computeShareStableHash (const PresetInfo& preset)
{
    const auto record = withShareDefaults (preset);
    juce::MemoryOutputStream stream;
    appendLine (stream, "ombrix.obxshare.c2.stable-id.v3");
    appendLabelledFile (stream, record.file, "preset.obxpreset");
    // Not the side-car: a rating or a favourite rewrites it, and the same sound must keep its ids.
    for (const auto& line : { record.name, record.author, record.packId, presetSourceTypeName (record.sourceType) })
        appendLine (stream, line);
    return juce::SHA256 (stream.getData(), stream.getDataSize()).toHexString().toLowerCase().substring (0, kHashDigits);
}

// Example: " My Preset!! (v2) " is lowered and trimmed, becomes "my-preset-v2-" in the loop and
// "my-preset-v2" after the end is trimmed.
juce::String sanitiseShareId (const juce::String& text)
{
    juce::String result;
    const auto lowered = text.trim().toLowerCase();
    for (auto p = lowered.getCharPointer(); ! p.isEmpty(); ++p)
    {
        if (isIdCharacter (*p, false))
            result += *p;
        else if (result.getLastCharacter() != '-')
            result += '-';
    }
    result = trimTrailing (result, '-');
    while (result.startsWithChar ('-'))
        result = result.substring (1);
    // The loop above adds no second "-" itself, but one in the text passes as an id character: "a
    // -b" gives "a--b" until here.
    while (result.contains ("--"))
        result = result.replace ("--", "-");
    return result.isEmpty() ? juce::String ("preset") : result;
}

juce::String clampShareId (const juce::String& text, int bound)
{
    auto result = sanitiseShareId (text);
    if (result.length() <= bound)
        return result;
    // The cut can land just behind a separator, so the end is trimmed again. A bound of zero or
    // less counts as 1.
    result = trimTrailing (trimTrailing (result.substring (0, juce::jmax (1, bound)), '-'), '_');
    return result.isEmpty() ? juce::String ("preset") : result;
}

ShareIdentity makeShareIdentity (const PresetInfo& preset)
{
    const auto record = withShareDefaults (preset);
    const auto hash = computeShareStableHash (record);
    const juce::String prefix ("community-");
    const auto suffix = "-" + clampShareId (hash, kHashDigits);
    // The prefix takes 10 characters and the suffix 17, which leaves 37 of the 64. An author of 18
    // characters and a "-" leave 18 for the name, and the cut falls on the name so that the hash
    // stays whole.
    const auto budget = juce::jmax (1, kMaxIdLength - prefix.length() - suffix.length());
    const auto author = clampShareId (record.author.trim().isEmpty() ? juce::String ("user") : record.author, 18);
    const auto name = clampShareId (record.name.trim().isEmpty() ? juce::String ("preset") : record.name, 36);
    return { clampShareId (prefix + clampShareId (author + "-" + name, budget) + suffix, kMaxIdLength),
             clampShareId ("preset-" + hash, kMaxIdLength) };
}

bool isServerSafeShareId (const juce::String& text)
{
    // Judges the trimmed text, so true speaks of the id without its outer white space. Upper case
    // passes here, although the ids made above are lower case.
    const auto id = text.trim();
    if (id.isEmpty() || id.length() > kMaxIdLength)
        return false;
    for (auto p = id.getCharPointer(); ! p.isEmpty(); ++p)
        if (! isIdCharacter (*p, true))
            return false;
    return true;
}
} // namespace ombrix::online
