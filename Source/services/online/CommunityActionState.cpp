/*
 * Maps installer states to action codes and action codes to labels through fixed tables, and
 * builds the pane's state from them. makeActionState takes its label from the code, so the two
 * agree.
 */
#include "services/online/CommunityActionState.h"

namespace ombrix::online
{
juce::String communityActionStateText (int code)
{
    switch (code)
    {
        case 1: return "Already included locally";
        case 2: return "Delivery disabled";
        case 3: return "Install available";
        case 4: return "Downloading";
        case 5: return "Verifying";
        case 6: return "Installing";
        case 7: return "Installed";
        case 8: return "Download failed";
        case 9: return "Package invalid";
        case 10: return "Install failed";
        case 13: return "Unsupported client";
        case 14: return "Offline";
        case 15: return "API error";
        case 16: return "Package unavailable";
        default: return "Browse only";
    }
}

int actionStateForInstallState (int installState)
{
    switch (installState)
    {
        case 1: return 4;
        case 2: return 5;
        case 3: return 6;
        case 4: return 7;
        case 5: return 2;
        case 7: return 8;
        case 8: return 9;
        case 9: return 13;
        case 10:
        case 11: return 10;
        // States without a case, such as 0 and 6, become code 0, which reads "Browse only".
        default: return 0;
    }
}

juce::String formatCommunityByteSize (juce::int64 bytes)
{
    if (bytes <= 0)
        return {};
    if (bytes < 1024)
        return juce::String (bytes) + " bytes";
    // 1536 gives "1.5 KB" and 5242880 gives "5.0 MB"; MB is the largest unit, so 2 GiB reads
    // "2048.0 MB".
    if (bytes < 1048576)
        return juce::String ((double) bytes / 1024.0, 1) + " KB";
    return juce::String ((double) bytes / 1048576.0, 1) + " MB";
}

CommunityActionState makeActionState (int code, const juce::String& message, const juce::String& packageKey, bool isAlert)
{
    // The busy, install, load and retry flags stay false, so hasButton() is false until the caller
    // sets one.
    CommunityActionState state;
    state.code = code;
    state.label = communityActionStateText (code);
    state.message = message;
    state.packageKey = packageKey;
    state.isAlert = isAlert;
    return state;
}
} // namespace ombrix::online
