// The engine's bodies and replies: the job body maps each request field
// with its limits, in its fixed key order, and the readers take untrusted
// replies leniently into the client's records.
#include "services/korrin/KorrinProtocol.h"

#include "platform/JsonWriter.h"
#include "platform/UntrustedDocuments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ombrix::korrin;

namespace
{
// Pins down the JSON written for the sound engine and the records made from its replies. For
// requests, a KorrinJobRequest is filled by hand or by applyMakeKind, written by
// writeGenerationRequestJson and compared as text or key by key. For replies, json turns a literal
// into a juce::var for a parse function to read, while parseErrorBody takes the raw text. Nothing
// is sent and the tests share no state, so they can run in any order.
juce::var json (const juce::String& text)
{
    juce::var parsed;
    // EXPECT is used because gtest's ASSERT macros can't stand in a function that returns a value.
    EXPECT_TRUE (OMBRIX::Platform::parseUntrustedJson (text, parsed).wasOk()) << text;
    return parsed;
}

juce::String bodyOf (const KorrinJobRequest& request)
{
    return OMBRIX::Platform::toSingleLineJson (writeGenerationRequestJson (request));
}
} // namespace

TEST (KorrinProtocol, DefaultRequestWritesTheFixedBody)
{
    KorrinJobRequest request;
    request.requestId = "00000000-0000-4000-8000-000000000000";
    // Comparing the whole text fixes key order and number format too. Unset class, seed and
    // adapter are written as null, while tempo, root and postprocess are left out altogether.
    EXPECT_EQ (bodyOf (request),
               "{\"schema\": \"tessavo.generation_request.v1\", \"requestId\": \"00000000-0000-4000-8000-000000000000\", "
               "\"prompt\": \"\", \"sampleClass\": null, \"durationSec\": 4.0, \"loop\": false, \"variants\": 2, "
               "\"seed\": null, \"output\": {\"sampleRate\": 44100, \"bitDepth\": \"f32\", \"channels\": 2}, "
               "\"model\": {\"adapterId\": null, \"strength\": 0.0}}");
}

