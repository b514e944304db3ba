/*
    The manifest of a share package and the record it is made from. The
    record is the preset as its side-car describes it, with what the
    caller's record says laid over it (the browser's copy can be newer than
    the side-car) and defaults for what neither gives, so every package
    names a title, an author and a pack. The manifest repeats the public
    metadata the service shows (title and name, creator and author, genres,
    the tags of all five lists once each) beside the ids, the schema, the
    version that wrote it and the side-car itself.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "services/online/ShareIdentity.h"

namespace ombrix::online
{
/** The schema version and format name a package's manifest carries. */
inline constexpr int kSharePackageSchemaVersion = 2;
inline constexpr const char* kSharePackageFormat = "ombrix.obxshare";

/** The export record: the side-car's record of the preset file (when it has a name), else the caller's record,
    with the caller's non-empty texts, its source, favourite, rating and usage count, its tag lists (when any is
    non-empty), its analysis and macro snapshot (when not empty) over it; then a blank name becomes the file's
    name, a blank author "Unknown", a blank pack "User", and unknown times the preset file's modification time. */
PresetInfo gatherSharePresetRecord (const PresetInfo& caller);

/** The five tag lists in the order type, genre, character, engine, freeform, each tag trimmed, blank ones
    dropped and a tag already listed (ignoring case) dropped. */
juce::StringArray shareManifestTags (const PresetDescriptors& descriptors);

/** The manifest object of the record, with the side-car object as its "meta" member. */
juce::var buildObxShareManifest (const PresetInfo& record, const juce::var& sideCar, const ShareIdentity& ids);
} // namespace ombrix::online
