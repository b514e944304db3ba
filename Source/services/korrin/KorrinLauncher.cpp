/*
 * Finds the engine's launcher, runs it and reads back where the engine listens. The command comes
 * from an environment variable or else from the settings file; runKorrinLauncher starts it and
 * parseKorrinLauncherReply takes the discovery file's path from its output.
 * readKorrinDiscoveryFile then turns that file into a loopback address and a token. Both files go
 * through readPrivateJson, and a failed launch comes back as a code with an optional message.
 */
#include "services/korrin/KorrinLauncher.h"

#include "platform/UntrustedDocuments.h"
#include "platform/UserFolders.h"
#include "services/korrin/KorrinJsonFields.h"

#include <sys/stat.h>
#include <unistd.h>

namespace ombrix::korrin
{
namespace
{
/** Largest launcher settings or discovery file read, in bytes. */
constexpr juce::int64 kMaxSmallFileBytes = 64 * 1024;

// A refused, oversized or malformed file comes back as void, which the field readers treat as an
// object without members.
juce::var readPrivateJson (const juce::File& file)
{
    if (! isPrivateUserFile (file) || file.getSize() > kMaxSmallFileBytes)
        return {};
    juce::var parsed;
    if (OMBRIX::Platform::parseUntrustedJson (file.loadFileAsString(), parsed).failed())
        return {};
    return parsed;
}

KorrinLauncherResult failure (const juce::String& code, const juce::String& message = {})
{
    KorrinLauncherResult result;
    result.code = code;
    result.message = message;
    return result;
}
} // namespace

// Splits on unquoted whitespace and drops the quotes: "/opt/My App/run" -v gives two tokens. There
// is no escape character, an unclosed quote runs to the end of the text, and an empty quoted
// argument disappears with the empty tokens.
juce::StringArray splitKorrinLauncherCommandLine (const juce::String& text)
{
    juce::StringArray tokens;
    juce::String current;
    bool quoted = false;
    for (const auto character : text)
    {
        if (character == '"')
            quoted = ! quoted;
        else if (! quoted && (character == ' ' || character == '\t' || character == '\r' || character == '\n'))
        {
            tokens.add (current);
            current.clear();
        }
        else
            current += juce::String::charToString (character);
    }
    tokens.add (current);
    tokens.removeEmptyStrings (false);
    return tokens;
}

juce::File korrinLauncherSettingsFile()
{
    // JUCE ignores $XDG_CONFIG_HOME; the user folders read it. Our own folder sits beside the installer's.
    const auto ours = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::applicationData);
    if (ours == juce::File())
        return {};
    return ours.getParentDirectory().getChildFile ("Tessavo").getChildFile ("Engine.json");
}

