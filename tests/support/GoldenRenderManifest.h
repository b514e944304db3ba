/*
    The golden manifest: tests/golden/MANIFEST (beside the render folder)
    names every golden file with the SHA-256 of its bytes and a one-line
    reason for its last change, one golden a line:

        <file name> <sha256> <reason>

    Lines that start with '#' are comments. A regenerated golden gets its new
    hash with the placeholder reason, which the manifest test rejects: the
    suite stays red until someone writes, by hand, why the sound changed.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::Testing
{
/** The reason regeneration writes for a golden whose bytes changed; never an explanation. */
inline constexpr const char* kUnexplainedGoldenReason = "UNEXPLAINED: regenerated; replace this with why it changed";

struct GoldenManifestEntry
{
    juce::String fileName; ///< the golden's file name in the render folder
    juce::String hash;     ///< lower-case hex SHA-256 of the file's bytes
    juce::String reason;   ///< why the golden last changed
};

/** The manifest of the golden folder: MANIFEST in the render folder's parent. */
juce::File goldenManifestFile();

/** Lower-case hex SHA-256 of a file's bytes; empty when the file cannot be read. */
juce::String goldenFileHash (const juce::File& file);

/** False for an empty reason and for the placeholder regeneration writes. */
bool isExplainedGoldenReason (const juce::String& reason);

/** Reads the manifest; false with a message on a missing file, a malformed line or a name listed twice. */
bool readGoldenManifest (const juce::File& manifest, std::vector<GoldenManifestEntry>& entries, juce::String& error);

/** Records a regenerated golden: its new hash with the placeholder reason, or nothing when its bytes are those
    the manifest lists. The manifest is rewritten in name order through a temporary file under a lock shared by
    every test process; false with a message when it cannot be. */
bool recordRegeneratedGolden (const juce::File& manifest, const juce::File& golden, juce::String& error);
} // namespace OMBRIX::Testing
