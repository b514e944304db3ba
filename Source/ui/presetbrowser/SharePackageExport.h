/*
    Exporting a user preset as an ".obxshare" package: a zip of exactly a
    manifest, the preset file and its side-car (the preset's own, or one
    written for it). A preset that plays the user's own audio files is
    refused. The three entries are staged in a private folder that only
    this user can enter, the zip is written to a staged file beside the
    target, read back as the Community installer would read it and scanned
    for audio, and only then moved over the target, so a failed export
    never leaves half a package or a folder behind. The default file is
    named from the preset with the stamp of a dotted name ("Pad v1.2")
    kept, beside the preset file.
*/
#pragma once

#include "processor/state/PresetInfo.h"

namespace ombrix
{
/** The name a package file takes when a preset's name holds no legal character. */
inline constexpr const char* kSharePackageFallbackName = "OMBRIX_Preset";

struct SharePackageResult
{
    bool ok = false;
    juce::File packageFile;           ///< the written package; empty on failure
    juce::String packageId, presetId; ///< the ids the manifest names; empty on failure
    juce::String code;                ///< empty on success, else a lower_snake failure code
    juce::String message;             ///< "Exported .obxshare package." or why it failed
};

/** The legal file name of the preset's name with ".obxshare" appended, in the preset file's folder (the
    documents folder when the record has no file). */
juce::File defaultSharePackageFile (const PresetInfo& preset);

/** Writes the package of the preset to the file; a file name not ending in ".obxshare" has its extension
    replaced by it. */
SharePackageResult writeSharePackage (const PresetInfo& preset, const juce::File& target);
} // namespace ombrix