TEST (KorrinProtocol, BodyMappingOfEachFieldWithItsLimits)
{
    // NaN fails every ordered comparison, so a plain clamp could let it through; the cases expect
    // the defaults of 120 bpm and 4 s instead.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<void (KorrinJobRequest&)> set;
        const char* key;
        const char* expected; // the member's single-line JSON; "absent" when it must be left out
    };
    // A loop's length follows from its beats: 16 * 60 / 120 gives 8 s, and 256 * 60 / 40 gives 384
    // s, cut to 120. Other numbers move to the nearest limit, such as bpm 20 to 40 and strength
    // 3.7 to 2. A strength of -1 drops the adapter too, a negative seed becomes null while 0 is a
    // real seed, and a rootMidi of -1 leaves the root out. Class ids are matched with their case,
    // so "Pluck" becomes null.
    const Case cases[] = {
        { "16 beats at 120 bpm", [] (auto& r)
          { r.loop = true; r.beats = 16; r.bpm = 120; },
          "durationSec", "8.0" },
        { "16 beats at 120 bpm", [] (auto& r)
          { r.loop = true; r.beats = 16; r.bpm = 120; },
          "tempo", "{\"bpm\": 120.0, \"beats\": 16}" },
        { "0 beats", [] (auto& r)
          { r.loop = true; r.beats = 0; },
          "tempo", "{\"bpm\": 120.0, \"beats\": 1}" },
        { "256 beats at 40", [] (auto& r)
          { r.loop = true; r.beats = 256; r.bpm = 40; },
          "durationSec", "120.0" },
        { "bpm 20", [] (auto& r)
          { r.sendTempo = true; r.bpm = 20; },
          "tempo", "{\"bpm\": 40.0}" },
        { "bpm 500", [] (auto& r)
          { r.sendTempo = true; r.bpm = 500; },
          "tempo", "{\"bpm\": 300.0}" },
        { "bpm NaN", [nan] (auto& r)
          { r.sendTempo = true; r.bpm = nan; },
          "tempo", "{\"bpm\": 120.0}" },
        { "no tempo", [] (auto&) {}, "tempo", "absent" },
        { "length NaN", [nan] (auto& r)
          { r.lengthSec = nan; },
          "durationSec", "4.0" },
        { "length 0.1", [] (auto& r)
          { r.lengthSec = 0.1; },
          "durationSec", "0.5" },
        { "strength 3.7", [] (auto& r)
          { r.adapterId = "warm"; r.strength = 3.7; },
          "model", "{\"adapterId\": \"warm\", \"strength\": 2.0}" },
        { "strength -1", [] (auto& r)
          { r.adapterId = "warm"; r.strength = -1; },
          "model", "{\"adapterId\": null, \"strength\": 0.0}" },
        { "variants 0", [] (auto& r)
          { r.variants = 0; },
          "variants", "1" },
        { "variants 12", [] (auto& r)
          { r.variants = 12; },
          "variants", "8" },
        { "seed 0", [] (auto& r)
          { r.seed = 0; },
          "seed", "0" },
        { "seed -5", [] (auto& r)
          { r.seed = -5; },
          "seed", "null" },
        { "rootMidi 200", [] (auto& r)
          { r.rootMidi = 200; },
          "root", "{\"midi\": 127}" },
        { "rootMidi 200", [] (auto& r)
          { r.rootMidi = 200; },
          "postprocess", "{\"pitchCorrect\": true}" },
        { "rootMidi -1", [] (auto&) {}, "root", "absent" },
        { "a loop with a root", [] (auto& r)
          { r.loop = true; r.rootMidi = 48; },
          "postprocess", "{\"pitchCorrect\": true, \"loopRepair\": true}" },
        { "known class", [] (auto& r)
          { r.sampleClass = "pluck"; },
          "sampleClass", "\"pluck\"" },
        { "label, not id", [] (auto& r)
          { r.sampleClass = "Pluck"; },
          "sampleClass", "null" },
    };
    for (const auto& c : cases)
    {
        // A fresh request for each case keeps one case's fields out of the next.
        KorrinJobRequest request;
        c.set (request);
        const auto body = writeGenerationRequestJson (request);
        const auto* object = body.getDynamicObject();
        ASSERT_NE (object, nullptr);
        const juce::Identifier key (c.key);
        // A missing property reads as a void var, just as null does, so only hasProperty can tell
        // the two apart.
        if (juce::String (c.expected) == "absent")
            EXPECT_FALSE (object->hasProperty (key)) << c.what;
        else
            EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (object->getProperty (key)), c.expected) << c.what << ": " << c.key;
    }
}

TEST (KorrinProtocol, MusicMakeKindReplacesTheModelFieldsInKeyOrder)
{
    KorrinJobRequest request;
    // Adapter, strength and class are set so that the checks below can show the music kind
    // overriding them with null, 0 and null.
    request.adapterId = "warm";
    request.strength = 1.5;
    request.sampleClass = "pad";
    applyMakeKind (request, static_cast<int> (MakeKind::music));
    const auto body = writeGenerationRequestJson (request);

    juce::StringArray keys;
    for (const auto& property : body.getDynamicObject()->getProperties())
        keys.add (property.name.toString());
    EXPECT_EQ (keys.joinIntoString (","), "schema,requestId,prompt,sampleClass,durationSec,loop,tempo,modelId,promptTags,variants,seed,output,model");
    // The request isn't a loop, so tempo carries the bpm alone, without beats.
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (body["tempo"]), "{\"bpm\": 120.0}");
    EXPECT_EQ (body["modelId"].toString(), "small-music");
    EXPECT_EQ (body["promptTags"]["trackType"].toString(), "music");
    EXPECT_TRUE (body["sampleClass"].isVoid());
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (body["model"]), "{\"adapterId\": null, \"strength\": 0.0}");

    // Each kind overwrites what the previous one set.
    applyMakeKind (request, static_cast<int> (MakeKind::instrument));
    // After music, the instrument kind must clear modelId but keep a track type and the tempo; the
    // unknown kind 42 then clears those as well.
    EXPECT_EQ (request.modelId, "");
    EXPECT_EQ (request.trackType, "instrument");
    EXPECT_TRUE (request.sendTempo);
    applyMakeKind (request, 42);
    EXPECT_EQ (request.trackType, "");
    EXPECT_FALSE (request.sendTempo);
}

