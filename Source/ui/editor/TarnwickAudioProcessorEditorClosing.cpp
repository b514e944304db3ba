// The ways back out of every overlay and view the editor raises: Escape
// closes the topmost one, the header's navigation closes the overlays
// above the pages, and the keyboard focus returns to where it was before
// the first overlay opened.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "ui/korrin/KorrinOverlayPanel.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/onboarding/OnboardingCard.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/notedna/NoteDnaPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

using namespace OMBRIX::UI;

//==============================================================================
bool TarnwickAudioProcessorEditor::closeTopmostOnEscape()
{
    // The card lies above everything; Escape dismisses it as its own Escape does, wherever the focus is.
    if (auto* card = getOnboardingCard())
    {
        card->close (OMBRIX::UI::OnboardingCard::DismissReason::EscapeKey);
        return true;
    }
    if (presetBrowser != nullptr && presetBrowser->isOpen())
    {
        presetBrowser->close();
        return true;
    }
    // Help mode lies over whatever page shows: Escape leaves it before it leaves the page.
    if (helpModeActive)
    {
        leaveHelpMode();
        return true;
    }
    if (korrinOverlay != nullptr && korrinOverlay->isVisible())
    {
        closeKorrinOverlay();
        return true;
    }
    if (performanceMode)
    {
        exitPerformanceMode();
        return true;
    }
    if (sampleEditor != nullptr && sampleEditor->isVisible())
    {
        if (sampleEditor->onClose)
            sampleEditor->onClose();
        return true;
    }
    if (filterPageShown)
    {
        closeFilterPage();
        return true;
    }
    // Every other page (the matrix, the FX bay, the Note DNA page, which has no header entry to leave
    // it by, ...) is left for the Synth page, as its header button leaves it.
    if (currentPage != 0)
    {
        showPage (0);
        return true;
    }
    return false;
}

void TarnwickAudioProcessorEditor::closeOverlaysForNavigation()
{
    if (presetBrowser != nullptr && presetBrowser->isOpen())
        presetBrowser->close();
    if (korrinOverlay != nullptr && korrinOverlay->isVisible())
        closeKorrinOverlay();
    if (eitherGenesisPanelVisible())
        closeGenesisPanel();
}

//==============================================================================
bool TarnwickAudioProcessorEditor::anyOverlayShown() const
{
    return performanceMode || eitherGenesisPanelVisible() || (presetBrowser != nullptr && presetBrowser->isVisible())
           || (korrinOverlay != nullptr && korrinOverlay->isVisible());
}

void TarnwickAudioProcessorEditor::rememberFocus()
{
    // Overlays stack: the focus to go back to is the one from before the first of them.
    if (anyOverlayShown())
        return;
    focusBeforeOverlay = juce::Component::getCurrentlyFocusedComponent();
    focusToRestore = true;
}

void TarnwickAudioProcessorEditor::restoreFocus()
{
    // Closing what was not open, or an overlay over another, leaves the focus alone.
    if (! focusToRestore || anyOverlayShown())
        return;
    focusToRestore = false;
    auto* previous = focusBeforeOverlay.getComponent();
    focusBeforeOverlay = nullptr;
    // Without a focused control to go back to the editor takes the focus, so Escape and the
    // shortcuts keep reaching it.
    auto* target = previous != nullptr && previous->isShowing() ? previous : (isShowing() ? this : nullptr);
    if (target != nullptr)
        target->grabKeyboardFocus();
}
