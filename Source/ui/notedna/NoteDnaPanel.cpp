#include "ui/notedna/NoteDnaPanel.h"

#include "engine/notedna/NoteDnaController.h"
#include "processor/notedna/NoteDnaLockStore.h"
#include "ui/controls/NoteDnaInteractionService.h"

namespace OMBRIX::UI
{
NoteDnaPanel::NoteDnaPanel (TarnwickAudioProcessor& p, NoteDnaInteractionService& s)
    : processor (p),
      service (s),
      lockList (s.getContext().lockStore.getController(), s, s.getContext().parameters),
      lockActions (lockList, s.getContext().lockStore.getController(), s)
{
    setWantsKeyboardFocus (true);
    lockActions.onChanged = [this]
    { repaint(); };
    lockList.refresh();
}

NoteDnaPanel::~NoteDnaPanel() = default;

void NoteDnaPanel::applyTheme (const ThemeEntry& entry)
{
    themeKey = entry.key;
    repaint();
}

void NoteDnaPanel::refreshLocks (bool repaintPage)
{
    lockList.refresh();
    if (repaintPage)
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