bool isPrivateUserFile (const juce::File& file)
{
    struct stat info
    {
    };
    // lstat looks at the link itself, so a symbolic link fails the regular-file test below,
    // whatever it points to.
    if (file.getFullPathName().isEmpty() || ::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    // Mode 0644 passes and 0664 does not; being readable by others is accepted.
    return S_ISREG (info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

KorrinLauncherCommand readKorrinLauncherSettings (const juce::File& file)
{
    KorrinLauncherCommand command;
    const auto settings = readPrivateJson (file);
    const auto path = korrinText (korrinMember (settings, "LauncherPath")).trim();
    if (path.isEmpty())
        return command;
    command.commandLine.add (path);
    const auto version = korrinMember (settings, "LauncherProtocolVersion");
    // A settings file without the version gives 0, which runKorrinLauncher refuses as a protocol
    // mismatch.
    command.protocolVersion = korrinHasMember (settings, "LauncherProtocolVersion") ? korrinText (version).getIntValue() : 0;
    return command;
}

KorrinLauncherCommand findKorrinLauncherCommand()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_LAUNCHER_COMMAND", {}).trim();
    if (fromEnvironment.isNotEmpty())
    {
        KorrinLauncherCommand command;
        command.commandLine = splitKorrinLauncherCommandLine (fromEnvironment);
        // The variable has no place for a version, so it is set to 1, the one runKorrinLauncher
        // accepts. A non-empty variable hides the settings file even if its program does not
        // exist.
        command.protocolVersion = 1;
        return command;
    }
    return readKorrinLauncherSettings (korrinLauncherSettingsFile());
}

KorrinLauncherResult runKorrinLauncher (const KorrinLauncherCommand& command, const juce::String& clientId,
                                        const std::function<bool()>& shouldCancel, const KorrinClock& clock)
{
    if (command.commandLine.isEmpty())
        return failure ("LAUNCHER_NOT_FOUND");
    if (command.protocolVersion != 1)
        return failure ("LAUNCHER_PROTOCOL");

    // Only an absolute path names a program: nothing is looked up on PATH.
    const auto program = command.commandLine[0];
    if (! juce::File::isAbsolutePath (program) || ! juce::File (program).existsAsFile())
        return failure ("LAUNCHER_NOT_FOUND", program);

    auto argv = command.commandLine;
    argv.addArray ({ "start", "--client", clientId });
    const auto outcome = runKorrinChildProcess (argv, shouldCancel, kKorrinLauncherTimeoutMs, clock);

    switch (outcome.end)
    {
        case KorrinChildOutcome::End::couldNotStart:
            return failure ("ENGINE_START_FAILED", "Could not run the launcher.");
        case KorrinChildOutcome::End::cancelled:
            return failure ("CANCELLED");
        case KorrinChildOutcome::End::timedOut:
            return failure ("START_TIMEOUT");
        case KorrinChildOutcome::End::exited:
            break;
    }
    return parseKorrinLauncherReply (outcome.output, outcome.exitCode);
}

KorrinLauncherResult parseKorrinLauncherReply (const juce::String& output, int exitCode)
{
    juce::var reply;
    const auto lines = juce::StringArray::fromLines (output);
    // Searched from the end, so log lines printed before the reply, even JSON ones, lose to the
    // last line that parses as an object. The reply must therefore stand on one line.
    for (int i = lines.size(); --i >= 0;)
    {
        const auto line = lines[i].trim();
        juce::var parsed;
        if (line.startsWithChar ('{') && OMBRIX::Platform::parseUntrustedJson (line, parsed).wasOk() && parsed.isObject())
        {
            reply = parsed;
            break;
        }
    }

    if (! reply.isObject())
    {
        const auto trimmed = output.trim();
        // Without a reply the end of the raw output serves as the message: of 1000 characters the
        // last 300 are kept.
        return failure (exitCode != 0 ? "ENGINE_START_FAILED" : "LAUNCHER_REPLY_INVALID",
                        trimmed.length() <= 300 ? trimmed : trimmed.getLastCharacters (300));
    }
    // Checked before the error, so a reply in another protocol is not read further, even when the
    // launcher failed.
    if (korrinInt (korrinMember (reply, "protocolVersion")) != 1)
        return failure ("LAUNCHER_PROTOCOL");

    const auto error = korrinMember (reply, "error");
    // Either sign is enough: a non-zero exit without an error object reads an empty code and
    // becomes ENGINE_START_FAILED.
    if (exitCode != 0 || error.isObject())
    {
        const auto code = korrinText (korrinMember (error, "code"));
        return failure (code.isNotEmpty() ? code : juce::String ("ENGINE_START_FAILED"),
                        korrinText (korrinMember (error, "message")));
    }

    const auto discovery = korrinText (korrinMember (reply, "discovery"));
    if (discovery.isEmpty() || ! juce::File::isAbsolutePath (discovery))
        return failure ("LAUNCHER_REPLY_INVALID");

    KorrinLauncherResult result;
    result.ok = true;
    result.discoveryFile = discovery;
    return result;
}

bool readKorrinDiscoveryFile (const juce::String& path, KorrinDiscovery& discovery, juce::String& error)
{
    if (path.isEmpty() || ! juce::File::isAbsolutePath (path) || ! juce::File (path).existsAsFile())
    {
        error = "Discovery file missing.";
        return false;
    }

    // The file holds the engine's token: one that another user could have written is not believed.
    const auto parsed = readPrivateJson (juce::File (path));
    // A missing port reads as 0 and a huge one is clamped to 32 bits, so the range check refuses
    // both.
    const auto port = korrinInt (korrinMember (parsed, "port"));
    if (! parsed.isObject() || port < 1 || port > 65535)
    {
        error = "Discovery file unreadable.";
        return false;
    }
    // The file supplies just the port, as the host is fixed to loopback. The result is filled
    // after the checks, so a failed read leaves the caller's discovery unchanged.
    discovery.baseUrl = "http://127.0.0.1:" + juce::String (port);
    discovery.token = korrinText (korrinMember (parsed, "token"));
    discovery.instanceId = korrinText (korrinMember (parsed, "instanceId"));
    return true;
}
} // namespace ombrix::korrin
