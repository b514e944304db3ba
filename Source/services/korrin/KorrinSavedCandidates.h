/*
    The Ready candidates as the sound's state keeps them: a one-line JSON
    array of {"sidecar", "file", "loop"} objects, and the reading back of
    such a text.

    A saved sound comes from anywhere (a shared preset, a project from
    someone else), so what it names is not trusted. Files are stored
    relative to the results root, so a saved sound names no home folder, and
    are read back only when the path, links resolved, lies inside the root
    and names a regular file no larger than a sample can be: a preset cannot
    make the instrument open a device, a pipe or a file of the user's
    elsewhere. Anything else is listed as failed with kFileGoneMessage. At
    most four entries are read, ids must be fit for the engine's paths
    (others are dropped), texts are capped, and a text too large to be ours
    is not parsed at all.
*/
#pragma once

#include "services/korrin/KorrinCandidate.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace ombrix::korrin
{
/** Shown on a saved candidate whose file cannot be used. */
inline constexpr const char* kFileGoneMessage = "File no longer in the KORRIN folder.";

/** Largest saved text read, in characters; four candidates take a few kilobytes. */
constexpr int kMaxSavedCandidatesChars = 256 * 1024;
/** Longest text field of a saved artifact kept, in characters. */
constexpr int kMaxSavedFieldChars = 512;
/** Largest file a saved candidate may name, in bytes (two minutes of audio take a small part of it). */
constexpr juce::int64 kMaxSavedSampleBytes = 512 * 1024 * 1024;

/** The Ready entries, in order, with files relative to the root; entries outside the root are left out.
    Empty text when none is left. */
juce::String writeSavedCandidates (const std::vector<KorrinCandidate>& candidates, const juce::File& resultsRoot);

/** At most four entries: Ready with the resolved file, or Failed with kFileGoneMessage. Text that is not a
    JSON array, or is too large, gives none. Decision marks are left to the caller. */
std::vector<KorrinCandidate> readSavedCandidates (const juce::String& text, const juce::File& resultsRoot);

/** The file a saved path names when it is a regular file within the size cap inside the root (links
    resolved); an empty File otherwise. */
juce::File resolveSavedSampleFile (const juce::String& savedPath, const juce::File& resultsRoot);
} // namespace ombrix::korrin