TEST (KorrinProtocol, LimitsOfARequest)
{
    // At four beats a bar, 32 bars at 64 bpm last 32 * 4 * 60 / 64 = 120 s, just within the
    // longest duration. At 40 bpm they would last 192 s, so the list ends at 16 bars, which take
    // 96 s.
    EXPECT_EQ (allowedLoopBars (64), (std::vector<int> { 1, 2, 4, 8, 16, 32 }));
    EXPECT_EQ (allowedLoopBars (40), (std::vector<int> { 1, 2, 4, 8, 16 }));
    EXPECT_EQ (nearestAllowedLoopBars (32, 40), 16);
    // 3 lies halfway between 2 and 4, and the tie goes to the shorter loop.
    EXPECT_EQ (nearestAllowedLoopBars (3, 120), 2);
    EXPECT_EQ (nearestAllowedLoopBars (0, 120), 1);
    // With 0 as the first value the second one counts, and 120 when that is 0 as well.
    EXPECT_EQ (effectiveKorrinBpm (0, 95), 95);
    EXPECT_EQ (effectiveKorrinBpm (0, 0), 120);
    EXPECT_EQ (effectiveKorrinBpm (500, 95), 300);
    // Infinity isn't cut to 300 but replaced by 120, as NaN is.
    EXPECT_EQ (clampKorrinBpm (std::numeric_limits<double>::infinity()), 120);
    EXPECT_EQ (parseKorrinSeed (" 1234 "), 1234);
    EXPECT_EQ (parseKorrinSeed ("-5"), -1);
    EXPECT_EQ (parseKorrinSeed ("12a"), -1);
    // Twenty digits overflow 64 bits; the result must be -1, not a wrapped number that looks like
    // a real seed.
    EXPECT_EQ (parseKorrinSeed ("99999999999999999999"), -1);
    EXPECT_EQ (parseKorrinSeed (""), -1);
}

TEST (KorrinProtocol, HealthReplies)
{
    const auto ready = parseHealthReply (json (R"({"status":"ok","engineVersion":"1.2","instanceId":"i-1",
        "backends":[{"name":"sa3","device":"cpu","adapterId":"a"},{"name":"other","device":"x"},{"name":"sa3","device":"cuda:0","adapterId":"b"}]})"));
    EXPECT_EQ (ready.state, KorrinEngineState::ready);
    // The first sa3 backend is on the cpu, yet the later one on cuda:0 is chosen, and its
    // adapterId comes with it.
    EXPECT_EQ (ready.device, "cuda:0");
    EXPECT_EQ (ready.adapterId, "b");
    EXPECT_EQ (ready.instanceId, "i-1");
    EXPECT_EQ (ready.message, "");

    EXPECT_EQ (parseHealthReply (json (R"({"status":"loading"})")).state, KorrinEngineState::warmingUp);
    const auto bare = parseHealthReply (json (R"({"status":"error"})"));
    EXPECT_EQ (bare.state, KorrinEngineState::problem);
    EXPECT_EQ (bare.message, "The sound engine could not start. Press Retry.");
    // The code X says nothing about memory, so the text shown must be picked by the engine's own
    // message.
    EXPECT_TRUE (parseHealthReply (json (R"({"status":"error","error":{"code":"X","message":"CUDA out of memory"}})"))
                     .message.startsWith ("Not enough graphics memory"));
    EXPECT_EQ (parseHealthReply ({}).state, KorrinEngineState::problem);
    // An object where the list of backends belongs is ignored, not read as a single backend.
    EXPECT_EQ (parseHealthReply (json (R"({"status":"ok","backends":{"name":"sa3"}})")).device, "");
}

