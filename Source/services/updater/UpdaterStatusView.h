/*
    What the update strip and its alerts make of one status snapshot: the
    strip's text, whether it and its progress bar show, and whether the
    status asks for an alert. A pure function, so every kind's wording is
    tested without a window.
*/
#pragma once

#include "services/updater/UpdaterConfig.h"

namespace tolvaran::updater
{
struct StatusView
{
    bool visible = false;
    bool showProgress = false;
    bool showAlert = false;
    juce::String text;
    double clampedProgress = 0.0; ///< the status' progress within 0..1
};

/** The view of a status; initial is set for the presenter's first render (a withdrawn release without
    replacement is then always announced once). */
StatusView makeStatusView (const UpdaterStatus& status, bool initial);

/** The alert of a status: title and message, display name N ("OMBRIX") included. */
struct AlertText
{
    juce::String title;
    juce::String message;
    bool warning = false;
};

/** The alert's texts for kinds 2, 3, 4, 5, 7, 8, 9, 10 and 11; an empty title for the others. */
AlertText makeAlertText (const UpdaterStatus& status, const juce::String& displayName);
} // namespace tolvaran::updater
