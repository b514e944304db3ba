// The FX bay's focused view: one slot enlarged over the rack, the others hidden.
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/help/FeatureHelpHotspot.h"

namespace Vavavovuz
{
namespace
{
constexpr int kFocusAnimationMs = 300;
}

void VavavovuzPanel::toggleFocus (FXModuleComponent* slot)
{
    if (slot == nullptr)
        return;
    if (slot == focusedSlot)
    {
        returnToOverview();
        return;
    }
    if (focusedSlot == nullptr)
    {
        savedViewPosition = rackViewport.getViewPosition();
        hasSavedViewPosition = true;
    }
    else if (auto* previous = focusedSlot->getPanel())
    {
        previous->setExpanded (false);
    }
    activate (*slot);

    focusedSlot = slot;
    rackContent.toFront (false);
    slot->toFront (true);
    for (auto* s : slots)
        s->setVisible (s == slot);
    if (auto* panel = slot->getPanel())
        panel->setExpanded (true);
    updateCardStates();

    const auto view = rackViewport.getViewPosition();
    juce::Rectangle<int> target (view.x, view.y, juce::jmax (rackViewport.getWidth() - 40, 0), juce::jmax (rackViewport.getHeight() - 40, 0));
    if (slot->uiType == kOmbrixEqModuleType)
    {
        const int w = juce::jlimit (839, 1040, rackViewport.getWidth() - 20);
        target = { 10, 10, w, 520 };
        rackContent.setSize (juce::jmax (rackViewport.getWidth(), w + 30), juce::jmax (rackViewport.getHeight(), 540));
        rackViewport.setViewPosition (0, 0);
        animator.cancelAnimation (slot, false);
        slot->setBounds (target);
    }
    else
    {
        animator.animateComponent (slot, target, 1.0f, kFocusAnimationMs, true, 1.0, 1.0);
    }

    if (helpHotspotVisible)
        helpHotspot->toFront (false);
    repaint();
    writeBayState();
}

void VavavovuzPanel::returnToOverview()
{
    if (focusedSlot == nullptr)
        return;
    captureStates();
    if (auto* panel = focusedSlot->getPanel())
        panel->setExpanded (false);
    focusedSlot = nullptr;
    for (auto* s : slots)
        s->setVisible (true);
    updateCardStates();
    layoutModules (false);
    if (hasSavedViewPosition)
    {
        rackViewport.setViewPosition (savedViewPosition);
        hasSavedViewPosition = false;
    }
    if (helpHotspotVisible)
        helpHotspot->toFront (false);
    repaint();
    writeBayState();
}

void VavavovuzPanel::mouseDown (const juce::MouseEvent& e)
{
    if (focusedSlot == nullptr)
        return;
    const auto p = e.getPosition();
    if (listViewport.getBounds().contains (p) || getLocalArea (focusedSlot->getParentComponent(), focusedSlot->getBounds()).contains (p))
        return;
    returnToOverview();
}
} // namespace Vavavovuz