TEST (KorrinProtocol, ModelsReplies)
{
    const juce::String noMusic = "This sound engine has no Music yet. Update KORRIN.";
    // Music is ready only with the id in the list and both flags true; each flag that is false has
    // its own message.
    const auto ready = parseModelsReply (200, json (R"({"models":[{"id":"small-music","installed":true,"qualified":true}]})"));
    EXPECT_TRUE (ready.known);
    EXPECT_TRUE (ready.musicReady);
    EXPECT_EQ (ready.musicMessage, "");
    EXPECT_EQ (parseModelsReply (200, json (R"({"models":[{"id":"small-music","installed":true,"qualified":false}]})")).musicMessage,
               "Music isn't ready for use yet.");
    EXPECT_EQ (parseModelsReply (200, json (R"({"models":[{"id":"small-music","installed":false,"qualified":true}]})")).musicMessage,
               "Music isn't installed yet.");
    EXPECT_EQ (parseModelsReply (200, json (R"({"models":[{"id":"big-sfx","installed":true,"qualified":true}]})")).musicMessage, noMusic);
    // The body is the good one from above, so the status 404 alone decides.
    EXPECT_EQ (parseModelsReply (404, json (R"({"models":[{"id":"small-music","installed":true,"qualified":true}]})")).musicMessage, noMusic);
    EXPECT_EQ (parseModelsReply (500, {}).musicMessage, noMusic);
    EXPECT_FALSE (parseModelsReply (500, {}).musicReady);
}

