/*
 * Drives the session logger against a scratch folder and checks what reaches the disk, reading the
 * file back as text and as parsed JSON lines. LoggerRig supplies an enabled logger, and generate()
 * opens the generation that feedback needs before it is accepted. The tests cover the envelope and
 * its sequence numbers, the cleaning of user text, parameter lists and their hashes, refinements
 * and the size caps. Sequence numbers and the current generation belong to one logger, so the
 * order of calls within a test matters.
 */
#include "intent/datalog/IntentDataLogger.h"

#include "intent/datalog/IntentDataFolder.h"
#include "processor/intent/IntentStateTree.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <regex>

#include <sys/stat.h>
#include <unistd.h>

using ombrix::intent::IntentDataLogger;

namespace
{
juce::StringArray linesOf (const juce::File& file)
{
    // Splits at the line feed and drops the empty piece after the last one, so the size equals the
    // number of events. Each piece keeps its carriage return, which the JSON parser skips.
    auto lines = juce::StringArray::fromTokens (file.loadFileAsString(), "\n", {});
    lines.removeEmptyStrings();
    return lines;
}

// An index past the end reads an empty string and gives a void value instead of failing, so tests
// that depend on the number of lines check it separately.
juce::var lineAt (const juce::File& file, int index)
{
    return juce::JSON::parse (linesOf (file)[index]);
}

juce::StringArray keysOf (const juce::var& object)
{
    // Keeps the order in which the members were written, which the envelope checks rely on.
    juce::StringArray keys;
    for (const auto& member : object.getDynamicObject()->getProperties())
        keys.add (member.name.toString());
    return keys;
}

// The property names are parameters because the list builder is also tested with the spellings
// "ID" and "Value".
juce::ValueTree param (const juce::String& idKey, const juce::String& id, const juce::String& valueKey, double value)
{
    return juce::ValueTree ("PARAM").setProperty (idKey, id, nullptr).setProperty (valueKey, value, nullptr);
}

// The master level is the same in each state, so two of these states differ in the cutoff alone
// and a comparison can find one edit at most.
juce::ValueTree stateWith (double cutoff)
{
    juce::ValueTree state ("PARAMS_V2");
    state.appendChild (param ("id", "FILTER1_CUTOFF", "value", cutoff), nullptr);
    state.appendChild (param ("id", "MASTER_LEVEL", "value", 0.8), nullptr);
    return state;
}

// The members depend on their order: folder is built from root, and logger from folder.
// Destruction runs the other way, so the logger is gone before the scratch folder object.
struct LoggerRig
{
    OMBRIX::Testing::ScopedTestFolder root;
    juce::File folder = root / "OMBRIX/IntentDatasets";
    IntentDataLogger logger { folder };

    LoggerRig() { logger.enabled = true; }
    // An empty payload is enough to write a line and open a generation.
    void generate() { logger.appendEvent ("generate", juce::var (new juce::DynamicObject())); }
};
} // namespace

TEST (IntentDataLogger, WritesNothingWhileDisabled)
{
    LoggerRig rig;
    rig.logger.enabled = false;
    rig.generate();
    rig.logger.logEvent ("preview", "candidate_1", true, "r");
    rig.logger.logFeedback ("candidate_1", "after_accept", "positive", {}, "text");
    // A disabled logger must not even create its folder.
    EXPECT_FALSE (rig.folder.exists());

    rig.logger.enabled = true;
    rig.logger.logEvent ("preview", "candidate_1", true, "r");
    // The number is 1 because the three calls made while disabled used up no sequence numbers.
    EXPECT_EQ ((int) lineAt (rig.logger.getLogFile(), 0)["seq"], 1);

    struct stat info
    {
    };
    ASSERT_EQ (::stat (rig.folder.getFullPathName().toRawUTF8(), &info), 0);
    // The mask removes the file type bits from the mode. What remains must be 0700: full access
    // for the owner and none for group or others.
    EXPECT_EQ (info.st_mode & 0777, 0700u);
}

