/*
    NoteDnaPanel: the Note DNA page (page 6), where the locks of a note are
    inspected and edited. It holds the page-active flag the editor sets
    while the page is current, the theme it was given, the two navigation
    requests it makes of the editor, the current note's lock list and the
    actions that edit it; its drawing grows here.
*/
#pragma once

#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/notedna/NoteDnaLockActions.h"
#include "ui/notedna/NoteDnaLockList.h"

#include <juce_gui_basics/juce_gui_basics.h>

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

class NoteDnaPanel : public juce::Component
{
public:
    NoteDnaPanel (TarnwickAudioProcessor& processor, NoteDnaInteractionService& service);
    ~NoteDnaPanel() override;

    /** Whether the control of a parameter can be shown; asks the editor. */
    std::function<bool (const juce::String& parameterId)> onCanRevealParameter;
    /** Shows the control of a parameter; asks the editor. */
    std::function<bool (const juce::String& parameterId)> onRevealParameter;

    /** Takes the theme's skin and text colours. */
    void applyTheme (const ThemeEntry& entry);
    const juce::String& getThemeKey() const noexcept { return themeKey; }

    /** Reloads the selected note's locks. */
    void refreshLocks (bool keepSelection);

    /** The page is open and current (ignored when unchanged); repaints when it closes. */
    void setPageActive (bool active);
    bool isPageActive() const noexcept { return pageActive; }

    NoteDnaLockList& getLockList() noexcept { return lockList; }
    NoteDnaLockActions& getLockActions() noexcept { return lockActions; }

protected:
    TarnwickAudioProcessor& processor;
    NoteDnaInteractionService& service;

private:
    NoteDnaLockList lockList;
    NoteDnaLockActions lockActions;
    juce::String themeKey;
    bool pageActive = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NoteDnaPanel)
};
} // namespace OMBRIX::UI
