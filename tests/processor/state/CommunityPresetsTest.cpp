// Installed Community presets: the safe folder name, the JSON value readers,
// which installation folders are listed or warned about, and the bound of
// their JSON records.
#include <gtest/gtest.h>

#include "processor/state/CommunityPresets.h"
#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <utility>

using namespace ombrix;

namespace
{
// Text that cannot be parsed gives a void value instead of an exception, so a typing error in a
// test's JSON shows up as a failed expectation.
juce::var parse (const char* json)
{
    return juce::JSON::parse (json);
}

using OMBRIX::Testing::writeTestInstallation;
} // namespace

TEST (CommunityPresets, SafeFolderNames)
{
    // Outer spaces are trimmed, and each other character that is not allowed becomes one
    // underscore. Runs of dots shrink to one, and dots at either end go: "../../etc" becomes
    // "._._etc" and then "_._etc", which can no longer climb out of a folder. The two bytes of the
    // accented letter are one character and give one underscore. The result can be empty, as for
    // "....".
    const struct
    {
        juce::String text, safe;
    } cases[] = {
        { "  My Preset! ", "My_Preset_" },
        { "..a...b..", "a.b" },
        { "....", "" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9"), "Caf_" },
        { "../../etc", "_._etc" },
        { "", "" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (toSafeFolderName (c.text), c.safe) << c.text;
}

TEST (CommunityPresets, JsonValueReaders)
{
    const auto object = parse (R"({"list": ["bass", {"slug": "", "name": "lead"}, null, 7, {"label": ""}],
                                   "single": "ambient", "flag": true, "number": 2.5, "nested": {"a": 1}})");

    // An object in the list contributes its first non-empty text, here the name because the slug
    // is empty. The null and the object with only an empty label add nothing, and the number 7
    // becomes text.
    EXPECT_EQ (readJsonStringList (object, "list"), juce::StringArray ({ "bass", "lead", "7" }));
    // The list reader wants an array and gives nothing for a lone string. appendJsonStrings below
    // takes the same property as one entry.
    EXPECT_TRUE (readJsonStringList (object, "single").isEmpty());
    EXPECT_EQ (jsonPropertyAsString (object, "flag"), "1");
    EXPECT_EQ (jsonPropertyAsString (object, "number"), "2.5");
    // Nested objects are not turned into text, and a value that is not an object has no properties
    // to read, so both give an empty string.
    EXPECT_TRUE (jsonPropertyAsString (object, "nested").isEmpty());
    EXPECT_TRUE (jsonPropertyAsString (parse ("[1]"), "0").isEmpty());

    juce::StringArray tags;
    appendJsonStrings (object, "single", tags);
    EXPECT_EQ (tags, juce::StringArray ({ "ambient" }));
}

TEST (CommunityPresets, CompleteInstallationsAreListedByName)
{
    OMBRIX::Testing::ScopedTestFolder community;
    writeTestInstallation (community.get(), "b-item");
    // The source is matched without regard to case or outer spaces. Of the tags "Dark", "dark" and
    // " ", only the first is kept: the second repeats it in other case and the third is blank.
    writeTestInstallation (community.get(), "a-item", R"({"source": "  Community "})", R"({"tags": ["Dark", "dark", " "], "genres": ["Techno"]})",
                           R"({"name": "", "author": "", "description": ""})");
    // This installation is complete, yet it must be neither listed nor warned about. The loose
    // file is passed over in silence too.
    writeTestInstallation (community.get(), "_staging");
    community.get().getChildFile ("loose-file.json").replaceWithText ("{}");

    juce::StringArray warnings;
    const auto list = listInstalledCommunityPresets (community.get(), &warnings);

    // The size is asserted, not just expected, because the lines below index into the list.
    ASSERT_EQ (list.size(), 2u);
    EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString ("; ");

    // A side-car without a name, and install state and manifest without titles: listed under its safe folder name.
    EXPECT_EQ (list[0].name, "a-item");
    EXPECT_EQ (list[0].sourceType, PresetSourceType::Installed);
    EXPECT_EQ (list[0].packId, "Installed");
    EXPECT_EQ (list[0].description, "Installed locally from the OMBRIX Community library.");
    EXPECT_EQ (list[0].descriptors.freeform, juce::StringArray ({ "Dark" }));
    EXPECT_EQ (list[0].descriptors.genre, juce::StringArray ({ "Techno" }));
    EXPECT_EQ (list[0].file, community / "a-item/preset.obxpreset");
    EXPECT_EQ (list[0].metaFile, community / "a-item/preset.obxpreset.meta.json");

    // The default side-car file supplies this name, which takes the place of the folder name
    // "b-item".
    EXPECT_EQ (list[1].name, "Side-car Name");
    EXPECT_EQ (list[1].author, "Ann");
}

TEST (CommunityPresets, BrokenInstallationsGiveOneWarningEach)
{
    OMBRIX::Testing::ScopedTestFolder community;
    // Empty braces in place of a record leave that file out, which differs from a file with bad
    // contents. "[1, 2]" below is valid JSON but not an object, so it counts as invalid.
    writeTestInstallation (community.get(), "no manifest", R"({"source": "community"})", {});
    writeTestInstallation (community.get(), "foreign", R"({"source": "marketplace"})");
    writeTestInstallation (community.get(), "bad state", "[1, 2]");
    writeTestInstallation (community.get(), "bad manifest", R"({"source": ""})", "not json");
    writeTestInstallation (community.get(), "no state", {});
    writeTestInstallation (community.get(), "no side-car", R"({"source": "community"})", R"({"title": "T"})", {});
    (community / "no preset").createDirectory();

    juce::StringArray warnings;
    // The folder called "no preset" lacks every file but is reported only for its preset: the
    // first problem found ends the check of a folder.
    EXPECT_TRUE (listInstalledCommunityPresets (community.get(), &warnings).empty());
    // Folders are not sure to be visited in a fixed order, so the warnings are sorted before they
    // are compared. They name each folder in its safe form, "no manifest" as "no_manifest".
    warnings.sort (false);

    EXPECT_EQ (warnings, juce::StringArray ({ "bad_manifest: invalid manifest.json", "bad_state: invalid install_state.json",
                                              "foreign: install_state.json is not a Community install",
                                              "no_manifest: missing manifest.json", "no_preset: missing preset.obxpreset",
                                              "no_side-car: missing preset.obxpreset.meta.json",
                                              "no_state: missing install_state.json" }));

    // A community folder that does not exist is treated as having no installations.
    EXPECT_TRUE (listInstalledCommunityPresets (community / "absent", &warnings).empty());
}

TEST (CommunityPresets, AnInstallationsRecordsAreReadToTheirBoundOf1MiBAndRefusedOneBytePast)
{
    // An installed manifest or install state of exactly 1 MiB is read; a byte more and the installation is
    // warned about, as a package whose JSON was that large is refused before it installs.
    const auto padded = [] (const juce::String& json, int bytes)
    { return json + juce::String::repeatedString (" ", bytes - json.length()); };
    // The bound is 1,048,576 bytes. Padding with trailing spaces keeps the JSON valid, so size
    // alone decides the outcome. The texts are plain ASCII, so one character is one byte: the 23
    // characters of the install state get 1,048,553 spaces to reach the bound.
    constexpr int kBound = 1024 * 1024;
    for (const auto& [file, warning] : { std::pair { "manifest", "padded: invalid manifest.json" }, { "state", "padded: invalid install_state.json" } })
    {
        for (const auto size : { kBound, kBound + 1 })
        {
            SCOPED_TRACE (juce::String (file) + " of " + juce::String (size) + " bytes");
            // Each pass gets a new folder, so the installation of the pass before cannot be listed
            // again.
            OMBRIX::Testing::ScopedTestFolder community;
            const bool manifest = juce::String (file) == "manifest";
            // Only one of the two records is padded and the other stays small, so the warning must
            // name the padded one.
            writeTestInstallation (community.get(), "padded",
                                   manifest ? juce::String (R"({"source": "community", "title": "Install Title"})") : padded (R"({"source": "community"})", size),
                                   manifest ? padded (R"({"title": "Manifest Title"})", size) : juce::String (R"({"title": "Manifest Title"})"));
            juce::StringArray warnings;
            const auto list = listInstalledCommunityPresets (community.get(), &warnings);
            // At the bound there is one preset and no warning. One byte more gives no preset and
            // the same "invalid" warning that malformed JSON gets.
            EXPECT_EQ (list.size(), size == kBound ? 1u : 0u);
            EXPECT_EQ (warnings, size == kBound ? juce::StringArray() : juce::StringArray (warning));
        }
    }
}
