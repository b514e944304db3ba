/*
    The preset file: the XML of a sound's PARAMS_V2 state tree, exactly as
    JUCE's ValueTree::createXml and XmlElement's default text format write it
    (an XML declaration, CRLF line ends, attributes wrapped at 60 columns).

    This file owns the validation every stored or loaded preset state must
    pass, the reader that turns a preset file into a state tree and the
    staged writer that never leaves a half-written or invalid preset at the
    destination. None of them touches shared state, so the index's scan
    thread reads and validates while the message thread writes.

    Preset files arrive from packs, downloads and shared projects, so the
    reader treats them as untrusted: only a regular file of at most
    kMaxPresetFileBytes is read, and a document type or entity declaration
    or an absurd nesting depth is refused before the XML is parsed. A staged
    write goes to a hidden file ending ".tmp" that no preset scan lists, is
    flushed to the disk before it is renamed into place, and temporary files
    a crash left behind are swept when the preset library starts.
*/
#pragma once

#include "platform/StagedFileWrite.h"

#include <juce_data_structures/juce_data_structures.h>

namespace ombrix
{
/** The largest preset file that is read, in bytes; real presets stay well below a megabyte. */
constexpr juce::int64 kMaxPresetFileBytes = 8 * 1024 * 1024;

/** The type of the root of every preset state. */
inline constexpr const char* kPresetStateType = "PARAMS_V2";

/** The verdict on a preset state: code 0 valid, 1 not a tree, 2 wrong root type, 3 bad parameter list,
    4 Note DNA content rejected; message empty for 0. */
struct PresetValidationResult
{
    int code = 0;
    juce::String message;

    bool isValid() const noexcept { return code == 0; }
};

/** Checks a state tree for storing or loading; pure. */
PresetValidationResult validatePresetState (const juce::ValueTree& tree);

/** The state tree of a preset file, not validated; an invalid tree when the path is empty or names no regular
    file, the file is larger than kMaxPresetFileBytes, declares a document type or entities, or is not
    well-formed XML. */
juce::ValueTree loadPresetStateTree (const juce::File& file);

/** As above; when the tree is invalid, refusal (when given) receives why, as a clause for a sentence about the
    file: "it declares a document type.", "it is not a regular file.", "it is larger than 8 MB." and so on. */
juce::ValueTree loadPresetStateTree (const juce::File& file, juce::String* refusal);

/** Writes the tree to the destination through a validated staged file; false with the first failing step's
    sentence in error (when given), which is cleared on entry. A failure before the final move leaves an
    existing destination untouched. */
bool writePresetStateFile (const juce::File& destination, const juce::ValueTree& tree, juce::String* error);

/** As above, with faults injected into the staged write (for tests). */
bool writePresetStateFile (const juce::File& destination, const juce::ValueTree& tree, juce::String* error,
                           const OMBRIX::Platform::StagedWriteFaults* faults);

/** Removes the staged preset and side-car files that an interrupted write left in a folder; returns how many. */
int sweepStalePresetTemporaries (const juce::File& folder);
} // namespace ombrix
