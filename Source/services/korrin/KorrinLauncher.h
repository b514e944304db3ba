/*
    Finding and running the sound engine's launcher, and reading what it
    leaves: its one-line JSON reply and the discovery file that reply names
    (the engine's port on 127.0.0.1, its bearer token and the identity of the
    running engine).

    Where the launcher is comes from the user's own settings only, never from
    the network: first OMBRIX_KORRIN_LAUNCHER_COMMAND (a whole command line),
    then the engine installer's per-user file
    $XDG_CONFIG_HOME/Tessavo/Engine.json with "LauncherPath" and
    "LauncherProtocolVersion". That file names a program this system runs,
    and the discovery file holds a token, so each must be a regular file of
    the user's own that nobody else may write.

    The functions run on the session's worker; the parsers are pure.
*/
#pragma once

#include "services/korrin/KorrinLauncherProcess.h"

#include <juce_core/juce_core.h>

#include <functional>

namespace ombrix::korrin
{
struct KorrinLauncherCommand
{
    juce::StringArray commandLine; ///< the program, then any fixed arguments
    int protocolVersion = 0;
};

struct KorrinLauncherResult
{
    bool ok = false;
    juce::String discoveryFile; ///< absolute path
    juce::String code;          ///< empty on success
    juce::String message;       ///< the raw text that goes with the code
};

struct KorrinDiscovery
{
    juce::String baseUrl; ///< "http://127.0.0.1:<port>"
    juce::String token, instanceId;
};

/** Longest a launcher may run, in milliseconds. */
constexpr double kKorrinLauncherTimeoutMs = 60000.0;

/** Splits a command line at blanks, keeping a double-quoted stretch together and dropping its quotes. */
juce::StringArray splitKorrinLauncherCommandLine (const juce::String& text);

/** The installer's per-user launcher file under the user's configuration folder. */
juce::File korrinLauncherSettingsFile();

/** The launcher from the environment, else from the installer's file (checked as the user's own). */
KorrinLauncherCommand findKorrinLauncherCommand();

/** The launcher a settings file names; an empty command when it is missing, unsafe or names no path. */
KorrinLauncherCommand readKorrinLauncherSettings (const juce::File& file);

/** True for a regular file (not a link) owned by this user that neither group nor others may write. */
bool isPrivateUserFile (const juce::File& file);

/** Runs the launcher with "start --client <clientId>"; the cancel question is asked while it runs. */
KorrinLauncherResult runKorrinLauncher (const KorrinLauncherCommand& command, const juce::String& clientId,
                                        const std::function<bool()>& shouldCancel,
                                        const KorrinClock& clock = korrinSteadyNowMs);

/** Reads the launcher's whole output and exit code: the last line that is a JSON object is the reply. */
KorrinLauncherResult parseKorrinLauncherReply (const juce::String& output, int exitCode);

/** Fills the discovery from the file; false with "Discovery file missing." or "Discovery file unreadable.". */
bool readKorrinDiscoveryFile (const juce::String& path, KorrinDiscovery& discovery, juce::String& error);
} // namespace ombrix::korrin
