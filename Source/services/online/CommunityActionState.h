/*
    What the Community details pane shows for a catalog item: an action code
    with its label, a sentence, the item's package key, and what the pane's
    action button does (nothing, Install, Retry Install or Load). The
    browser computes the state from the item's detail and keeps the states
    of its own installs per package key; installer states map onto action
    codes here.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::online
{
struct CommunityActionState
{
    int code = 0;
    juce::String label { "Browse only" };
    juce::String message { "This Community preset can be inspected here." };
    juce::String packageKey;
    bool isAlert = false; ///< blocked: nothing can be done, the button is disabled and the state shown in orange
    bool isBusy = false;  ///< an install of the item is running: the button is shown but disabled
    bool canInstall = false;
    bool canLoad = false;
    bool isRetry = false; ///< the button retries a failed install
    juce::String buttonText;

    /** The action button is shown for a detail in these states. */
    bool hasButton() const noexcept { return isBusy || canInstall || canLoad || isRetry; }
};

/** The label of an action code ("Browse only" for 0 and unknown codes). */
juce::String communityActionStateText (int code);

/** The details pane's Size text: "" for 0 or less, "<n> bytes" below 1024, then KB and MB with one decimal. */
juce::String formatCommunityByteSize (juce::int64 bytes);

/** The action code of an installer state. */
int actionStateForInstallState (int installState);

/** The default state with code, label, message, key and alert flag set. */
CommunityActionState makeActionState (int code, const juce::String& message, const juce::String& packageKey, bool isAlert);
} // namespace ombrix::online
