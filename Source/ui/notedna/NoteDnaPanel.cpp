#include "ui/notedna/NoteDnaPanel.h"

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
    if (active)
        refreshLocks (true);
    else
        repaint();
}
} // namespace OMBRIX::UI
