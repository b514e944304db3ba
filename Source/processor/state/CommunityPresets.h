/*
    Installed Community presets: each is one sub-folder of the Community
    folder holding "preset.obxpreset", "preset.obxpreset.meta.json",
    "manifest.json" and "install_state.json", unpacked there by the
    Community installer, which works in the sub-folder "_staging" and moves
    a complete folder into place.

    They are not part of the preset index: the manager reads the folders on
    demand and turns each complete installation into a PresetInfo of the
    source Installed. The small helpers here (the safe folder name and the
    readers of JSON values) are shared with the installer and the online
    library client. Everything is a plain function without state; the
    installation files come from downloads and are read as untrusted.
*/
#pragma once

#include "processor/state/PresetFolders.h"
#include "processor/state/PresetInfo.h"

#include <vector>

namespace ombrix
{
/** The largest installation record or manifest that is read, in bytes. */
constexpr juce::int64 kMaxCommunityJsonBytes = 1024 * 1024;

/** A text usable as one folder name: trimmed; anything but ASCII letters, digits, '-', '.' and '_' becomes '_';
    runs of dots become one; no dot at either end. May be empty. */
juce::String toSafeFolderName (const juce::String& text);

/** The value of a key of a JSON object as text: strings as they are, numbers and booleans in JUCE's text form
    (true is "1"); empty for anything else or when the object is not one. */
juce::String jsonPropertyAsString (const juce::var& object, const juce::String& key);

/** The texts of an array under a key: strings (empty ones too), an object's first non-empty "slug", "name" or
    "label", other values' text forms; nulls skipped. Empty when the key holds no array. */
juce::StringArray readJsonStringList (const juce::var& object, const juce::String& key);

/** Appends readJsonStringList of the key, then the key's single value when it holds a string, number or boolean. */
void appendJsonStrings (const juce::var& object, const juce::String& key, juce::StringArray& list);

/** The JSON object in a file; void when the path names no regular file, the file is too large, does not parse
    or holds something other than an object. */
juce::var readJsonObjectFile (const juce::File& file);

/** The record of one installation folder; the default record with error (when given) set to a message such as
    "missing manifest.json" when the installation is incomplete or foreign. */
PresetInfo readInstalledCommunityPreset (const juce::File& folder, const juce::String& safeName, juce::String* error);

/** Every complete installation in the Community folder, sorted by name ignoring letter case; each incomplete
    one adds "<safe name>: <reason>" to warnings (when given). "_staging" is never read. */
std::vector<PresetInfo> listInstalledCommunityPresets (juce::StringArray* warnings);

/** As above, for a given Community folder. */
std::vector<PresetInfo> listInstalledCommunityPresets (const juce::File& communityFolder, juce::StringArray* warnings);
} // namespace ombrix
