// A generated sample's record survives its sidecar, its origin text names
// it only when it came from the engine, and the class table decides what
// each make kind lists and what the sample player treats as tonal or loop.
#include "services/korrin/KorrinArtifact.h"
#include "services/korrin/KorrinSampleClasses.h"

#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"

#include <gtest/gtest.h>

using namespace ombrix::korrin;

namespace
{
// The values differ from what the reader falls back to (root 57 and not 60, a failed check and not
// a passed one, tempo kind 1 and not 0), so a field lost on the way out or back shows as a
// mismatch.
KorrinArtifact pluck()
{
    KorrinArtifact a;
    a.artifactId = "art-1";
    a.jobId = "job-1";
    // The quotes inside the prompt must be escaped when written and restored when read.
    a.prompt = "glassy \"pluck\"";
    a.sampleClass = "pluck";
    a.suggestedName = "Glassy Pluck";
    a.variantIndex = 1;
    a.hasRoot = true;
    a.rootMidi = 57;
    a.rootCents = -12.5;
    a.rootConfidence = 0.8;
    a.rootIgnored = true;
    a.tempoKind = 1;
    a.tempoBpm = 120;
    a.tempoBeats = 8;
    a.qcPassed = false;
    a.qcFlags = { "clipping", "silence" };
    a.seed = "42";
    a.adapterId = "warm";
    a.adapterStrength = 0.5;
    a.durationSec = 2.25;
    return a;
}

// A text that does not parse is reported with its content but does not stop the test, and whatever
// the parser left in the value is returned.
juce::var json (const juce::String& text)
{
    juce::var parsed;
    EXPECT_TRUE (OMBRIX::Platform::parseUntrustedJson (text, parsed).wasOk()) << text;
    return parsed;
}
} // namespace

TEST (KorrinArtifact, SidecarRoundTripKeepsEverythingButTheConfidence)
{
    const auto original = pluck();
    const auto sidecar = writeArtifactSidecar (original);
    // The flag list is stored as one comma-joined string and the tempo kind as a word: 1 is
    // written as "grid" and must read back as 1.
    EXPECT_EQ (sidecar["qcFlags"].toString(), "clipping,silence");
    EXPECT_EQ (sidecar["tempoKind"].toString(), "grid");

    // Through text, as the session's state stores it.
    const auto back = readArtifactSidecar (json (OMBRIX::Platform::toSingleLineJson (sidecar)));
    EXPECT_EQ (back.artifactId, original.artifactId);
    EXPECT_EQ (back.prompt, original.prompt);
    EXPECT_EQ (back.suggestedName, original.suggestedName);
    EXPECT_EQ (back.variantIndex, 1);
    EXPECT_TRUE (back.hasRoot);
    EXPECT_EQ (back.rootMidi, 57);
    EXPECT_DOUBLE_EQ (back.rootCents, -12.5);
    // The confidence goes in as 0.8 and comes back as 0, while the rest of the root (57, -12.5
    // cents, ignored) is kept.
    EXPECT_DOUBLE_EQ (back.rootConfidence, 0.0);
    EXPECT_TRUE (back.rootIgnored);
    EXPECT_EQ (back.tempoKind, 1);
    EXPECT_DOUBLE_EQ (back.tempoBpm, 120);
    EXPECT_EQ (back.tempoBeats, 8);
    EXPECT_FALSE (back.qcPassed);
    EXPECT_EQ (back.qcFlags, original.qcFlags);
    EXPECT_EQ (back.seed, "42");
    EXPECT_EQ (back.adapterId, "warm");
    EXPECT_DOUBLE_EQ (back.adapterStrength, 0.5);
    EXPECT_DOUBLE_EQ (back.durationSec, 2.25);
}

TEST (KorrinArtifact, SidecarReaderTakesStartingValuesForWhatIsMissingOrWrong)
{
    const auto empty = readArtifactSidecar (json ("{}"));
    EXPECT_EQ (empty.rootMidi, 60);
    EXPECT_TRUE (empty.qcPassed);
    EXPECT_EQ (empty.tempoKind, 0);
    // An out-of-range root is clamped to the top MIDI note, 127; it does not fall back to 60.
    EXPECT_EQ (readArtifactSidecar (json (R"({"rootMidi":300})")).rootMidi, 127);
    // The string is split at its commas and blank pieces are dropped, but a piece with text keeps
    // its own spaces.
    EXPECT_EQ (readArtifactSidecar (json (R"({"qcFlags":", , padded ,,"})")).qcFlags, (juce::StringArray { " padded " }));
    EXPECT_TRUE (readArtifactSidecar (json (R"({"qcFlags":", ,  ,"})")).qcFlags.isEmpty());
    // A grid needs a tempo above zero, otherwise the kind falls to 0. An estimated tempo of 90
    // stays kind 2 even with zero beats.
    EXPECT_EQ (readArtifactSidecar (json (R"({"tempoKind":"grid","tempoBpm":0})")).tempoKind, 0);
    EXPECT_EQ (readArtifactSidecar (json (R"({"tempoKind":"estimated","tempoBpm":90,"tempoBeats":0})")).tempoKind, 2);
    EXPECT_EQ (readArtifactSidecar (json ("[1,2]")).rootMidi, 60);

    auto untimed = pluck();
    // The tempo of 120 is still in the artifact, so its absence from the sidecar is decided by the
    // kind alone.
    untimed.tempoKind = 0;
    EXPECT_FALSE (writeArtifactSidecar (untimed).getDynamicObject()->hasProperty ("tempoBpm"));
}

