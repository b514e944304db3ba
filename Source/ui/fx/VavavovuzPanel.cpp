/*
 * Lays out and paints the effects bay: a catalogue on the left, a sideways scrolling rack of
 * module slots and a source bar along the bottom. resized() fixes the three areas, has
 * layoutModules() place the slots, then overrides that placement if a slot is focused, so this
 * order matters. A change message leads to a rebuild only if the slots no longer match the engine.
 * applyTheme() hands one set of colours to the cards and the module panels, and paint() uses the
 * same set.
 */
#include "ui/fx/VavavovuzPanel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/editor/EditorServices.h"
#include "ui/fx/FXBayCard.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/RackSliderAttachment.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/modulation/SourceBar.h"

#include <map>

namespace Vavavovuz
{
namespace
{
constexpr int kMargin = 10;
constexpr int kSourceBarHeight = 80;
// The pitch is the slot width plus a 10 px gap: the slot at index 2 spans 470 to 690 and the next
// begins at 700.
constexpr int kSlotPitch = 230;
constexpr int kSlotWidth = 220;
constexpr int kOeqSlotHeight = 320;
constexpr int kSlotAnimationMs = 300;
} // namespace

VavavovuzPanel::VavavovuzPanel (OMBRIX::UI::EditorServices& e, juce::AudioProcessorValueTreeState& state, ModularFXEngine* fx,
                                const FxBaySources& parts, OMBRIX::UI::ActivityClock& clock,
                                OMBRIX::UI::SliderAttachmentList& sliders, OMBRIX::UI::ComboBoxAttachmentList& comboBoxes,
                                OMBRIX::UI::ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons),
      helpHotspot (std::make_unique<OMBRIX::UI::FeatureHelpHotspot> ("help.vavavovuz", juce::String())),
      editor (e),
      sources (parts),
      activity (clock),
      parameterState (state),
      engine (fx)
{
    setOpaque (true);
    setWantsKeyboardFocus (true);

    for (auto [viewport, content] : { std::pair { &rackViewport, &rackContent }, std::pair { &listViewport, &listContent } })
    {
        // The false leaves ownership with the panel, since both contents are its members and the
        // viewport must not delete them.
        viewport->setViewedComponent (content, false);
        addAndMakeVisible (*viewport);
    }
    // The list shows only a vertical bar. The rack shows only a horizontal one, but its third
    // argument still allows vertical scrolling, which is needed when layoutModules() makes the
    // content taller than the view.
    listViewport.setScrollBarsShown (true, false, true, false);
    rackViewport.setScrollBarsShown (false, true, true, false);

    sourceBar = std::make_unique<OMBRIX::UI::SourceBar> (sources.noteDna, state, [this]
                                                         { editor.showPageByName ("Reredo Rivoze"); });
    addAndMakeVisible (*sourceBar);
    auto& matrixButton = sourceBar->getAddRouteButton();
    matrixButton.setButtonText ("OPEN MATRIX");
    matrixButton.setTooltip ("Open Reredo Rivoze");
    // Added without being shown; setHelpHotspotVisible() makes it appear.
    addChildComponent (*helpHotspot);

    buildCatalogue();
    if (sources.broadcaster != nullptr)
        sources.broadcaster->addChangeListener (this);
    // The slots come before the theme because applyTheme() passes it to the panels that exist at
    // that moment.
    rebuildFromEngine();
    updateCardStates();
    applyTheme (currentTheme());
    attachmentPolls = activity.subscribe (*this, 1000 / RackSliderAttachment::kPollHz, [this]
                                          { attachmentPoll->pollAll(); });
}

VavavovuzPanel::~VavavovuzPanel()
{
    // The poll and the change listener go first, as both call into this panel. Transitions,
    // animations and the remembered slots are then dropped before slots.clear() removes what they
    // refer to. The false stops animations where they are, with no jump to the end.
    attachmentPolls.reset();
    if (sources.broadcaster != nullptr)
        sources.broadcaster->removeChangeListener (this);
    transitionSlot = nullptr;
    transitionOverlay.reset();
    animator.cancelAllAnimations (false);
    focusedSlot = nullptr;
    reorderSource = nullptr;
    cards.clear();
    slots.clear();
}

const OMBRIX::UI::ThemeEntry& VavavovuzPanel::currentTheme() const
{
    return editor.getActiveTheme();
}

void VavavovuzPanel::applyTheme (const OMBRIX::UI::ThemeEntry& entry)
{
    const auto palette = OMBRIX::UI::buildSkinPalette (entry);
    bayColours = BayColours (palette);
    lightSkin = palette.isLight();
    for (auto& card : cards)
    {
        // Cards hold their own colours, so each one has to be given the new set and repainted.
        card->bayColours = bayColours;
        card->lightSkin = lightSkin;
        card->repaint();
    }
    for (auto* slot : slots)
        if (auto* panel = slot->getPanel())
            panel->applyTheme (entry);
    repaint();
}

void VavavovuzPanel::setHelpHotspotVisible (bool visible)
{
    helpHotspotVisible = visible;
    helpHotspot->setVisible (visible);
    if (visible)
        helpHotspot->toFront (false);
}

int VavavovuzPanel::slotHeightFor (const FXModuleComponent& slot) const
{
    if (slot.uiType == kOmbrixEqModuleType)
        return kOeqSlotHeight;
    // A view 300 px high gives 260; one of 200 is raised to 220 and one of 500 is held at 320.
    return juce::jlimit (220, 320, rackViewport.getHeight() - 40);
}

void VavavovuzPanel::resized()
{
    // Running slides are dropped first, because layoutModules (false) skips a slot that is still
    // animating and would leave it heading for a target from the old size.
    for (auto* slot : slots)
        animator.cancelAnimation (slot, false);

    const int W = getWidth();
    auto area = getLocalBounds().reduced (kMargin);
    sourceBar->setBounds (area.removeFromBottom (juce::jmin (kSourceBarHeight, area.getHeight())));
    area.removeFromBottom (juce::jmin (kMargin, area.getHeight()));
    // A seventh of the width, so 1000 gives 142; the limits take hold below 840 and above 1400.
    const int catalogueWidth = juce::jmin (juce::jlimit (120, 200, W / 7), area.getWidth());
    listViewport.setBounds (area.removeFromLeft (catalogueWidth));
    area.removeFromLeft (juce::jmin (kMargin, area.getWidth()));
    rackViewport.setBounds (area);

    layoutCatalogue();
    layoutModules (false);

    if (focusedSlot != nullptr)
    {
        if (focusedSlot->uiType == kOmbrixEqModuleType)
        {
            // This editor keeps a fixed 839 by 520 with a 10 px margin, so the content grows to at
            // least 859 by 540 and scrolls to the origin to bring it into view.
            rackContent.setSize (juce::jmax (rackViewport.getWidth(), 859), juce::jmax (rackViewport.getHeight(), 540));
            rackViewport.setViewPosition (0, 0);
            focusedSlot->setBounds (10, 10, 839, 520);
        }
        else
        {
            // Other modules fill the part of the rack now in view, less 40 px each way, wherever
            // it is scrolled to.
            const auto view = rackViewport.getViewPosition();
            focusedSlot->setBounds (view.x, view.y, juce::jmax (rackViewport.getWidth() - 40, 0), juce::jmax (rackViewport.getHeight() - 40, 0));
        }
        for (auto* slot : slots)
            slot->setVisible (slot == focusedSlot);
    }
    else
    {
        for (auto* slot : slots)
            slot->setVisible (true);
    }

    updateCardStates();
    helpHotspot->setBounds (W - 24, 0, 20, 20);
    if (helpHotspotVisible)
        helpHotspot->toFront (false);
}

// Places the slots in a row, at once or by a 300 ms slide. With a focused slot they are also set
// at once, and resized() then gives the focused one its own bounds.
void VavavovuzPanel::layoutModules (bool immediate)
{
    bool anyOeq = false;
    std::map<int, int> ofType; // each module is numbered by its place among the rack's modules of its type
    for (int i = 0; i < slots.size(); ++i)
    {
        auto* slot = slots[i];
        // A missing map entry starts at zero, so the first module of a type becomes number 1. A
        // slot without a panel takes no number.
        if (auto* panel = slot->getPanel())
            panel->setRackNumber (++ofType[slot->uiType]);
        anyOeq = anyOeq || slot->uiType == kOmbrixEqModuleType;
        const juce::Rectangle<int> target (kMargin + kSlotPitch * i, kMargin, kSlotWidth, slotHeightFor (*slot));
        const bool animating = animator.isAnimating (slot);
        if (immediate)
        {
            animator.cancelAnimation (slot, false);
            slot->setBounds (target);
        }
        else if (animating)
        {
            continue;
        }
        else if (focusedSlot == nullptr)
        {
            animator.animateComponent (slot, target, 1.0f, kSlotAnimationMs, false, 1.0, 1.0);
        }
        else
        {
            slot->setBounds (target);
        }
    }
    const int V = rackViewport.getHeight();
    // Three slots need 700 px. The 340 is the fixed 320 px slot with 10 px above and below it.
    rackContent.setSize (juce::jmax (kMargin + kSlotPitch * slots.size(), rackViewport.getWidth()), anyOeq && V < 340 ? 340 : V);
}

void VavavovuzPanel::paint (juce::Graphics& g)
{
    const auto ground = lightSkin ? bayColours.base() : getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    g.fillAll (ground);
    const auto rack = rackViewport.getBounds().toFloat();
    // A new sound has no module: the empty rack says how to add one.
    if (slots.isEmpty() && g.clipRegionIntersects (rackViewport.getBounds()))
    {
        const auto area = rackViewport.getBounds();
        g.setColour (OMBRIX::UI::readableOn (getLookAndFeel().findColour (juce::Label::textColourId), ground));
        g.setFont (ombrix::makeRajdhaniFont (16.0f, juce::Font::bold));
        // The title takes the 28 px just above the middle and the hint starts 2 px below it: in a
        // rack 300 high, 122 to 150 and 152 to 192.
        g.drawText (kEmptyRackTitle, area.withTrimmedBottom (area.getHeight() / 2).withTrimmedTop (area.getHeight() / 2 - 28), juce::Justification::centred,
                    true);
        g.setFont (ombrix::makeRajdhaniFont (13.0f));
        g.drawFittedText (kEmptyRackHint, area.withTrimmedTop (area.getHeight() / 2 + 2).withHeight (40).reduced (24, 0), juce::Justification::centredTop, 2);
    }
    if (focusedSlot != nullptr)
    {
        g.setColour (lightSkin ? bayColours.top().withAlpha ((juce::uint8) 0xc7) : juce::Colours::black.withAlpha ((juce::uint8) 0x8f));
        g.fillRoundedRectangle (rack, 8.0f);
        g.setColour (lightSkin ? bayColours.edge().withAlpha ((juce::uint8) 0x6b) : juce::Colours::white.withAlpha ((juce::uint8) 0x0d));
        g.drawRoundedRectangle (rack.getX() + 0.5f, rack.getY() + 0.5f, juce::jmax (rack.getWidth() - 1.0f, 0.0f),
                                juce::jmax (rack.getHeight() - 1.0f, 0.0f), 8.0f, 1.0f);
    }
    if (dragHover && rackViewport.getBounds().contains (dragPosition))
    {
        g.setColour (lightSkin ? bayColours.accent().withAlpha ((juce::uint8) 0x14) : juce::Colours::white.withAlpha ((juce::uint8) 0x0f));
        g.fillRoundedRectangle (rack, 8.0f);
    }
}

void VavavovuzPanel::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != sources.broadcaster)
        return;
    // Messages that leave the module list in agreement cost only a repaint, so the existing slots,
    // their focus and their animations survive.
    if (engine != nullptr && ! isInSyncWithEngine())
        rebuildFromEngine();
    repaint();
}
} // namespace Vavavovuz
