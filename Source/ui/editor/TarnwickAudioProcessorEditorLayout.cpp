// The editor's paint and layout in its logical coordinates, and the
// placement of the Zovodev panel inside the editor or as a window of its own.
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include "ui/zovodev/GenesisMediumPanel.h"
#include "ui/zovodev/OmbrixDevIntentPanel.h"
#include "processor/UiSettings.h"
#include "services/updater/UpdaterPresenter.h"
#include "ui/arp/RiredaMiniPanel.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/filters/AdvancedFilterPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/performance/PerformancePagePanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::UI;

//==============================================================================
void TarnwickAudioProcessorEditor::paint (juce::Graphics& g)
{
    // paint can run without a look and feel: the first theme in the registry then supplies the
    // palette, so that registry must hold at least one entry.
    const auto& base = customLookAndFeel != nullptr ? customLookAndFeel->getBasePalette()
                                                    : getThemeRegistry().front().basePalette;
    g.fillAll (base.background);
    // In these two animation states a black veil of alpha 0x4c, 76 of 255 or about 30 percent,
    // goes over the background. Children are drawn after paint, so the veil darkens only what they
    // leave uncovered.
    if (macroAnimState == 1 || macroAnimState == 3)
        g.fillAll (juce::Colour (0x4c000000));
}

// The cables are drawn here, after the children, because they may run from the matrix across into
// the macro column, and neither of the two could draw over the other. Whatever hides the matrix
// must also be tested here, or the cables would show on top of it.
void TarnwickAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (performanceMode || matrixPanel == nullptr || ! matrixPanel->isVisible())
        return;
    if ((presetBrowser != nullptr && presetBrowser->isVisible()) || (sampleEditor != nullptr && sampleEditor->isVisible()))
        return;

    juce::Graphics::ScopedSaveState saved (g);
    // The scale lives in contentComponent's transform and not in this graphics context. With it
    // added, the bounds below can be used in logical coordinates; the saved state takes it off
    // again on return.
    g.addTransform (contentComponent.getTransform());

    auto area = matrixPanel->getBounds();
    // A macro overlay that is still fully faded out adds nothing to the clip, so no cable shows
    // over an empty column.
    if (macroOverlay != nullptr && macroOverlay->isVisible() && macroOverlay->getAlpha() > 0.001f)
        area = area.isEmpty() ? macroOverlay->getBounds() : area.getUnion (macroOverlay->getBounds());
    area = area.getIntersection ({ 0, 0, contentComponent.getWidth(), contentComponent.getHeight() });
    if (area.isEmpty())
        return;

    g.reduceClipRegion (area);
    if (matrixPanel->isShowingLivingCables())
        matrixPanel->paintLivingCables (g, contentComponent);
}