TEST (IntentDataLogger, FileNameFramingEnvelopeAndSequence)
{
    LoggerRig rig;
    // Two loggers built one after the other can share the same time stamp, which has a resolution
    // of one second. The eight hex digits from the session id are what keep their file names
    // apart.
    const IntentDataLogger sameSecond (rig.folder);
    const auto name = rig.logger.getLogFile().getFileName();
    EXPECT_TRUE (std::regex_match (name.toStdString(), std::regex ("intent_session_[0-9]{8}_[0-9]{6}_[0-9a-f]{8}\\.jsonl"))) << name;
    EXPECT_TRUE (name.endsWith (rig.logger.getSessionId().substring (0, 8) + ".jsonl"));
    EXPECT_NE (name, sameSecond.getLogFile().getFileName());
    EXPECT_EQ (rig.logger.getSessionId().length(), 32);

    rig.logger.logEvent ("preview", {}, true, "first");
    rig.generate();
    // The var made from this pointer shares ownership by reference count, so the test must not
    // delete it.
    auto* extra = new juce::DynamicObject();
    extra->setProperty ("event", "renamed");
    extra->setProperty ("own", 1);
    rig.logger.appendEvent ("accept", juce::var (extra));

    const auto text = rig.logger.getLogFile().loadFileAsString();
    // Removing each CR LF pair shortens the text by two characters, so three lines give 3 x 2 = 6.
    // The next check finds a CR or LF that stands alone.
    EXPECT_EQ (text.length() - text.replace ("\r\n", "").length(), 6) << "three lines, each ended by CR LF";
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));

    const auto first = lineAt (rig.logger.getLogFile(), 0);
    // The empty candidate id passed to logEvent leaves no key behind. The payload's own members
    // follow the envelope.
    EXPECT_EQ (keysOf (first), juce::StringArray ({ "schema", "schemaVersion", "event", "tsUtc", "timestampMs", "sessionId", "seq",
                                                    "build", "success", "report" }));
    EXPECT_EQ (first["schema"].toString(), "ombrix.intent.datalog");
    EXPECT_EQ (first["build"]["compiler"].toString(), "patch-compiler-0.5.0");
    EXPECT_FALSE (first["tsUtc"].toString().contains (","));

    const auto third = lineAt (rig.logger.getLogFile(), 2);
    EXPECT_EQ ((int) third["seq"], 3);
    EXPECT_EQ (third["event"].toString(), "renamed") << "a payload member replaces the envelope's in place";
    // Replacing the value keeps the member at index 2, so the order of the envelope holds even for
    // a renamed event.
    EXPECT_EQ (keysOf (third).indexOf ("event"), 2);
}

TEST (IntentDataLogger, FeedbackNeedsAGenerationAndTheVocabulary)
{
    LoggerRig rig;
    rig.logger.logFeedback ("candidate_1", "after_accept", "positive", {}, {});
    EXPECT_FALSE (rig.logger.getLogFile().exists()) << "feedback before the first generation is dropped";

    rig.generate();
    // The first call has an unknown stage and the second an unknown sentiment. Both are dropped
    // whole, so the file still holds the generate line alone.
    rig.logger.logFeedback ("candidate_1", "before_accept", "positive", {}, {});
    rig.logger.logFeedback ("candidate_1", "after_accept", "neutral", {}, {});
    EXPECT_EQ (linesOf (rig.logger.getLogFile()).size(), 1);

    // Stage and sentiment are trimmed and lower-cased before they are matched. Nine tags go in and
    // six are kept; great_tone at index 1 shows that the repeated NAILED_IT and the unknown bogus
    // were removed and that the order of the rest was kept.
    rig.logger.logFeedback ({}, "  After_Accept ", "POSITIVE",
                            { "nailed_it", "NAILED_IT", "bogus", "great_tone", "other", "too_static", "wrong_sound",
                              "more_variety", "great_start" },
                            "see www.example.com\tor  call 5551234 at 123");
    const auto feedback = lineAt (rig.logger.getLogFile(), 1);
    EXPECT_EQ (feedback["stage"].toString(), "after_accept");
    EXPECT_EQ (feedback["sentiment"].toString(), "positive");
    // The generate call took sequence number 1, and the dropped feedback calls did not open
    // another generation.
    EXPECT_EQ ((int) feedback["referencedGenerationSeq"], 1);
    EXPECT_FALSE (feedback.hasProperty ("candidateId"));
    const auto* tags = feedback["tags"].getArray();
    ASSERT_NE (tags, nullptr);
    EXPECT_EQ (tags->size(), 6);
    EXPECT_EQ ((*tags)[0].toString(), "nailed_it");
    EXPECT_EQ ((*tags)[1].toString(), "great_tone");
    // The tab becomes one space and the double space stays as it was. The seven-digit number is
    // replaced, while 123 is short enough to stay.
    EXPECT_EQ (feedback["text"].toString(), "see [redacted] or  call [redacted] at 123");
}

