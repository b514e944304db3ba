/*
    The preset metadata side-car: one JSON object beside each preset file
    ("Warm Pad.obxpreset" has "Warm Pad.obxpreset.meta.json") holding its
    name, author, source, tags, analysis values, macro snapshot, counters,
    times and generation record, with "schemaVersion" 3.

    The writer produces the keys in one fixed order on a single line (the
    system's own JSON writer, so the text is the same on every machine) and
    replaces the side-car through a staged file: a write that fails part-way,
    on a full disk for instance, leaves the earlier side-car whole. The
    reader never fails: a missing, empty, malformed or non-object side-car
    gives the record the preset file alone yields, and a value of the wrong
    type gives that field's default. Neither touches shared state, so the
    index's scan thread reads while the message thread writes; a reader sees
    a side-car whole before or whole after a replace.
*/
#pragma once

#include "platform/StagedFileWrite.h"
#include "processor/state/PresetInfo.h"

namespace ombrix
{
/** The schema version the writer stores. */
constexpr int kPresetMetadataSchemaVersion = 3;

/** The largest side-car that is read, in bytes. */
constexpr juce::int64 kMaxPresetMetadataBytes = 4 * 1024 * 1024;

/** The record of a preset file and its side-car; validationState stays Unchecked. */
PresetInfo readPresetMetadata (const juce::File& presetFile);

/** The side-car text of a record, as writePresetMetadata stores it. */
juce::String presetMetadataJson (const PresetInfo& info);

/** Stores the record's side-car; false when the preset file does not exist or the side-car could not be
    written, in which case an earlier side-car is left as it was. */
bool writePresetMetadata (const PresetInfo& info);

/** As above, with faults injected into the staged write (for tests). */
bool writePresetMetadata (const PresetInfo& info, const OMBRIX::Platform::StagedWriteFaults* faults);
} // namespace ombrix