TEST (KorrinArtifact, OriginTextNamesOnlyAKorrinArtifact)
{
    auto artifact = pluck();
    EXPECT_TRUE (writeSampleOrigin (artifact).contains ("\"rootCents\""));
    artifact.hasRoot = false;
    const auto origin = writeSampleOrigin (artifact);
    // The comparison by prefix fixes the order of the first two keys and the spacing, not only the
    // content.
    EXPECT_TRUE (origin.startsWith ("{\"source\": \"korrin\", \"artifactId\": \"art-1\""));
    EXPECT_FALSE (origin.contains ("rootMidi"));
    EXPECT_EQ (readSampleOriginArtifactId (origin), "art-1");
    // The id is the same as above; the source alone makes the answer empty.
    EXPECT_EQ (readSampleOriginArtifactId (R"({"source":"library","artifactId":"art-1"})"), "");
    EXPECT_EQ (readSampleOriginArtifactId ("not json"), "");
    EXPECT_EQ (readSampleOriginArtifactId (""), "");
}

TEST (KorrinArtifact, PitchTimeSourceFollowsTheClass)
{
    struct Case
    {
        const char* sampleClass;
        bool hasRoot, loopFlag, loop, tonal;
    };
    // A pluck is tonal only with a root. A riser loops here because the caller's flag says so and
    // stays untonal despite its root, while the two loop classes loop with the flag off.
    const Case cases[] = {
        { "pluck", true, false, false, true },
        { "pluck", false, false, false, false },
        { "riser", true, true, true, false },
        { "loop_tonal", true, false, true, true },
        { "loop_rhythmic", true, false, true, false },
    };
    for (const auto& c : cases)
    {
        auto artifact = pluck();
        artifact.sampleClass = c.sampleClass;
        artifact.hasRoot = c.hasRoot;
        const auto source = pitchTimeSourceFor (artifact, c.loopFlag);
        EXPECT_EQ (source.firstFlag != 0, c.loop) << c.sampleClass;
        EXPECT_EQ (source.secondFlag != 0, c.tonal) << c.sampleClass;
        // Without a root the offset is 0, although the artifact still carries -12.5 cents.
        EXPECT_DOUBLE_EQ (source.rootOffsetCents, c.hasRoot ? -12.5 : 0.0);
        EXPECT_EQ (source.tempoProvenanceKind, 1);
        EXPECT_DOUBLE_EQ (source.sourceTempo, 120);
    }
}

TEST (KorrinSampleClasses, TableAndMakeKinds)
{
    EXPECT_EQ (korrinSampleClasses().size(), 24u);
    EXPECT_EQ (korrinSampleClasses().front().label, "Kick");
    // Checking a row by its index ties the test to the order of the table, so inserting a class
    // before it breaks this line.
    EXPECT_EQ (korrinSampleClasses()[16].label, "Laser / zap");
    EXPECT_FALSE (isKnownSampleClass (""));
    // The lookup goes by id and minds the case, so the label "Kick" is not a class.
    EXPECT_FALSE (isKnownSampleClass ("Kick"));
    EXPECT_TRUE (isKnownSampleClass ("kick"));

    int soundEffects = 0, instruments = 0;
    for (const auto& row : korrinSampleClasses())
    {
        soundEffects += isSampleClassAllowedForMake (1, row.id) ? 1 : 0;
        instruments += isSampleClassAllowedForMake (2, row.id) ? 1 : 0;
        // Exactly one of kinds 1 and 2 takes each class, which is why the two counts of 12 add up
        // to the 24 rows.
        EXPECT_NE (isSampleClassAllowedForMake (1, row.id), isSampleClassAllowedForMake (2, row.id)) << row.id;
    }
    EXPECT_EQ (soundEffects, 12);
    EXPECT_EQ (instruments, 12);
    EXPECT_FALSE (isSampleClassAllowedForMake (3, "kick"));
    // Kinds 0 and 9 do no filtering: even an id outside the table passes, whereas kind 3 refuses a
    // known one.
    EXPECT_TRUE (isSampleClassAllowedForMake (0, "not-a-class"));
    EXPECT_TRUE (isSampleClassAllowedForMake (9, "not-a-class"));
    EXPECT_TRUE (isSampleClassAllowedForMake (1, "drone"));
    EXPECT_FALSE (isSampleClassAllowedForMake (2, "drone"));
    EXPECT_TRUE (isSampleClassAllowedForMake (2, "loop_tonal"));
}
