/*
    Exporting a user preset as an ".obxshare" package: a zip holding a
    manifest (schema "ombrix.obxshare", version 1), the preset file and its
    side-car when there is one; the manifest names the package's stable
    ids. The package is staged beside the target, checked to open as a zip
    that holds the preset, and only then moved over the target, so a failed
    export never leaves half a package. The default file is named from the
    preset with the stamp of a dotted name ("Pad v1.2") kept, beside the
    preset file.
*/
#pragma once

#include "processor/state/PresetInfo.h"

namespace ombrix
{
/** The schema identifier and version a package's manifest carries. */
inline constexpr const char* kSharePackageSchema = "ombrix.obxshare";
inline constexpr int kSharePackageVersion = 1;

/** The name a package file takes when a preset's name holds no legal character. */
inline constexpr const char* kSharePackageFallbackName = "OMBRIX_Preset";

struct SharePackageResult
{
    bool ok = false;
    juce::File packageFile;
    juce::String packageId, presetId; ///< the ids the manifest names; the same for every export of an unchanged preset
    juce::String message;             ///< "Exported .obxshare package." or why it failed
};

/** The legal file name of the preset's name with ".obxshare" appended, in the preset file's folder (the
    documents folder when the record has no file). */
juce::File defaultSharePackageFile (const PresetInfo& preset);

/** Writes the package of the preset to the file. */
SharePackageResult writeSharePackage (const PresetInfo& preset, const juce::File& target);
} // namespace ombrix
