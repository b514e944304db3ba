// What a channel means for this installation: every outcome of the
// decision table, each error it names, and the Linux rows (the linux/x86_64
// selection, a channel that only has other platforms, a C library older
// than the release needs).
#include <gtest/gtest.h>

#include "services/updater/UpdateDecision.h"
#include "support/UpdaterFixtures.h"

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;

namespace
{
// The three parts of a decision that the tests compare. The version stays an empty string when the
// decision carries no manifest, so a row that expects `{ 2, 0, {} }` also states that nothing is
// offered.
struct Outcome
{
    int kind;
    int detail;
    juce::String version;
};

// Sends the channel through JSON text and the real parser, so the decision gets the same kind of
// document as in use. The detail starts at -1, so the check for 0 passes only if the parser has
// written its own success.
ReleaseChannelDocument parsed (const juce::var& channel)
{
    auto detail = -1;
    auto document = parseReleaseChannelDocument (toJson (channel), detail);
    EXPECT_EQ (detail, 0);
    return document;
}

// Each test reaches the decision through here, except the one for the signature policy. Without
// other arguments it uses the standard test configuration and a state with no skipped version.
Outcome decide (const ReleaseChannelDocument& document, const UpdaterConfig& config = testUpdaterConfig(), const UpdaterState& state = {})
{
    const auto decision = evaluateReleaseChannel (document, config, state);
    // The manifest must be there exactly for kinds 3, 4, 5 and 10. This is checked on every call,
    // so a table row for kind 2, 8 or 11 also fails if a manifest slips through.
    EXPECT_EQ (decision.manifest.has_value(), decision.kind == 3 || decision.kind == 4 || decision.kind == 5 || decision.kind == 10);
    return { decision.kind, decision.detail, decision.manifest ? decision.manifest->semver : juce::String() };
}

// Returns a changed deep copy. A juce::var holds its object by reference count, so copying the var
// alone would leave both pointing at one object, and setting the property would change the
// caller's manifest too.
juce::var withProperty (juce::var object, const juce::Identifier& name, const juce::var& value)
{
    // Writing the object out and parsing it again builds a separate object tree.
    auto copy = juce::JSON::parse (toJson (object));
    copy.getDynamicObject()->setProperty (name, value);
    return copy;
}

// Works on a deep copy for the same reason as withProperty, and leaves the key out altogether
// instead of setting it to null.
juce::var withoutProperty (juce::var object, const juce::Identifier& name)
{
    auto copy = juce::JSON::parse (toJson (object));
    copy.getDynamicObject()->removeProperty (name);
    return copy;
}

juce::var manifest (const juce::String& version) { return testManifest (version, testPackage (64)); }

// Builds a channel whose current release is also listed among its artifacts. A void var stands for
// no current release. The extra artifacts hold releases that are published but not selected, such
// as the withdrawn 2.6.0 beside a current 2.5.1.
ReleaseChannelDocument channelWith (const juce::var& current, juce::Array<juce::var> extraArtifacts = {})
{
    auto artifacts = extraArtifacts;
    // A void var must not become an empty entry in the artifact list.
    if (! current.isVoid())
        artifacts.add (current);
    return parsed (testChannel (artifacts, current));
}
} // namespace

