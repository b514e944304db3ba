/*
 * Keeps what the top bar is to show and repaints when the editor changes it. The lit entry is
 * stored as a target, not a page, because overlays have no page; two helpers translate between the
 * numberings.
 */
#include "ui/editor/HeaderPanel.h"

namespace OMBRIX::UI
{
namespace
{
// The page each navigation target opens (-1: an overlay without a page).
int pageOfTarget (int target)
{
    // Indexed by NavigationTarget, so a change to the enum's order must be made here too. Forge
    // (6) opens page 5 and Global (7) page 4.
    static constexpr int pages[] = { 0, -1, -1, 1, 2, 3, 5, 4 };
    return target >= 0 && target < (int) std::size (pages) ? pages[target] : -1;
}

int targetOfPage (int page)
{
    // The page test keeps -1 from matching Sample, the first entry without a page.
    for (int target = HeaderPanel::Synth; target <= HeaderPanel::Global; ++target)
        if (page >= 0 && pageOfTarget (target) == page)
            return target;
    return -1;
}
} // namespace

HeaderPanel::HeaderPanel (PresetManager& presets)
    : presetManager (presets), currentTheme (getThemeRegistry().front())
{
}

HeaderPanel::~HeaderPanel() = default;

void HeaderPanel::setSelectedNav (int page)
{
    litTarget = targetOfPage (page);
    repaint();
}

void HeaderPanel::setSelectedNavTarget (NavigationTarget target)
{
    litTarget = target;
    repaint();
}

int HeaderPanel::getSelectedNav() const noexcept
{
    return pageOfTarget (litTarget);
}

void HeaderPanel::setHelpModeActive (bool on)
{
    // The editor may push the same state repeatedly; an unchanged flag costs no repaint.
    if (on == helpModeActive)
        return;
    helpModeActive = on;
    repaint();
}

void HeaderPanel::setGenomeGenesisOpen (bool genome, bool genesis)
{
    if (genome == genomeOpen && genesis == genesisOpen)
        return;
    genomeOpen = genome;
    genesisOpen = genesis;
    repaint();
}

void HeaderPanel::setKorrinActive (bool active)
{
    if (active == korrinActive)
        return;
    korrinActive = active;
    repaint();
}

void HeaderPanel::setNoteDnaState (bool armed, bool noteSelected, bool capturing)
{
    if (armed == noteDnaWriteArmed && noteSelected == noteDnaNoteSelected && capturing == noteDnaCapturing)
        return;
    noteDnaWriteArmed = armed;
    noteDnaNoteSelected = noteSelected;
    noteDnaCapturing = capturing;
    repaint();
}

void HeaderPanel::applyTheme (const ThemeEntry& entry)
{
    currentTheme = entry;
    repaint();
}
} // namespace OMBRIX::UI
