// The FX bay's focused view: one slot enlarged over the rack, the others hidden.
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/rendering/ActivityClock.h"

namespace Vavavovuz
{
namespace
{
constexpr int kFocusAnimationMs = 300;
constexpr int kTransitionMs = 260;
// The deadline has to outlast kTransitionMs: the 30 ms between 260 and 290 let the animator reach
// its end before finishFocusTransition removes the overlay. A longer transition needs a later
// deadline, or it is cut short.
constexpr int kTransitionDeadlineMs = 290;
// Snapshots hold two pixels per unit, so a slot of 880 x 520 gives an image of 1760 x 1040 and
// keeps its detail while the overlay stretches it.
constexpr float kSnapshotScale = 2.0f;

// Stops a component's animation and returns where it was heading. The destination is read before
// the cancel, since afterwards the animator knows only the current bounds. Passing false leaves
// the component where it stands, so the caller has to set the returned bounds itself.
juce::Rectangle<int> finalBoundsOf (juce::ComponentAnimator& animator, juce::Component& c)
{
    if (! animator.isAnimating (&c))
        return c.getBounds();
    const auto destination = animator.getComponentDestination (&c);
    animator.cancelAnimation (&c, false);
    return destination.isEmpty() ? c.getBounds() : destination;
}
} // namespace

void VavavovuzPanel::toggleFocus (FXModuleComponent* slot)
{
    if (slot == nullptr)
        return;
    activity.noteActivity(); // the change animates, a key may have asked for it: the views stay awake meanwhile
    // Settles a running transition first, so that its overlay is gone and its slot is opaque
    // before anything below is measured or moved.
    finishFocusTransition();
    if (slot == focusedSlot)
    {
        returnToOverview();
        return;
    }
    // The scroll position is saved only on leaving the overview. Going from one focused slot
    // straight to another keeps the first one, so the way back still leads to where the rack
    // stood.
    if (focusedSlot == nullptr)
    {
        savedViewPosition = rackViewport.getViewPosition();
        hasSavedViewPosition = true;
    }
    else if (auto* previous = focusedSlot->getPanel())
    {
        previous->setExpanded (false);
    }
    // Measured before the slot is activated, raised and resized: this is its old place in the
    // panel's coordinates, where the overlay starts.
    const auto from = getLocalArea (slot->getParentComponent(), slot->getBounds());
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
        // With a viewport 900 wide, w is 880 and the content grows to 910. The slot takes its
        // final size at once because the snapshot has to show the enlarged layout; only the
        // overlay moves.
        const int w = juce::jlimit (839, 1040, rackViewport.getWidth() - 20);
        target = { 10, 10, w, 520 };
        rackContent.setSize (juce::jmax (rackViewport.getWidth(), w + 30), juce::jmax (rackViewport.getHeight(), 540));
        rackViewport.setViewPosition (0, 0);
        animator.cancelAnimation (slot, false);
        slot->setBounds (target);
        const auto snapshot = slot->createComponentSnapshot (slot->getLocalBounds(), true, kSnapshotScale);
        startFocusTransition (slot, snapshot, from, getLocalArea (slot->getParentComponent(), slot->getBounds()), true);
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
    activity.noteActivity();
    finishFocusTransition();
    captureStates();
    auto* slot = focusedSlot;
    const bool eq = slot->uiType == kOmbrixEqModuleType;
    juce::Image snapshot;
    juce::Rectangle<int> from;
    // Picture and place are taken while the slot is still expanded; once it is collapsed and laid
    // out again, the enlarged view can no longer be captured.
    if (eq)
    {
        snapshot = slot->createComponentSnapshot (slot->getLocalBounds(), true, kSnapshotScale);
        from = getLocalArea (slot->getParentComponent(), slot->getBounds());
    }
    if (auto* panel = slot->getPanel())
        panel->setExpanded (false);
    focusedSlot = nullptr;
    for (auto* s : slots)
        s->setVisible (true);
    updateCardStates();
    layoutModules (false);
    // Restored after the layout, because a viewport clamps a position to the size its content has
    // at that moment.
    if (hasSavedViewPosition)
    {
        rackViewport.setViewPosition (savedViewPosition);
        hasSavedViewPosition = false;
    }
    if (eq)
    {
        slot->setBounds (finalBoundsOf (animator, *slot));
        startFocusTransition (slot, snapshot, from, getLocalArea (slot->getParentComponent(), slot->getBounds()), false);
    }
    if (helpHotspotVisible)
        helpHotspot->toFront (false);
    repaint();
    writeBayState();
}

void VavavovuzPanel::startFocusTransition (FXModuleComponent* slot, const juce::Image& snapshot, juce::Rectangle<int> from,
                                           juce::Rectangle<int> to, bool entering)
{
    if (slot == nullptr || ! snapshot.isValid() || from.isEmpty() || to.isEmpty())
        return;
    // The rack end of the path is trimmed to the picture's proportions so that the image is not
    // squashed. A 1760 x 1040 snapshot has an aspect of about 1.69, so a 300 x 400 card becomes
    // 300 x 177, keeping its top edge.
    const double aspect = juce::jmax (0.01, (double) snapshot.getWidth() / (double) juce::jmax (snapshot.getHeight(), 1));
    const auto fitted = [aspect] (juce::Rectangle<int> r)
    { return r.withHeight (juce::jmin (r.getHeight(), juce::roundToInt (r.getWidth() / aspect))); };
    const auto start = entering ? fitted (from) : from;
    const auto end = entering ? to : fitted (to);

    transitionOverlay = std::make_unique<juce::ImageComponent> ("OmbrixEQFocusTransition");
    transitionOverlay->setImage (snapshot, juce::RectanglePlacement::stretchToFit);
    transitionOverlay->setInterceptsMouseClicks (false, false);
    transitionOverlay->setBounds (start);
    transitionOverlay->setAlpha (entering ? 0.15f : 1.0f);
    addAndMakeVisible (*transitionOverlay);
    transitionOverlay->toFront (false);

    transitionSlot = slot;
    // The slot is invisible under the overlay. On entering, nothing fades it back in: it stays at
    // zero until finishFocusTransition restores its alpha.
    slot->setAlpha (0.0f);
    animator.animateComponent (transitionOverlay.get(), end, entering ? 1.0f : 0.0f, kTransitionMs, false, 1.0, 0.6);
    if (! entering)
        animator.animateComponent (slot, slot->getBounds(), 1.0f, kTransitionMs, false, 0.4, 1.0);

    // Each start and each finish raises the generation, so a late callback cannot end a newer
    // transition. If 5 is interrupted, the finish makes it 6 and the next start 7, and the
    // callback holding 5 does nothing.
    const int generation = ++transitionGeneration;
    juce::Timer::callAfterDelay (kTransitionDeadlineMs,
                                 [page = juce::Component::SafePointer<VavavovuzPanel> (this), generation]
                                 {
                                     if (page != nullptr && page->transitionGeneration == generation)
                                         page->finishFocusTransition();
                                 });
}

// Can be called with no transition running; it then only raises the generation. The slot's
// animation is cancelled before its alpha is set, or the animator would go on writing its own
// alpha.
void VavavovuzPanel::finishFocusTransition()
{
    ++transitionGeneration;
    if (transitionOverlay != nullptr)
    {
        animator.cancelAnimation (transitionOverlay.get(), false);
        transitionOverlay.reset();
    }
    if (auto* slot = transitionSlot.getComponent())
    {
        slot->setBounds (finalBoundsOf (animator, *slot));
        slot->setAlpha (1.0f);
    }
    transitionSlot = nullptr;
}

bool VavavovuzPanel::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey || focusedSlot == nullptr)
        return false;
    returnToOverview();
    return true;
}

void VavavovuzPanel::mouseDown (const juce::MouseEvent& e)
{
    if (focusedSlot == nullptr)
        return;
    const auto p = e.getPosition();
    // The slot's bounds are relative to the scrolled rack content, so they are converted to the
    // panel's coordinates before the click is tested against them.
    if (listViewport.getBounds().contains (p) || getLocalArea (focusedSlot->getParentComponent(), focusedSlot->getBounds()).contains (p))
        return;
    returnToOverview();
}
} // namespace Vavavovuz