TEST (IntentDataLogger, RedactsFreeText)
{
    // The digit rule lies between three and four: 1999 is replaced and 123 stays. Links are
    // matched without regard to case. Each tab turns into one space, so two tabs give two spaces,
    // but text of spaces alone ends up empty.
    const struct
    {
        juce::String given, redacted;
    } cases[] = {
        { "www.site.org rocks", "[redacted] rocks" },
        { "HTTPS://x.y/z is it", "[redacted] is it" },
        { "mail me@home.net", "mail [redacted]" },
        { "since 1999 not 123", "since [redacted] not 123" },
        { "two\t\ttabs", "two  tabs" },
        { "   ", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (IntentDataLogger::redactFreeText (c.given), c.redacted) << c.given;

    // Long text is cut to 2048 characters, not rejected.
    EXPECT_EQ (IntentDataLogger::redactFreeText (juce::String::repeatedString ("a", 3000)).length(), 2048);
}

TEST (IntentDataLogger, ParameterListsSortByCodePointAndHashByContent)
{
    // The tree mixes the shapes the builder has to accept: a parameter nested in a group, a
    // capital "Value", and an empty "id" beside a filled "ID". The child without a value must be
    // left out.
    juce::ValueTree state ("PARAMS_V2");
    juce::ValueTree group ("GROUP");
    group.appendChild (param ("id", "M2", "value", 2.0), nullptr);
    state.appendChild (param ("id", "M10", "value", 10.0), nullptr);
    state.appendChild (group, nullptr);
    state.appendChild (param ("id", "M1", "Value", 1.0), nullptr);
    state.appendChild (param ("ID", "lower", "value", 3.0).setProperty ("id", "", nullptr), nullptr);
    state.appendChild (juce::ValueTree ("NOVALUE").setProperty ("id", "X", nullptr), nullptr);

    const auto list = IntentDataLogger::buildParameterList (state);
    juce::StringArray ids;
    for (const auto& entry : *list.getArray())
        ids.add (entry["id"].toString());
    // Plain code point order puts M10 before M2, because "1" sorts before "2", and capitals before
    // small letters. A natural or case-blind sort would change the list and with it the hash.
    EXPECT_EQ (ids, juce::StringArray ({ "M1", "M10", "M2", "lower" }));

    juce::ValueTree flat ("OTHER");
    flat.setProperty ("unrelated", 1, nullptr);
    // The same four ids and values are stored flat, in another order, with uniform property names
    // and under another root type. The number is read from the id itself, so M10 gets 10.
    for (const auto* id : { "lower", "M2", "M1", "M10" })
        flat.appendChild (param ("id", id, "value", juce::String (id) == "lower" ? 3.0 : juce::String (id).substring (1).getDoubleValue()), nullptr);
    EXPECT_EQ (IntentDataLogger::hashParameterList (state), IntentDataLogger::hashParameterList (flat));
    // An invalid tree counts as an empty list, so its hash is that of the two characters "[]".
    EXPECT_EQ (IntentDataLogger::hashParameterList ({}), ombrix::intent::hashText ("[]"));
}

TEST (IntentDataLogger, RefinementsAreWrittenOnceWithASaltedPromptHash)
{
    LoggerRig rig;
    const auto hash = ombrix::intent::hashText ("warm pad");
    // The cutoff moves by 0.0000005 here and by 0.000002 in the calls below, so the edit threshold
    // lies between the two.
    rig.logger.logRefinementDelta (stateWith (0.5), stateWith (0.5000005), "candidate_1", "warm pad", "warm pad", hash);
    EXPECT_FALSE (rig.logger.getLogFile().exists()) << "a move below the threshold is no edit";

    rig.logger.logRefinementDelta (stateWith (0.5), stateWith (0.500002), "candidate_1", "warm pad", "warm pad", hash);
    // Repeats the previous call exactly; the same refinement must not give a second line.
    rig.logger.logRefinementDelta (stateWith (0.5), stateWith (0.500002), "candidate_1", "warm pad", "warm pad", hash);
    ASSERT_EQ (linesOf (rig.logger.getLogFile()).size(), 1);

    const auto line = lineAt (rig.logger.getLogFile(), 0);
    EXPECT_EQ ((int) line["editCount"], 1);
    EXPECT_NEAR ((double) line["edits"][0]["delta"], 0.000002, 1.0e-9);
    EXPECT_EQ (keysOf (line["prompt"]), juce::StringArray ({ "redacted", "hash" })) << "no raw prompt";
    EXPECT_TRUE (line["prompt"]["hash"].toString().startsWith ("sha256:"));
    // The hash passed in is unsalted. The logged one must differ, or the same prompt could be
    // matched across installations by its hash.
    EXPECT_NE (line["prompt"]["hash"].toString(), hash);

    const IntentDataLogger other (rig.folder);
    EXPECT_EQ (ombrix::intent::loadOrCreatePromptSalt (rig.folder).length(), 64) << "one salt per installation";
}

TEST (IntentDataLogger, TheLogStaysWithinItsSizeCaps)
{
    LoggerRig rig;
    rig.logger.logEvent ("preview", {}, true, "first");

    // The file at its cap takes no further line.
    {
        // The stream needs its own scope: closing it flushes the buffer, and the size read
        // afterwards would otherwise be too small.
        juce::FileOutputStream out (rig.logger.getLogFile());
        out.setPosition (rig.logger.getLogFile().getSize());
        const juce::String filler = juce::String::repeatedString ("x", 1023) + "\n";
        // The filler adds 1024 bytes at a time until fewer than about 100 bytes are left or the
        // cap is passed. The next event carries 200 characters of report, so it cannot fit.
        while (out.getPosition() < ombrix::intent::kMaxDataLogFileBytes - 100)
            out.writeText (filler, false, false, nullptr);
    }
    const auto size = rig.logger.getLogFile().getSize();
    rig.logger.logEvent ("preview", {}, true, juce::String::repeatedString ("y", 200));
    EXPECT_EQ (rig.logger.getLogFile().getSize(), size);

    // Older sessions go, oldest first, to keep the folder under its cap.
    juce::Array<juce::File> old;
    for (int i = 0; i < 8; ++i)
    {
        const auto file = rig.folder.getChildFile ("intent_session_20200101_00000" + juce::String (i) + "_aaaaaaaa.jsonl");
        file.create();
        // The file is created first because truncate needs an existing one. It then sets the
        // length to 30 MiB without writing data, so eight files count as 240 MiB at little cost.
        ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), 30 * 1024 * 1024), 0);
        old.add (file);
    }
    IntentDataLogger next (rig.folder);
    next.enabled = true;
    next.logEvent ("preview", {}, true, "new");
    // The names carry an early date and a rising last digit, so file 0 is the oldest. File 1 must
    // survive: clean-up stops as soon as the folder fits and does not remove old sessions
    // wholesale.
    EXPECT_FALSE (old[0].exists());
    EXPECT_TRUE (old[1].exists());
    EXPECT_TRUE (rig.logger.getLogFile().exists());
    juce::int64 total = 0;
    for (const auto& file : ombrix::intent::findDataLogFiles (rig.folder))
        total += file.getSize();
    EXPECT_LE (total, ombrix::intent::kMaxDataLogFolderBytes);
}