//==============================================================================
void TarnwickAudioProcessorEditor::resized()
{
    // All placements below come from this one set of metrics, which follows macroAnimProgress.
    // While that value moves, resized has to run again for each step to show.
    const auto metrics = EditorLayout::computeMetrics (macroAnimProgress, keyboard != nullptr);
    const auto m = metrics.m;
    const auto pageArea = metrics.pageArea;

    // Scaling through the transform lets the children keep logical bounds at any uiScale; the
    // bounds set next are therefore the unscaled size.
    contentComponent.setTransform (juce::AffineTransform::scale (uiScale));
    contentComponent.setBounds (0, 0, metrics.width, EditorLayout::kHeight);

    if (header != nullptr)
        header->setBounds (0, 0, 1065 + m, 40);
    if (updaterPresenter != nullptr)
    {
        // The width is held between 0 and 360: with m at 0, 1054 is cut to 360.
        updaterPresenter->setBounds (8, 44, juce::jmin (juce::jmax (m + 1054, 0), 360), 36);
        updaterPresenter->toFront (false);
    }
    // A margin of 5 is kept on both sides: a reactorWidth of 200 gives a panel 190 wide. The clamp
    // keeps a narrow strip from producing a negative width.
    if (masterReactor != nullptr)
        masterReactor->setBounds (metrics.width - metrics.reactorWidth + 5, 5, juce::jmax (metrics.reactorWidth - 10, 0), 822);

    const auto columnWidth = juce::jmax (metrics.macroWidth - 6, 0);
    // Both parts of the macro column fade together with the animation. At m = 0 they are hidden
    // outright, since a component that is merely transparent would still take mouse clicks.
    for (juce::Component* column : { (juce::Component*) macroOverlay.get(), (juce::Component*) riredaMiniPanel.get() })
    {
        if (column == nullptr)
            continue;
        if (m > 0)
        {
            column->setVisible (true);
            column->setAlpha (macroAnimProgress);
        }
        else
        {
            column->setVisible (false);
        }
    }
    // The two parts stack with a gap of 4: the overlay ends at 48 + 665 = 713 and the mini panel
    // starts at 717. When m is 0 they keep their last bounds, as they are hidden.
    if (macroOverlay != nullptr && m > 0)
        macroOverlay->setBounds (metrics.leftWidth + 8, 48, columnWidth, 665);
    if (riredaMiniPanel != nullptr && m > 0)
        riredaMiniPanel->setBounds (metrics.leftWidth + 8, 717, columnWidth, 107);

    if (keyboard != nullptr)
    {
        keyboard->setBounds (5, 715, metrics.pageWidth, 112);
        keyboard->setVisible (true);
        keyboard->toFront (false);
    }

    // With a currentPage outside the list the pages keep the visibility and bounds they had.
    if (currentPage >= 0 && currentPage < (int) pages.size())
    {
        for (int i = 0; i < (int) pages.size(); ++i)
        {
            auto* page = pages[(size_t) i];
            // The filter page and the sample editor take the Synth page's place without changing
            // currentPage, so the Synth page has to be hidden here although it is still the
            // current one.
            const bool shown = i == currentPage && ! (page == synthPanel.get() && (filterPageShown || (sampleEditor != nullptr && sampleEditor->isVisible())));
            page->setVisible (shown);
            // The Synth page alone grows with m, by 12 at most: m = 5 adds 5, m = 100 adds 12.
            if (shown)
                page->setBounds (page == synthPanel.get() ? pageArea.withWidth (pageArea.getWidth() + juce::jmin (m, 12)) : pageArea);
        }
    }

    if (filterPanel != nullptr)
    {
        filterPanel->setBounds (pageArea);
        // filterPageShown survives a change of page. The panel hides while another page is current
        // and comes back when page 0 does.
        const bool shown = filterPageShown && currentPage == 0;
        filterPanel->setVisible (shown);
        if (shown)
            filterPanel->toFront (false);
        filterPanel->getGraph().setActive (shown && isShowing());
    }

    if (sampleEditor != nullptr)
    {
        sampleEditor->setBounds (pageArea);
        if (sampleEditor->isVisible())
            sampleEditor->toFront (false);
    }

    // toFront lifts a component over its siblings, so among those with the same parent the order
    // of the blocks from here on is the stacking order. Moving one changes what covers what.
    const auto full = EditorLayout::logicalArea (getLocalBounds(), uiScale);
    if (performancePage != nullptr)
    {
        performancePage->setBounds (full);
        if (performancePage->isVisible())
            performancePage->toFront (false);
    }
    applyPerformanceLayout();

    overlayLayer.setBounds (full);
    overlayLayer.toFront (false);

    if (eitherGenesisPanelVisible())
        placeGenesisPanel (false);

    if (presetBrowser != nullptr)
    {
        presetBrowser->setBounds (full);
        // The card area is worked out from the keyboard's top edge, which was set above; -1 stands
        // for no keyboard.
        presetBrowser->setCardArea (EditorLayout::browserCardArea (full, keyboard != nullptr ? keyboard->getY() : -1));
        // Unlike the other calls here, this one also asks for the keyboard focus, so a resize with
        // the browser open gives the focus to the browser.
        if (presetBrowser->isVisible())
            presetBrowser->toFront (true);
    }
}

//==============================================================================
juce::Component* TarnwickAudioProcessorEditor::activeGenesisPanel() const
{
    // The compact setting counts only if that panel exists; otherwise the full panel is used. The
    // result can be null, which callers have to check.
    if (compactGenesisEnabled && compactGenesisPanel != nullptr)
        return compactGenesisPanel.get();
    return genesisPanel.get();
}

bool TarnwickAudioProcessorEditor::eitherGenesisPanelVisible() const
{
    return (genesisPanel != nullptr && genesisPanel->isVisible())
           || (compactGenesisPanel != nullptr && compactGenesisPanel->isVisible());
}

// Gathers what the preferred size depends on, from the active panel only. Fields belonging to the
// other kind of panel keep their defaults.
EditorLayout::GenesisPanelState TarnwickAudioProcessorEditor::genesisPanelState() const
{
    EditorLayout::GenesisPanelState panel;
    panel.compact = compactGenesisEnabled && compactGenesisPanel != nullptr;
    if (panel.compact)
    {
        const auto& model = compactGenesisPanel->getViewModel();
        panel.technicalDetailsShown = model.state.technicalDetailsShown;
        panel.noticeShown = model.state.welcomeNoticeShown;
    }
    else if (genesisPanel != nullptr)
    {
        panel.technicalDetailsShown = genesisPanel->isTechnicalDetailsShown();
        panel.participationEnabled = genesisPanel->participationEnabled;
        panel.welcomeSeen = genesisPanel->welcomeSeen;
        panel.feedbackPopoverOpen = genesisPanel->feedbackPopoverOpen;
        panel.feedbackSentimentChosen = genesisPanel->isFeedbackSentimentChosen();
    }
    return panel;
}