TEST (UpdateDecision, TheOutcomeTable)
{
    // The skip holds for one version only: with 2.7.0 offered, a stored 2.7.0 gives kind 5, while
    // a stored 2.6.5 still gives kind 4.
    UpdaterState skipped;
    skipped.skippedVersion = "2.7.0";
    UpdaterState skippedOther;
    skippedOther.skippedVersion = "2.6.5";
    const auto withdrawnInstalled = withProperty (manifest ("2.6.0"), "withdrawn", true);

    struct Case
    {
        const char* what;
        ReleaseChannelDocument document;
        UpdaterState state;
        Outcome expected;
    };
    // The rows take 2.6.0 as installed. An offered 2.5.1 normally gives kind 3, but once 2.6.0 is
    // listed as withdrawn the same 2.5.1 becomes the replacement, kind 10. The size limit includes
    // its end: 4294967296 bytes, 4 * 1024^3, passes and one byte more gives kind 2. A release that
    // merely does not fit gives kind 2, whereas a minOs that cannot be read gives kind 8 with
    // detail 8.
    const Case cases[] = {
        { "no current release", channelWith ({}), {}, { 2, 0, {} } },
        { "newer release", channelWith (manifest ("2.7.0")), {}, { 4, 0, "2.7.0" } },
        { "newer release, another skipped", channelWith (manifest ("2.7.0")), skippedOther, { 4, 0, "2.7.0" } },
        { "newer release, skipped", channelWith (manifest ("2.7.0")), skipped, { 5, 0, "2.7.0" } },
        { "same release", channelWith (manifest ("2.6.0")), {}, { 3, 0, "2.6.0" } },
        { "same release with build metadata", channelWith (manifest ("2.6.0+build.7")), {}, { 3, 0, "2.6.0+build.7" } },
        { "older release", channelWith (manifest ("2.5.1")), {}, { 3, 0, "2.5.1" } },
        { "installed withdrawn, older replacement", channelWith (manifest ("2.5.1"), { withdrawnInstalled }), {}, { 10, 0, "2.5.1" } },
        { "installed withdrawn, nothing current", channelWith ({}, { withdrawnInstalled }), {}, { 11, 0, {} } },
        { "installed withdrawn and current", channelWith (withdrawnInstalled), {}, { 11, 0, {} } },
        { "current withdrawn", channelWith (withProperty (manifest ("2.7.0"), "withdrawn", true)), {}, { 2, 0, {} } },
        { "no size", channelWith (withoutProperty (manifest ("2.7.0"), "sizeBytes")), {}, { 2, 0, {} } },
        { "4 GiB passes", channelWith (withProperty (manifest ("2.7.0"), "sizeBytes", (juce::int64) 4294967296LL)), {}, { 4, 0, "2.7.0" } },
        { "over 4 GiB", channelWith (withProperty (manifest ("2.7.0"), "sizeBytes", (juce::int64) 4294967297LL)), {}, { 2, 0, {} } },
        { "glibc 2.37 needed, 2.36 here", channelWith (withProperty (manifest ("2.7.0"), "minOs", "2.37.0")), {}, { 2, 0, {} } },
        { "glibc 2.36 needed", channelWith (withProperty (manifest ("2.7.0"), "minOs", "2.36.0")), {}, { 4, 0, "2.7.0" } },
        { "minOs of two parts on Linux", channelWith (withProperty (manifest ("2.7.0"), "minOs", "2.36")), {}, { 8, 8, {} } },
        { "minOs not numeric", channelWith (withProperty (manifest ("2.7.0"), "minOs", "2.x.0")), {}, { 8, 8, {} } },
        { "a name the portable rule refuses",
          channelWith (withProperty (withProperty (manifest ("2.7.0"), "installerFilename", "ombrix-2.7.0-$.tar.gz"), "url",
                                     releaseUrl ("files/ombrix/2.7.0/ombrix-2.7.0-%24.tar.gz"))),
          {},
          { 8, 11, {} } },
    };
    for (const auto& c : cases)
    {
        const auto got = decide (c.document, testUpdaterConfig(), c.state);
        EXPECT_EQ (got.kind, c.expected.kind) << c.what;
        EXPECT_EQ (got.detail, c.expected.detail) << c.what;
        EXPECT_EQ (got.version, c.expected.version) << c.what;
    }
}

TEST (UpdateDecision, ErrorsComeInTheirOrder)
{
    // Each case below changes its own copy of this document or of the configuration, so one case's
    // errors do not leak into the next.
    const auto good = channelWith (manifest ("2.7.0"));
    auto config = testUpdaterConfig();

    // The fields are changed after parsing, so the refusal comes from the decision and not from
    // the parser.
    auto schema2 = good;
    schema2.schemaVersion = 2;
    schema2.productId = "other"; // also wrong: the schema is looked at first
    EXPECT_EQ (decide (schema2).detail, 4);

    // Product and channel are both wrong here, and the product's error, 5, is the one reported.
    auto otherProduct = good;
    otherProduct.productId = "other";
    otherProduct.channel = "other";
    EXPECT_EQ (decide (otherProduct).detail, 5);

    auto otherChannel = good;
    otherChannel.channel = "ombrix_stable";
    EXPECT_EQ (decide (otherChannel).detail, 6);

    // A blank product or channel in the configuration gives the same error as a mismatch in the
    // document: 5 for the product, 6 for the channel.
    auto blank = config;
    blank.productId = " ";
    EXPECT_EQ (decide (good, blank).detail, 5);
    blank = config;
    blank.channel = {};
    EXPECT_EQ (decide (good, blank).detail, 6);

    auto noOs = config;
    noOs.osVersion.reset();
    EXPECT_EQ (decide (channelWith ({}), noOs).detail, 9); // even when nothing would apply

    auto vInstalled = config;
    vInstalled.installedVersion = "v2.6.0";
    EXPECT_EQ (decide (good, vInstalled).detail, 3);

    auto otherBase = config;
    otherBase.releasesBaseUrl = "https://releases.test/releases/v2/";
    EXPECT_EQ (decide (good, otherBase).detail, 3); // the artifact no longer belongs to the channel

    // As a version, 2.7.0-beta.1 is well formed and higher than 2.6.0, yet the decision refuses it
    // with detail 3 and does not offer it.
    auto pre = channelWith (manifest ("2.7.0-beta.1"));
    EXPECT_EQ (decide (pre).detail, 3);

    auto nameless = good;
    nameless.selections[0].current->installerFilename = "ombrix 2.7.0$.tar.gz";
    // With no artifacts left, the changed selection entry is the only release that can cause the
    // error.
    nameless.artifacts.clear();
    EXPECT_EQ (decide (nameless).detail, 3); // the selection entry no longer validates
}

