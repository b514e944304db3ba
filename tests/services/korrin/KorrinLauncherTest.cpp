// The launcher and its discovery file: the reply and file readers as one
// table, and real launcher scripts run as child processes (a failing one, one
// that sleeps for ever, one whose daemon keeps its output open, one drowning
// its reply in noise, one cancelled), each ending within its bound.
#include "services/korrin/KorrinLauncher.h"

#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <sys/stat.h>

using namespace ombrix::korrin;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Tests the launcher code from two sides: the readers get fixed text and files, and
// runKorrinLauncher gets real shell scripts. writePrivate puts settings, discovery files and
// scripts on disk with an exact mode, since the readers judge the mode as well as the text.
// scriptLauncher builds a runnable command on top of it, and elapsedMs times a run so that a test
// can bound it. Scripts in one folder share one file name, so each must have finished before the
// next is written.
juce::File writePrivate (const juce::File& file, const juce::String& text, int mode = 0600)
{
    file.getParentDirectory().createDirectory();
    // The text is written without a byte order mark and with bare line feeds, as either a mark or
    // a carriage return would spoil a script's "#!/bin/sh". The mode is set afterwards because
    // JUCE may swap in a new file when it replaces the text.
    file.replaceWithText (text, false, false, "\n");
    ::chmod (file.getFullPathName().toRawUTF8(), (mode_t) mode);
    return file;
}

/** A launcher script: the shell lines run after "#!/bin/sh". */
KorrinLauncherCommand scriptLauncher (const juce::File& folder, const juce::String& body)
{
    // Mode 0700 lets the owner execute the script. A later call in the same folder replaces it, so
    // an older command would then run the new body.
    const auto script = writePrivate (folder.getChildFile ("launcher.sh"), "#!/bin/sh\n" + body + "\n", 0700);
    KorrinLauncherCommand command;
    command.commandLine.add (script.getFullPathName());
    command.protocolVersion = 1;
    return command;
}

double elapsedMs (const std::function<void()>& call)
{
    const auto started = juce::Time::getMillisecondCounterHiRes();
    call();
    return juce::Time::getMillisecondCounterHiRes() - started;
}
} // namespace

TEST (KorrinLauncher, CommandLinesSplitAtBlanksOutsideQuotes)
{
    // Quotes are removed but protect the blank inside them, and line ends count as blanks, so the
    // trailing "\t\r\n" adds no empty argument.
    EXPECT_EQ (splitKorrinLauncherCommandLine ("  \"/opt/Tessavo Engine/launch\"  --quiet\t\r\n"),
               juce::StringArray ({ "/opt/Tessavo Engine/launch", "--quiet" }));
    // An empty pair of quotes gives no argument, unlike in a shell.
    EXPECT_EQ (splitKorrinLauncherCommandLine ("\"\" a"), juce::StringArray ({ "a" }));

    ScopedTestFolder folder;
    {
        OMBRIX::Testing::ScopedEnvironment command ("OMBRIX_KORRIN_LAUNCHER_COMMAND", " /bin/launch x ");
        const auto found = findKorrinLauncherCommand();
        EXPECT_EQ (found.commandLine, juce::StringArray ({ "/bin/launch", "x" }));
        EXPECT_EQ (found.protocolVersion, 1);
    }
}

