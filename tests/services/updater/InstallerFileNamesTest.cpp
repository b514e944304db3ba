// The names a downloaded package may take: the two rules, the numbered
// variant of a taken name, and the Windows device names that only the
// Windows rule refuses.
#include <gtest/gtest.h>

#include "services/updater/InstallerFileNames.h"
#include "services/updater/UpdaterConfig.h"

using namespace tolvaran::updater;

// The looser of the two rules. It accepts a leading dot, which the portable rule below refuses. An
// empty name fails both here and as a result of having nothing to check.
TEST (InstallerFileNames, SafeNamesRefuseWhatFileSystemsMangle)
{
    for (const auto* name : { "a..b", "a .b", "a.", "a ", "a/b", "a\\b", "a:b", "a*b", "a?b", "a|b", "a\"b", "a<b", "" })
        EXPECT_FALSE (isSafeInstallerFileName (name)) << name;
    EXPECT_TRUE (isSafeInstallerFileName (".hidden"));
    EXPECT_TRUE (isSafeInstallerFileName ("ombrix-2.7.0-linux-x86_64.tar.gz"));
}

TEST (InstallerFileNames, PortableNamesKeepToTheSetAndTheirPlatform)
{
    // The device names match whole, in any case and with the extension left aside: Com1.exe is
    // refused, while COM10.exe and Console.exe merely begin like one.
    struct Case
    {
        const char* name;
        int platform;
        bool ok;
    };
    const Case cases[] = {
        { "con.txt", platformWindows, false },
        { "Com1.exe", platformWindows, false },
        { "lpt9", platformWindows, false },
        { "COM10.exe", platformWindows, true },
        { "Console.exe", platformWindows, true },
        { "con.txt", platformMacOs, true },
        { "con.txt", platformLinux, true },
        { " a", platformLinux, false },
        { "a ", platformLinux, false },
        { ".a", platformLinux, false },
        { "-a", platformLinux, false },
        { "a-", platformLinux, false },
        { "a.", platformLinux, false },
        { "ombrix_2.7.0_amd64.deb", platformLinux, true },
        { "ombrix-2.7.0-linux-x86_64.tar.gz", platformLinux, true },
        { "a$b", platformLinux, false },
        { "a\tb", platformLinux, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ (isPortableFileName (c.name, c.platform), c.ok) << c.name << " on " << c.platform;
    // 200 characters is the longest portable name.
    EXPECT_TRUE (isPortableFileName (juce::String::repeatedString ("a", 200), platformLinux));
    EXPECT_FALSE (isPortableFileName (juce::String::repeatedString ("a", 201), platformLinux));
}

// The number goes before the last dot only, so ".deb" with nothing in front becomes " (1).deb",
// and a name without a dot gets it at the end. Zero and below leave the name alone, so a search
// for a free name can count up from 0 and try the plain one first.
TEST (InstallerFileNames, NumberedNamesGoBeforeTheLastExtension)
{
    EXPECT_EQ (numberedFileName ("Setup.exe", 2), "Setup (2).exe");
    EXPECT_EQ (numberedFileName ("Setup.beta.exe", 1), "Setup.beta (1).exe");
    EXPECT_EQ (numberedFileName (".deb", 1), " (1).deb");
    EXPECT_EQ (numberedFileName ("README", 3), "README (3)");
    EXPECT_EQ (numberedFileName ("Setup.exe", 0), "Setup.exe");
    EXPECT_EQ (numberedFileName ("Setup.exe", -1), "Setup.exe");
}
