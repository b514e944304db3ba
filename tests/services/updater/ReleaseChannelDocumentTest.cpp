// The channel document is read all or nothing: an unknown top-level key, a
// selection without its "previous", a version written 1.0, a size of null
// or 0 each make the whole document unusable, while an unknown key inside a
// manifest is ignored. Deep nesting never reaches JUCE's recursive parser.
#include <gtest/gtest.h>

#include "services/updater/ReleaseChannelDocument.h"
#include "support/UpdaterFixtures.h"

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;

namespace
{
// Returns only the result code: 0 for a usable document, 3 for one that is refused. Starting from
// -1 keeps a parser that never sets the code from passing as either.
int detailOf (const juce::String& text)
{
    auto detail = -1;
    parseReleaseChannelDocument (text, detail);
    return detail;
}

// The smallest usable document: one artifact that is also the selection's current release, with no
// previous one. It is built anew on each call, so a test may spoil its copy without touching the
// others.
juce::var validChannel()
{
    const auto current = testManifest ("2.7.0", testPackage (100));
    return testChannel ({ current }, current);
}
} // namespace

TEST (ReleaseChannelDocument, AValidDocumentReadsInFull)
{
    // Preset to a value the parser is not expected to give, so the 0 below must have been written
    // by it.
    auto detail = -1;
    const auto document = parseReleaseChannelDocument (toJson (validChannel()), detail);
    EXPECT_EQ (detail, 0);
    EXPECT_EQ (document.schemaVersion, 1);
    EXPECT_EQ (document.productId, "ombrix");
    ASSERT_EQ (document.artifacts.size(), 1u);
    // The size is that of the 100-byte package the manifest was made from. hasSizeBytes is kept
    // beside it because a manifest may leave the size out.
    EXPECT_EQ (document.artifacts[0].sizeBytes, 100);
    EXPECT_TRUE (document.artifacts[0].hasSizeBytes);
    ASSERT_EQ (document.selections.size(), 1u);
    EXPECT_TRUE (document.selections[0].current.has_value());
    EXPECT_FALSE (document.selections[0].previous.has_value()); // null: no previous release
}

TEST (ReleaseChannelDocument, TheDocumentsOwnShapeIsExact)
{
    auto extraKey = validChannel();
    // At this level an unknown key is an error, in contrast to the same thing inside a manifest,
    // which the rules table below lets pass.
    extraKey.getDynamicObject()->setProperty ("comment", "hello");
    EXPECT_EQ (detailOf (toJson (extraKey)), 3);

    auto noPrevious = validChannel();
    // A juce::var refers to its object instead of copying it, so removing the key through this
    // chain of lookups changes the document itself. A missing "previous" is refused although null
    // is allowed.
    noPrevious["selections"][0].getDynamicObject()->removeProperty ("previous");
    EXPECT_EQ (detailOf (toJson (noPrevious)), 3);

    auto arrayCurrent = validChannel();
    // An array is neither a manifest nor null, so even an empty one does not count as "no
    // release".
    arrayCurrent["selections"][0].getDynamicObject()->setProperty ("current", juce::Array<juce::var>());
    EXPECT_EQ (detailOf (toJson (arrayCurrent)), 3);

    // The edit is made in the text so that the number is certain to be written 1.0. If the pattern
    // ever stopped matching, the document would stay valid, give 0 and fail the test instead of
    // passing unnoticed.
    auto fractionSchema = toJson (validChannel()).replaceFirstOccurrenceOf ("\"schemaVersion\": 1", "\"schemaVersion\": 1.0");
    EXPECT_EQ (detailOf (fractionSchema), 3);

    // Empty text, cut-off JSON and well-formed JSON that is not an object all give the same code,
    // so callers cannot tell them apart by it.
    for (const auto* text : { "", "[]", "null", "{", "42" })
        EXPECT_EQ (detailOf (text), 3) << text;
}