TEST (KorrinLauncher, TheSettingsFileCountsOnlyWhenItIsTheUsersOwn)
{
    ScopedTestFolder folder;
    const auto file = folder.get().getChildFile ("Engine.json");

    // Blanks around the path are trimmed, and the version may be text: " 1 stable" counts as 1.
    writePrivate (file, R"({"LauncherPath": " /opt/tessavo/launch ", "LauncherProtocolVersion": " 1 stable"})");
    auto command = readKorrinLauncherSettings (file);
    EXPECT_EQ (command.commandLine, juce::StringArray ({ "/opt/tessavo/launch" }));
    EXPECT_EQ (command.protocolVersion, 1);

    writePrivate (file, R"({"LauncherPath": "/opt/tessavo/launch"})");
    EXPECT_EQ (readKorrinLauncherSettings (file).protocolVersion, 0) << "no version: refused before anything runs";
    EXPECT_EQ (runKorrinLauncher (readKorrinLauncherSettings (file), "ombrix-x", {}).code, "LAUNCHER_PROTOCOL");

    // The installer's file is found under $XDG_CONFIG_HOME, which JUCE's own folders ignore.
    const auto installed = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                               .getChildFile ("Tessavo/Engine.json");
    EXPECT_EQ (korrinLauncherSettingsFile(), installed);
    writePrivate (installed, R"({"LauncherPath": "/opt/tessavo/installed", "LauncherProtocolVersion": 1})");
    EXPECT_EQ (findKorrinLauncherCommand().commandLine, juce::StringArray ({ "/opt/tessavo/installed" }));
    installed.deleteFile();

    // The JSON is one the reader accepts, so only the write bits for group and others in 0622 can
    // empty the result.
    writePrivate (file, R"({"LauncherPath": "/opt/tessavo/launch", "LauncherProtocolVersion": 1})", 0622);
    EXPECT_TRUE (readKorrinLauncherSettings (file).commandLine.isEmpty()) << "others may write it";
    EXPECT_TRUE (readKorrinLauncherSettings (folder.get().getChildFile ("missing.json")).commandLine.isEmpty());
}

