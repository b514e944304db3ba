/*
 * Turns an artifact record into a JSON object and back, into a one-line origin text, and into the
 * values the sample player takes. The sidecar writer and reader depend on the same member names,
 * so a renamed member must change in both. The reader also repairs what it finds: it clamps the
 * root note, fills in defaults and drops a tempo it cannot use. Of the origin text only the
 * artifact id is read back.
 */
#include "services/korrin/KorrinArtifact.h"

#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"
#include "services/korrin/KorrinJsonFields.h"
#include "services/korrin/KorrinSampleClasses.h"

namespace ombrix::korrin
{
namespace
{
// Tempos outside this range are the engine's mistakes, not tempos.
bool isUsableTempo (double bpm)
{
    // NaN fails the first comparison and so counts as unusable; exactly 400 still passes.
    return bpm > 0.0 && bpm <= 400.0;
}
} // namespace

juce::var writeArtifactSidecar (const KorrinArtifact& a)
{
    const auto object = korrinObject();
    korrinPut (object, "artifactId", a.artifactId);
    korrinPut (object, "jobId", a.jobId);
    korrinPut (object, "prompt", a.prompt);
    korrinPut (object, "sampleClass", a.sampleClass);
    korrinPut (object, "suggestedName", a.suggestedName);
    korrinPut (object, "variantIndex", a.variantIndex);
    korrinPut (object, "hasRoot", a.hasRoot);
    korrinPut (object, "rootMidi", a.rootMidi);
    korrinPut (object, "rootCents", a.rootCents);
    korrinPut (object, "rootIgnored", a.rootIgnored);
    korrinPut (object, "qcPassed", a.qcPassed);
    // The flags are stored as one text, which readArtifactSidecar splits at the commas, so a flag
    // must not contain a comma itself.
    korrinPut (object, "qcFlags", a.qcFlags.joinIntoString (","));
    korrinPut (object, "seed", a.seed);
    korrinPut (object, "adapterId", a.adapterId);
    korrinPut (object, "adapterStrength", a.adapterStrength);
    korrinPut (object, "durationSec", a.durationSec);
    // Without a tempo the three members are left out, and the reader then finds no known kind and
    // keeps 0. A kind other than 0 and 1 is written as "estimated".
    if (a.tempoKind != 0)
    {
        korrinPut (object, "tempoKind", a.tempoKind == 1 ? "grid" : "estimated");
        korrinPut (object, "tempoBpm", a.tempoBpm);
        korrinPut (object, "tempoBeats", a.tempoBeats);
    }
    return object;
}

KorrinArtifact readArtifactSidecar (const juce::var& v)
{
    KorrinArtifact a;
    a.artifactId = korrinText (korrinMember (v, "artifactId"));
    a.jobId = korrinText (korrinMember (v, "jobId"));
    a.prompt = korrinText (korrinMember (v, "prompt"));
    a.sampleClass = korrinText (korrinMember (v, "sampleClass"));
    a.suggestedName = korrinText (korrinMember (v, "suggestedName"));
    a.variantIndex = korrinInt (korrinMember (v, "variantIndex"));
    a.hasRoot = korrinBool (korrinMember (v, "hasRoot"));
    a.rootCents = korrinNumber (korrinMember (v, "rootCents"));
    a.rootIgnored = korrinBool (korrinMember (v, "rootIgnored"));
    a.seed = korrinText (korrinMember (v, "seed"));
    a.adapterId = korrinText (korrinMember (v, "adapterId"));
    a.adapterStrength = korrinNumber (korrinMember (v, "adapterStrength"));
    a.durationSec = korrinNumber (korrinMember (v, "durationSec"));
    // A missing note becomes 60, the record's starting value, while a stored one is clamped: 200
    // reads as 127 and -5 as 0.
    a.rootMidi = juce::jlimit (0, 127, korrinHasMember (v, "rootMidi") ? korrinInt (korrinMember (v, "rootMidi")) : 60);
    // A sidecar without a verdict counts as passed, so absence is not mistaken for a stored false.
    a.qcPassed = korrinHasMember (v, "qcPassed") ? korrinBool (korrinMember (v, "qcPassed")) : true;

    // Blank pieces are dropped, so "a,,b" gives two flags. The trim serves only the test; a flag
    // is added with the spaces it had.
    for (const auto& flag : juce::StringArray::fromTokens (korrinText (korrinMember (v, "qcFlags")), ",", {}))
        if (flag.trim().isNotEmpty())
            a.qcFlags.add (flag);

    const auto kind = korrinText (korrinMember (v, "tempoKind"));
    const auto bpm = korrinNumber (korrinMember (v, "tempoBpm"));
    // The tempo is taken whole or not at all: "grid" with 500 bpm leaves the kind at 0 and the
    // tempo and beats at their starting values. Code that uses the tempo therefore needs to test
    // only tempoKind.
    if ((kind == "grid" || kind == "estimated") && isUsableTempo (bpm))
    {
        a.tempoKind = kind == "grid" ? 1 : 2;
        a.tempoBpm = bpm;
        const auto beats = korrinInt (korrinMember (v, "tempoBeats"));
        // A beat count below 1 becomes 0 without discarding the tempo, so a valid bpm can come
        // with no known length in beats.
        a.tempoBeats = beats >= 1 ? beats : 0;
    }
    return a;
}

juce::String writeSampleOrigin (const KorrinArtifact& a)
{
    const auto object = korrinObject();
    korrinPut (object, "source", "korrin");
    korrinPut (object, "artifactId", a.artifactId);
    korrinPut (object, "jobId", a.jobId);
    korrinPut (object, "prompt", a.prompt);
    korrinPut (object, "sampleClass", a.sampleClass);
    korrinPut (object, "seed", a.seed);
    korrinPut (object, "adapterId", a.adapterId);
    korrinPut (object, "adapterStrength", a.adapterStrength);
    // Written only for a known root, because otherwise the record's default note 60 would look
    // like a measured pitch.
    if (a.hasRoot)
    {
        korrinPut (object, "rootMidi", a.rootMidi);
        korrinPut (object, "rootCents", a.rootCents);
    }
    return OMBRIX::Platform::toSingleLineJson (object);
}

juce::String readSampleOriginArtifactId (const juce::String& origin)
{
    if (origin.isEmpty())
        return {};
    // The origin comes back from a saved sound, so it is read as outside text.
    juce::var parsed;
    if (OMBRIX::Platform::parseUntrustedJson (origin, parsed).failed())
        return {};
    const auto source = korrinMember (parsed, "source");
    if (! source.isString() || source.toString() != "korrin")
        return {};
    return korrinText (korrinMember (parsed, "artifactId"));
}

PitchTimeSource pitchTimeSourceFor (const KorrinArtifact& a, bool loopFlag)
{
    PitchTimeSource source;
    // Either the candidate's setting or the sample class is enough, so a false loopFlag does not
    // clear the flag for a loop class.
    source.firstFlag = (loopFlag || isLoopSampleClass (a.sampleClass)) ? 1 : 0;
    source.hasRootOffset = a.hasRoot ? 1 : 0;
    if (a.hasRoot)
        source.rootOffsetCents = a.rootCents;
    // Both conditions are needed: a tonal class without a known root still gives 0.
    source.secondFlag = (a.hasRoot && isTonalSampleClass (a.sampleClass)) ? 1 : 0;
    source.tempoProvenanceKind = a.tempoKind;
    if (a.tempoKind != 0)
    {
        source.sourceTempo = a.tempoBpm;
        source.sourceBeatCount = a.tempoBeats;
    }
    return source;
}
} // namespace ombrix::korrin
