#include "ui/notedna/NoteDnaPanel.h"

#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
NoteDnaPanel::NoteDnaPanel (TarnwickAudioProcessor& p, NoteDnaInteractionService& s) : processor (p), service (s)
{
    setWantsKeyboardFocus (true);
}

NoteDnaPanel::~NoteDnaPanel() = default;

void NoteDnaPanel::applyTheme (const ThemeEntry& entry)
{
    themeKey = entry.key;
    repaint();
}

void NoteDnaPanel::refreshLocks (bool)
{
    repaint();
}

void NoteDnaPanel::setPageActive (bool active)
{
    if (active == pageActive)
        return;
    pageActive = active;
    service.setPanelOpen (active);
    if (active)
        refreshLocks (true);
    else
        repaint();
}
} // namespace OMBRIX::UI