TEST (KorrinLauncher, RepliesAndDiscoveryFilesAsOneTable)
{
    ScopedTestFolder folder;
    const auto discovery = writePrivate (folder.get().getChildFile ("discovery.json"),
                                         R"({"port": 7342, "token": "tok", "instanceId": "inst-1"})");
    const auto path = discovery.getFullPathName();
    const auto noise = juce::String::repeatedString ("x", 400);

    // One launcher reply and its outcome. An empty code stands for success, and an empty message
    // isn't compared.
    struct Row
    {
        juce::String output;
        int exitCode;
        const char* code;
        juce::String message;
    };
    // In the first row the later JSON line wins over "first", and the trailing "started" is passed
    // over. A non-zero exit code fails even a good reply, as the row with 3 shows, and an engine
    // error without a code becomes ENGINE_START_FAILED. Long messages keep their last 300
    // characters: of 400 x and "end", 297 x and "end" remain. The 100000 open brackets must be
    // refused without using up the stack.
    const Row rows[] = {
        { "{\"protocolVersion\": 1, \"discovery\": \"first\"}\n{\"protocolVersion\": 1, \"discovery\": \"" + path + "\"}\nstarted\n", 0, "", {} },
        { "just text", 0, "LAUNCHER_REPLY_INVALID", "just text" },
        { "just text", 2, "ENGINE_START_FAILED", "just text" },
        { noise + "end", 2, "ENGINE_START_FAILED", noise.getLastCharacters (297) + "end" },
        { "{\"protocolVersion\": 2, \"discovery\": \"" + path + "\"}", 0, "LAUNCHER_PROTOCOL", {} },
        { "{\"discovery\": \"" + path + "\"}", 0, "LAUNCHER_PROTOCOL", {} },
        { "{\"protocolVersion\": 1, \"discovery\": \"relative/discovery.json\"}", 0, "LAUNCHER_REPLY_INVALID", {} },
        { "{\"protocolVersion\": 1, \"discovery\": \"C:\\\\x.json\"}", 0, "LAUNCHER_REPLY_INVALID", {} },
        { "{\"protocolVersion\": 1, \"error\": {\"code\": \"GPU_OUT_OF_MEMORY\", \"message\": \"oom\"}}", 0, "GPU_OUT_OF_MEMORY", "oom" },
        { "{\"protocolVersion\": 1, \"error\": {\"message\": \"no code\"}}", 0, "ENGINE_START_FAILED", "no code" },
        { "{\"protocolVersion\": 1, \"discovery\": \"" + path + "\"}", 3, "ENGINE_START_FAILED", {} },
        { juce::String::repeatedString ("[", 100000) + "\n", 0, "LAUNCHER_REPLY_INVALID", {} },
    };
    for (const auto& row : rows)
    {
        const auto result = parseKorrinLauncherReply (row.output, row.exitCode);
        EXPECT_EQ (result.code, row.code) << row.output.substring (0, 80);
        EXPECT_EQ (result.ok, juce::String (row.code).isEmpty());
        if (row.message.isNotEmpty())
        {
            EXPECT_EQ (result.message, row.message);
        }
    }
    EXPECT_EQ (parseKorrinLauncherReply (rows[0].output, 0).discoveryFile, path);

    KorrinDiscovery found;
    juce::String error;
    ASSERT_TRUE (readKorrinDiscoveryFile (path, found, error));
    EXPECT_EQ (found.baseUrl, "http://127.0.0.1:7342");
    EXPECT_EQ (found.token, "tok");
    EXPECT_EQ (found.instanceId, "inst-1");

    struct FileRow
    {
        juce::String text;
        int mode;
        const char* error;
    };
    // Ports 0 and 70000 lie outside the usable range, and "[7341]" is valid JSON but no object.
    // The last two rows have a usable body, so the mode alone refuses them: 0660 lets the group
    // write, 0606 everyone else.
    const FileRow files[] = {
        { R"({"port": 0})", 0600, "Discovery file unreadable." },
        { R"({"port": 70000})", 0600, "Discovery file unreadable." },
        { R"({"token": "t"})", 0600, "Discovery file unreadable." },
        { "[7341]", 0600, "Discovery file unreadable." },
        { "not json", 0600, "Discovery file unreadable." },
        { R"({"port": 7342, "token": "t"})", 0660, "Discovery file unreadable." }, // the group may write the token
        { R"({"port": 7342, "token": "t"})", 0606, "Discovery file unreadable." },
    };
    for (const auto& row : files)
    {
        const auto file = writePrivate (folder.get().getChildFile ("other.json"), row.text, row.mode);
        EXPECT_FALSE (readKorrinDiscoveryFile (file.getFullPathName(), found, error)) << row.text;
        EXPECT_EQ (error, row.error) << row.text;
    }
    const auto link = folder.get().getChildFile ("link.json");
    // The link points at the file that was accepted above, so only being a link can make the read
    // fail.
    ASSERT_EQ (::symlink (path.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    EXPECT_FALSE (readKorrinDiscoveryFile (link.getFullPathName(), found, error)) << "a link is not the user's own file";
    EXPECT_FALSE (readKorrinDiscoveryFile (folder.get().getChildFile ("gone.json").getFullPathName(), found, error));
    EXPECT_EQ (error, "Discovery file missing.");
    EXPECT_FALSE (readKorrinDiscoveryFile ({}, found, error));
}

TEST (KorrinLauncher, RealLaunchersEndWithinTheirBounds)
{
    ScopedTestFolder folder;
    const auto discovery = writePrivate (folder.get().getChildFile ("discovery.json"), R"({"port": 7342})");
    const auto args = folder.get().getChildFile ("args.txt");

    // The arguments arrive one by one, without a shell: the blank stays inside its argument.
    auto command = scriptLauncher (folder.get(), "printf '%s|' \"$@\" > '" + args.getFullPathName() + "'\n"
                                                                                                      "echo 'warming up'\n"
                                                                                                      "echo '{\"protocolVersion\": 1, \"discovery\": \""
                                                     + discovery.getFullPathName() + "\"}'");
    command.commandLine.add ("two words");
    auto result = runKorrinLauncher (command, "ombrix-0123456789ab", {});
    EXPECT_TRUE (result.ok) << result.code << " " << result.message;
    EXPECT_EQ (result.discoveryFile, discovery.getFullPathName());
    // The run appends "start", "--client" and the client id after the command's own arguments. The
    // script's printf repeats its format for each argument, so a bar marks where each one ends.
    EXPECT_EQ (args.loadFileAsString(), "two words|start|--client|ombrix-0123456789ab|");

    {
        const auto broken = runKorrinLauncher (scriptLauncher (folder.get(), "echo broken; exit 2"), "c", {});
        EXPECT_EQ (broken.code, "ENGINE_START_FAILED");
        EXPECT_EQ (broken.message, "broken");
    }

    // 64 KiB of noise and more before the reply: the last part is kept, the reply found.
    result = runKorrinLauncher (scriptLauncher (folder.get(), "head -c 200000 /dev/zero | tr '\\0' 'n'; echo\n"
                                                              "echo '{\"protocolVersion\": 1, \"discovery\": \""
                                                                  + discovery.getFullPathName() + "\"}'"),
                                "c", {});
    EXPECT_TRUE (result.ok) << result.code;

    // A daemon keeps the output open for a minute; the launcher itself ends at once.
    const auto daemonMs = elapsedMs ([&]
                                     { result = runKorrinLauncher (scriptLauncher (folder.get(), "sleep 60 &\n"
                                                                                                 "echo '{\"protocolVersion\": 1, \"discovery\": \""
                                                                                                     + discovery.getFullPathName() + "\"}'"),
                                                                   "c", {}); });
    EXPECT_TRUE (result.ok) << result.code;
    // The background sleep inherits the script's output, so waiting for end of file would take the
    // full 60 s. A run below 3 s shows that the launcher's own exit is enough.
    EXPECT_LT (daemonMs, 3000.0);

    // Sleeping for ever: the 60 s limit on a clock the test steps.
    std::atomic<double> fakeNow { 0.0 };
    // With exec the shell becomes the sleep, so a signal to the launcher reaches the sleep itself
    // and leaves no child behind.
    const auto sleeper = scriptLauncher (folder.get(), "exec sleep 600");
    // Each reading moves the clock on by 500 ms, so about 120 readings make up the 60 s in far
    // less real time.
    const auto timeoutMs = elapsedMs ([&]
                                      { result = runKorrinLauncher (sleeper, "c", {}, [&]
                                                                    { return fakeNow = fakeNow + 500.0; }); });
    EXPECT_EQ (result.code, "START_TIMEOUT");
    EXPECT_LT (timeoutMs, 3000.0);

    // A cancel is served within 100 ms, and a launcher that ignores SIGTERM is killed 2 s later.
    std::atomic<bool> cancel { false };
    std::thread canceller ([&]
                           {
                               juce::Thread::sleep (300);
                               cancel = true; });
    const auto cancelMs = elapsedMs ([&]
                                     { result = runKorrinLauncher (sleeper, "c", [&]
                                                                   { return cancel.load(); }); });
    canceller.join();
    EXPECT_EQ (result.code, "CANCELLED");
    // 300 ms pass before the cancel, 100 ms may pass until it is noticed, and 200 ms are slack.
    // These 600 ms also rule out the 2 s grace, so the sleep must have ended at the first signal.
    EXPECT_LT (cancelMs, 300.0 + 100.0 + 200.0);

    const auto ready = folder.get().getChildFile ("ready");
    // The trap is set before the file is touched, so once the file exists the script already
    // ignores SIGTERM. From here on sleeper would run this script too.
    const auto stubborn = scriptLauncher (folder.get(), "trap '' TERM\ntouch '" + ready.getFullPathName() + "'\n"
                                                                                                            "while true; do sleep 0.05; done");
    double readyAt = 0.0;
    const auto endedAt = elapsedMs ([&]
                                    { result = runKorrinLauncher (stubborn, "c", [&]
                                                                  {
                                                                      // Only the first sighting of the file is recorded,
                                                                      // and it triggers the cancel. An earlier cancel
                                                                      // could end the shell before its trap is in place,
                                                                      // leaving the grace unmeasured.
                                                                      if (readyAt == 0.0 && ready.existsAsFile())
                                                                          readyAt = juce::Time::getMillisecondCounterHiRes();
                                                                      return readyAt != 0.0; }); });
    const auto killMs = juce::Time::getMillisecondCounterHiRes() - readyAt;
    // endedAt is the length of the whole run, start-up included, so it exceeds the time since
    // readyAt. If the file was never seen, readyAt stays 0, killMs is the raw counter value and
    // this check fails.
    EXPECT_GT (endedAt, killMs);
    EXPECT_EQ (result.code, "CANCELLED");
    // With a grace of 2 s the run must end between 1950 and 3000 ms after the script was ready.
    EXPECT_GE (killMs, (double) kLauncherTerminateGraceMs - 50.0);
    EXPECT_LT (killMs, (double) kLauncherTerminateGraceMs + 1000.0);

    KorrinLauncherCommand relative;
    relative.commandLine.add ("launcher.sh");
    // The version is set so that the version check can't answer before the relative path is
    // refused.
    relative.protocolVersion = 1;
    result = runKorrinLauncher (relative, "c", {});
    EXPECT_EQ (result.code, "LAUNCHER_NOT_FOUND");
    EXPECT_EQ (result.message, "launcher.sh");
    // An empty command gives the same code, so what the settings reader returns for a missing file
    // can be passed straight on.
    EXPECT_EQ (runKorrinLauncher ({}, "c", {}).code, "LAUNCHER_NOT_FOUND");
}