TEST (ReleaseChannelDocument, ManifestRulesRefuseTheWholeDocument)
{
    // Each case makes its change to a manifest that is otherwise valid, so the code it yields is
    // due to that change alone.
    struct Case
    {
        const char* what;
        std::function<void (juce::DynamicObject&)> change;
        int detail;
    };
    // Missing and null are different things: without sizeBytes the document reads with 0, with
    // null it gives 3, and sha256 may not be missing at all. An empty includes list is fine, but
    // not null or an empty entry. Signing depends on the platform: a signed macOS package must
    // also be notarized, while an unsigned Windows one gets past this reader.
    const Case cases[] = {
        { "an unknown key is ignored", [] (juce::DynamicObject& m)
          { m.setProperty ("mirror", "x"); },
          0 },
        { "sizeBytes null", [] (juce::DynamicObject& m)
          { m.setProperty ("sizeBytes", juce::var()); },
          3 },
        { "sizeBytes 0", [] (juce::DynamicObject& m)
          { m.setProperty ("sizeBytes", 0); },
          3 },
        { "sizeBytes negative", [] (juce::DynamicObject& m)
          { m.setProperty ("sizeBytes", -5); },
          3 },
        { "sizeBytes missing", [] (juce::DynamicObject& m)
          { m.removeProperty ("sizeBytes"); },
          0 },
        { "sha256 missing", [] (juce::DynamicObject& m)
          { m.removeProperty ("sha256"); },
          3 },
        { "sha256 upper case", [] (juce::DynamicObject& m)
          { m.setProperty ("sha256", m.getProperty ("sha256").toString().toUpperCase()); },
          3 },
        { "includes empty", [] (juce::DynamicObject& m)
          { m.setProperty ("includes", juce::Array<juce::var>()); },
          0 },
        { "includes with an empty string", [] (juce::DynamicObject& m)
          { m.setProperty ("includes", juce::Array<juce::var> { "" }); },
          3 },
        { "includes null", [] (juce::DynamicObject& m)
          { m.setProperty ("includes", juce::var()); },
          3 },
        { "url not ending in the file name", [] (juce::DynamicObject& m)
          { m.setProperty ("url", releaseUrl ("files/ombrix/2.7.0/other.tar.gz")); },
          3 },
        { "url segments out of order", [] (juce::DynamicObject& m)
          { m.setProperty ("url", releaseUrl ("files/2.7.0/ombrix/ombrix-2.7.0-linux-x86_64.tar.gz")); },
          3 },
        { "linux with another arch", [] (juce::DynamicObject& m)
          { m.setProperty ("arch", "arm64"); },
          3 },
        { "macos signed but not notarized", [] (juce::DynamicObject& m)
          { m.setProperty ("platform", "macos"); m.setProperty ("signed", true); },
          3 },
        { "windows unsigned passes the reader", [] (juce::DynamicObject& m)
          { m.setProperty ("platform", "windows"); m.setProperty ("arch", "x64"); },
          0 },
        { "signed as a string", [] (juce::DynamicObject& m)
          { m.setProperty ("signed", "true"); },
          3 },
        { "schemaVersion 1.0", [] (juce::DynamicObject& m)
          { m.setProperty ("schemaVersion", 1.0); },
          3 },
        { "withdrawnAt not a time", [] (juce::DynamicObject& m)
          { m.setProperty ("withdrawnAt", "yesterday"); },
          3 },
        { "releasedAt with an offset", [] (juce::DynamicObject& m)
          { m.setProperty ("releasedAt", "2026-12-01T10:00:00+01:00"); },
          3 },
    };
    for (const auto& c : cases)
    {
        // The faulty manifest is only an artifact of another platform's release: it still spoils the document.
        const auto good = testManifest ("2.7.0", testPackage (100));
        // Made afresh in every pass, so one case's change cannot carry over into the next.
        auto faulty = testManifest ("2.6.5", testPackage (50));
        c.change (*faulty.getDynamicObject());
        // The selection names only the good manifest. A reader that checked just the selected
        // release would return 0 for every case.
        EXPECT_EQ (detailOf (toJson (testChannel ({ good, faulty }, good))), c.detail) << c.what;
    }
}

TEST (ReleaseChannelDocument, DeepNestingIsRefusedWithoutParsing)
{
    // More than a million open brackets and no closing one. A parser that calls itself for each
    // level would need that many stack frames before it noticed the missing end.
    const auto deep = juce::String::repeatedString ("[", 1024 * 1024);
    EXPECT_EQ (detailOf (deep), 3);
    // Here the brackets are balanced and sit behind a key, so the text is well-formed JSON and
    // much shallower, at 300 levels. It gets the same code 3 as the unclosed text.
    const auto nested = "{\"schemaVersion\":1,\"productId\":" + juce::String::repeatedString ("[", 300)
                        + juce::String::repeatedString ("]", 300) + "}";
    EXPECT_EQ (detailOf (nested), 3);
}