TEST (UpdateDecision, LinuxSelectionsAndOtherPlatforms)
{
    const auto linuxRelease = manifest ("2.7.0");
    auto windows = withProperty (withProperty (manifest ("2.8.0"), "platform", "windows"), "arch", "x64");
    auto mac = withProperty (withProperty (withProperty (withProperty (manifest ("2.8.0"), "platform", "macos"), "arch", "universal"),
                                           "signed",
                                           true),
                             "notarized",
                             true);

    // The releases for the other platforms carry the higher version 2.8.0, so a choice made by
    // version alone would show up as the wrong result.
    auto document = testChannel ({ linuxRelease, windows, mac }, linuxRelease);
    // The raw object passes into the returned var, which counts references to it and frees it.
    auto selectionFor = [] (const char* platform, const char* arch, const juce::var& current)
    {
        auto* s = new juce::DynamicObject();
        s->setProperty ("platform", platform);
        s->setProperty ("arch", arch);
        s->setProperty ("current", current);
        s->setProperty ("previous", juce::var());
        return juce::var (s);
    };
    // getArray points at the array inside the document, so the added entry is seen when the
    // document is written out below.
    document["selections"].getArray()->add (selectionFor ("windows", "x64", windows));
    document["selections"].getArray()->add (selectionFor ("macos", "universal", mac));
    const auto chosen = decide (parsed (document));
    EXPECT_EQ (chosen.kind, 4);
    EXPECT_EQ (chosen.version, "2.7.0"); // the linux one, not the newer releases of the others

    auto othersOnly = testChannel ({ windows, mac }, juce::var());
    // Replaces the whole list, so no Linux selection is left over from testChannel. The result is
    // kind 2, nothing to offer, and not an error.
    othersOnly.getDynamicObject()->setProperty ("selections", juce::Array<juce::var> { selectionFor ("windows", "x64", windows), selectionFor ("macos", "universal", mac) });
    EXPECT_EQ (decide (parsed (othersOnly)).kind, 2);

    auto twice = testChannel ({ linuxRelease }, linuxRelease);
    twice["selections"].getArray()->add (selectionFor ("linux", "x86_64", linuxRelease));
    EXPECT_EQ (decide (parsed (twice)).detail, 3); // two selections fit equally

    auto badSelection = testChannel ({ linuxRelease }, linuxRelease);
    // One unacceptable selection refuses the whole document, even though the linux/x86_64 entry
    // beside it fits.
    badSelection["selections"].getArray()->add (selectionFor ("linux", "arm64", juce::var()));
    EXPECT_EQ (decide (parsed (badSelection)).detail, 3);
}

// The steps build on each other: release and config keep what earlier steps set, so their order
// matters.
TEST (UpdateDecision, TheSignaturePolicy)
{
    ReleaseManifest release;
    release.schemaVersion = 1;
    auto config = testUpdaterConfig();
    EXPECT_TRUE (meetsSignaturePolicy (release, config)); // Linux: the channel's digest is the check
    // Under schema 2 an unsigned release fails on Linux as well, where schema 1 passed.
    release.schemaVersion = 2;
    EXPECT_FALSE (meetsSignaturePolicy (release, config));
    release.schemaVersion = 1;
    config.platformKind = platformWindows;
    EXPECT_FALSE (meetsSignaturePolicy (release, config));
    config.allowUnsignedWindowsInstaller = true;
    EXPECT_TRUE (meetsSignaturePolicy (release, config));
    // The permission for unsigned Windows installers is still on here and does not help macOS,
    // which needs the release both signed and notarized.
    config.platformKind = platformMacOs;
    release.isSigned = true;
    EXPECT_FALSE (meetsSignaturePolicy (release, config));
    release.notarized = true;
    EXPECT_TRUE (meetsSignaturePolicy (release, config));
}