juce::Rectangle<int> TarnwickAudioProcessorEditor::genesisContainerArea() const
{
    // A floating panel is measured in screen coordinates and a docked one in logical content
    // coordinates, so the area returned has to match where the panel lives. For a floating one the
    // editor's own screen rectangle comes first, and a display's user area only if that is empty.
    if (auto* panel = activeGenesisPanel(); panel != nullptr && panel->isOnDesktop())
    {
        const auto screen = getScreenBounds();
        if (! screen.isEmpty())
            return screen;
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        if (const auto* display = displays.getDisplayForRect (getTopLevelComponent()->getScreenBounds()))
            return display->userArea;
        if (const auto* display = displays.getPrimaryDisplay())
            return display->userArea;
    }
    return EditorLayout::logicalArea (getLocalBounds(), uiScale);
}

// The size is worked out afresh on each call. useDefault decides only the position: true goes back
// to the default place, false keeps the present one as far as the container allows.
void TarnwickAudioProcessorEditor::placeGenesisPanel (bool useDefault)
{
    auto* panel = activeGenesisPanel();
    if (panel == nullptr)
        return;

    const auto state = genesisPanelState();
    const auto size = EditorLayout::preferredGenesisSize (state);
    const auto contentArea = EditorLayout::logicalArea (getLocalBounds(), uiScale);

    if (panel->isOnDesktop())
    {
        if (! panel->isVisible())
            return;
        auto r = useDefault ? EditorLayout::defaultGenesisBoundsOnScreen (getScreenBounds(), uiScale, contentArea, state, performanceMode)
                            : panel->getBounds();
        r.setSize (size.x, size.y);
        panel->setBounds (EditorLayout::constrainFloatingBounds (r, genesisContainerArea()));
        panel->toFront (true);
        return;
    }

    // Empty bounds mean the panel has not been placed yet, so it gets the default position even if
    // the caller wanted to keep the current one.
    auto r = (useDefault || panel->getBounds().isEmpty())
                 ? EditorLayout::defaultGenesisBoundsInContent (contentArea, state, performanceMode)
                 : panel->getBounds();
    r.setSize (size.x, size.y);
    panel->setBounds (EditorLayout::constrainFloatingBounds (r, genesisContainerArea()));
    if (panel->isVisible())
        panel->toFront (false);
}

void TarnwickAudioProcessorEditor::dockGenesisPanel()
{
    auto* panel = activeGenesisPanel();
    if (panel == nullptr)
        return;
    if (panel->isOnDesktop())
    {
        panel->removeFromDesktop();
        panel->setAlwaysOnTop (false);
        // Inside contentComponent the parent's transform already applies the scale; a transform
        // kept from the desktop would act on top of it.
        panel->setTransform ({});
    }
    if (panel->getParentComponent() != &contentComponent)
        contentComponent.addChildComponent (*panel);
}

void TarnwickAudioProcessorEditor::detachGenesisPanel()
{
    auto* panel = activeGenesisPanel();
    if (panel == nullptr || panel->isOnDesktop())
        return;
    if (auto* parent = panel->getParentComponent())
        parent->removeChildComponent (panel);
    // A normal top-level window kept above the editor: an X11 "temporary" window is unmanaged and may
    // never get the keyboard focus, and a virtual display has no translucency.
    panel->addToDesktop (juce::ComponentPeer::windowHasDropShadow);
    panel->setAlwaysOnTop (true);
}

void TarnwickAudioProcessorEditor::setCompactGenesisEnabled (bool compact)
{
    if (genesisPanel == nullptr || compactGenesisPanel == nullptr || compactGenesisEnabled == compact)
        return;

    // These values are read before compactGenesisEnabled changes, because activeGenesisPanel
    // answers for the other panel from then on.
    const bool wasShown = eitherGenesisPanelVisible();
    auto* previous = activeGenesisPanel();
    previous->setVisible (false);
    const bool wasOnDesktop = previous->isOnDesktop();
    const auto previousBounds = previous->getBounds();
    // The outgoing panel goes back into the content as a hidden child, so a later dock or detach
    // finds it off the desktop.
    if (wasOnDesktop)
    {
        previous->removeFromDesktop();
        previous->setAlwaysOnTop (false);
        previous->setTransform ({});
        contentComponent.addChildComponent (*previous);
    }

    compactGenesisEnabled = compact;
    // The choice is stored at once, even when neither panel is visible and the method stops below.
    auto& settings = getUiSettingsFile();
    settings.setValue ("genesisMediumPanelEnabled", compact);
    settings.saveIfNeeded();
    genesisPanel->setFeedbackHost (compact ? compactGenesisPanel.get() : nullptr);

    if (! wasShown)
        return;
    if (wasOnDesktop)
        detachGenesisPanel();
    else
        dockGenesisPanel();
    auto* next = activeGenesisPanel();
    // The incoming panel takes over the old top left corner but has its own size. A panel last at
    // (100, 80) is followed by one at (100, 80).
    if (! previousBounds.isEmpty())
    {
        const auto size = EditorLayout::preferredGenesisSize (genesisPanelState());
        next->setBounds (previousBounds.getX(), previousBounds.getY(), juce::jmax (size.x, 0), juce::jmax (size.y, 0));
    }
    // This has to come before placeGenesisPanel, which returns early for a floating panel that is
    // not visible.
    next->setVisible (true);
    placeGenesisPanel (false);
    next->toFront (true);
    next->grabKeyboardFocus();
}