TEST (KorrinProtocol, JobStatusAndErrorBodies)
{
    const auto running = parseJobStatusReply (json (R"({"jobId":"j1","state":"running","stage":"diffusing","variantsDone":1,
        "variantsTotal":"2","artifacts":["a1",7,null]})"));
    EXPECT_FALSE (running.isTerminal());
    EXPECT_EQ (running.variantsTotal, 2);
    // Entries that aren't strings keep their place: 7 becomes "7" and null an empty string.
    EXPECT_EQ (running.artifactIds, (juce::StringArray { "a1", "7", "" }));
    EXPECT_EQ (running.errorCode, "");

    const auto failed = parseJobStatusReply (json (R"({"state":"failed","error":{"code":"GPU_OUT_OF_MEMORY","message":"oom"},"variantsDone":1e300})"));
    EXPECT_TRUE (failed.isTerminal());
    EXPECT_EQ (failed.errorCode, "GPU_OUT_OF_MEMORY");
    // 1e300 is far outside an int, and a direct conversion would be undefined in C++, so the count
    // stops at the largest value.
    EXPECT_EQ (failed.variantsDone, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE (parseJobStatusReply (json (R"({"state":"cancelled"})")).isTerminal());
    EXPECT_EQ (parseJobStatusReply ({}).state, "");

    const auto refused = parseErrorBody (R"({"error":{"code":"QUEUE_FULL","message":"busy"}})");
    EXPECT_EQ (refused.code, "QUEUE_FULL");
    EXPECT_EQ (refused.message, "busy");
    EXPECT_EQ (parseErrorBody ("<html>503</html>").code, "");
    // A parser that recursed for each of the million brackets would run out of stack; an empty
    // code is expected instead.
    EXPECT_EQ (parseErrorBody (juce::String::repeatedString ("[", 1000000)).code, "");
}

TEST (KorrinProtocol, ArtifactReplies)
{
    const auto full = parseArtifactReply (json (R"({"artifactId":"a1","jobId":"j1","prompt":"warm pluck","sampleClass":"pluck",
        "variantIndex":1,"naming":{"suggestedName":"Warm Pluck"},"audio":{"durationSec":2.5},
        "measured":{"root":{"midi":-3,"cents":12.5,"confidence":0.9},"gridTempo":{"bpm":0},"tempo":{"bpm":128,"beats":0}},
        "qc":{"passed":false,"flags":["clipping","silence"]},"postprocess":{"applied":[{"op":"trim"},{"op":"root_ignored"}]},
        "generation":{"seed":42,"adapterId":"warm","adapterStrength":0.75}})"));
    EXPECT_EQ (full.suggestedName, "Warm Pluck");
    EXPECT_EQ (full.variantIndex, 1);
    EXPECT_DOUBLE_EQ (full.durationSec, 2.5);
    EXPECT_TRUE (full.hasRoot);
    // -3 is below the MIDI range and is raised to 0, yet still counts as a root.
    EXPECT_EQ (full.rootMidi, 0);
    EXPECT_DOUBLE_EQ (full.rootCents, 12.5);
    EXPECT_DOUBLE_EQ (full.rootConfidence, 0.9);
    // The grid tempo's bpm of 0 is unusable, so the other tempo is taken as kind 2. When both are
    // usable, as in the next reply, the grid wins as kind 1.
    EXPECT_EQ (full.tempoKind, 2);
    EXPECT_DOUBLE_EQ (full.tempoBpm, 128);
    EXPECT_EQ (full.tempoBeats, 0);
    EXPECT_FALSE (full.qcPassed);
    EXPECT_EQ (full.qcFlags, (juce::StringArray { "clipping", "silence" }));
    EXPECT_TRUE (full.rootIgnored);
    EXPECT_EQ (full.seed, "42");
    EXPECT_DOUBLE_EQ (full.adapterStrength, 0.75);

    const auto grid = parseArtifactReply (json (R"({"measured":{"gridTempo":{"bpm":120,"beats":8},"tempo":{"bpm":90}}})"));
    EXPECT_EQ (grid.tempoKind, 1);
    EXPECT_EQ (grid.tempoBeats, 8);
    EXPECT_EQ (parseArtifactReply (json (R"({"measured":{"gridTempo":{"bpm":401},"tempo":{"bpm":401}}})")).tempoKind, 0);
    // A bpm sent as text isn't accepted here, unlike variantsTotal in a job status.
    EXPECT_EQ (parseArtifactReply (json (R"({"measured":{"tempo":{"bpm":"128"}}})")).tempoKind, 0);

    const auto bare = parseArtifactReply (json (R"({"measured":{"root":{"cents":3}},"qc":{}})"));
    // Without midi the whole root is dropped: the cents of 3 aren't kept and the note stays at 60.
    EXPECT_FALSE (bare.hasRoot);
    EXPECT_EQ (bare.rootMidi, 60);
    EXPECT_DOUBLE_EQ (bare.rootCents, 0);
    // A qc object without "passed" counts as not passed, whereas a reply with no qc at all counts
    // as passed.
    EXPECT_FALSE (bare.qcPassed);
    EXPECT_TRUE (parseArtifactReply ({}).qcPassed);
}

TEST (KorrinProtocol, FeedbackBodyCarriesARatingOnlyFromOneToFive)
{
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (writeFeedbackJson ("keep", "ombrix:keep_button", 4)),
               "{\"decision\": \"keep\", \"note\": \"ombrix:keep_button\", \"rating\": 4}");
    // A rating out of range is left out, not clamped: 0 mustn't turn into 1, nor 6 into 5.
    for (const int rating : { 0, 6, -1 })
        EXPECT_FALSE (writeFeedbackJson ("reject", "ombrix:reject_button", rating).getDynamicObject()->hasProperty ("rating"));
}
