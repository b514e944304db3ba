/*
 * Turns Ready candidates into one line of JSON and rebuilds candidates from such text. Writing
 * keeps paths relative to the results root. Reading parses the text, caps each artifact's fields,
 * checks its id, then resolves its path on disk, and that last step decides between Ready and
 * Failed. No state is kept between calls, but reading depends on which files exist at that moment.
 */
#include "services/korrin/KorrinSavedCandidates.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"
#include "services/korrin/KorrinEngineHttpClient.h"
#include "services/korrin/KorrinJsonFields.h"

#include <filesystem>

namespace ombrix::korrin
{
namespace
{
constexpr int kMaxSavedCandidates = 4, kMaxSavedFlags = 16;

juce::String capped (const juce::String& text)
{
    return text.substring (0, kMaxSavedFieldChars);
}

// Resolves links and dot segments. std::filesystem::canonical needs an existing path, so a missing
// file ends here as an empty path, which the caller refuses.
std::filesystem::path canonical (const juce::File& file)
{
    std::error_code error;
    auto resolved = std::filesystem::canonical (file.getFullPathName().toStdString(), error);
    return error ? std::filesystem::path() : resolved;
}

// Compares path parts without touching the disk, so both paths must already be canonical. With
// outer /r, inner /r/a/b.wav gives a/b.wav and passes, /x/b.wav gives ../x/b.wav and fails, and /r
// itself gives "." and fails.
bool lies (const std::filesystem::path& inner, const std::filesystem::path& outer)
{
    const auto relative = inner.lexically_relative (outer);
    return ! relative.empty() && *relative.begin() != ".." && relative != ".";
}

KorrinArtifact cappedArtifact (KorrinArtifact artifact)
{
    // Pointers let the loop shorten the fields in place. The artifact id is not among them:
    // readSavedCandidates tests it whole instead.
    for (auto* text : { &artifact.jobId, &artifact.prompt, &artifact.sampleClass, &artifact.suggestedName,
                        &artifact.seed, &artifact.adapterId })
        *text = capped (*text);
    // With 20 flags this removes the last 4; with 16 or fewer it removes nothing.
    artifact.qcFlags.removeRange (kMaxSavedFlags, artifact.qcFlags.size());
    for (auto& flag : artifact.qcFlags)
        flag = capped (flag);
    return artifact;
}
} // namespace

juce::File resolveSavedSampleFile (const juce::String& savedPath, const juce::File& resultsRoot)
{
    if (savedPath.isEmpty() || savedPath.length() > kMaxSavedFieldChars || resultsRoot == juce::File())
        return {};

    const auto root = canonical (resultsRoot);
    // An absolute path is accepted at this point, but it must pass the same containment test as a
    // relative one.
    const auto named = canonical (juce::File::isAbsolutePath (savedPath) ? juce::File (savedPath)
                                                                         : resultsRoot.getChildFile (savedPath));
    if (root.empty() || named.empty() || ! lies (named, root))
        return {};

    // Named under the root as the session knows it, so the next save finds it there again.
    const auto file = resultsRoot.getChildFile (juce::String (named.lexically_relative (root).generic_string()));
    return OMBRIX::Platform::isRegularFileWithin (file, kMaxSavedSampleBytes) ? file : juce::File();
}

juce::String writeSavedCandidates (const std::vector<KorrinCandidate>& candidates, const juce::File& resultsRoot)
{
    juce::Array<juce::var> saved;
    for (const auto& candidate : candidates)
    {
        // The root test comes before getRelativePathFrom, which for a file elsewhere could give a
        // path that climbs out of the root.
        if (candidate.state != static_cast<int> (KorrinCandidateState::ready) || ! candidate.file.isAChildOf (resultsRoot))
            continue;
        auto entry = korrinObject();
        korrinPut (entry, "sidecar", writeArtifactSidecar (candidate.artifact));
        // Forward slashes let a text saved on Windows name the same file on other systems.
        korrinPut (entry, "file", candidate.file.getRelativePathFrom (resultsRoot).replaceCharacter ('\\', '/'));
        korrinPut (entry, "loop", candidate.loop);
        saved.add (entry);
    }
    // No list at all is saved as no text, as a session that never had one writes it: a sound saved, restored
    // and saved again gives the same state.
    return saved.isEmpty() ? juce::String() : OMBRIX::Platform::toSingleLineJson (juce::var (saved));
}

std::vector<KorrinCandidate> readSavedCandidates (const juce::String& text, const juce::File& resultsRoot)
{
    std::vector<KorrinCandidate> read;
    juce::var parsed;
    // The length is tested first, so an oversized text never reaches the parser.
    if (text.length() > kMaxSavedCandidatesChars || OMBRIX::Platform::parseUntrustedJson (text, parsed).failed()
        || ! parsed.isArray())
        return read;

    for (const auto& element : korrinArray (parsed))
    {
        // Counts kept entries, not elements seen: if the second of five has an unfit id, the other
        // four are still read.
        if ((int) read.size() >= kMaxSavedCandidates)
            break;

        KorrinCandidate candidate;
        candidate.artifact = cappedArtifact (readArtifactSidecar (korrinMember (element, "sidecar")));
        // An id goes into the engine's paths when the user keeps or rejects the sound.
        if (candidate.artifact.artifactId.isNotEmpty() && ! isSafeKorrinId (candidate.artifact.artifactId))
            continue;
        candidate.loop = korrinBool (korrinMember (element, "loop"));
        candidate.file = resolveSavedSampleFile (korrinText (korrinMember (element, "file")), resultsRoot);
        // An entry without a usable file stays in the list with a message, but
        // writeSavedCandidates skips it because it is not Ready.
        if (candidate.file != juce::File())
            candidate.state = static_cast<int> (KorrinCandidateState::ready);
        else
        {
            candidate.state = static_cast<int> (KorrinCandidateState::failed);
            candidate.message = kFileGoneMessage;
        }
        read.push_back (std::move (candidate));
    }
    return read;
}
} // namespace ombrix::korrin
